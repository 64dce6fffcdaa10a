// The statistics of the adjustments' tests against printed tables: the
// chi-square quantiles of the global test's interval, the normal and
// Student's quantiles of the tests of one observation, Pope's tau from the
// latter, and the verdicts at the edges of the interval.
#include "pelox/compute/core/AdjustmentTesting.h"

#include "core/NetworkFixture.h"

#include "pelox/compute/core/NetworkPointName.h"
#include "pelox/platform/Cp1251.h"

#include <boost/math/distributions/normal.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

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

TEST(AdjustmentTesting, NetworkValueHoldsForAllObservationsAtOnce) {
    // Sidak: each of n tests at 1 - (1 - a)^(1/n); the two-sided normal
    // value of 95 % over 730 and 31 490 observations is about 3.98 and 4.80.
    EXPECT_NEAR(normalCritical(sidakAlpha(0.05, 730)), 3.98, 0.005);
    EXPECT_NEAR(normalCritical(sidakAlpha(0.05, 31490)), 4.80, 0.006);  // Bonferroni's a / n: 4.800
    EXPECT_NEAR(sidakAlpha(0.05, 1), 0.05, 1e-15);
    EXPECT_NEAR(sidakAlpha(0.05, 2), 1.0 - std::sqrt(0.95), 1e-15);
    // The box's share is half the global test's 5 %; at a million
    // observations each is tested at 2.53e-8, far below what 1 - alpha/2
    // keeps in a double.
    const boost::math::normal_distribution<> normal;
    for (int n : {1, 10, 50, 730, 40000, 1000000}) {
        SCOPED_TRACE(n);
        const double each = 1.0 - std::pow(1.0 - NETWORK_ALPHA, 1.0 / n);
        EXPECT_NEAR(sidakAlpha(NETWORK_ALPHA, n), each, 1e-6 * each);  // 1 - pow loses digits
        EXPECT_NEAR(normalCritical(sidakAlpha(NETWORK_ALPHA, n)),
                    boost::math::quantile(boost::math::complement(normal, each / 2.0)), 1e-3);
    }

    // 40 observations of weight 1 and qvv 1, w = v / 2: one at 4.4 (above
    // 3.29 and the network value for 40, 3.42 at 2.5 %), one at 3.35 (only
    // above the value of one observation), the rest small.
    OutlierTest t;
    for (int i = 0; i < 40; ++i) t.add(i + 1, i + 2, Kind::Distance, i == 7 ? 8.8 : i == 20 ? -6.7 : 0.1 * i, 1.0, 1.0);
    t.finish(globalTest(2.0, 2.0, 60));
    const double each = 1.0 - std::pow(0.975, 1.0 / 40);
    EXPECT_NEAR(t.networkCritical(), boost::math::quantile(boost::math::complement(normal, each / 2.0)), 1e-6);
    EXPECT_EQ(t.family(), 40);
    EXPECT_EQ(t.flagged(), 2);
    EXPECT_EQ(t.networkFlagged(), 1);
    EXPECT_EQ(t.residuals()[0].station, 8);
    EXPECT_TRUE(t.isNetworkFlagged(t.residuals()[0]));
    EXPECT_FALSE(t.isNetworkFlagged(t.residuals()[1]));
    EXPECT_TRUE(t.isFlagged(t.residuals()[1]));
    // Tested with 4000 others, the same residual passes unmarked.
    OutlierTest wide;
    wide.add(1, 2, Kind::Distance, 8.8, 1.0, 1.0);
    wide.finish(globalTest(2.0, 2.0, 60), 4000);
    EXPECT_EQ(wide.networkFlagged(), 0);
    EXPECT_EQ(wide.flagged(), 1);
}

TEST(AdjustmentTesting, WhenTheBoxComes) {
    // dof 50: the ratio's interval is sqrt(chi2(0.025|0.975, 50) / 50) =
    // 0.80 - 1.20 (tables: 32.357, 71.420).
    const double low = std::sqrt(32.357 / 50), high = std::sqrt(71.420 / 50);
    struct Row {
        const char* name;
        double ratio;
        double w;          // the one observation's w with the a-priori error
        double readingW;   // a reading of repeated sets; 0 for none
        bool boxed, blind;
    };
    const Row rows[] = {
        {"clean", 1.0, 2.0, 0.0, false, false},
        {"one observation above 3.29, below the network value", 1.0, 3.4, 0.0, false, false},
        {"one above the network value", 1.0, 5.0, 0.0, true, false},
        {"Me above its interval", high * 1.01, 1.0, 0.0, true, false},
        {"Me just below its interval", low * 0.99, 1.0, 0.0, false, false},
        {"Me below half its lower bound", low * 0.49, 1.0, 0.0, false, true},
        {"Me below half its lower bound, one far off", low * 0.49, 5.0, 0.0, true, true},
        {"a reading of a set off", 1.0, 1.0, 6.0, true, false},
        {"a reading within its sets", 1.0, 1.0, 2.5, false, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Report report;
        // 300 observations: the network value is 3.93 (2.5 %).
        for (int i = 0; i < 300; ++i)
            report.outliers.add(i + 1, i + 2, Kind::Direction, i ? 0.5 : r.w * 2.0, 1.0, 1.0);
        if (r.readingW > 0.0) {
            report.sets.global = globalTest(2.0, 2.0, 10);
            // (k - 1) / p = 1: w = d / 2.
            report.sets.readings.add(3, 4, Kind::Direction, r.readingW * 2.0, 1.0, 1.0, 2);
            report.sets.readings.add(3, 4, Kind::Direction, -r.readingW * 2.0, 1.0, 1.0, 1);
        }
        report.finish(2.0 * r.ratio, 2.0, 50);
        EXPECT_NEAR(report.global.low, low, 0.001);
        EXPECT_NEAR(report.global.high, high, 0.001);
        EXPECT_EQ(report.blind(), r.blind);
        EXPECT_EQ(report.boxed(), r.boxed);
        // One family: the observations and the readings of the sets.
        EXPECT_EQ(report.outliers.family(), r.readingW > 0.0 ? 302 : 300);
        EXPECT_EQ(report.sets.readings.networkFlagged(), r.readingW > 4.0 ? 2 : 0);
    }
}

bool holds(const std::string& cpText, const char* utf8) { return cpText.find(cp1251::fromUtf8(utf8)) != std::string::npos; }

// Lines of a box and the widest of them, in characters (cp1251: bytes).
struct BoxSize {
    int lines = 0;
    size_t widest = 0;
};
BoxSize sizeOf(const std::string& box) {
    BoxSize b;
    std::istringstream in(box);
    for (std::string line; std::getline(in, line); ++b.lines) b.widest = std::max(b.widest, line.size());
    return b;
}

TEST(AdjustmentTesting, TheBoxSaysWhereToLookAndFitsTheScreen) {
    // Twelve points, 1..4 given; 300 directions, all of w 0.25 but those
    // the rows name.
    NetworkFixture net;
    ProjectStore& s = net.s;
    std::vector<std::string> numbers;
    for (int i = 1; i <= 12; ++i) numbers.push_back((i <= 4 ? "3.0." : "5.0.") + std::to_string(1000 + i));
    net.stn(numbers);
    s.firstNewPoint = 5;
    struct Row {
        const char* name;
        double ratio;    // Me / apriori at 50 degrees of freedom
        int marked;      // directions 2 -> 7, 7 -> 8, ... with w 9, 8, ...
        const char* look;  // what the box must tell
    };
    const Row rows[] = {
        {"one marked, Me agrees", 1.0, 1, "- измерванията, отбелязани с ! в Pipm.lis (станция, цел, вид);"},
        {"many marked, Me above", 3.0, 9, "... и още 4 над критичната стойност."},
        {"none stands out, Me above", 1.5, 0, "- никое измерване не се откроява: априорните грешки и модела"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Report report;
        for (int i = 0; i < 300; ++i) {
            const bool mark = i < r.marked;
            const int station = mark ? (i == 0 ? 2 : 6 + i % 6) : 5 + i % 7, target = mark ? 7 + i % 5 : 6 + i % 6;
            // w = v / (apriori sqrt(qvv)) with apriori 2, qvv 1; tau with Me 2 ratio.
            report.outliers.add(station, target, Kind::Direction, mark ? 2.0 * r.ratio * (9.0 - 0.2 * i) : 0.5, 1.0, 1.0);
        }
        report.finish(2.0 * r.ratio, 2.0, 50);
        ASSERT_TRUE(report.boxed());
        const std::string box = boxText(s, report, PLAN_UNITS);
        EXPECT_TRUE(holds(box, r.look)) << cp1251::toUtf8(box);
        EXPECT_TRUE(holds(box, "Резултатите от изравнението са запазени."));
        EXPECT_TRUE(holds(box, "Какво да проверите:"));
        // Given point 2 is a station of the worst: its register coordinates.
        if (r.marked > 0) {
            EXPECT_NE(box.find(cp1251::fromUtf8("- координатите в регистъра на дадените точки ") + stnName(s, 2)),
                      std::string::npos)
                << cp1251::toUtf8(box);
        }
        // A 1024 x 768 screen holds some 40 lines of 80 characters in a
        // message box; the box keeps well inside.
        const BoxSize size = sizeOf(box);
        EXPECT_LE(size.lines, 30);
        EXPECT_LE(size.widest, 75u) << cp1251::toUtf8(box);
    }
}

TEST(AdjustmentTesting, ATestThatCannotSeeSaysSoAndGivesTheDataEstimates) {
    NetworkFixture net;
    ProjectStore& s = net.s;
    // Me/Mr 0.12 at 50 degrees of freedom (interval 0.80 - 1.20): the
    // listing and the protocol say the tests cannot see and give the errors
    // to set; so does a box of its own, or the box that comes for an
    // observation beyond the network value.
    for (const bool estimated : {true, false})
        for (const bool farOff : {false, true}) {
            SCOPED_TRACE(std::to_string(estimated) + " " + std::to_string(farOff));
            Report report;
            for (int i = 0; i < 100; ++i)
                report.outliers.add(1, 2, Kind::Direction, i == 0 && farOff ? 30.0 * 5.0 : 3.6, 1.0, 1.0);
            if (estimated) report.estimates = DataEstimates{3.4, 1.8};
            report.finish(0.12 * 30.0, 30.0, 50);
            EXPECT_TRUE(report.blind());
            EXPECT_EQ(report.outliers.networkFlagged(), farOff ? 1 : 0);
            const std::string box = boxText(s, report, PLAN_UNITS);
            EXPECT_EQ(box.empty(), !farOff);
            // Without another box, one of its own; never both.
            const std::string own = blindBoxText(report, PLAN_UNITS);
            EXPECT_EQ(own.empty(), farOff);
            for (const std::string& text :
                 {listingText(s, report, PLAN_UNITS), protocolText(s, report, PLAN_UNITS), box, own}) {
                if (text.empty()) continue;
                EXPECT_TRUE(holds(text, "Тестовете на изравнението не могат да открият груби грешки:")) << cp1251::toUtf8(text);
                EXPECT_TRUE(holds(text, "Me/Mr = 0.12 е далеч под доверителния интервал 0.80 - 1.20."));
                if (estimated) {
                    EXPECT_TRUE(holds(text, "Pogi оцени от същите данни (Pogi.lis): Mr = 3.4[cc], a = 1.8[mm]"))
                        << cp1251::toUtf8(text);
                    EXPECT_TRUE(holds(text, "зададени са Mr = 30.0[cc]"));
                    EXPECT_TRUE(holds(text, "в отношение 0.11"));  // 3.4 / 30
                } else {
                    EXPECT_TRUE(holds(text, "априорните грешки са около 0.12 пъти"));
                }
            }
            // The boxes fit the screen, as above.
            for (const std::string& text : {box, own}) {
                EXPECT_LE(sizeOf(text).lines, 30);
                EXPECT_LE(sizeOf(text).widest, 75u);
            }
        }
    // Just below half the lower bound, and just above it.
    Report edge;
    edge.finish(0.5 * std::sqrt(32.357 / 50) * 0.99 * 30.0, 30.0, 50);
    EXPECT_TRUE(edge.blind());
    edge.finish(0.5 * std::sqrt(32.357 / 50) * 1.01 * 30.0, 30.0, 50);
    EXPECT_FALSE(edge.blind());
    EXPECT_FALSE(edge.boxed());
    EXPECT_EQ(blindBoxText(edge, PLAN_UNITS), "");
}

}  // namespace
