// The working copy takes only readings a survey can give; absent values are
// no damage.
#include "core/NetworkFixture.h"

#include "pelox/compute/core/NetworkPointName.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Baseline with each field it sets inside its range. A case below damages one field of a copy, so
// a refusal can come from that field alone.
MeasureRecord sound() {
    MeasureRecord m{};
    m.direction = 123.4567;
    m.zenith = 99.5;
    m.slopeDistance = 1234.567;
    m.horizDistance = 1234.0;
    m.heightDiff = 10.5;
    m.signalHeight = 1.5f;
    return m;
}

TEST(WorkingCopyRange, AbsentValuesPassDamagedOnesDoNot) {
    EXPECT_TRUE(workingMeasurementInRange(sound()));
    // Zenith and both distances stay 0 here, and the range check must let those zeros pass.
    // Direction, height difference and signal height carry markers outside their normal readings
    // instead.
    MeasureRecord absent{};
    absent.direction = -1.0;
    absent.heightDiff = 100000.0;
    absent.signalHeight = -16.0f;
    EXPECT_TRUE(workingMeasurementInRange(absent));

    struct Case {
        const char* name;
        void (*damage)(MeasureRecord&);
    } const cases[] = {
        {"direction 400", [](MeasureRecord& m) { m.direction = 400.0; }},
        {"direction 1e12", [](MeasureRecord& m) { m.direction = 1e12; }},
        {"direction 1e17", [](MeasureRecord& m) { m.direction = 1e17; }},
        {"zenith 400", [](MeasureRecord& m) { m.zenith = 400.0; }},
        {"zenith -1e-300", [](MeasureRecord& m) { m.zenith = -1e-300; }},
        {"zenith NaN", [](MeasureRecord& m) { m.zenith = std::nan(""); }},
        {"slope 7000 km", [](MeasureRecord& m) { m.slopeDistance = 7e6; }},
        {"slope 1e300", [](MeasureRecord& m) { m.slopeDistance = 1e300; }},
        {"horizontal 100 km", [](MeasureRecord& m) { m.horizDistance = 100000.0; }},
        {"horizontal negative", [](MeasureRecord& m) { m.horizDistance = -5.0; }},
        {"height difference 1e305", [](MeasureRecord& m) { m.heightDiff = -1e305; }},
        {"signal height 1e30", [](MeasureRecord& m) { m.signalHeight = 1e30f; }},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case, so damage from an earlier one cannot cause the refusal.
        MeasureRecord m = sound();
        c.damage(m);
        EXPECT_FALSE(workingMeasurementInRange(m)) << c.name;
    }
}

TEST(WorkingCopyRange, ADamagedRowIsLeftOutByName) {
    NetworkFixture net(R"(
        S 5.0.1 1.5
        M 8.0.2 R=10 D=100
        M 8.0.3 R=20 D=1e300
        M 8.0.4 R=30 D=100
    )");
    initComputation(net.s);
    ASSERT_EQ(buildWorkingCopy(net.s, net.host), 1);
    // Rows count from 1: the sights to 8.0.2 and 8.0.4 take rows 1 and 2, so the next station's
    // block starts at 3.
    EXPECT_EQ(net.s.Stn[2].firstDpi, 3);  // two rows taken
    // The row after the damaged one moves up, leaving no gap in the table.
    EXPECT_EQ(net.s.Dpi[2].target, pn("8.0.4"));
    // The protocol is cp1251, so the expected text is converted before the search, and the
    // protocol is turned back to UTF-8 for the failure message.
    EXPECT_NE(net.s.protocolText.find(cp1251::fromUtf8("Недопустимо измерване ") + networkPointName(net.s, pn("5.0.1")) +
                                      " - " + networkPointName(net.s, pn("8.0.3"))),
              std::string::npos)
        << cp1251::toUtf8(net.s.protocolText);
}

}  // namespace

namespace {

// A height difference with a length and nothing else is a levelling leg: its
// length stays for the weight, marked as no plan distance, whether the file
// put it in the plan network or not. A sighting keeps the plan rule.
TEST(WorkingCopyLength, LevellingLegKeepsItsLengthOutOfThePlan) {
    using namespace measureFlags;
    // Flags of a used height difference without a measured length; most cases add to them.
    constexpr std::uint32_t H = TakesPart | HeightDiffMeasured | HeightDiffInHeight;
    struct Case {
        const char* name;
        std::uint32_t flags;
        double length;
        bool planDistance;
    } const cases[] = {
        {"leg, length kept out of the plan", H | HorizMeasured, 120.0, false},
        {"leg, length in the plan", H | HorizMeasured | HorizInPlan, 120.0, false},
        {"leg without length", H, 0.0, true},
        {"height difference not used", TakesPart | HeightDiffMeasured | HorizMeasured, 0.0, true},
        {"sighting, distance in the plan", H | DirectionMeasured | DirectionInPlan | HorizMeasured | HorizInPlan,
         120.0, true},
        {"sighting, distance kept out", H | DirectionMeasured | DirectionInPlan | HorizMeasured, 0.0, true},
        {"zenith and length", H | ZenithMeasured | HorizMeasured, 0.0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The readings are the same in every case, 120 m included, so the flags alone decide
        // whether the length survives or becomes 0.
        MeasureRecord raw{};
        raw.direction = 10.0;
        raw.zenith = 100.0;
        raw.horizDistance = 120.0;
        raw.heightDiff = 1.234;
        raw.flags = c.flags;
        const MeasureRecord w = workingMeasurement(raw);
        EXPECT_EQ(w.horizDistance, c.length);
        // False marks just a levelling leg that kept its length. A row whose length became 0 still
        // answers true, so true does not mean that a distance is present.
        EXPECT_EQ(isPlanDistance(w), c.planDistance);
    }
}

}  // namespace
