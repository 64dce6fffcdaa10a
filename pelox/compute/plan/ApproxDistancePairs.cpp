// Two new points that distances alone fix together: each measured to two
// placed points (two crossings each) and to the other; only one of the four
// combinations of their crossings fits the distance between them.
#include "pelox/compute/plan/ApproxCoordinates.h"

#include "pelox/compute/core/NetworkPointName.h"
#include "pelox/compute/plan/ApproxGeometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <vector>

using namespace approx;

namespace {

// The other combinations must miss the distance by this many times the
// tolerance of the one taken, so that no error of the readings could swap
// them.
constexpr double OTHERS_APART = 10.0;

struct TwoCircles {
    int A = 0, B = 0;
    double X[2] = {0, 0}, Y[2] = {0, 0};
};

// Distances from i to placed points, one per point.
std::vector<std::pair<int, double>> placedDistances(ProjectStore& s, int i, const RowsByTarget& towards) {
    std::vector<std::pair<int, double>> out;
    auto add = [&](int t) {
        if (t == i || !hasPositiveXY(s, t)) return;
        for (const auto& [u, d] : out)
            if (u == t) return;
        out.emplace_back(t, measuredDistance(s, i, t));
    };
    for (int r = ndBegin(s, i); r < ndEnd(s, i); ++r) add(s.Nd[r].n);
    for (int k = towards.begin[i]; k < towards.begin[i + 1]; ++k) add(towards.station[k]);
    return out;
}

// The crossings of the circles round A and B; false where they do not meet,
// or where the point lies almost on the line AB and the two crossings all
// but coincide.
bool crossCircles(const ProjectStore& s, int A, double dA, int B, double dB, TwoCircles& c) {
    const double dX = s.Stn[B].X - s.Stn[A].X, dY = s.Stn[B].Y - s.Stn[A].Y;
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
        c.X[k] = s.Stn[A].X + (dX * q - side * dY * h) / base;
        c.Y[k] = s.Stn[A].Y + (dY * q + side * dX * h) / base;
    }
    return true;
}

}  // namespace

int placeDistancePairs(ProjectStore& s) {
    const int N = s.networkPointCount;
    const RowsByTarget towards = distancesByTarget(s);
    std::map<int, TwoCircles> circles;
    for (int i = s.firstNewPoint; i < N; ++i) {
        if (hasPositiveXY(s, i)) continue;
        const auto list = placedDistances(s, i, towards);
        TwoCircles c;
        if (list.size() == 2 && crossCircles(s, list[0].first, list[0].second, list[1].first, list[1].second, c))
            circles[i] = c;
    }
    int placed = 0;
    for (auto& [i, ci] : circles) {
        if (hasPositiveXY(s, i)) continue;
        for (auto& [j, cj] : circles) {
            const double d = j > i && !hasPositiveXY(s, j) ? measuredDistance(s, i, j) : 0.0;
            if (!(d > 0.0)) continue;
            const double tolerance = 3.0 * (s.params.a + s.params.b * d / 1000.0) / 1000.0 + 0.01;
            std::array<double, 4> miss{};
            for (int k = 0; k < 4; ++k)
                miss[k] = std::fabs(std::hypot(ci.X[k / 2] - cj.X[k % 2], ci.Y[k / 2] - cj.Y[k % 2]) - d);
            const int best = static_cast<int>(std::min_element(miss.begin(), miss.end()) - miss.begin());
            bool alone = miss[best] <= tolerance;
            for (int k = 0; k < 4; ++k)
                if (k != best && !(miss[k] > OTHERS_APART * tolerance)) alone = false;
            if (!alone || !placePoint(s, i, ci.X[best / 2], ci.Y[best / 2])) continue;
            if (!placePoint(s, j, cj.X[best % 2], cj.Y[best % 2])) {
                s.Stn[i].X = s.Stn[i].Y = 0.0;
                continue;
            }
            placed += 2;
            auto list = [&](int p, const TwoCircles& c, int q) {
                listLine(s, nullptr, " %11s %11.3lf %11.3lf %8.4lf Линейна засечka oт %11s %11s и до %11s\n",
                         stnName(s, p).c_str(), s.Stn[p].X, s.Stn[p].Y, s.Stn[p].orientation,
                         stnName(s, c.A).c_str(), stnName(s, c.B).c_str(), stnName(s, q).c_str());
            };
            list(i, ci, j);
            list(j, cj, i);
            break;
        }
    }
    return placed;
}
