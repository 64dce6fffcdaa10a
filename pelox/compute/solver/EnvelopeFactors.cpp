/*
 * Splits a packed symmetric matrix into triangular factors once, then solves for one right-hand
 * side at a time from them. Both functions use 1-based indices and find the last column of a row
 * from the gap between neighbouring rowStart entries. The solver expects reciprocal pivots on the
 * diagonal, so it must follow a successful factorisation.
 */
#include "pelox/compute/solver/EnvelopeFactors.h"

#include <cmath>
#include <new>
#include <vector>

int factorEnvelope(int n, const int* rowStart, double* A, EnvelopeFault* fault) {
    if (!envelopeLayoutValid(rowStart, n)) {
        if (fault) *fault = EnvelopeFault{};
        return ENVELOPE_BAD_LAYOUT;
    }
    std::vector<double> before;
    try {
        before.resize(static_cast<std::size_t>(n) + 1);
    } catch (const std::bad_alloc&) {
        return ENVELOPE_NO_MEMORY;
    }
    // The reduction overwrites the diagonals, and each pivot is judged against its original value.
    for (int j = 1; j <= n; ++j) before[j] = A[rowStart[j]];
    for (int j = 1; j <= n; ++j) {
        double* const rowJ = A + rowStart[j] - j;  // rowJ[c] is element (j, c)
        const double pivot = rowJ[j];
        if (!std::isfinite(pivot) || !std::isfinite(before[j]) || !(before[j] > 0.0) ||
            !(pivot > before[j] * ENVELOPE_PIVOT_RATIO)) {
            if (fault) *fault = EnvelopeFault{j, pivot, before[j]};
            return ENVELOPE_BAD_PIVOT;
        }
        rowJ[j] = 1.0 / pivot;
        const int last = j + rowStart[j + 1] - rowStart[j] - 1;
        for (int i = j + 1; i <= last; ++i) {
            const double l = rowJ[i] * rowJ[j];
            double* const rowI = A + rowStart[i] - i;
            // Row j must still be unscaled from column i on, so l is stored only afterwards. Row i
            // must reach at least to last.
            for (int c = i; c <= last; ++c) rowI[c] -= rowJ[c] * l;
            rowJ[i] = l;
        }
    }
    return ENVELOPE_OK;
}

void solveFactoredEnvelope(int n, const int* rowStart, const double* A, double* b) {
    for (int j = 1; j <= n; ++j) {
        const double* const rowJ = A + rowStart[j] - j;
        const int last = j + rowStart[j + 1] - rowStart[j] - 1;
        // Needs b[j] before its scaling: pivot 4, b[1] = 8 and b[2] = 20 leave 20 - 64 / 4 = 4.
        b[n + 1] -= b[j] * b[j] * rowJ[j];
        for (int i = j + 1; i <= last; ++i) b[i] -= b[j] * rowJ[i];
        b[j] *= rowJ[j];
    }
    for (int j = n - 1; j >= 1; --j) {
        const double* const rowJ = A + rowStart[j] - j;
        const int last = j + rowStart[j + 1] - rowStart[j] - 1;
        for (int c = j + 1; c <= last; ++c) b[j] -= rowJ[c] * b[c];
    }
}
