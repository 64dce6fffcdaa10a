// The statistics of the adjustments' tests against printed tables: the
// chi-square quantiles of the global test's interval, the normal and
// Student's quantiles of the tests of one observation, Pope's tau from the
// latter, and the verdicts at the edges of the interval.
#include "pelox/compute/core/AdjustmentTesting.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace adjtest;

namespace {

TEST(AdjustmentTesting, IntervalOfTheRatioFromTheChiSquareTable) {
    // chi^2 quantiles for p = 0.025 and 0.975 as statistical tables print
    // them (three significant decimals).
    struct Row {
        int f;
        double lower, upper;
    };
    const Row table[] = {{1, 0.000982, 5.024}, {5, 0.831, 12.833}, {10, 3.247, 20.483},
                         {19, 8.907, 32.852},  {30, 16.791, 46.979}, {100, 74.222, 129.561}};
    for (const Row& r : table) {
        SCOPED_TRACE(r.f);
        const GlobalTest g = globalTest(2.0, 2.0, r.f);
        EXPECT_EQ(g.dof, r.f);
        EXPECT_DOUBLE_EQ(g.ratio, 1.0);
        EXPECT_NEAR(g.low, std::sqrt(r.lower / r.f), 0.0005);
        EXPECT_NEAR(g.high, std::sqrt(r.upper / r.f), 0.0005);
        EXPECT_EQ(g.verdict, Verdict::Agrees);
    }
}

TEST(AdjustmentTesting, VerdictAtTheEdgesOfTheInterval) {
    const GlobalTest edges = globalTest(1.0, 1.0, 19);
    // Just inside each end agrees; just outside does not.
    EXPECT_EQ(globalTest(edges.high * 0.999, 1.0, 19).verdict, Verdict::Agrees);
    EXPECT_EQ(globalTest(edges.high * 1.001, 1.0, 19).verdict, Verdict::TooLarge);
    EXPECT_EQ(globalTest(edges.low * 1.001, 1.0, 19).verdict, Verdict::Agrees);
    EXPECT_EQ(globalTest(edges.low * 0.999, 1.0, 19).verdict, Verdict::TooSmall);
    // Me of 6 cc against Mr of 3 cc.
    const GlobalTest g = globalTest(6.0, 3.0, 19);
    EXPECT_DOUBLE_EQ(g.ratio, 2.0);
    EXPECT_TRUE(g.failed());
    // No redundancy, or no a-priori error: nothing to test.
    EXPECT_EQ(globalTest(1.0, 1.0, 0).verdict, Verdict::NotPossible);
    EXPECT_EQ(globalTest(1.0, 0.0, 5).verdict, Verdict::NotPossible);
    EXPECT_FALSE(globalTest(1.0, 1.0, 0).failed());
}

TEST(AdjustmentTesting, CriticalValuesOfOneObservation) {
    // Standard normal, two-sided alpha 0.001.
    EXPECT_NEAR(normalCritical(0.001), 3.2905, 0.0001);
    // Pope's tau from Student's t (alpha 0.001 two-sided: the 0.9995
    // quantile of the tables, with f - 1 degrees of freedom).
    struct Row {
        int f;
        double t;
    };
    const Row table[] = {{2, 636.619}, {6, 6.869}, {11, 4.587}, {19, 3.922}, {31, 3.646}, {121, 3.373}};
    for (const Row& r : table) {
        SCOPED_TRACE(r.f);
        const double tau = std::sqrt(r.f) * r.t / std::sqrt(r.f - 1 + r.t * r.t);
        EXPECT_NEAR(tauCritical(r.f, 0.001), tau, 0.002);
        // No tau can exceed sqrt(f).
        EXPECT_LT(tauCritical(r.f, 0.001), std::sqrt(r.f));
    }
    // With many degrees of freedom tau tends to the normal value.
    EXPECT_NEAR(tauCritical(100000, 0.001), 3.2905, 0.001);
    EXPECT_DOUBLE_EQ(tauCritical(1, 0.001), 1.0);
    EXPECT_DOUBLE_EQ(tauCritical(0, 0.001), 0.0);
}

TEST(AdjustmentTesting, StandardisedResidualsWithTheScaleTheGlobalTestChooses) {
    // Three observations of weight 1: v 10, -2 and 0.5 with qvv 0.64, 0.25
    // and 0.0001 (the last has no redundancy and is not tested).
    auto fill = [](OutlierTest& t) {
        t.add(1, 2, Kind::Direction, 10.0, 1.0, 0.64);
        t.add(2, 3, Kind::Distance, -2.0, 1.0, 0.25);
        t.add(3, 1, Kind::Direction, 0.5, 1.0, 0.0001);
    };
    // The global test agrees: w = v / (apriori sqrt(qvv)), apriori 2.
    OutlierTest agreeing;
    fill(agreeing);
    agreeing.finish(globalTest(2.0, 2.0, 19));
    ASSERT_EQ(agreeing.residuals().size(), 2u);
    EXPECT_FALSE(agreeing.usesTau());
    EXPECT_NEAR(agreeing.residuals()[0].w, 10.0 / (2.0 * 0.8), 1e-12);  // 6.25
    EXPECT_NEAR(agreeing.residuals()[1].w, -2.0 / (2.0 * 0.5), 1e-12);  // -2
    EXPECT_EQ(agreeing.flagged(), 1);
    EXPECT_EQ(agreeing.residuals()[0].kind, Kind::Direction);

    // Me far below its interval: the a-priori errors are too pessimistic,
    // and w keeps the a-priori error (tau would test their proportions).
    OutlierTest pessimistic;
    fill(pessimistic);
    pessimistic.finish(globalTest(0.2, 2.0, 19));
    EXPECT_FALSE(pessimistic.usesTau());
    EXPECT_NEAR(pessimistic.residuals()[0].w, 6.25, 1e-12);

    // Me above its interval (5 against 2): tau = v / (Me sqrt(qvv)) against Pope.
    OutlierTest failing;
    fill(failing);
    failing.finish(globalTest(5.0, 2.0, 19));
    EXPECT_TRUE(failing.usesTau());
    EXPECT_NEAR(failing.residuals()[0].w, 10.0 / (5.0 * 0.8), 1e-12);  // 2.5
    EXPECT_NEAR(failing.critical(), tauCritical(19, 0.001), 1e-12);
    EXPECT_EQ(failing.flagged(), 0);

    // No redundancy at all: nothing is tested.
    OutlierTest none;
    fill(none);
    none.finish(globalTest(2.0, 2.0, 0));
    EXPECT_TRUE(none.residuals().empty());
    EXPECT_EQ(none.flagged(), 0);
}

}  // namespace
