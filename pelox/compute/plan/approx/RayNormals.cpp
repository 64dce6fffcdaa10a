#include "pelox/compute/plan/approx/RayNormals.h"

#include <cmath>

namespace approx::rays {

namespace {

// How well a symmetric 2x2 block fixes its two unknowns: 4 det / trace^2,
// which for two lines of equal weight crossing under theta is sin^2 theta.
double crossing(double a, double b, double d) {
    const double trace = a + d;
    return trace > 0.0 ? 4.0 * (a * d - b * b) / (trace * trace) : 0.0;
}

// x = T^-1 y for the symmetric 2x2 block T (determinant det).
void solve2(const double (&T)[2][2], double det, const double (&y)[2], double (&x)[2]) {
    x[0] = (T[1][1] * y[0] - T[0][1] * y[1]) / det;
    x[1] = (T[0][0] * y[1] - T[0][1] * y[0]) / det;
}

}  // namespace

bool solve(const NormalEquations& e, double minCrossing, double (&x)[UNKNOWNS]) {
    const double T[2][2] = {{e.N[0][0], e.N[0][1]}, {e.N[0][1], e.N[1][1]}};
    const double detT = T[0][0] * T[1][1] - T[0][1] * T[0][1];
    if (!(crossing(T[0][0], T[0][1], T[1][1]) > minCrossing) || !(detT > 0.0)) return false;
    // S = C - B' T^-1 B, with B the coupling block and C the other's.
    double TinvB[2][2];
    for (int j = 0; j < 2; ++j) {
        double col[2];
        solve2(T, detT, {e.N[0][2 + j], e.N[1][2 + j]}, col);
        TinvB[0][j] = col[0];
        TinvB[1][j] = col[1];
    }
    double S[2][2];
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 2; ++j) S[i][j] = e.N[2 + i][2 + j] - (e.N[0][2 + i] * TinvB[0][j] + e.N[1][2 + i] * TinvB[1][j]);
    const double detS = S[0][0] * S[1][1] - S[0][1] * S[1][0];
    if (!(crossing(S[0][0], S[0][1], S[1][1]) > minCrossing) || !(detS > 0.0)) return false;
    double Tn[2];
    solve2(T, detT, {e.n[0], e.n[1]}, Tn);
    const double reduced[2] = {e.n[2] - (e.N[0][2] * Tn[0] + e.N[1][2] * Tn[1]),
                               e.n[3] - (e.N[0][3] * Tn[0] + e.N[1][3] * Tn[1])};
    const double Ssym[2][2] = {{S[0][0], 0.5 * (S[0][1] + S[1][0])}, {0.5 * (S[0][1] + S[1][0]), S[1][1]}};
    double w[2];
    solve2(Ssym, Ssym[0][0] * Ssym[1][1] - Ssym[0][1] * Ssym[0][1], reduced, w);
    x[2] = w[0];
    x[3] = w[1];
    x[0] = Tn[0] - (TinvB[0][0] * w[0] + TinvB[0][1] * w[1]);
    x[1] = Tn[1] - (TinvB[1][0] * w[0] + TinvB[1][1] * w[1]);
    for (const double value : x)
        if (!std::isfinite(value)) return false;
    return true;
}

}  // namespace approx::rays
