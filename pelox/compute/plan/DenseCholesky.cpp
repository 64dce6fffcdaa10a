/*
 * Factors N in place into L times its transpose, column by column, then solves with L forwards and
 * with its transpose backwards, both in x.
 */
#include "pelox/compute/plan/DenseCholesky.h"

#include <cmath>
#include <cstddef>

namespace approx {

// rhs must not be the same vector as x, which is cleared before rhs is read. A failed pivot leaves
// x untouched but N partly overwritten.
bool choleskySolve(std::vector<double>& N, const std::vector<double>& rhs, int n, std::vector<double>& x) {
    const auto at = [n](int i, int j) { return static_cast<std::size_t>(i) * static_cast<std::size_t>(n) + j; };
    for (int j = 0; j < n; ++j) {
        double& pivot = N[at(j, j)];
        for (int k = 0; k < j; ++k) pivot -= N[at(j, k)] * N[at(j, k)];
        // The negated test makes a NaN pivot fail too.
        if (!(pivot > 0.0)) return false;
        pivot = std::sqrt(pivot);
        for (int i = j + 1; i < n; ++i) {
            double& e = N[at(i, j)];
            for (int k = 0; k < j; ++k) e -= N[at(i, k)] * N[at(j, k)];
            e /= pivot;
        }
    }
    x.assign(static_cast<std::size_t>(n), 0.0);
    for (int i = 0; i < n; ++i) {
        double sum = rhs[static_cast<std::size_t>(i)];
        for (int k = 0; k < i; ++k) sum -= N[at(i, k)] * x[static_cast<std::size_t>(k)];
        x[static_cast<std::size_t>(i)] = sum / N[at(i, i)];
    }
    // Swapped indices read the transpose from the lower triangle.
    for (int i = n - 1; i >= 0; --i) {
        double sum = x[static_cast<std::size_t>(i)];
        for (int k = i + 1; k < n; ++k) sum -= N[at(k, i)] * x[static_cast<std::size_t>(k)];
        x[static_cast<std::size_t>(i)] = sum / N[at(i, i)];
    }
    for (const double v : x)
        if (!std::isfinite(v)) return false;
    return true;
}

}  // namespace approx
