// A levelling line between benchmarks that have heights only, alone in its
// data file and beside total-station sightings: "Всичко" computes the plan
// network where there is one and the levelling, and the line keeps its
// section lengths for its weights either way.
#include "chain/SmallPlanNetwork.h"
#include "core/NetworkFixture.h"

#include "pelox/compute/chain/CalcChain.h"
#include "pelox/compute/core/Finders.h"
#include "pelox/compute/core/Weights.h"

#include <gtest/gtest.h>

namespace {

// Benchmarks 5.0.11 (H 100.000) and 5.0.12 (H 102.000) without plan
// position; the new benchmark 8.0.40 between them.
const char* const kBenchmarks = R"(
    P 5.0.11 0 0 100.000 3
    P 5.0.12 0 0 102.000 3
)";

// The line as the plug-in gives it: in a file of levelling alone the
// section lengths stand as distances, beside sightings they are kept out
// of the plan network.
std::string levellingLine(const char* lengthKey) {
    return std::string("S 5.0.11 0\nM 8.0.40 h=1.010 ") + lengthKey + "=100\n" + "S 8.0.40 0\nM 5.0.12 h=1.000 " +
           lengthKey + "=300\n";
}

struct LineFigures {
    double H40 = 0, length1 = 0, length2 = 0, weight1 = 0, weight2 = 0;
};

LineFigures runChain(NetworkFixture& net, bool withPlan) {
    net.s.params.geomLevelling = 1;
    const CalcChainResult r = runAllStages(net.s, net.host);
    const std::string protocol = cp1251::toUtf8(net.s.protocolText);
    EXPECT_TRUE(r.finished()) << protocol;
    EXPECT_EQ(net.s.heightStage, 3) << protocol;
    EXPECT_EQ(net.s.planStage, withPlan ? 3 : 1) << protocol;
    EXPECT_FALSE(holds(net.s.protocolText, "е без координати")) << protocol;
    LineFigures f;
    const int a = net.row("5.0.11"), n = net.row("8.0.40"), b = net.row("5.0.12");
    if (!a || !n || !b) {
        ADD_FAILURE() << "levelling points missing";
        return f;
    }
    f.H40 = net.s.Stn[n].H;
    const int r1 = findHeightDiff(net.s, a, n), r2 = findHeightDiff(net.s, n, b);
    if (r1 && r2) {
        f.length1 = net.s.Nh[r1].s;
        f.length2 = net.s.Nh[r2].s;
        f.weight1 = Ph(net.s, a, n);
        f.weight2 = Ph(net.s, n, b);
    }
    return f;
}

TEST(LevellingBesideTest, SameLineSameWeightsAndHeights) {
    NetworkFixture alone(std::string(kBenchmarks) + levellingLine("D"));
    const LineFigures pure = runChain(alone, false);
    EXPECT_TRUE(holds(alone.s.protocolText, "Няма планова мрежа")) << cp1251::toUtf8(alone.s.protocolText);

    NetworkFixture mixed(std::string(kBenchmarks) + kSmallPlanNetwork + levellingLine("L"));
    const LineFigures beside = runChain(mixed, true);
    // The plan network is adjusted as it stands: C at (4555500, 8500500).
    const int c = mixed.row("8.0.3");
    ASSERT_GT(c, 0);
    EXPECT_NEAR(mixed.s.Stn[c].X, 4555500.0, 0.001);
    EXPECT_NEAR(mixed.s.Stn[c].Y, 8500500.0, 0.001);
    // The benchmarks and 8.0.40 are no points of the plan network.
    const std::string popm = mixed.listing("Popm.lis");
    EXPECT_TRUE(holds(popm, "Брой дадени точки......................... 2\r\n")) << cp1251::toUtf8(popm);
    EXPECT_TRUE(holds(popm, "Брой новоопределяеми точки................ 1\r\n"));

    // Misclosure 100 + 1.010 + 1.000 - 102 = +10 mm, shared in proportion to
    // the section lengths 100 m and 300 m: 8.0.40 = 101.010 - 0.0025.
    for (const LineFigures& f : {pure, beside}) {
        EXPECT_NEAR(f.length1, 100.0, 1e-9);
        EXPECT_NEAR(f.length2, 300.0, 1e-9);
        EXPECT_NEAR(f.H40, 101.0075, 0.00005);
        EXPECT_NEAR(f.weight1, 3.0 * f.weight2, 1e-9 * f.weight1);
    }
    EXPECT_DOUBLE_EQ(pure.weight1, beside.weight1);
    EXPECT_DOUBLE_EQ(pure.weight2, beside.weight2);
}

TEST(LevellingBesideTest, LegsInATrigonometricRunAreWeighedAsLegs) {
    // A level's legs need no zenith angle: in a trigonometric run beside
    // total-station sightings they keep the weights of their lengths, the
    // same line and heights as in a geometric run, and no weight fails.
    NetworkFixture mixed(std::string(kBenchmarks) + kSmallPlanNetwork + levellingLine("L"));
    mixed.s.params.geomLevelling = 0;
    const CalcChainResult r = runAllStages(mixed.s, mixed.host);
    const std::string protocol = cp1251::toUtf8(mixed.s.protocolText);
    EXPECT_TRUE(r.finished()) << protocol;
    EXPECT_EQ(protocol.find("Грешен алгоритъм"), std::string::npos) << protocol;
    const int a = mixed.row("5.0.11"), n = mixed.row("8.0.40"), b = mixed.row("5.0.12");
    ASSERT_TRUE(a && n && b);
    EXPECT_NEAR(mixed.s.Stn[n].H, 101.0075, 0.00005);
    const double w1 = Ph(mixed.s, a, n), w2 = Ph(mixed.s, n, b);
    EXPECT_NEAR(w1, 3.0 * w2, 1e-9 * w1);
    // m0h^2 / (mdh^2 L / 1000) with the unit weight of the trigonometric run.
    const double mdh = mixed.s.params.mdh;
    EXPECT_NEAR(w1, mixed.s.m0hSquared / (mdh * mdh * 0.1), 1e-9 * w1);
}

}  // namespace
