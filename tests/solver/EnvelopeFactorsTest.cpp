// One factorisation, many right-hand sides: the tridiagonal matrix of the
// second difference, whose inverse is known in closed form, held in an
// envelope wider than its band so that fill-in has room to appear.
#include "pelox/compute/solver/EnvelopeSolver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// T = tridiag(-1, 2, -1) of order n: (T^-1)(i, j) = min(i, j) (n + 1 - max(i, j)) / (n + 1).
double inverseElement(int n, int i, int j) {
    const int lo = i < j ? i : j, hi = i < j ? j : i;
    return static_cast<double>(lo) * (n + 1 - hi) / (n + 1);
}

TEST(EnvelopeFactors, EveryColumnOfTheInverseFromOneFactorisation) {
    for (const int n : {1, 2, 7, 20}) {
        for (const int width : {1, 3}) {  // elements right of the diagonal in each row
            SCOPED_TRACE(std::to_string(n) + " " + std::to_string(width));
            std::vector<int> rowStart(static_cast<size_t>(n) + 2, 0);
            rowStart[1] = 1;
            for (int j = 1; j <= n; ++j) rowStart[j + 1] = rowStart[j] + std::min(width, n - j) + 1;
            std::vector<double> A(static_cast<size_t>(rowStart[n + 1]), 0.0);
            for (int j = 1; j <= n; ++j) {
                A[rowStart[j]] = 2.0;
                if (j < n) A[rowStart[j] + 1] = -1.0;
            }
            EnvelopeFault fault;
            ASSERT_EQ(ENVELOPE_OK, factorEnvelope(n, rowStart.data(), A.data(), &fault));
            const std::vector<double> factor = A;
            for (int c = 1; c <= n; ++c) {
                std::vector<double> b(static_cast<size_t>(n) + 2, 0.0);
                b[c] = 1.0;
                solveFactoredEnvelope(n, rowStart.data(), A.data(), b.data());
                for (int i = 1; i <= n; ++i) EXPECT_NEAR(inverseElement(n, i, c), b[i], 1e-12) << i << "," << c;
                // b[n+1] starts at 0 and loses e_c^T T^-1 e_c.
                EXPECT_NEAR(-inverseElement(n, c, c), b[n + 1], 1e-12);
            }
            EXPECT_EQ(factor, A);
        }
    }
}

TEST(EnvelopeFactors, RefusesWhatTheSolverRefuses) {
    const int rowStart[] = {0, 1, 3, 4};
    std::vector<double> singular = {0, 1, 1, 1};
    EnvelopeFault fault;
    EXPECT_EQ(ENVELOPE_BAD_PIVOT, factorEnvelope(2, rowStart, singular.data(), &fault));
    EXPECT_EQ(2, fault.row);
    const int bad[] = {0, 1, 4, 5, 6};
    std::vector<double> A(8, 1.0);
    EXPECT_EQ(ENVELOPE_BAD_LAYOUT, factorEnvelope(3, bad, A.data(), nullptr));
    EXPECT_EQ(std::vector<double>(8, 1.0), A);
}

}  // namespace
