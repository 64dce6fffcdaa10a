// Distances and height differences measured from both ends.
#include "core/NetworkFixture.h"


#include <gtest/gtest.h>

namespace {

// Two points with one distance and one height difference each way.
struct Link : StepTables {
    Link(double d12, double d21, double h12, double h21) : StepTables({"8.0.1", "8.0.2"}) {
        s.planWeightModel = 0;
        s.heightWeightModel = 0;
        s.trigLevelling = 0;
        s.m0hSquared = 2500.0;
        const int first[] = {0, 1, 2, 3};
        for (int i = 1; i <= 3; ++i) s.Stn[i].firstNd = s.Stn[i].firstNh = first[i];
        s.Nd[1] = NdRow{2, 1, d12, 0, 0, 0};
        s.Nd[2] = NdRow{1, 1, d21, 0, 0, 0};
        s.Nh[1] = NhRow{2, 1, h12, 1000.0, 0, 0};
        s.Nh[2] = NhRow{1, 1, h21, 1000.0, 0, 0};
    }
};

TEST(TwoWay, DistancesWithinAndBeyondTolerance) {
    // a = b = 5: m^2 = (5 + 5)^2 = 100, v = 200, tolerance 4.25 sqrt(200) = 60 mm.
    Link within(1000.000, 1000.010, 0, 0);
    EXPECT_EQ(checkTwoWayDistances(within.s), 1);
    EXPECT_EQ(within.listing().find("Големи"), std::string::npos);

    Link beyond(1000.000, 1000.100, 0, 0);
    EXPECT_EQ(checkTwoWayDistances(beyond.s), 1);
    EXPECT_EQ(beyond.s.grossErrorCount, 0);
    EXPECT_TRUE(holds(beyond.s.protocolText, "Големи разлики в двустранно измерините дължини."));
    EXPECT_TRUE(holds(beyond.listing(), "   ---> Големи разлики в двустранно измерените дължини.\r\n"
                                        "        1(8)        2(8)   1000.000   1000.100  d    0.100 \r\n"));
}

TEST(TwoWay, HeightDifferencesShouldCancel) {
    // Geometric levelling, mdh 50, 1 km: weight 1 each way, p = 0.5, tolerance
    // 4.25 sqrt(2500 / 0.5) = 300 mm.
    Link small(0, 0, 1.234, -1.230);  // 4 mm
    EXPECT_EQ(checkTwoWayHeightDiffs(small.s), 1);
    EXPECT_EQ(small.listing().find("Големи"), std::string::npos);

    Link large(0, 0, 1.234, -0.834);  // 400 mm
    EXPECT_EQ(checkTwoWayHeightDiffs(large.s), 1);
    EXPECT_EQ(large.s.grossErrorCount, 0);
    EXPECT_TRUE(holds(large.listing(), "  ---> Големи разлики в двустранно измерените превишения\r\n"
                                       "        1(8)        2(8)      1.234     -0.834  d     0.40  \r\n"));

    Link gross(0, 0, 1.234, 2.266);  // 3500 mm
    EXPECT_EQ(checkTwoWayHeightDiffs(gross.s), 1);
    EXPECT_EQ(gross.s.grossErrorCount, 1);
    EXPECT_TRUE(holds(gross.listing(), "d     3.50 **\r\n"));
}

TEST(TwoWay, ListedDifferenceThatRoundsToZeroHasNoMinus) {
    // mdh 0.5 over 1 m: v = 0.25 * 1 * 0.001 = 0.00025 each way, tolerance
    // 4.25 sqrt(2 v) = 0.095 mm; -1.237 + 1.234 = -3 mm is listed as -0.003 m,
    // which shows 0.00 with two decimals.
    Link heights(0, 0, 1.234, -1.237);
    heights.s.params.mdh = 0.5f;
    heights.s.Nh[1].s = heights.s.Nh[2].s = 1.0;
    EXPECT_EQ(checkTwoWayHeightDiffs(heights.s), 1);
    EXPECT_TRUE(holds(heights.listing(), "        1(8)        2(8)      1.234     -1.237  d     0.00  \r\n"))
        << cp1251::toUtf8(heights.listing());

    // a = 0.2 mm, b = 0, model 1 with 98 sets each way: m^2 = 0.04,
    // v = 2 * 0.04 / 98, tolerance 4.25 sqrt(v) = 0.12 mm; a difference of
    // -0.3 mm is listed as -0.0003 m, which shows 0.000.
    Link distances(1000.0003, 1000.0, 0, 0);
    distances.s.params.a = 0.2f;
    distances.s.params.b = 0.0f;
    distances.s.planWeightModel = 1;
    distances.s.Nd[1].k = distances.s.Nd[2].k = 98;
    EXPECT_EQ(checkTwoWayDistances(distances.s), 1);
    EXPECT_TRUE(holds(distances.listing(), "        1(8)        2(8)   1000.000   1000.000  d    0.000 \r\n"))
        << cp1251::toUtf8(distances.listing());
}

}  // namespace
