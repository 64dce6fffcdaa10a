// Points placed one upon another, solved again together.
#include "pelox/compute/plan/ApproxCoordinates.h"

#include "pelox/compute/core/NetworkPointName.h"
#include "pelox/compute/core/Weights.h"
#include "pelox/compute/plan/Abris.h"
#include "pelox/compute/plan/ApproxGeometry.h"
#include "pelox/compute/plan/DenseCholesky.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

using namespace approx;

namespace {

constexpr double RHO_CC = compute::RHO * compute::CC_PER_GON;  // cc per radian
// Iterations until no point moves by more than SETTLED [m].
constexpr int MAX_ITERATIONS = 10;
constexpr double SETTLED = 0.0001;
// Beyond this many unknowns the dense normal equations cost too much; such a
// network keeps the coordinates of its methods.
constexpr int MAX_UNKNOWNS = 600;
constexpr double NAN_VALUE = std::numeric_limits<double>::quiet_NaN();
// Where every observation already agrees within one a-priori error, the
// points stay as their methods put them.
constexpr double AGREED = 1.0;
// The points solved again are kept only where every observation between
// points with coordinates then agrees within this many a-priori errors; a
// gross error is the abris's to show, not to be spread over the points.
constexpr double AGREEMENT = 5.0;
// A point moved by less than this [m] is not listed.
constexpr double LISTED_MOVE = 0.001;

bool placedTarget(const ProjectStore& s, int c, int t) { return t != c && t > 0 && hasPositiveXY(s, t); }

// Weighted mean orientation of station c from its directions to points with
// coordinates, on the circle; NaN when it has none.
double meanOrientation(ProjectStore& s, int c) {
    double sumSin = 0.0, sumCos = 0.0;
    for (int r = npBegin(s, c); r < npEnd(s, c); ++r) {
        const int t = s.Np[r].n;
        if (!placedTarget(s, c, t)) continue;
        const double w = std::max(ftejp(s, c, t), 0.0);
        const double O = azimuthBetween(s, c, t) - s.Np[r].p;
        sumSin += w * sinG(O);
        sumCos += w * cosG(O);
    }
    if (sumSin == 0.0 && sumCos == 0.0) return NAN_VALUE;
    return mod400(azimuth(sumCos, sumSin));
}

class Refinement {
public:
    Refinement(ProjectStore& s, const std::vector<char>& movable)
        : s_(s), movable_(movable), orientation_(static_cast<size_t>(s.networkPointCount), 0.0) {}

    // Largest normalised residual [a-priori errors] of the directions and
    // distances between points with coordinates that touch a movable point.
    double worstDisagreement() {
        const int N = s_.networkPointCount;
        double worst = 0.0;
        for (int c = 1; c < N; ++c) {
            if (!hasPositiveXY(s_, c)) continue;
            int directions = 0;
            bool touches = movable_[c] != 0;
            for (int r = npBegin(s_, c); r < npEnd(s_, c); ++r)
                if (placedTarget(s_, c, s_.Np[r].n)) {
                    ++directions;
                    touches = touches || movable_[s_.Np[r].n];
                }
            if (!touches) continue;
            const double O = meanOrientation(s_, c);
            for (int r = npBegin(s_, c); r < npEnd(s_, c) && directions >= 2 && std::isfinite(O); ++r) {
                const int t = s_.Np[r].n;
                if (!placedTarget(s_, c, t)) continue;
                const double v = reduceDifference(azimuthBetween(s_, c, t) - O - s_.Np[r].p) * compute::CC_PER_GON;
                worst = std::max(worst, normalised(v, ftejp(s_, c, t)));
            }
            for (int r = ndBegin(s_, c); r < ndEnd(s_, c); ++r) {
                const int t = s_.Nd[r].n;
                if (!placedTarget(s_, c, t) || !(movable_[c] || movable_[t])) continue;
                const double D = std::hypot(s_.Stn[t].X - s_.Stn[c].X, s_.Stn[t].Y - s_.Stn[c].Y);
                worst = std::max(worst, normalised((D - s_.Nd[r].d) * 1000.0, ftejd(s_, c, t)));
            }
        }
        return worst;
    }

    // Gauss-Newton over the movable points' coordinates and the
    // orientations of the stations, all at once: point by point the chains
    // settle far too slowly. False (nothing moved) where the network is too
    // large for a dense solution.
    bool solve() {
        const int N = s_.networkPointCount;
        std::vector<int> position(static_cast<size_t>(N), -1), orientationOf(static_cast<size_t>(N), -1);
        int n = 0;
        for (int c = 1; c < N; ++c)
            if (movable_[c] && hasPositiveXY(s_, c)) position[static_cast<size_t>(c)] = (n += 2) - 2;
        for (int c = 1; c < N; ++c) {
            orientation_[static_cast<size_t>(c)] = hasPositiveXY(s_, c) ? meanOrientation(s_, c) : NAN_VALUE;
            if (std::isfinite(orientation_[static_cast<size_t>(c)])) orientationOf[static_cast<size_t>(c)] = n++;
        }
        if (n == 0 || n > MAX_UNKNOWNS) return false;
        std::vector<double> Nm(static_cast<size_t>(n) * static_cast<size_t>(n)), u(static_cast<size_t>(n));
        for (int iteration = 0; iteration < MAX_ITERATIONS; ++iteration) {
            std::fill(Nm.begin(), Nm.end(), 0.0);
            std::fill(u.begin(), u.end(), 0.0);
            // One observation: residual v, weight p, up to five unknowns.
            auto add = [&](const int (&at)[5], const double (&a)[5], double v, double p) {
                if (!(p > 0.0) || !std::isfinite(p)) return;
                for (int i = 0; i < 5; ++i) {
                    if (at[i] < 0) continue;
                    u[static_cast<size_t>(at[i])] += p * a[i] * v;
                    for (int j = 0; j < 5; ++j)
                        if (at[j] >= 0) Nm[static_cast<size_t>(at[i]) * n + at[j]] += p * a[i] * a[j];
                }
            };
            for (int c = 1; c < N; ++c) {
                if (!hasPositiveXY(s_, c)) continue;
                const int pc = position[static_cast<size_t>(c)];
                for (int r = npBegin(s_, c); r < npEnd(s_, c); ++r) {
                    const int t = s_.Np[r].n, pt = position[static_cast<size_t>(t)];
                    if (!placedTarget(s_, c, t) || (pc < 0 && pt < 0)) continue;
                    const double dX = s_.Stn[t].X - s_.Stn[c].X, dY = s_.Stn[t].Y - s_.Stn[c].Y;
                    const double d2 = dX * dX + dY * dY;
                    const double v = reduceDifference(azimuth(dX, dY) - orientation_[static_cast<size_t>(c)] -
                                                      s_.Np[r].p) * compute::CC_PER_GON;
                    const int at[5] = {pc, pc < 0 ? -1 : pc + 1, pt, pt < 0 ? -1 : pt + 1,
                                       orientationOf[static_cast<size_t>(c)]};
                    const double a[5] = {dY / d2 * RHO_CC, -dX / d2 * RHO_CC, -dY / d2 * RHO_CC, dX / d2 * RHO_CC,
                                         -1.0};
                    add(at, a, v, ftejp(s_, c, t));
                }
                for (int r = ndBegin(s_, c); r < ndEnd(s_, c); ++r) {
                    const int t = s_.Nd[r].n, pt = position[static_cast<size_t>(t)];
                    if (!placedTarget(s_, c, t) || (pc < 0 && pt < 0)) continue;
                    const double dX = s_.Stn[t].X - s_.Stn[c].X, dY = s_.Stn[t].Y - s_.Stn[c].Y;
                    const double D = std::hypot(dX, dY);
                    const int at[5] = {pc, pc < 0 ? -1 : pc + 1, pt, pt < 0 ? -1 : pt + 1, -1};
                    const double a[5] = {-dX / D * 1000.0, -dY / D * 1000.0, dX / D * 1000.0, dY / D * 1000.0, 0.0};
                    add(at, a, (D - s_.Nd[r].d) * 1000.0, ftejd(s_, c, t));
                }
            }
            std::vector<double> x;
            if (!solveNormals(Nm, u, n, x)) return false;
            double largest = 0.0;
            for (int c = 1; c < N; ++c) {
                const int pc = position[static_cast<size_t>(c)];
                if (pc >= 0) {
                    const double dX = x[static_cast<size_t>(pc)], dY = x[static_cast<size_t>(pc) + 1];
                    if (!placePoint(s_, c, s_.Stn[c].X + dX, s_.Stn[c].Y + dY)) return false;
                    largest = std::max(largest, std::hypot(dX, dY));
                }
                const int oc = orientationOf[static_cast<size_t>(c)];
                if (oc >= 0)
                    orientation_[static_cast<size_t>(c)] += x[static_cast<size_t>(oc)] / compute::CC_PER_GON;
            }
            if (largest < SETTLED) break;
        }
        return true;
    }

private:
    double normalised(double v, double p) const {
        return p > 0.0 && s_.m0 > 0.0 ? std::fabs(v) * std::sqrt(p) / s_.m0 : 0.0;
    }

    // N x = -u by Cholesky; a unknown that the observations leave
    // undetermined keeps its value (a faint pull to where it is).
    static bool solveNormals(std::vector<double>& Nm, const std::vector<double>& u, int n, std::vector<double>& x) {
        double largestDiagonal = 0.0;
        for (int i = 0; i < n; ++i) largestDiagonal = std::max(largestDiagonal, Nm[static_cast<size_t>(i) * n + i]);
        if (!(largestDiagonal > 0.0)) return false;
        for (int i = 0; i < n; ++i) Nm[static_cast<size_t>(i) * n + i] += 1e-10 * largestDiagonal;
        std::vector<double> rhs(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) rhs[static_cast<size_t>(i)] = -u[static_cast<size_t>(i)];
        return choleskySolve(Nm, rhs, n, x);
    }

    ProjectStore& s_;
    const std::vector<char>& movable_;
    std::vector<double> orientation_;
};

}  // namespace

int refineChainedPoints(ProjectStore& s, const std::vector<char>& movable, const std::vector<char>& orientedHere) {
    const int N = s.networkPointCount;
    std::vector<double> X(static_cast<size_t>(N)), Y(static_cast<size_t>(N));
    for (int c = 1; c < N; ++c) {
        X[static_cast<size_t>(c)] = s.Stn[c].X;
        Y[static_cast<size_t>(c)] = s.Stn[c].Y;
    }
    auto movedBy = [&](int c) {
        return std::hypot(s.Stn[c].X - X[static_cast<size_t>(c)], s.Stn[c].Y - Y[static_cast<size_t>(c)]);
    };
    Refinement refinement(s, movable);
    if (!(refinement.worstDisagreement() > AGREED)) return 0;
    const bool solved = refinement.solve();
    double largest = 0.0;
    for (int c = 1; c < N; ++c)
        if (movable[c]) largest = std::max(largest, movedBy(c));
    // Points that their methods put within a millimetre stay as they put them.
    if (!solved || !(largest >= LISTED_MOVE) || !(refinement.worstDisagreement() <= AGREEMENT)) {
        for (int c = 1; c < N; ++c) {
            s.Stn[c].X = X[static_cast<size_t>(c)];
            s.Stn[c].Y = Y[static_cast<size_t>(c)];
        }
        return 0;
    }
    // The stations that the rounds oriented take their orientations anew
    // where they or a target moved.
    for (int c = 1; c < N; ++c) {
        if (!orientedHere[c] || !isStation(s, c) || !isOriented(s, c)) continue;
        bool moves = movedBy(c) > 0.0;
        for (int r = npBegin(s, c); r < npEnd(s, c) && !moves; ++r) moves = movedBy(s.Np[r].n) > 0.0;
        if (!moves) continue;
        s.Stn[c].orientation = compute::NO_ORIENTATION;
        Abris(s, c, c + 1);
    }
    int moved = 0;
    for (int c = 1; c < N; ++c) {
        if (!movable[c] || !hasPositiveXY(s, c)) continue;
        const double by = movedBy(c);
        if (!(by >= LISTED_MOVE)) continue;
        if (moved++ == 0)
            listLine(s, nullptr, "\n\t   Точките, определени една от друга, изравнени по всички свои измервания:\n");
        listLine(s, nullptr, " %11s %11.3lf %11.3lf %8.4lf Уточнена, преместена с %.3lf m\n", stnName(s, c).c_str(),
                 s.Stn[c].X, s.Stn[c].Y, s.Stn[c].orientation, by);
    }
    return moved;
}
