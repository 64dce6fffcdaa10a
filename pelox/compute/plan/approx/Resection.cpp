// Resection.
#include "pelox/compute/plan/approx/Measure.h"
#include "pelox/compute/plan/approx/Methods.h"
#include "pelox/store/ProjectStore.h"

#include <limits>
#include <vector>

namespace approx {

namespace {

// Below this fraction of its terms the determinant of the resection counts
// as zero: the point lies on the circle through the three known points,
// where its position is undetermined.
constexpr double DANGER_CIRCLE_RATIO = 0.01;
constexpr double ONE_CC = 1.0 / compute::CC_PER_GON;  // [gon]
constexpr double CC_PER_RADIAN = compute::RHO * compute::CC_PER_GON;

struct Point2 {
    double X = 0.0, Y = 0.0;
};

// P from the angles alpha (A to B) and beta (B to C) seen at P; B is the
// middle point. False on the danger circle.
bool solveResection(const Point2& A, const Point2& B, const Point2& C, double alpha, double beta, Point2& P) {
    const double ca = cosG(alpha) / sinG(alpha);
    const double cb = cosG(beta) / sinG(beta);
    const double K1 = (B.Y - A.Y) - (B.X - A.X) * ca;
    const double K2 = (B.X - A.X) + (B.Y - A.Y) * ca;
    const double K3 = (B.Y - C.Y) + (B.X - C.X) * cb;
    const double K4 = (B.X - C.X) - (B.Y - C.Y) * cb;
    const double D1 = K1 - K3, D2 = K2 - K4;
    if (!(std::hypot(D1, D2) > DANGER_CIRCLE_RATIO * (std::hypot(K1, K2) + std::hypot(K3, K4)))) return false;
    const double H = (K1 * D2 - K2 * D1) / (D1 * D1 + D2 * D2);
    P = {B.X + H * D1, B.Y - H * D2};
    return std::isfinite(P.X) && std::isfinite(P.Y);
}

// A triple of P's directions to placed points and where it puts P.
struct Triple {
    int rows[3] = {0, 0, 0};
    Point2 P;
    double error = 0.0;  // [m] of P from the a-priori errors of the three directions
    int agreeing = 0;
};

// The error of P [m] that the a-priori errors of the triple's directions
// carry to it: alpha = p2 - p1 and beta = p3 - p2 move P by J_alpha and
// J_beta per cc, so direction 1 by -J_alpha, 2 by J_alpha - J_beta and 3
// by J_beta. Infinite where a nearby angle falls on the danger circle.
double positionError(const View& v, const Point2 (&T)[3], double alpha, double beta, const Point2& P) {
    Point2 a, b;
    if (!solveResection(T[0], T[1], T[2], alpha + ONE_CC, beta, a) ||
        !solveResection(T[0], T[1], T[2], alpha, beta + ONE_CC, b))
        return std::numeric_limits<double>::infinity();
    const double JaX = a.X - P.X, JaY = a.Y - P.Y, JbX = b.X - P.X, JbY = b.Y - P.Y;
    double e[3];
    for (int k = 0; k < 3; ++k) e[k] = directionError(v.net, std::hypot(T[k].X - P.X, T[k].Y - P.Y));
    const double variance = e[0] * e[0] * (JaX * JaX + JaY * JaY) +
                            e[1] * e[1] * ((JaX - JbX) * (JaX - JbX) + (JaY - JbY) * (JaY - JbY)) +
                            e[2] * e[2] * (JbX * JbX + JbY * JbY);
    return std::sqrt(variance);
}

// The largest error of P [m] a triple may carry: that of P fixed by two
// rays of its longest sight crossing under minAngleResection. Two targets
// nearly one behind the other, seen under a fraction of a gon, can carry
// hundreds of times more; the angles alone do not show it.
double largestError(const View& v, const Point2 (&T)[3], const Point2& P) {
    double longest = 0.0;
    for (const Point2& t : T) longest = std::max(longest, std::hypot(t.X - P.X, t.Y - P.Y));
    const double crossing = std::fabs(sinG(v.s().params.minAngleResection));
    return directionError(v.net, longest) / CC_PER_RADIAN * longest * std::sqrt(2.0) / std::max(crossing, 1e-6);
}

// How many of P's other directions to placed points agree with P at `at`,
// with the orientation the triple gives: a direction with a gross error
// puts P where the others do not agree.
int agreeingDirections(const View& v, const Placement& p, const std::vector<int>& rows, const Triple& t) {
    const ProjectStore& s = v.s();
    const NpRow& first = s.Np[t.rows[0]];
    const double O = azimuth(p.X[first.n] - t.P.X, p.Y[first.n] - t.P.Y) - first.p;
    int agreeing = 0;
    for (const int r : rows) {
        if (r == t.rows[0] || r == t.rows[1] || r == t.rows[2]) continue;
        const int u = s.Np[r].n;
        const double D = std::hypot(p.X[u] - t.P.X, p.Y[u] - t.P.Y);
        const double cc = reduceDifference(azimuth(p.X[u] - t.P.X, p.Y[u] - t.P.Y) - O - s.Np[r].p) * compute::CC_PER_GON;
        if (std::fabs(cc) <= MISFIT_LIMIT * directionError(v.net, D)) ++agreeing;
    }
    return agreeing;
}

}  // namespace

Proposal resection(const View& v, const Placement& p, int i) {
    Proposal out;
    if (p.placed(i)) return out;
    const ProjectStore& s = v.s();
    const double minAngle = s.params.minAngleResection;
    const double Q0 = (400.0 - 2.0 * minAngle) * (400.0 - 2.0 * minAngle);
    std::vector<int> rows;
    for (int r = npBegin(s, i); r < npEnd(s, i); ++r)
        if (s.Np[r].n != i && p.placed(s.Np[r].n)) rows.push_back(r);
    const int n = static_cast<int>(rows.size());
    Triple best;
    bool found = false;
    for (int j = 0; j < n; ++j)
        for (int k = j + 1; k < n; ++k)
            for (int l = k + 1; l < n; ++l) {
                const NpRow &rj = s.Np[rows[j]], &rk = s.Np[rows[k]], &rl = s.Np[rows[l]];
                if (rj.n == rk.n || rk.n == rl.n || rj.n == rl.n) continue;
                const double alpha = std::fabs(rk.p - rj.p);
                const double beta = std::fabs(rl.p - rk.p);
                const double gamma = 400.0 - alpha - beta;
                // Q admits a triple whose angles are not too unequal; of those
                // the one that P's other directions agree with most wins, and
                // then the one that fixes P best (the first on a tie).
                if (!(alpha * alpha + beta * beta + gamma * gamma < Q0)) continue;
                const Point2 T[3] = {{p.X[rj.n], p.Y[rj.n]}, {p.X[rk.n], p.Y[rk.n]}, {p.X[rl.n], p.Y[rl.n]}};
                Triple t;
                t.rows[0] = rows[j];
                t.rows[1] = rows[k];
                t.rows[2] = rows[l];
                if (!solveResection(T[0], T[1], T[2], alpha, beta, t.P)) continue;
                t.error = positionError(v, T, alpha, beta, t.P);
                if (!(t.error <= largestError(v, T, t.P))) continue;
                t.agreeing = agreeingDirections(v, p, rows, t);
                if (found && (t.agreeing < best.agreeing || (t.agreeing == best.agreeing && !(t.error < best.error))))
                    continue;
                best = t;
                found = true;
            }
    if (!found) return out;
    out.at.push_back(Solution{best.P.X,
                              best.P.Y,
                              How::Resection,
                              {s.Np[best.rows[0]].n, s.Np[best.rows[1]].n, s.Np[best.rows[2]].n}});
    return out;
}

}  // namespace approx
