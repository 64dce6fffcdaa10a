// The envelope solver against a dense reference on random symmetric
// positive-definite systems whose fill stays inside their envelope.
#include "pelox/compute/solver/EnvelopeSolver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace {

using Dense = std::vector<std::vector<double>>;

struct System {
    int n = 0;
    std::vector<int> rowStart;  // 1..n+1
    std::vector<int> last;      // 1..n
    Dense dense;                // 1..n x 1..n
    std::vector<double> rhs;    // 1..n+1
};

// A = S * L * D * L^T * S with L unit lower triangular, column j non-zero
// only in rows j..last_j: its fill lies inside the envelope, and the scales S
// spread the diagonal over many orders of magnitude.
System randomSystem(std::mt19937& rng, int n, int bandwidth) {
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    std::uniform_int_distribution<int> reach(0, bandwidth);
    std::uniform_real_distribution<double> exponent(-3.0, 3.0);
    System s;
    s.n = n;
    s.last.assign(n + 1, 0);
    int previous = 1;
    for (int j = 1; j <= n; ++j) {
        s.last[j] = std::min(n, std::max(previous, j + reach(rng)));
        previous = s.last[j];
    }
    s.rowStart.assign(n + 2, 0);
    s.rowStart[1] = 1;
    for (int j = 1; j <= n; ++j) s.rowStart[j + 1] = s.rowStart[j] + s.last[j] - j + 1;

    Dense L(n + 1, std::vector<double>(n + 1, 0.0));
    std::vector<double> d(n + 1), scale(n + 1);
    for (int j = 1; j <= n; ++j) {
        L[j][j] = 1.0;
        for (int c = j + 1; c <= s.last[j]; ++c) L[c][j] = unit(rng);
        d[j] = 0.5 + 1.5 * (unit(rng) + 1.0);
        scale[j] = std::pow(10.0, exponent(rng));
    }
    s.dense.assign(n + 1, std::vector<double>(n + 1, 0.0));
    for (int i = 1; i <= n; ++i)
        for (int c = 1; c <= n; ++c) {
            double sum = 0.0;
            for (int k = 1; k <= std::min(i, c); ++k) sum += L[i][k] * d[k] * L[c][k];
            s.dense[i][c] = scale[i] * sum * scale[c];
        }
    s.rhs.assign(n + 2, 0.0);
    for (int i = 1; i <= n; ++i) s.rhs[i] = unit(rng) * scale[i] * 10.0;
    s.rhs[n + 1] = 1.0e6;
    return s;
}

std::vector<double> pack(const System& s) {
    std::vector<double> A(s.rowStart[s.n + 1] + 8, 0.0);
    for (int j = 1; j <= s.n; ++j)
        for (int c = j; c <= s.last[j]; ++c) A[s.rowStart[j] + c - j] = s.dense[j][c];
    return A;
}

// Gauss-Jordan with partial pivoting: the inverse of the dense matrix.
Dense denseInverse(const Dense& a, int n) {
    Dense m = a, inv(n + 1, std::vector<double>(n + 1, 0.0));
    for (int i = 1; i <= n; ++i) inv[i][i] = 1.0;
    for (int col = 1; col <= n; ++col) {
        int p = col;
        for (int r = col + 1; r <= n; ++r)
            if (std::fabs(m[r][col]) > std::fabs(m[p][col])) p = r;
        std::swap(m[p], m[col]);
        std::swap(inv[p], inv[col]);
        const double pivot = m[col][col];
        for (int c = 1; c <= n; ++c) {
            m[col][c] /= pivot;
            inv[col][c] /= pivot;
        }
        for (int r = 1; r <= n; ++r) {
            if (r == col) continue;
            const double f = m[r][col];
            for (int c = 1; c <= n; ++c) {
                m[r][c] -= f * m[col][c];
                inv[r][c] -= f * inv[col][c];
            }
        }
    }
    return inv;
}

TEST(EnvelopeSolver, MatchesDenseSolutionReducedSumAndInverse) {
    std::mt19937 rng(20261212);
    const int sizes[][2] = {{1, 0}, {2, 1}, {5, 0}, {6, 2}, {12, 3}, {25, 6}, {40, 40}, {60, 4}};
    for (const auto& size : sizes) {
        for (int trial = 0; trial < 4; ++trial) {
            const System s = randomSystem(rng, size[0], size[1]);
            const int n = s.n;
            const Dense inv = denseInverse(s.dense, n);
            std::vector<double> x(n + 1, 0.0);
            for (int i = 1; i <= n; ++i)
                for (int c = 1; c <= n; ++c) x[i] += inv[i][c] * s.rhs[c];
            double reduced = s.rhs[n + 1];
            for (int i = 1; i <= n; ++i) reduced -= s.rhs[i] * x[i];

            // The factors kept and inverted afterwards give the inverse too.
            for (int mode : {ISSM_SOLVE, ISSM_INVERSE, ISSM_KEEP_FACTORS}) {
                std::vector<double> A = pack(s);
                std::vector<double> b = s.rhs;
                EnvelopeFault fault;
                ASSERT_EQ(ENVELOPE_OK, solveEnvelope(n, s.rowStart.data(), A.data(), b.data(), mode, &fault))
                    << "n=" << n;
                for (int i = 1; i <= n; ++i)
                    EXPECT_NEAR(x[i], b[i], 1e-9 * (1.0 + std::fabs(x[i]))) << "n=" << n << " i=" << i;
                EXPECT_NEAR(reduced, b[n + 1], 1e-7 * std::fabs(s.rhs[n + 1]));
                if (mode == ISSM_KEEP_FACTORS) {
                    ASSERT_EQ(ENVELOPE_OK, invertFactorised(n, s.rowStart.data(), A.data()));
                }
                for (int j = 1; j <= n; ++j)
                    for (int c = j; c <= s.last[j]; ++c) {
                        const double got = A[s.rowStart[j] + c - j];
                        if (mode != ISSM_SOLVE) {
                            const double tol = 1e-8 * std::sqrt(std::fabs(inv[j][j] * inv[c][c]));
                            EXPECT_NEAR(inv[j][c], got, tol) << "n=" << n << " (" << j << "," << c << ")";
                        } else if (c > j) {
                            EXPECT_EQ(0.0, got);
                        } else {
                            EXPECT_GT(got, 0.0);  // reciprocal pivot
                        }
                    }
            }
        }
    }
}

// The inverse inside the envelope from the kept factors, by the recursion
// Z(j, c) = -sum over r of U(j, r) * Z(r, c) on dense arrays, each sum
// taken over r in rising order: the solver must give these numbers to the
// last bit, however it walks the envelope.
TEST(EnvelopeSolver, InverseFromFactorsMatchesTheRecursionExactly) {
    std::mt19937 rng(4901);
    // Narrow and wide envelopes, rows reaching no further than their
    // diagonal (reach 0: blocks of their own), and one full triangle.
    const int sizes[][2] = {{3, 0}, {9, 1}, {30, 5}, {80, 20}, {120, 10}, {40, 40}};
    for (const auto& size : sizes) {
        for (int trial = 0; trial < 3; ++trial) {
            const System s = randomSystem(rng, size[0], size[1]);
            const int n = s.n;
            std::vector<double> A = pack(s);
            ASSERT_EQ(ENVELOPE_OK, factorEnvelope(n, s.rowStart.data(), A.data(), nullptr)) << "n=" << n << " trial " << trial;
            Dense Z(n + 1, std::vector<double>(n + 1, 0.0));
            for (int j = n; j >= 1; --j) {
                const double* u = &A[s.rowStart[j]] - j;  // u[c] = U(j, c)
                for (int c = j + 1; c <= s.last[j]; ++c) {
                    double sum = 0.0;
                    for (int r = j + 1; r <= s.last[j]; ++r) sum += u[r] * Z[r][c];
                    Z[j][c] = Z[c][j] = -sum;
                }
                Z[j][j] = u[j];
                for (int c = j + 1; c <= s.last[j]; ++c) Z[j][j] -= u[c] * Z[j][c];
            }
            ASSERT_EQ(ENVELOPE_OK, invertFactorised(n, s.rowStart.data(), A.data()));
            for (int j = 1; j <= n; ++j)
                for (int c = j; c <= s.last[j]; ++c)
                    ASSERT_EQ(Z[j][c], A[s.rowStart[j] + c - j]) << "n=" << n << " (" << j << "," << c << ")";
        }
    }
}

// The factors by the plain sweep, one pivot at a time: each row below the
// pivot j loses (j, c) * (j, i) / pivot in every column c, the multipliers
// replace row j. The solver must give these numbers to the last bit, and
// leave at a pivot it refuses what this sweep leaves there.
int plainFactors(const System& s, std::vector<double>& A) {
    for (int j = 1; j <= s.n; ++j) {
        double* row = &A[s.rowStart[j]] - j;  // row[c] = element (j, c)
        if (!(s.dense[j][j] > 0.0) || !(row[j] > s.dense[j][j] * ENVELOPE_PIVOT_RATIO)) return j;
        row[j] = 1.0 / row[j];
        for (int i = j + 1; i <= s.last[j]; ++i) {
            const double u = row[i] * row[j];
            double* below = &A[s.rowStart[i]] - i;
            for (int c = i; c <= s.last[j]; ++c) below[c] -= row[c] * u;
            row[i] = u;
        }
    }
    return 0;
}

TEST(EnvelopeSolver, FactorsMatchThePlainSweepExactly) {
    std::mt19937 rng(4902);
    const int sizes[][2] = {{1, 0}, {2, 1}, {3, 0}, {9, 1}, {30, 5}, {81, 20}, {120, 10}, {41, 41}};
    for (const auto& size : sizes) {
        for (int trial = 0; trial < 3; ++trial) {
            System s = randomSystem(rng, size[0], size[1]);
            const int n = s.n;
            // The last trial spoils one pivot, at an odd or an even row: the
            // rows before it are factored, the rest left half reduced.
            const int spoiled = trial == 2 ? 1 + static_cast<int>(rng() % static_cast<unsigned>(n)) : 0;
            if (spoiled) s.dense[spoiled][spoiled] = -1.0;
            std::vector<double> expected = pack(s);
            const int refused = plainFactors(s, expected);
            std::vector<double> A = pack(s);
            EnvelopeFault fault;
            const int result = factorEnvelope(n, s.rowStart.data(), A.data(), &fault);
            if (refused) {
                ASSERT_EQ(ENVELOPE_BAD_PIVOT, result) << "n=" << n;
                EXPECT_EQ(refused, fault.row);
            } else {
                ASSERT_EQ(ENVELOPE_OK, result) << "n=" << n << " trial " << trial;
            }
            for (std::size_t e = 0; e < A.size(); ++e)
                ASSERT_EQ(expected[e], A[e]) << "n=" << n << " trial " << trial << " element " << e;
        }
    }
}

TEST(EnvelopeSolver, SmallDiagonalOfALongSideIsNotRefused) {
    // Coefficients of a 20 km side are about 0.03 cc/mm: normal elements of
    // 1e-4 and below belong to a sound system.
    const int rowStart[] = {0, 1, 3, 4};
    std::vector<double> A = {0, 4e-4, 1e-4, 2e-4, 0, 0, 0, 0};
    std::vector<double> b = {0, 1e-4, 1e-4, 1.0};
    EnvelopeFault fault;
    ASSERT_EQ(ENVELOPE_OK, solveEnvelope(2, rowStart, A.data(), b.data(), ISSM_INVERSE, &fault));
    // Inverse of [[4,1],[1,2]]e-4 is [[2,-1],[-1,4]]/7e-4.
    EXPECT_NEAR(2.0 / 7e-4, A[1], 1e-6);
    EXPECT_NEAR(-1.0 / 7e-4, A[2], 1e-6);
    EXPECT_NEAR(4.0 / 7e-4, A[3], 1e-6);
    EXPECT_NEAR((2.0 - 1.0) / 7.0, b[1], 1e-12);
    EXPECT_NEAR((-1.0 + 4.0) / 7.0, b[2], 1e-12);
}

TEST(EnvelopeSolver, RefusesSingularNonFiniteAndBadLayouts) {
    const int rowStart[] = {0, 1, 3, 4};
    {
        // [[1,1],[1,1]]: the second pivot vanishes.
        std::vector<double> A = {0, 1, 1, 1, 0};
        std::vector<double> b = {0, 1, 1, 0};
        EnvelopeFault fault;
        EXPECT_EQ(ENVELOPE_BAD_PIVOT, solveEnvelope(2, rowStart, A.data(), b.data(), ISSM_SOLVE, &fault));
        EXPECT_EQ(2, fault.row);
        EXPECT_EQ(1.0, fault.diagonal);
    }
    {
        std::vector<double> A = {0, std::numeric_limits<double>::quiet_NaN(), 0, 1, 0};
        std::vector<double> b = {0, 1, 1, 0};
        EnvelopeFault fault;
        EXPECT_EQ(ENVELOPE_BAD_PIVOT, solveEnvelope(2, rowStart, A.data(), b.data(), ISSM_SOLVE, &fault));
        EXPECT_EQ(1, fault.row);
    }
    {
        std::vector<double> A = {0, -1, 0, 1, 0};
        std::vector<double> b = {0, 1, 1, 0};
        EXPECT_EQ(ENVELOPE_BAD_PIVOT, solveEnvelope(2, rowStart, A.data(), b.data(), ISSM_SOLVE, nullptr));
    }
    {
        // Row 2 reaches less far than row 1: not an envelope.
        const int bad[] = {0, 1, 4, 5, 6};
        std::vector<double> A(8, 1.0);
        std::vector<double> b(5, 0.0);
        EXPECT_EQ(ENVELOPE_BAD_LAYOUT, solveEnvelope(3, bad, A.data(), b.data(), ISSM_SOLVE, nullptr));
    }
    EXPECT_EQ(2, envelopeIndex(rowStart, 2, 1));
    EXPECT_EQ(0, envelopeIndex(rowStart, 1, 3));
}

}  // namespace
