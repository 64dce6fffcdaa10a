/*
 * Brings a local frame onto known points by a similarity and works out how far each of those
 * points may miss after it. The fit runs first: its rotation and scale go into the tolerance step,
 * which turns the coordinates' cofactors with them, removes what the fit absorbs and reads one
 * figure per point. Matrices are flat row-major vectors whose sizes the caller passes along, so a
 * wrong size is not noticed.
 */
#include "pelox/compute/plan/approx/FrameFit.h"

#include <algorithm>
#include <cmath>

namespace approx {

// Row swaps and eliminations are applied alike to A and to a unit matrix, which thereby becomes
// the inverse. On false, A is left partly reduced and must not be used.
bool invertSmall(std::vector<double>& A, int n) {
    std::vector<double> inv(static_cast<std::size_t>(n) * n, 0.0);
    for (int i = 0; i < n; ++i) inv[static_cast<std::size_t>(i) * n + i] = 1.0;
    for (int c = 0; c < n; ++c) {
        int p = c;
        for (int r = c + 1; r < n; ++r)
            if (std::fabs(A[static_cast<std::size_t>(r) * n + c]) > std::fabs(A[static_cast<std::size_t>(p) * n + c])) p = r;
        // Written as a negation so that a NaN pivot is refused as well as a zero one.
        if (!(std::fabs(A[static_cast<std::size_t>(p) * n + c]) > 0.0)) return false;
        for (int j = 0; j < n; ++j) {
            std::swap(A[static_cast<std::size_t>(p) * n + j], A[static_cast<std::size_t>(c) * n + j]);
            std::swap(inv[static_cast<std::size_t>(p) * n + j], inv[static_cast<std::size_t>(c) * n + j]);
        }
        // Copied first, because the loop overwrites this element when j reaches c.
        const double pivot = A[static_cast<std::size_t>(c) * n + c];
        for (int j = 0; j < n; ++j) {
            A[static_cast<std::size_t>(c) * n + j] /= pivot;
            inv[static_cast<std::size_t>(c) * n + j] /= pivot;
        }
        for (int r = 0; r < n; ++r) {
            const double f = A[static_cast<std::size_t>(r) * n + c];
            if (r == c || f == 0.0) continue;
            for (int j = 0; j < n; ++j) {
                A[static_cast<std::size_t>(r) * n + j] -= f * A[static_cast<std::size_t>(c) * n + j];
                inv[static_cast<std::size_t>(r) * n + j] -= f * inv[static_cast<std::size_t>(c) * n + j];
            }
        }
    }
    A = inv;
    return true;
}

// With offsets from the centres as complex numbers, z is the sum of g conj(l) over the sum of
// |l|². Local offsets (1,0), (-1,0) and network offsets (0,2), (0,-2) give a = 0, b = 4, q = 2: z
// = 2i with scale, i without.
bool fitSimilarity(const Placement& local, const Placement& network, const std::vector<int>& given, bool withScale,
                   Similarity& fit) {
    fit = Similarity{};
    fit.lX = fit.lY = fit.gX = fit.gY = 0.0;
    const double n = static_cast<double>(given.size());
    for (const int i : given) {
        fit.lX += local.X[i] / n;
        fit.lY += local.Y[i] / n;
        fit.gX += network.X[i] / n;
        fit.gY += network.Y[i] / n;
    }
    double a = 0.0, b = 0.0, q = 0.0;
    for (const int i : given) {
        const double lx = local.X[i] - fit.lX, ly = local.Y[i] - fit.lY;
        const double gx = network.X[i] - fit.gX, gy = network.Y[i] - fit.gY;
        a += gx * lx + gy * ly;
        b += gy * lx - gx * ly;
        q += lx * lx + ly * ly;
    }
    // Dividing by the length of (a, b) leaves |z| = 1, a pure rotation.
    const double m = withScale ? q : std::hypot(a, b);
    // An empty list or a single point leaves q at zero and ends here, with z still 1.
    if (!(m > 0.0) || !(q > 0.0)) return false;
    fit.zr = a / m;
    fit.zi = b / m;
    return std::isfinite(fit.zr) && std::isfinite(fit.zi);
}

namespace {

using Matrix = std::vector<double>;  // row-major

Matrix multiply(const Matrix& A, const Matrix& B, int rows, int inner, int cols) {
    Matrix C(static_cast<std::size_t>(rows) * cols, 0.0);
    for (int i = 0; i < rows; ++i)
        for (int k = 0; k < inner; ++k) {
            const double a = A[static_cast<std::size_t>(i) * inner + k];
            if (a == 0.0) continue;
            for (int j = 0; j < cols; ++j) C[static_cast<std::size_t>(i) * cols + j] += a * B[static_cast<std::size_t>(k) * cols + j];
        }
    return C;
}

Matrix transpose(const Matrix& A, int rows, int cols) {
    Matrix T(A.size());
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < cols; ++j) T[static_cast<std::size_t>(j) * rows + i] = A[static_cast<std::size_t>(i) * cols + j];
    return T;
}

}  // namespace

// Q and the result follow the order of `given`, while `fitted` is indexed by point number.
std::vector<double> givenTolerances(const Placement& fitted, const std::vector<int>& given, bool withScale,
                                    const Similarity& fit, const std::vector<double>& Q, double limit) {
    const int k = static_cast<int>(given.size()), n = 2 * k, m = withScale ? 4 : 3;
    // z C z': the cofactors turned and scaled as the fit turns and scales
    // the frame.
    Matrix Z(static_cast<std::size_t>(n) * n, 0.0);
    for (int i = 0; i < k; ++i) {
        const std::size_t x = 2 * i, y = 2 * i + 1;
        Z[x * n + x] = fit.zr;
        Z[x * n + y] = -fit.zi;
        Z[y * n + x] = fit.zi;
        Z[y * n + y] = fit.zr;
    }
    const Matrix C = multiply(multiply(Z, Q, n, n, n), transpose(Z, n, n), n, n, n);
    // What the fit absorbs: the translation, the rotation and, with the
    // scale, a scale about the given points' centre.
    double cX = 0.0, cY = 0.0;
    // Centring makes the columns of G orthogonal, so GtG is diagonal up to rounding.
    for (const int i : given) {
        cX += fitted.X[i] / k;
        cY += fitted.Y[i] / k;
    }
    Matrix G(static_cast<std::size_t>(n) * m, 0.0);
    for (int i = 0; i < k; ++i) {
        const double x = fitted.X[given[i]] - cX, y = fitted.Y[given[i]] - cY;
        double* rowX = &G[static_cast<std::size_t>(2 * i) * m];
        double* rowY = &G[static_cast<std::size_t>(2 * i + 1) * m];
        // Columns are shift in X, shift in Y, rotation and scale; a small turn moves (x, y) along
        // (-y, x).
        rowX[0] = 1.0, rowX[2] = -y;
        rowY[1] = 1.0, rowY[2] = x;
        if (withScale) rowX[3] = x, rowY[3] = y;
    }
    const Matrix Gt = transpose(G, n, m);
    Matrix GtG = multiply(Gt, G, m, n, m);
    std::vector<double> tolerance(static_cast<std::size_t>(k), 0.0);
    // Coinciding points end here with zero tolerances.
    if (!invertSmall(GtG, m)) return tolerance;
    // Holds P itself until the loop below turns it into I - P.
    Matrix I_P = multiply(multiply(G, GtG, n, m, m), Gt, n, m, n);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) I_P[static_cast<std::size_t>(i) * n + j] = (i == j ? 1.0 : 0.0) - I_P[static_cast<std::size_t>(i) * n + j];
    const Matrix R = multiply(multiply(I_P, C, n, n, n), transpose(I_P, n, n), n, n, n);
    for (int i = 0; i < k; ++i) {
        const std::size_t x = 2 * i, y = 2 * i + 1;
        const double a = R[x * n + x], b = R[x * n + y], d = R[y * n + y];
        // Larger eigenvalue of the point's 2 x 2 block, its variance in the worst direction: a =
        // 8, d = 5, b = 2 give 6.5 + 2.5 = 9, so a limit of 3 allows 9.
        const double largest = 0.5 * (a + d) + std::sqrt(0.25 * (a - d) * (a - d) + b * b);
        // Two points with scale are fitted exactly, so rounding may push the value below zero; the
        // clamp keeps the root real.
        tolerance[i] = limit * std::sqrt(std::max(largest, 0.0));
    }
    return tolerance;
}

}  // namespace approx
