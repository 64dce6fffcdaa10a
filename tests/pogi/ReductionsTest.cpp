// Reduction of distances into the projection and trigonometric heights.
#include "core/NetworkFixture.h"

#include "pelox/compute/core/Finders.h"
#include "pelox/compute/core/ListingFrame.h"
#include "pelox/compute/core/WorkingCopy.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr double X0 = 4555000.0;  // zone 9 of the 1970 system
constexpr double R = 6371110.0;

// A station and a target 1000 m east of it, both at northing X0 + offset,
// with one sighting; the listing is open as during Pogi.
struct Line {
    NetworkFixture net;
    ProjectStore& s = net.s;
    MeasureRecord& m = s.Dpi[1];
    explicit Line(double offset, double height = 0.0) {
        initComputation(s);
        s.networkPointCount = 3;
        s.Stn[1].X = s.Stn[2].X = X0 + offset;
        s.Stn[1].Y = 8500000.0;
        s.Stn[2].Y = 8501000.0;
        s.Stn[1].H = s.Stn[2].H = height;
        s.Stn[1].instrumentHeight = 1.5f;
        s.Stn[1].firstDpi = 1;
        s.Stn[2].firstDpi = s.Stn[3].firstDpi = 2;
        m = MeasureRecord{};
        m.target = pn("8.0.2");
        m.targetRow = 2;
        m.direction = 0.0;
        m.slopeDistance = 1000.0;
        m.zenith = 100.0;
        m.heightDiff = 100000.0;
        m.signalHeight = 1.5f;
        EXPECT_TRUE(openListing(s, "Pogi.lis"));
    }
    ~Line() { closeListing(s); }
};

TEST(Reductions, ProjectionFactorInZoneNine) {
    // At Z = 100 the slope distance is the horizontal one (the arc is longer
    // than the chord by S^3 / (6 R^2) = 4e-6 m); the projection adds k * D with
    // k = (offset / R)^2 / 2.
    struct Case {
        double offset, k;
    } cases[] = {{0.0, 0.0}, {150000.0, 2.7715474e-4}, {200000.0, 4.9271954e-4}};
    for (const Case& c : cases) {
        Line t(c.offset);
        ASSERT_EQ(reduceDistances(t.s), 1) << c.offset;
        EXPECT_NEAR(0.5 * (c.offset / R) * (c.offset / R), c.k, 1e-11);
        EXPECT_NEAR(t.m.horizDistance, 1000.0 * (1.0 + c.k), 2e-5) << c.offset;
        // Curvature and refraction: (1 - 0.12) S^2 / (2 R) above the horizon.
        EXPECT_NEAR(t.m.heightDiff, 0.88 * 1000.0 * 1000.0 / (2.0 * R), 1e-5);
        EXPECT_TRUE(holds(t.s.protocolText, "Няма зададена нито една кота!"));
    }
}

TEST(Reductions, FactorOutOfBoundsStops) {
    Line t(300000.0, 500.0);
    EXPECT_EQ(reduceDistances(t.s), -1);
    EXPECT_TRUE(holds(t.s.protocolText, "Проверете правилно ли сте задали проекцията!"));
    EXPECT_FALSE(holds(t.s.protocolText, "Няма зададена нито една кота"));
    closeListing(t.s);
    EXPECT_TRUE(holds(t.net.listing(), "  ---> Недопустим коефициент за проекцията k=   0.00110862 9  \r\n"));
}

TEST(Reductions, LocalSystemAppliesNoProjection) {
    Line t(300000.0, 500.0);
    t.s.koorDat.planSystem = cp1251::fromUtf8("Локална");
    EXPECT_EQ(reduceDistances(t.s), 1);
    // Sea level only: D = S * R / (R + H) for a level line at 500 m.
    EXPECT_NEAR(t.m.horizDistance, 1000.0 * R / (R + 500.0), 2e-5);
    EXPECT_TRUE(holds(t.s.protocolText, "** Предупреждение ** - Локална координатна система!"));
    EXPECT_TRUE(holds(t.s.protocolText, "Корекции за прокция  не се нанасят!"));
}

TEST(Reductions, HorizontalDistanceAndCoordinates) {
    Line t(0.0, 500.0);
    t.m.slopeDistance = 0.0;
    t.m.horizDistance = 1000.0;
    EXPECT_EQ(reduceDistances(t.s), 1);
    EXPECT_NEAR(t.m.horizDistance, 1000.0 * R / (R + 500.0), 1e-9);

    Line c(0.0, 500.0);
    c.m.slopeDistance = 0.0;
    EXPECT_EQ(reduceDistances(c.s), 1);
    EXPECT_NEAR(c.m.horizDistance, -1000.0, 1e-9);  // from coordinates: negative
}

TEST(Reductions, HorizontalDistanceGetsTheReductionsOfASlopeDistance) {
    // Zone 9, 200 km from its reference northing, both points at 500 m:
    // k = (200000 / R)^2 / 2 = 4.9271954e-4; sea level R / (R + 500)
    // = 0.99992153. A 1000 m line: 1000 * 0.99992153 * 1.00049272
    //   = 1000.41421 m (1000.4142 by hand, 41 cm more than read: the factor
    // alone is 49 cm, sea level takes 8 cm off).
    const double k = 0.5 * (200000.0 / R) * (200000.0 / R);
    const double expected = 1000.0 * R / (R + 500.0) * (1.0 + k);
    EXPECT_NEAR(expected, 1000.4142, 1e-4);
    struct Case {
        const char* what;
        double slope, horizontal, zenith;
        bool sectionLength;
        double reduced;
    } cases[] = {
        {"slope distance level", 1000.0, 0.0, 100.0, false, expected},
        {"horizontal, zenith level", 0.0, 1000.0, 100.0, false, expected},
        {"horizontal, no zenith angle", 0.0, 1000.0, 0.0, false, expected},
        {"horizontal, steep zenith angle", 0.0, 1000.0, 30.0, false, expected},
        {"horizontal beside a steep slope distance", 1000.0, 1000.0, 30.0, false, expected},
        {"levelling section length", 0.0, 1000.0, 0.0, true, 1000.0},
        {"slope distance, no zenith angle", 1000.0, 0.0, 0.0, false, 0.0},
    };
    for (const Case& c : cases) {
        Line t(200000.0, 500.0);
        t.m.slopeDistance = c.slope;
        t.m.horizDistance = c.horizontal;
        t.m.zenith = c.zenith;
        if (c.sectionLength) t.m.flags = SECTION_LENGTH_ONLY;
        ASSERT_EQ(reduceDistances(t.s), 1) << c.what;
        // The slope distance's arc is 4e-6 m longer than its chord.
        EXPECT_NEAR(t.m.horizDistance, c.reduced, 1e-5) << c.what;
    }
}

TEST(Reductions, SteepOrLengthlessSightingGetsNoTrigonometricHeight) {
    Line t(0.0, 500.0);
    t.m.zenith = 30.0;
    EXPECT_EQ(reduceDistances(t.s), 1);
    EXPECT_EQ(t.m.horizDistance, 0.0);
    EXPECT_EQ(t.m.heightDiff, 100000.0);  // not Vi - Vs

    Line n(0.0, 500.0);
    n.m.slopeDistance = 0.0;
    n.s.Stn[2].X = 0.0;  // no coordinates, no length
    n.s.Stn[1].X = 0.0;
    n.m.heightDiff = 2.5;
    EXPECT_EQ(reduceDistances(n.s), 1);
    EXPECT_EQ(n.m.horizDistance, 0.0);
    EXPECT_EQ(n.m.heightDiff, 2.5);  // the measured value stays

    Line v(0.0, 500.0);
    v.m.signalHeight = -16.0f;  // no signal height
    EXPECT_EQ(reduceDistances(v.s), 1);
    EXPECT_EQ(v.m.heightDiff, 1000000.0);
}

// A zenith angle without a length takes its length from coordinates only
// between given points: F2, a register update that brings the new point C,
// and F2 again give the same heights. A -> B (given, 1000 m apart) gets its
// trigonometric height both times; A -> C none, listed both times.
TEST(Reductions, ZenithOnlySightingsGiveTheSameHeightsBeforeAndAfterARegisterUpdate) {
    const char* const job = R"(
        P 5.0.1 4556000 8500000 500 3
        P 5.0.2 4556000 8501000 510 3
        S 5.0.1 1.5
        M 5.0.2 R=0   Z=99.3650 Vs=1.5
        M 8.0.3 R=100 Z=99.5 Vs=1.5
        M 8.0.3 R=100 S=700 Z=99.5 Vs=1.5
    )";
    double heights[2] = {0.0, 0.0};
    for (const bool inRegister : {false, true}) {
        SCOPED_TRACE(inRegister ? "after the register update" : "first run");
        NetworkFixture net(job);
        if (inRegister) net.add("P 8.0.3 4556700 8500000\n");
        ASSERT_EQ(net.preliminary(), 1) << cp1251::toUtf8(net.s.protocolText);
        const int a = net.row("5.0.1"), b = net.row("5.0.2"), c = net.row("8.0.3");
        ASSERT_GT(c, 0);
        EXPECT_EQ(net.s.Stn[c].X, inRegister ? 4556700.0 : 0.0);
        const int ab = findHeightDiff(net.s, a, b);
        ASSERT_GT(ab, 0);
        // 1000 m at z = 99.365 gon: 1000 / tan(99.365 gon) = 9.975 m, with
        // curvature and refraction 0.88 * 1000^2 / (2 R) = 0.069 m: 10.04 m.
        EXPECT_NEAR(net.s.Nh[ab].h, 10.044, 0.002);
        // A -> C: only the sighting with its slope distance gives a height.
        const int ac = findHeightDiff(net.s, a, c);
        ASSERT_GT(ac, 0);
        EXPECT_EQ(net.s.Nh[ac].k, 1);
        heights[inRegister] = net.s.Nh[ac].h;
        EXPECT_TRUE(holds(net.listing(), "Зенитен ъгъл без дължина")) << cp1251::toUtf8(net.listing());
        EXPECT_TRUE(holds(net.s.protocolText, "Зенитни ъгли без дължина към нови точки не дават превишения"));
    }
    EXPECT_EQ(heights[0], heights[1]);
}

}  // namespace
