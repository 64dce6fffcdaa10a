// "Обновяване на регистъра" after "Всичко" on a levelling line, alone in its
// data file and beside total-station sightings: adjusted heights go in, the
// register's plan positions stay, a point of the levelling alone gets none.
#include "chain/SmallPlanNetwork.h"
#include "core/NetworkFixture.h"

#include "pelox/compute/chain/CalcChain.h"
#include "pelox/compute/plan/RegisterUpdate.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

PointRecord registered(const ProjectStore& s, std::uint32_t number) {
    PointRecord r{};
    const int pos = s.findPoint(number);
    if (pos < 1 || !s.getPointAt(pos, r)) ADD_FAILURE() << "not in the register: " << number;
    return r;
}

bool inRegister(const ProjectStore& s, std::uint32_t number) { return s.findPoint(number) >= 1; }

// A register point with a plan position and its errors, no height.
void givePlanPosition(ProjectStore& s, std::uint32_t number, double X, double Y) {
    const int pos = s.findPoint(number);
    ASSERT_GE(pos, 1);
    PointRecord r{};
    s.getPointAt(pos, r);
    r.X = X;
    r.Y = Y;
    r.mx = 3.0f;
    r.my = 4.0f;
    r.r = 0.25f;
    s.replacePointAt(r, pos);
}

void expectPlanPosition(const PointRecord& r, double X, double Y, float mx, float my, float rxy) {
    EXPECT_EQ(X, r.X);
    EXPECT_EQ(Y, r.Y);
    EXPECT_EQ(mx, r.mx);
    EXPECT_EQ(my, r.my);
    EXPECT_EQ(rxy, r.r);
}

void runChainAndUpdate(NetworkFixture& net, int planStage) {
    net.s.params.geomLevelling = 1;
    const CalcChainResult r = runAllStages(net.s, net.host);
    const std::string protocol = cp1251::toUtf8(net.s.protocolText);
    ASSERT_TRUE(r.finished()) << protocol;
    ASSERT_EQ(3, net.s.heightStage) << protocol;
    ASSERT_EQ(planStage, net.s.planStage) << protocol;
    ASSERT_EQ(REGISTER_UPDATE_DONE, updatePointRegister(net.s)) << protocol;
}

const std::uint32_t A = makeRegisterNumber(0, 5, 11), B = makeRegisterNumber(0, 5, 12);

// A closed line from the benchmark 5.0.11 (H 100.000) through the given plan
// point 4.0.40 and the new point 8.0.41, section lengths 100, 100, 200 m.
TEST(RegisterUpdateLevelling, LineAloneWritesHeightsAndKeepsPlanPositions) {
    NetworkFixture net(R"(
        P 5.0.11 0 0 100.000 3
        P 4.0.40 0 0
        S 5.0.11 0
        M 4.0.40 h=1.010 D=100
        S 4.0.40 0
        M 8.0.41 h=0.500 D=100
        S 8.0.41 0
        M 5.0.11 h=-1.500 D=200
    )");
    const std::uint32_t P40 = makeRegisterNumber(0, 4, 40);
    givePlanPosition(net.s, P40, 4556100.125, 8500200.5);
    runChainAndUpdate(net, 1);

    // Misclosure 1.010 + 0.500 - 1.500 = +10 mm against a loop of 400 m,
    // shared by the section lengths: -2.5, -2.5 and -5.0 mm.
    // Me^2 = [pvv] / 1 with p = 1/L: 2.5^2/100 + 2.5^2/100 + 5^2/200 = 0.25 mm^2;
    // Qhh of a loop point = L(before) * L(after) / 400: 75 m and 100 m.
    const PointRecord p40 = registered(net.s, P40);
    EXPECT_NEAR(101.0075, p40.H, 5e-5);
    EXPECT_EQ(net.s.params.Klasv, p40.heightClass);
    EXPECT_NEAR(std::sqrt(0.25 * 75.0), p40.mh, 1e-3);
    expectPlanPosition(p40, 4556100.125, 8500200.5, 3.0f, 4.0f, 0.25f);

    // 8.0.41 was not in the register: it goes in without plan position, in
    // the class of a levelling point, never as class 8 at X = Y = 0.
    const std::uint32_t levelled41 = makeRegisterNumber(0, NO_PLAN_CLASS, 41);
    EXPECT_FALSE(inRegister(net.s, makeRegisterNumber(0, 8, 41)));
    const PointRecord p41 = registered(net.s, levelled41);
    EXPECT_NEAR(101.5050, p41.H, 5e-5);
    EXPECT_NEAR(std::sqrt(0.25 * 100.0), p41.mh, 1e-3);
    expectPlanPosition(p41, 0.0, 0.0, 0.0f, 0.0f, 0.0f);

    const PointRecord a = registered(net.s, A);
    EXPECT_EQ(100.0, a.H);
    EXPECT_EQ(3, a.heightClass);

    // Again: the levelling point is found under its class and replaced.
    ASSERT_EQ(REGISTER_UPDATE_DONE, updatePointRegister(net.s));
    EXPECT_EQ(3, net.s.br_points);
    EXPECT_NEAR(101.5050, registered(net.s, levelled41).H, 5e-5);
}

// Beside the sightings of the plan network 5.0.1, 5.0.2 -> 8.0.3, the line
// 5.0.11 -> 8.0.40 -> 5.0.12 between benchmarks without plan position;
// 8.0.40 has a plan position in the register but no sighting.
const std::string kMixed = std::string(R"(
    P 5.0.11 0 0 100.000 3
    P 5.0.12 0 0 102.000 3
    P 8.0.40 0 0
    S 5.0.11 0
    M 8.0.40 h=1.010 L=100
    S 8.0.40 0
    M 5.0.12 h=1.000 L=300
)") + kSmallPlanNetwork;

TEST(RegisterUpdateLevelling, PointOfTheLevellingBesideSightingsKeepsItsPlanPosition) {
    const std::uint32_t P40 = makeRegisterNumber(0, 8, 40);
    for (const bool heightsAdjusted : {true, false}) {
        SCOPED_TRACE(heightsAdjusted ? "heights adjusted" : "plan only");
        NetworkFixture net(kMixed);
        givePlanPosition(net.s, P40, 4556300.25, 8500400.75);
        net.s.params.geomLevelling = 1;
        runAllStages(net.s, net.host);
        ASSERT_EQ(3, net.s.planStage) << cp1251::toUtf8(net.s.protocolText);
        ASSERT_EQ(3, net.s.heightStage) << cp1251::toUtf8(net.s.protocolText);
        if (!heightsAdjusted) net.s.heightStage = 2;
        ASSERT_EQ(REGISTER_UPDATE_DONE, updatePointRegister(net.s));

        const PointRecord c = registered(net.s, makeRegisterNumber(0, 8, 3));
        EXPECT_NEAR(4555500.0, c.X, 0.001);
        EXPECT_NEAR(8500500.0, c.Y, 0.001);

        // Misclosure 100 + 1.010 + 1.000 - 102 = +10 mm over 100 m and 300 m.
        const PointRecord p40 = registered(net.s, P40);
        expectPlanPosition(p40, 4556300.25, 8500400.75, 3.0f, 4.0f, 0.25f);
        if (heightsAdjusted) EXPECT_NEAR(101.0075, p40.H, 5e-5);
        else EXPECT_EQ(0, p40.heightClass);
        EXPECT_FALSE(inRegister(net.s, makeRegisterNumber(0, NO_PLAN_CLASS, 40)));
        for (const std::uint32_t benchmark : {A, B}) expectPlanPosition(registered(net.s, benchmark), 0, 0, 0, 0, 0);
        EXPECT_EQ(6, net.s.br_points);
    }
}

// A levelling point of the register (plan class 9 at X = Y = 0, as the update
// and the coordinate files write it) sighted later without a class: a new
// point of the plan network, never a given point at X = Y = 0.
TEST(RegisterUpdateLevelling, LevellingPointSightedLaterIsANewPlanPoint) {
    std::string text = std::string("P 9.1.3 0 0 101.500 6\n") + kSmallPlanNetwork;
    for (size_t at = text.find("8.0.3"); at != std::string::npos; at = text.find("8.0.3", at))
        text.replace(at, 5, "0.1.3");
    NetworkFixture net(text);
    runAllStages(net.s, net.host);
    ASSERT_EQ(3, net.s.planStage) << cp1251::toUtf8(net.s.protocolText);
    ASSERT_EQ(REGISTER_UPDATE_DONE, updatePointRegister(net.s));

    EXPECT_FALSE(inRegister(net.s, makeRegisterNumber(1, NO_PLAN_CLASS, 3)));
    EXPECT_EQ(3, net.s.br_points);
    const PointRecord c = registered(net.s, makeRegisterNumber(1, static_cast<std::uint32_t>(net.s.params.Klasp), 3));
    EXPECT_NEAR(4555500.0, c.X, 0.001);
    EXPECT_NEAR(8500500.0, c.Y, 0.001);
    EXPECT_EQ(101.5, c.H);
    EXPECT_EQ(6, c.heightClass);
}

}  // namespace
