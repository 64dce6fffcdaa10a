// Averaging of the working copy into Np, Nd, Nz, Nh and the table checks.
#include "core/NetworkFixture.h"

#include "pelox/compute/core/Finders.h"
#include "pelox/compute/core/NetworkPointName.h"
#include "pelox/compute/core/WorkingCopy.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

struct Tables : StepTables {
    explicit Tables(const std::vector<std::string>& numbers) : StepTables(numbers) {
        s.planWeightModel = 0;
        s.heightWeightModel = 0;
    }
};

TEST(Averaging, AcrossZeroFacesAndHeightDifferenceRows) {
    Tables t({"5.0.1", "8.0.2", "8.0.3"});
    t.net.dpi(1, "8.0.2 R=399.9990 Z=98 Vs=1.5 D=500");
    t.net.dpi(1, "8.0.2 R=0.0010 Z=302 Vs=1.5 D=500.002");
    t.net.dpi(1, "8.0.2 R=0.0030 Z=97 D=500.004");  // no signal height: not in the zenith mean
    t.net.dpi(1, "8.0.3 R=100");
    t.net.dpi(1, "8.0.3 h=1.234");                  // joins the sighting with a direction
    ASSERT_EQ(averageMeasurements(t.s), 1);
    ProjectStore& s = t.s;
    EXPECT_EQ(s.Stn[1].firstDpi, 1);
    EXPECT_EQ(s.Stn[2].firstDpi, 5);  // the merged row was dropped
    const int np = findDirection(s, 1, 2), nd = findDistance(s, 1, 2), nz = findZenith(s, 1, 2);
    ASSERT_GT(np, 0);
    EXPECT_NEAR(s.Np[np].p, 0.0010, 1e-9);
    EXPECT_EQ(s.Np[np].k, 3);
    EXPECT_NEAR(s.Np[np].mv, 8e-6, 1e-10);  // (0.002^2 + 0 + 0.002^2) gon^2
    EXPECT_NEAR(s.Nd[nd].d, 500.002, 1e-9);
    EXPECT_NEAR(s.Nz[nz].z, 98.0, 1e-9);
    EXPECT_EQ(s.Nz[nz].k, 2);
    const int nh = findHeightDiff(s, 1, 3);
    ASSERT_GT(nh, 0);
    EXPECT_NEAR(s.Nh[nh].h, 1.234, 1e-12);
    EXPECT_EQ(s.Nh[nh].k, 1);
    EXPECT_EQ(s.Nh[nh].s, 1000.0);  // no distance, no coordinates
    EXPECT_NEAR(s.Np[findDirection(s, 1, 3)].p, 100.0, 1e-12);
    // Sentinel rows and the first new point.
    EXPECT_EQ(s.Stn[4].firstNp, 3);
    EXPECT_EQ(s.Np[3].k, 4);
    EXPECT_EQ(s.Nd[2].k, 3);
    EXPECT_EQ(s.firstNewPoint, 2);
    EXPECT_EQ(s.meanLevelDistance, 1000.0);
    // The directions of a station run by value.
    EXPECT_LT(s.Np[1].p, s.Np[2].p);
}

TEST(Averaging, LargeDifferencesAreListedAndNotedOnce) {
    Tables t({"8.0.1", "8.0.2", "8.0.3"});
    t.net.dpi(1, "8.0.2 R=10.04");
    t.net.dpi(1, "8.0.2 R=9.96");   // 0.04 from the mean: large, not gross
    t.net.dpi(1, "8.0.3 R=20.85");
    t.net.dpi(1, "8.0.3 R=19.15");  // 0.85 from the mean: two gross errors
    ASSERT_EQ(averageMeasurements(t.s), 1);
    EXPECT_EQ(t.s.grossErrorCount, 2);
    const std::string note = "Големи разлики в измерванията. Вижте подробния анализ!";
    const std::string protocol = cp1251::toUtf8(t.s.protocolText);
    EXPECT_NE(protocol.find(note), std::string::npos);
    EXPECT_EQ(protocol.find(note), protocol.rfind(note));
    const std::string listing = cp1251::toUtf8(t.listing());
    EXPECT_NE(listing.find("  Големи разлики в посоките  за: \r\n    Станция  1(8) към точка:\r\n"
                           "   2(8)    10.0400   10.0000   -0.0400    2 \r\n"),
              std::string::npos)
        << listing;

    // A later run of the same program lists but notes nothing.
    t.net.stn({"8.0.1", "8.0.2"});
    t.s.protocolText.clear();
    ASSERT_TRUE(openListing(t.s, "Pogi.lis"));
    t.net.dpi(1, "8.0.2 R=10.04");
    t.net.dpi(1, "8.0.2 R=9.96");
    ASSERT_EQ(averageMeasurements(t.s), 1);
    EXPECT_FALSE(holds(t.s.protocolText, "Големи разлики в измерванията"));
    EXPECT_TRUE(holds(t.listing(), "  Големи разлики в посоките  за: \r\n"));
}

TEST(Averaging, ListedDeviationThatRoundsToZeroHasNoMinus) {
    // Distances 100, 100.1 and 100.05004: mean 100.0500133, deviations
    // 0.0500133, -0.0499867 and -0.0000267 (shown as 0.0000, not -0.0000).
    Tables t({"8.0.1", "8.0.2"});
    t.net.dpi(1, "8.0.2 D=100");
    t.net.dpi(1, "8.0.2 D=100.1");
    t.net.dpi(1, "8.0.2 D=100.05004");
    ASSERT_EQ(averageMeasurements(t.s), 1);
    EXPECT_EQ(t.s.grossErrorCount, 0);
    const std::string listing = cp1251::toUtf8(t.listing());
    EXPECT_NE(listing.find("  Големи разлики в дължините за: \r\n    Станция  1(8) към точка:\r\n"
                           "   2(8)   100.0000  100.0500    0.0500    3 \r\n"
                           "   2(8)   100.1000  100.0500   -0.0500    3 \r\n"
                           "   2(8)   100.0500  100.0500    0.0000    3 \r\n"),
              std::string::npos)
        << listing;
}

TEST(Averaging, GroupLimitsAndTableChecks) {
    Tables t({"8.0.1", "8.0.2"});
    for (int i = 0; i < 99; ++i) t.net.dpi(1, "8.0.2 R=10 Z=100 Vs=1");
    EXPECT_EQ(averageMeasurements(t.s), -1);  // 99 directions: k above 98
    EXPECT_NE(t.s.protocolText.find(cp1251::fromUtf8("      --->  Посоката ") + stnName(t.s, 1) + " - " +
                                    stnName(t.s, 2) + cp1251::fromUtf8(": 99 измервания, а се приемат най-много 98\n")),
              std::string::npos)
        << cp1251::toUtf8(t.s.protocolText);
    EXPECT_EQ(t.s.Nz[1].k, 99);               // 99 zenith angles are fine

    Tables big({"8.0.1", "8.0.2"});
    for (int i = 0; i < 100; ++i) big.net.dpi(1, "8.0.2 R=10");
    EXPECT_EQ(averageMeasurements(big.s), -1);
    EXPECT_NE(big.s.protocolText.find(cp1251::fromUtf8("         *** Станция ") + stnName(big.s, 1) +
                                      cp1251::fromUtf8(", точка ") + stnName(big.s, 2) +
                                      cp1251::fromUtf8(": 100 повторени наблюдения, а се приемат най-много 99.\n")),
              std::string::npos)
        << cp1251::toUtf8(big.s.protocolText);

    Tables bad({"8.0.1", "8.0.2"});
    double mean = 0, sum = 0;
    int count = 0;
    EXPECT_EQ(sreda(bad.s, 1, 1, 1, mean, count, sum, 5), -1);
    EXPECT_TRUE(holds(bad.s.protocolText, "Грешно обръщение към  sreda()"));
}

TEST(Averaging, OddModelsStoreWeightedSumsInTheSentinels) {
    Tables t({"8.0.1", "8.0.2"});
    t.s.planWeightModel = 1;  // lowered to 0 for the sums: weights 1 and m0^2 / (a + b'd)^2
    t.net.dpi(1, "8.0.2 R=10.001 D=500.001");
    t.net.dpi(1, "8.0.2 R=9.999 D=499.999");
    ASSERT_EQ(averageMeasurements(t.s), 1);
    EXPECT_EQ(t.s.planWeightModel, 1);
    const int end = t.s.Stn[2].firstNp;
    // [vv] = 2 * 0.001^2 gon^2 = 2e-6, times 10^8: 200 cc^2.
    EXPECT_NEAR(t.s.Np[end].p, 200.0, 1e-3);
    // 2e-6 m^2 * 900 / 7.5^2 * 10^6 = 32 mm^2-weighted.
    EXPECT_NEAR(t.s.Nd[t.s.Stn[2].firstNd].d, 32.0, 1e-3);
}

TEST(Averaging, LegAndSightingsOfOnePairWeighByAllTheirLengths) {
    // A (H 500) and B given, C new; from A two faces to C over 707.107 and
    // 707.109 m and a levelling leg A -> C of 81 m. The mean of the three
    // values has the weight of one value over the mean length:
    // (707.107 + 707.109 + 81) / 3 = 1495.216 / 3 = 498.40533 m.
    struct Case {
        const char* what;
        bool faceOne, faceTwo, leg;
        int k;
        double h, length;
    } cases[] = {
        {"leg beside two faces", true, true, true, 3, 5.002, 498.405333},
        {"leg beside one face", true, false, true, 2, 5.002, 394.0535},  // (707.107 + 81) / 2
        {"two faces alone", true, true, false, 2, 5.003, 707.108},
        {"leg alone", false, false, true, 1, 5.000, 81.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Tables t({"3.0.1", "3.0.2", "8.0.3"});
        if (c.faceOne) t.net.dpi(1, "8.0.3 R=10 Z=99.5 D=707.107 h=5.004 Vs=1.5");
        if (c.faceTwo) t.net.dpi(1, "8.0.3 R=10.0002 Z=300.5 D=707.109 h=5.002 Vs=1.5");
        if (c.leg) {
            t.net.dpi(1, "8.0.3 D=81 h=5.000");
            t.s.Dpi[t.s.Stn[2].firstDpi - 1].flags = SECTION_LENGTH_ONLY;
        }
        ASSERT_EQ(averageMeasurements(t.s), 1) << cp1251::toUtf8(t.s.protocolText);
        const int nh = findHeightDiff(t.s, 1, 3);
        ASSERT_GT(nh, 0);
        EXPECT_EQ(t.s.Nh[nh].k, c.k);
        EXPECT_NEAR(t.s.Nh[nh].h, c.h, 1e-9);
        EXPECT_NEAR(t.s.Nh[nh].s, c.length, 1e-4);
        // The leg's length is never a plan distance.
        if (!c.faceOne && !c.faceTwo) {
            EXPECT_EQ(findDistance(t.s, 1, 3), 0);
        }
    }
}

TEST(Averaging, HeightDifferenceWithoutLengthTakesOnlyGivenPointsCoordinates) {
    // A (given) -> B (given) 600 m apart and A -> C (new, 800 m away by the
    // coordinates an earlier register update gave it), each a height
    // difference without any distance: A -> B takes the 600 m of the given
    // coordinates; A -> C the kilometre it takes before the update too.
    Tables t({"3.0.1", "3.0.2", "8.0.3"});
    t.s.params.Klasp = 8;
    t.s.Stn[1].X = 4556000.0, t.s.Stn[1].Y = 8500000.0;
    t.s.Stn[2].X = 4556600.0, t.s.Stn[2].Y = 8500000.0;
    t.s.Stn[3].X = 4556000.0, t.s.Stn[3].Y = 8500800.0;
    t.net.dpi(1, "3.0.2 h=1.5");
    t.net.dpi(1, "8.0.3 h=2.5");
    ASSERT_EQ(averageMeasurements(t.s), 1) << cp1251::toUtf8(t.s.protocolText);
    EXPECT_NEAR(t.s.Nh[findHeightDiff(t.s, 1, 2)].s, 600.0, 1e-9);
    EXPECT_EQ(t.s.Nh[findHeightDiff(t.s, 1, 3)].s, 1000.0);
}

}  // namespace
