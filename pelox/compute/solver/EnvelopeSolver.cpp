#include "pelox/compute/solver/EnvelopeSolver.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

// The factorisation and the inverse run their inner loops on the widest
// vectors the processor offers: AVX, whose products are each rounded before
// they are added, as everywhere else (FMA would fuse them and change the
// last bits), so the numbers are the same on any processor. The clones
// stay inside this file: callers see plain functions.
#if defined(__x86_64__) && defined(__GNUC__)
#define ENVELOPE_WIDE_LOOPS __attribute__((target_clones("avx", "default")))
#else
#define ENVELOPE_WIDE_LOOPS
#endif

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

namespace {

ENVELOPE_WIDE_LOOPS int factorWide(int n, const int* rowStart, double* A, EnvelopeFault* fault) {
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
    const auto takePivot = [&](int j) {
        const int dj = rowStart[j];
        const double pivot = A[dj];
        if (!std::isfinite(pivot) || !(diagonal[j] > 0.0) || !std::isfinite(diagonal[j]) ||
            !(pivot > diagonal[j] * ENVELOPE_PIVOT_RATIO)) {
            if (fault) {
                fault->row = j;
                fault->pivot = pivot;
                fault->diagonal = diagonal[j];
            }
            return false;
        }
        A[dj] = 1.0 / pivot;
        return true;
    };
    // Pivot j's update of rows from..to (to at most lastColumn(j)).
    const auto eliminate = [&](int j, int from, int to) {
        const int dj = rowStart[j];
        const int last = lastColumn(rowStart, j);
        for (int i = from; i <= to; ++i) {
            const double u = A[dj + i - j] * A[dj];
            double* rowI = A + rowStart[i] - i;  // rowI[c] is element (i, c)
            const double* rowJ = A + dj - j;
            for (int c = i; c <= last; ++c) rowI[c] -= rowJ[c] * u;
            A[dj + i - j] = u;
        }
    };
    int j = 1;
    while (j <= n) {
        if (!takePivot(j)) return ENVELOPE_BAD_PIVOT;
        const int lastJ = lastColumn(rowStart, j);
        if (lastJ == j) {
            ++j;
            continue;
        }
        // Two pivots at a time: row j + 1 takes the update of j first, and
        // the rows below it then take the updates of j and of j + 1 in one
        // sweep, each element in that order: the same numbers, with each
        // element read and written once where it was twice.
        const int k = j + 1;
        eliminate(j, k, k);
        if (!takePivot(k)) {
            eliminate(j, k + 1, lastJ);  // left as the single sweeps leave it
            return ENVELOPE_BAD_PIVOT;
        }
        const int dj = rowStart[j], dk = rowStart[k];
        const int lastK = lastColumn(rowStart, k);
        const double* const rowJ = A + dj - j;  // rowJ[c] is element (j, c)
        const double* const rowK = A + dk - k;
        for (int i = k + 1; i <= lastK; ++i) {
            double* const rowI = A + rowStart[i] - i;
            const double uk = A[dk + i - k] * A[dk];
            int c = i;
            if (i <= lastJ) {
                const double uj = A[dj + i - j] * A[dj];
                for (; c <= lastJ; ++c) {
                    const double t = rowI[c] - rowJ[c] * uj;
                    rowI[c] = t - rowK[c] * uk;
                }
                A[dj + i - j] = uj;
            }
            for (; c <= lastK; ++c) rowI[c] -= rowK[c] * uk;
            A[dk + i - k] = uk;
        }
        j = k + 1;
    }
    return ENVELOPE_OK;
}

}  // namespace

int factorEnvelope(int n, const int* rowStart, double* A, EnvelopeFault* fault) {
    return factorWide(n, rowStart, A, fault);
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

namespace {

ENVELOPE_WIDE_LOOPS int invertWide(int n, const int* rowStart, double* A) {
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
        int r = 1;
        // Four rows below at a time: their own sums are four chains that run
        // side by side, where one chain would wait on each addition. The
        // terms of every sum still come in the order of r.
        for (; r + 3 <= m; r += 4) {
            const double* __restrict z0 = A + rowStart[j + r] - r;
            const double* __restrict z1 = A + rowStart[j + r + 1] - (r + 1);
            const double* __restrict z2 = A + rowStart[j + r + 2] - (r + 2);
            const double* __restrict z3 = A + rowStart[j + r + 3] - (r + 3);
            const double u0 = u[r], u1 = u[r + 1], u2 = u[r + 2], u3 = u[r + 3];
            double s1 = sum[r + 1] + u0 * z0[r + 1];
            double s2 = sum[r + 2] + u0 * z0[r + 2];
            double s3 = sum[r + 3] + u0 * z0[r + 3];
            double own0 = sum[r] + u0 * z0[r];
            own0 += u1 * z0[r + 1];
            own0 += u2 * z0[r + 2];
            own0 += u3 * z0[r + 3];
            s2 += u1 * z1[r + 2];
            s3 += u1 * z1[r + 3];
            double own1 = s1 + u1 * z1[r + 1];
            own1 += u2 * z1[r + 2];
            own1 += u3 * z1[r + 3];
            s3 += u2 * z2[r + 3];
            double own2 = s2 + u2 * z2[r + 2];
            own2 += u3 * z2[r + 3];
            double own3 = s3 + u3 * z3[r + 3];
            for (int k = r + 4; k <= m; ++k) {
                double t = sum[k] + u0 * z0[k];
                t += u1 * z1[k];
                t += u2 * z2[k];
                sum[k] = t + u3 * z3[k];
                own0 += u[k] * z0[k];
                own1 += u[k] * z1[k];
                own2 += u[k] * z2[k];
                own3 += u[k] * z3[k];
            }
            sum[r] = own0;
            sum[r + 1] = own1;
            sum[r + 2] = own2;
            sum[r + 3] = own3;
        }
        for (; r <= m; ++r) {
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

}  // namespace

int invertFactorised(int n, const int* rowStart, double* A) { return invertWide(n, rowStart, A); }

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
