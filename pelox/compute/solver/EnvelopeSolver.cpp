#include "pelox/compute/solver/EnvelopeSolver.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

namespace {

inline int lastColumn(const int* rowStart, int j) { return j + rowStart[j + 1] - rowStart[j] - 1; }

}  // namespace

int envelopeIndex(const int* rowStart, int r, int c) {
    if (r > c) {
        const int t = r;
        r = c;
        c = t;
    }
    if (r < 1 || c > lastColumn(rowStart, r)) return 0;
    return rowStart[r] + c - r;
}

bool envelopeLayoutValid(const int* rowStart, int n) {
    if (n < 1 || rowStart[1] != 1) return false;
    int previousLast = 1;
    for (int j = 1; j <= n; ++j) {
        const int last = lastColumn(rowStart, j);
        if (last < j || last < previousLast || last > n) return false;
        previousLast = last;
    }
    return true;
}

int factorEnvelope(int n, const int* rowStart, double* A, EnvelopeFault* fault) {
    if (!envelopeLayoutValid(rowStart, n)) {
        if (fault) *fault = EnvelopeFault{};
        return ENVELOPE_BAD_LAYOUT;
    }
    std::vector<double> diagonal;
    try {
        diagonal.resize(static_cast<std::size_t>(n) + 1);
    } catch (const std::bad_alloc&) {
        return ENVELOPE_NO_MEMORY;
    }
    for (int j = 1; j <= n; ++j) diagonal[j] = A[rowStart[j]];

    // Row j of the upper triangle becomes row j of L^T (unit diagonal), its
    // diagonal the reciprocal pivot.
    for (int j = 1; j <= n; ++j) {
        const int dj = rowStart[j];
        const double pivot = A[dj];
        if (!std::isfinite(pivot) || !(diagonal[j] > 0.0) || !std::isfinite(diagonal[j]) ||
            !(pivot > diagonal[j] * ENVELOPE_PIVOT_RATIO)) {
            if (fault) {
                fault->row = j;
                fault->pivot = pivot;
                fault->diagonal = diagonal[j];
            }
            return ENVELOPE_BAD_PIVOT;
        }
        A[dj] = 1.0 / pivot;
        const int last = lastColumn(rowStart, j);
        for (int i = j + 1; i <= last; ++i) {
            const double u = A[dj + i - j] * A[dj];
            double* rowI = A + rowStart[i] - i;  // rowI[c] is element (i, c)
            const double* rowJ = A + dj - j;
            for (int c = i; c <= last; ++c) rowI[c] -= rowJ[c] * u;
            A[dj + i - j] = u;
        }
    }
    return ENVELOPE_OK;
}

void solveFactoredEnvelope(int n, const int* rowStart, const double* A, double* b) {
    // Forward substitution, with the reduction of the squared free terms.
    for (int j = 1; j <= n; ++j) {
        const int dj = rowStart[j];
        b[n + 1] -= b[j] * b[j] * A[dj];
        const int last = lastColumn(rowStart, j);
        for (int i = j + 1; i <= last; ++i) b[i] -= b[j] * A[dj + i - j];
        b[j] *= A[dj];
    }
    // Back substitution, reading L^T where the factorisation left it.
    for (int j = n - 1; j >= 1; --j) {
        const int dj = rowStart[j];
        const int m = lastColumn(rowStart, j) - j;
        double sum = 0.0;
        for (int k = 1; k <= m; ++k) sum += A[dj + k] * b[j + k];
        b[j] -= sum;
    }
}

int solveEnvelope(int n, const int* rowStart, double* A, double* b, int mode, EnvelopeFault* fault) {
    const int factored = factorEnvelope(n, rowStart, A, fault);
    if (factored != ENVELOPE_OK) return factored;
    solveFactoredEnvelope(n, rowStart, A, b);
    if (mode == ISSM_INVERSE) return invertFactorised(n, rowStart, A);
    if (mode == ISSM_SOLVE)
        for (int j = 1; j <= n; ++j)
            for (int i = rowStart[j] + 1; i < rowStart[j + 1]; ++i) A[i] = 0.0;
    return ENVELOPE_OK;
}

int invertFactorised(int n, const int* rowStart, double* A) {
    int longest = 0;
    for (int j = 1; j <= n; ++j) longest = std::max(longest, rowStart[j + 1] - rowStart[j]);
    std::vector<double> work;
    try {
        work.assign(2 * (static_cast<std::size_t>(longest) + 1), 0.0);
    } catch (const std::bad_alloc&) {
        return ENVELOPE_NO_MEMORY;
    }
    // From the last row upwards: the rows below j hold their elements of
    // A^-1 already, and row j's factors u[1..m] become its elements
    //   Z(j, j+k) = -sum over r of u[r] * Z(j+r, j+k).
    // The rows j+1 .. j+m reach at least as far as row j, so row j+r holds
    // Z(j+r, j+k) for every k >= r in consecutive memory: each such row is
    // read once, its part right of the diagonal adding to the sums of the
    // columns beyond it and, by symmetry, to the sum of its own column. Every
    // sum still takes its terms in the order r = 1 .. m.
    double* __restrict u = work.data();
    double* __restrict sum = work.data() + longest + 1;
    for (int j = n - 1; j >= 1; --j) {
        const int dj = rowStart[j];
        const int m = lastColumn(rowStart, j) - j;
        for (int r = 1; r <= m; ++r) {
            u[r] = A[dj + r];
            sum[r] = 0.0;
        }
        for (int r = 1; r <= m; ++r) {
            const double* __restrict z = A + rowStart[j + r] - r;  // z[k] is Z(j+r, j+k)
            const double ur = u[r];
            double own = sum[r] + ur * z[r];
            for (int k = r + 1; k <= m; ++k) {
                sum[k] += ur * z[k];
                own += u[k] * z[k];
            }
            sum[r] = own;
        }
        for (int k = 1; k <= m; ++k) {
            A[dj + k] = -sum[k];
            A[dj] -= u[k] * A[dj + k];
        }
    }
    return ENVELOPE_OK;
}
