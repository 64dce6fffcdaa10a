// Two new points that distances alone fix together: each measured to two
// placed points (two crossings each) and to the other; of the four
// combinations of their crossings, the distance between them accepts one.
#include "pelox/compute/plan/approx/DistancePairs.h"

#include "pelox/compute/plan/approx/Measure.h"
#include "pelox/store/ProjectStore.h"

#include <map>
#include <utility>
#include <vector>

namespace approx {

namespace {

struct TwoCircles {
    int A = 0, B = 0;
    double X[2] = {0, 0}, Y[2] = {0, 0};
};

// Distances from i to placed points, one per point.
std::vector<std::pair<int, double>> placedDistances(const View& v, const Placement& p, int i) {
    const ProjectStore& s = v.s();
    std::vector<std::pair<int, double>> out;
    auto add = [&](int t) {
        if (t == i || !p.placed(t)) return;
        for (const auto& [u, d] : out)
            if (u == t) return;
        out.emplace_back(t, v.measuredDistance(i, t));
    };
    for (int r = ndBegin(s, i); r < ndEnd(s, i); ++r) add(s.Nd[r].n);
    const RowsByTarget& towards = v.net.measured;
    for (int k = towards.begin[i]; k < towards.begin[i + 1]; ++k) add(towards.station[k]);
    return out;
}

// The crossings of the circles round A and B; false where they do not meet,
// or where the point lies almost on the line AB and the two crossings all
// but coincide.
bool crossCircles(const Placement& p, int A, double dA, int B, double dB, TwoCircles& c) {
    const double dX = p.X[B] - p.X[A], dY = p.Y[B] - p.Y[A];
    const double base = std::hypot(dX, dY);
    if (!(base > 0.0)) return false;
    const double q = (base * base + dA * dA - dB * dB) / (2.0 * base);
    const double h2 = dA * dA - q * q;
    if (!(h2 > 0.01 * dA * dA)) return false;
    const double h = std::sqrt(h2);
    c.A = A;
    c.B = B;
    for (int k = 0; k < 2; ++k) {
        const double side = k == 0 ? 1.0 : -1.0;
        c.X[k] = p.X[A] + (dX * q - side * dY * h) / base;
        c.Y[k] = p.Y[A] + (dY * q + side * dX * h) / base;
    }
    return true;
}

}  // namespace

int placeDistancePairs(const View& v, Run& run) {
    const Placement& p = run.placement;
    std::map<int, TwoCircles> circles;
    for (int i = v.firstNew; i < v.N(); ++i) {
        if (!v.toPlace(p, i) || !v.distances) continue;
        const auto list = placedDistances(v, p, i);
        TwoCircles c;
        if (list.size() == 2 && crossCircles(p, list[0].first, list[0].second, list[1].first, list[1].second, c))
            circles[i] = c;
    }
    int placed = 0;
    for (auto& [i, ci] : circles) {
        if (p.placed(i)) continue;
        for (auto& [j, cj] : circles) {
            const double d = j > i && !p.placed(j) ? v.measuredDistance(i, j) : 0.0;
            if (!(d > 0.0)) continue;
            const double error = distanceError(v.net, d) / 1000.0;  // [m]
            int accepted = 0, taken = -1;
            for (int k = 0; k < 4; ++k) {
                const double miss = std::hypot(ci.X[k / 2] - cj.X[k % 2], ci.Y[k / 2] - cj.Y[k % 2]) - d;
                if (std::fabs(miss) <= MISFIT_LIMIT * error) {
                    ++accepted;
                    taken = k;
                }
            }
            if (accepted != 1) continue;
            const Solution atI{ci.X[taken / 2], ci.Y[taken / 2], How::DistancePair, {ci.A, ci.B, j}};
            const Solution atJ{cj.X[taken % 2], cj.Y[taken % 2], How::DistancePair, {cj.A, cj.B, i}};
            if (!(atI.X > 0.0 && atI.Y > 0.0 && atJ.X > 0.0 && atJ.Y > 0.0)) continue;
            placed += run.place(v.s(), i, atI) + run.place(v.s(), j, atJ);
            break;
        }
    }
    return placed;
}

}  // namespace approx
