// Resection.
#include "pelox/compute/plan/ApproxCoordinates.h"

#include "pelox/compute/core/Finders.h"
#include "pelox/compute/core/NetworkPointName.h"
#include "pelox/compute/plan/ApproxGeometry.h"

#include <algorithm>
#include <limits>
#include <vector>

using namespace approx;

namespace {

// Below this fraction of its terms the determinant of the resection counts
// as zero: the point lies on the circle through the three known points,
// where its position is undetermined.
constexpr double DANGER_CIRCLE_RATIO = 0.01;

struct Solution {
    bool found = false;
    double X = 0.0, Y = 0.0;
};

// P from the angles alpha (A to B) and beta (B to C) seen at P; B is the
// middle point. Not found on the danger circle.
Solution solveResection(const NetworkPoint& A, const NetworkPoint& B, const NetworkPoint& C, double alpha,
                        double beta) {
    Solution out;
    const double ca = cosG(alpha) / sinG(alpha);
    const double cb = cosG(beta) / sinG(beta);
    const double K1 = (B.Y - A.Y) - (B.X - A.X) * ca;
    const double K2 = (B.X - A.X) + (B.Y - A.Y) * ca;
    const double K3 = (B.Y - C.Y) + (B.X - C.X) * cb;
    const double K4 = (B.X - C.X) - (B.Y - C.Y) * cb;
    const double D1 = K1 - K3, D2 = K2 - K4;
    const double D = std::hypot(D1, D2);
    if (!(D > DANGER_CIRCLE_RATIO * (std::hypot(K1, K2) + std::hypot(K3, K4)))) return out;
    const double H = (K1 * D2 - K2 * D1) / (D1 * D1 + D2 * D2);
    out.X = B.X + H * D1;
    out.Y = B.Y - H * D2;
    out.found = std::isfinite(out.X) && std::isfinite(out.Y);
    return out;
}

// How far P moves [m] when alpha, and then beta, is off by one cc: the
// smaller, the better the triple fixes P. Infinite where a nearby angle
// falls on the danger circle.
double sensitivity(const NetworkPoint& A, const NetworkPoint& B, const NetworkPoint& C, double alpha, double beta,
                   const Solution& at) {
    constexpr double ONE_CC = 1.0 / compute::CC_PER_GON;
    const Solution a = solveResection(A, B, C, alpha + ONE_CC, beta);
    const Solution b = solveResection(A, B, C, alpha, beta + ONE_CC);
    if (!a.found || !b.found) return std::numeric_limits<double>::infinity();
    return std::hypot(a.X - at.X, a.Y - at.Y) + std::hypot(b.X - at.X, b.Y - at.Y);
}

// How many of P's other directions to placed points (rows other than those
// of the triple) agree with P at `at`, oriented by the triple's first
// direction: a direction with a gross error puts P where the others do not
// agree. A direction agrees within 5 cm, or ten a-priori errors m0, at its
// target.
int agreeingDirections(const ProjectStore& s, const std::vector<int>& rows, const int (&triple)[3],
                       const Solution& at) {
    const NpRow& first = s.Np[triple[0]];
    const double O = azimuth(s.Stn[first.n].X - at.X, s.Stn[first.n].Y - at.Y) - first.p;
    const double m0 = s.m0 / (compute::CC_PER_GON * compute::RHO);  // [rad]
    int agreeing = 0;
    for (const int r : rows) {
        if (r == triple[0] || r == triple[1] || r == triple[2]) continue;
        const NetworkPoint& T = s.Stn[s.Np[r].n];
        const double d = std::hypot(T.X - at.X, T.Y - at.Y);
        const double v = reduceDifference(mod400(azimuth(T.X - at.X, T.Y - at.Y) - O - s.Np[r].p));
        if (std::fabs(v) / compute::RHO * d <= std::max(0.05, 10.0 * m0 * d)) ++agreeing;
    }
    return agreeing;
}

}  // namespace

int resection(ProjectStore& s) { return resection(s, nullptr); }

int resection(ProjectStore& s, std::string* echo) {
    const int N = s.networkPointCount;
    const double minAngle = s.params.minAngleResection;
    const double Q0 = (400.0 - 2.0 * minAngle) * (400.0 - 2.0 * minAngle);
    std::vector<int> rows;
    bool computed = true;
    while (computed) {
        computed = false;
        for (int P = 1; P < N; ++P) {
            if (hasPositiveXY(s, P)) continue;
            rows.clear();
            for (int r = npBegin(s, P); r < npEnd(s, P); ++r)
                if (hasPositiveXY(s, s.Np[r].n)) rows.push_back(r);
            const int n = static_cast<int>(rows.size());
            double bestSensitivity = std::numeric_limits<double>::infinity();
            int bestAgreeing = -1;
            int bestA = 0, bestB = 0, bestC = 0;
            Solution best;
            for (int j = 0; j < n; ++j)
                for (int k = j + 1; k < n; ++k)
                    for (int i = k + 1; i < n; ++i) {
                        const NpRow &rj = s.Np[rows[j]], &rk = s.Np[rows[k]], &ri = s.Np[rows[i]];
                        if (rj.n == rk.n || rk.n == ri.n || rj.n == ri.n) continue;
                        const double alpha = std::fabs(rk.p - rj.p);
                        const double beta = std::fabs(ri.p - rk.p);
                        const double gamma = 400.0 - alpha - beta;
                        // Q = alpha^2 + beta^2 + gamma^2 admits a triple whose angles are not
                        // too narrow; of those the one that P's other directions agree with
                        // most wins, and then the one that fixes P best (the first on a
                        // tie), since a narrow spread near the danger circle can put P
                        // metres off from readings good to a cc.
                        const double Q = alpha * alpha + beta * beta + gamma * gamma;
                        if (!(Q < Q0)) continue;
                        const NetworkPoint &A = s.Stn[rj.n], &B = s.Stn[rk.n], &C = s.Stn[ri.n];
                        const Solution sol = solveResection(A, B, C, alpha, beta);
                        if (!sol.found) continue;
                        const double rating = sensitivity(A, B, C, alpha, beta, sol);
                        const int agreeing = agreeingDirections(s, rows, {rows[j], rows[k], rows[i]}, sol);
                        if (agreeing < bestAgreeing || (agreeing == bestAgreeing && !(rating < bestSensitivity)))
                            continue;
                        best = sol;
                        bestSensitivity = rating;
                        bestAgreeing = agreeing;
                        bestA = rj.n;
                        bestB = rk.n;
                        bestC = ri.n;
                    }
            if (!best.found || !placePoint(s, P, best.X, best.Y)) continue;
            computed = true;
            listLine(s, echo, " %11s %11.3lf %11.3lf %8.4lf Обратна засечka oт %11s %11s %11s\n",
                                 stnName(s, P).c_str(), s.Stn[P].X, s.Stn[P].Y, s.Stn[P].orientation,
                                 stnName(s, bestA).c_str(), stnName(s, bestB).c_str(), stnName(s, bestC).c_str());
        }
    }
    return 1;
}
