// A level's leg beside a total station's sighting of the same target: the
// leg keeps its own length (and its kind) however the rows of that target
// are averaged and joined, in its own import or in the sightings' one, with
// or without a distance of the sighting.
#include "core/NetworkFixture.h"

#include "pelox/compute/chain/CalcChain.h"
#include "pelox/compute/core/Finders.h"
#include "pelox/compute/core/Weights.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// тт1001 (4560000, 8510000, H 10) and тт1002 (4561000, 8510000, H 12) given;
// пт3 at (4560500, 8511000) is intersected from both (bearings 70.4833 and
// 129.5167 gon, 1118.03 m) and levelled from тт1001 over 1500 m (h 1.000)
// and to тт1002 over 1200 m (h 1.003). The loop misses by 10 + 1.000 +
// 1.003 - 12 = +3 mm, which the adjustment shares by the legs' lengths:
// H(пт3) = 11.000 - 3 * 1500 / 2700 mm = 10.9983333 (with 1000 m for the
// first leg, as a sighting without a distance would give it, 10.9986364;
// with the sighting's 1118.03 m, 10.9986244).
struct Case {
    const char* name;
    const char* sighting;  // тт1001 -> пт3
    bool legsOnTheirOwn;   // the legs a file (an import) of their own
};

const Case kCases[] = {
    {"direction alone, legs in their own import", "M 8.2.3 R=70.4833", true},
    {"direction alone, legs among the sightings", "M 8.2.3 R=70.4833", false},
    {"direction and distance, legs in their own import", "M 8.2.3 R=70.4833 D=1118.034", true},
    {"direction and distance, legs among the sightings", "M 8.2.3 R=70.4833 D=1118.034", false},
};

TEST(LevelLegBesideSighting, TheLegKeepsItsLengthWhereverItIsAveraged) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        std::string text =
            "P 5.1.1001 4560000 8510000 10.000 3\n"
            "P 5.1.1002 4561000 8510000 12.000 3\n"
            "S 5.1.1001 1.5\n"
            "M 5.1.1002 R=0 D=1000\n";
        text += std::string(c.sighting) + "\n";
        // Among the sightings the first leg is a row of тт1001's own set.
        if (!c.legsOnTheirOwn) text += "M 8.2.3 h=1.000 L=1500\n";
        text += "S 5.1.1002 1.5\nM 5.1.1001 R=0\nM 8.2.3 R=329.5167\n";
        if (c.legsOnTheirOwn) text += "S 5.1.1001 0\nM 8.2.3 h=1.000 L=1500\n";
        text += "S 8.2.3 0\nM 5.1.1002 h=1.003 L=1200\n";
        NetworkFixture net(text);
        ProjectStore& s = net.s;
        s.params.geomLevelling = 1;
        s.params.mdh = 2.0f;
        s.params.Mr = 10.0f;
        s.params.a = 5.0f;
        // The sightings are the first import, the legs on their own the second.
        for (int st = 1; st < s.stationCount; ++st)
            s.stations[st].importBlock = c.legsOnTheirOwn && st > 2 ? 2 : 1;
        const CalcChainResult r = runAllStages(s, net.host);
        const std::string protocol = cp1251::toUtf8(s.protocolText);
        ASSERT_GE(r.stagesPassed, 5) << protocol;

        const int a = net.row("5.1.1001"), b = net.row("5.1.1002"), p = net.row("8.2.3");
        ASSERT_GT(a, 0);
        ASSERT_GT(p, 0);
        const int first = findHeightDiff(s, a, p), second = findHeightDiff(s, p, b);
        ASSERT_GT(first, 0);
        ASSERT_GT(second, 0);
        EXPECT_DOUBLE_EQ(s.Nh[first].s, 1500.0);
        EXPECT_DOUBLE_EQ(s.Nh[first].levelLength, 1500.0);
        EXPECT_EQ(s.Nh[first].levelValues, 1);
        EXPECT_EQ(s.Nh[first].trigValues, 0);
        EXPECT_DOUBLE_EQ(s.Nh[second].s, 1200.0);
        // The sighting's distance stays the plan network's.
        const int d = findDistance(s, a, p);
        if (std::string(c.sighting).find("D=") != std::string::npos) {
            ASSERT_GT(d, 0);
            EXPECT_NEAR(s.Nd[d].d, 1118.034, 0.01);
        } else {
            EXPECT_EQ(d, 0);
        }
        // Weights 1 / (mdh^2 L / 1000) relative to m0h^2.
        EXPECT_NEAR(Ph(s, a, p), s.m0hSquared / (4.0 * 1.5), 1e-9 * s.m0hSquared);
        EXPECT_NEAR(s.Stn[p].H, 11.000 - 0.003 * 1500.0 / 2700.0, 1e-6) << protocol;
        // Pinm.lis lists each leg with its own length, neither a kilometre
        // nor the sighting's 1118.03 m.
        const std::string pinm = net.listing("Pinm.lis");
        EXPECT_NE(pinm.find("| 1500.00|"), std::string::npos) << cp1251::toUtf8(pinm);
        EXPECT_NE(pinm.find("| 1200.00|"), std::string::npos);
        EXPECT_EQ(pinm.find("| 1000.00|"), std::string::npos);
        EXPECT_EQ(pinm.find("| 1118.03|"), std::string::npos);
    }
}

}  // namespace
