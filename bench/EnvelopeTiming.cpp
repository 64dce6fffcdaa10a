/*
 * Measures the envelope solver alone by factorising and inverting an artificial matrix that has
 * the layout of a real adjustment. The operation counts come from the row lengths, and the times
 * are the fastest of the repeated runs.
 */
#include "EnvelopeTiming.h"

#include "pelox/compute/solver/EnvelopeSolver.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }

// Small off-diagonal elements of both signs and a diagonal larger than any
// row and column sum: positive definite whatever the layout.
std::vector<double> dominantMatrix(int n, const int* rowStart) {
    int longest = 0;
    for (int j = 1; j <= n; ++j) longest = std::max(longest, rowStart[j + 1] - rowStart[j]);
    // Indices start at 1, so element 0 is unused.
    std::vector<double> A(static_cast<std::size_t>(rowStart[n + 1]) + 1, 0.0);
    for (int j = 1; j <= n; ++j) {
        for (int i = rowStart[j] + 1; i < rowStart[j + 1]; ++i) A[i] = ((j + i) % 7 - 3) * 0.01;
        // The diagonal comes first in its row. With a longest row of 50 it is 6.0, while the
        // off-diagonal elements, at most 0.03 each, sum to no more than 2.94 over row and column.
        A[rowStart[j]] = 1.0 + 0.1 * longest;
    }
    return A;
}

}  // namespace

EnvelopeCost timeEnvelope(int n, const int* rowStart, int runs) {
    EnvelopeCost cost;
    for (int j = 1; j <= n; ++j) {
        // Elements beside the diagonal. For m = 3 the factorisation takes 1 + 3 + 12 = 16
        // operations and the inverse 18 + 6 = 24.
        const double m = rowStart[j + 1] - rowStart[j] - 1;
        // A division, m multipliers and m(m+1)/2 multiply-subtracts; the
        // inverse m^2 multiply-adds and m more for the diagonal.
        cost.factorFlops += (m + 1) * (m + 1);
        cost.inverseFlops += 2.0 * m * m + 2.0 * m;
    }
    const std::vector<double> matrix = dominantMatrix(n, rowStart);
    std::vector<double> A;
    for (int run = 0; run < std::max(1, runs); ++run) {
        // Both solver steps overwrite A, so each run needs a fresh copy, made before the clock
        // starts.
        A = matrix;
        auto t0 = Clock::now();
        const int factored = factorEnvelope(n, rowStart, A.data(), nullptr);
        const double factorMs = msSince(t0);
        t0 = Clock::now();
        const int inverted = factored == ENVELOPE_OK ? invertFactorised(n, rowStart, A.data()) : factored;
        const double inverseMs = msSince(t0);
        if (inverted != ENVELOPE_OK) {
            std::fprintf(stderr, "pelox_bench: the solver refused the timing matrix (%d)\n", inverted);
            return cost;
        }
        // The first run must always be taken, since the initial 0 would otherwise remain the
        // minimum.
        if (run == 0 || factorMs < cost.factorMs) cost.factorMs = factorMs;
        if (run == 0 || inverseMs < cost.inverseMs) cost.inverseMs = inverseMs;
    }
    return cost;
}
