// The adjusted new points into the point register.
#include "pelox/compute/plan/RegisterUpdate.h"

#include "solver/PlanNetworkFixture.h"

#include "pelox/compute/plan/Pipm.h"
#include "pelox/platform/Cp1251.h"
#include "pelox/store/PointNumbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace solvertest;

namespace {

PointRecord registerPoint(std::uint32_t number, double H) {
    PointRecord r{};
    r.number = number;
    r.heightClass = 3;
    r.X = 1.0;
    r.Y = 2.0;
    r.H = H;
    r.He = 5.5;
    r.mh = 2.0f;
    r.mhe = 3.0f;
    return r;
}

class RegisterUpdate : public ::testing::Test {
protected:
    std::unique_ptr<ProjectStore> store = std::make_unique<ProjectStore>();
    void SetUp() override {
        ProjectStore& s = *store;
        buildNetwork(s, sixPointNetwork(0, 8.0, 3.0), tempProjectPath("register"));
        ASSERT_EQ(PIPM_DONE, Pipm(s)) << cp1251::toUtf8(s.protocolText);
        // Row 4 is in the register already, rows 5 and 6 are not.
        ASSERT_EQ(REGISTER_OK, s.insertPointAt(registerPoint(registerNumberOf(s.Stn[4].number), 123.4), 1));
        ASSERT_EQ(REGISTER_OK, s.insertPointAt(registerPoint(makeRegisterNumber(9, 1, 1), 50.0), 2));
        s.Stn[4].H = 99.0;
        s.Stn[5].H = 88.0;
        s.Stn[5].mh = 4.0f;
        s.Stn[5].heightClass = 6;
        s.projectModified = 0;
    }
};

TEST(RegisterRecord, NumberConversionAndFigures) {
    auto owned = std::make_unique<ProjectStore>();
    ProjectStore& s = *owned;
    s.networkPointCount = 2;
    s.firstNewPoint = 1;
    s.Stn[1].number = 3 * 100000000 + 2 * 1000000 + 15;
    s.Stn[1].Qxx = 4.0f;
    s.Stn[1].Qyy = 9.0f;
    s.Stn[1].Qxy = 3.0f;
    s.Np[0].mAlpha = 2.0f;
    PointRecord r = registerRecordOf(s, 1);
    EXPECT_EQ(2u * 100000000u + 3u * 1000000u + 15u, r.number);
    EXPECT_FLOAT_EQ(4.0f, r.mx);
    EXPECT_FLOAT_EQ(6.0f, r.my);
    EXPECT_FLOAT_EQ(0.5f, r.r);  // 3 / sqrt(4 * 9)
    // Cofactors of 0 (no adjustment yet): no correlation, never a NaN.
    s.Stn[1].Qxx = 0.0f;
    r = registerRecordOf(s, 1);
    EXPECT_EQ(0.0f, r.r);
    EXPECT_EQ(0.0f, r.mx);
    // What the point file would refuse on opening is never written: an error
    // of 100 km and more is not known (0), a correlation that rounding
    // carried past 1 is 1.
    s.Stn[1].Qxx = 4.0f;
    s.Stn[1].Qyy = 1e18f;
    s.Stn[1].Qxy = 2.0000002e9f;  // just over sqrt(4 * 1e18)
    s.Stn[1].mh = -2.0f;
    r = registerRecordOf(s, 1);
    EXPECT_FLOAT_EQ(4.0f, r.mx);
    EXPECT_EQ(0.0f, r.my);  // 2 * 10^9 mm
    EXPECT_EQ(1.0f, r.r);
    EXPECT_EQ(0.0f, r.mh);
    s.Stn[1].Qxy = -2.0000002e9f;
    EXPECT_EQ(-1.0f, registerRecordOf(s, 1).r);
}

TEST_F(RegisterUpdate, ReplacesKeepingHeightsAndInsertsInOrder) {
    ProjectStore& s = *store;
    s.heightStage = 2;
    EXPECT_EQ(REGISTER_UPDATE_DONE, updatePointRegister(s));
    EXPECT_EQ(1, s.projectModified);
    ASSERT_EQ(4, s.br_points);
    for (int p = 1; p < s.br_points; ++p) EXPECT_LT(s.registerNumberAt(p), s.registerNumberAt(p + 1));

    const double Me = s.Np[0].mAlpha;
    PointRecord r{};
    ASSERT_GE(s.findPoint(registerNumberOf(s.Stn[4].number)), 1);
    s.getPointAt(s.findPoint(registerNumberOf(s.Stn[4].number)), r);
    EXPECT_EQ(s.Stn[4].X, r.X);
    EXPECT_EQ(s.Stn[4].Y, r.Y);
    EXPECT_FLOAT_EQ(static_cast<float>(Me * std::sqrt(s.Stn[4].Qxx)), r.mx);
    EXPECT_EQ(123.4, r.H);  // the levelling network is not adjusted
    EXPECT_EQ(5.5, r.He);
    EXPECT_EQ(3, r.heightClass);
    EXPECT_EQ(2.0f, r.mh);

    s.getPointAt(s.findPoint(registerNumberOf(s.Stn[5].number)), r);
    EXPECT_EQ(s.Stn[5].X, r.X);
    EXPECT_EQ(88.0, r.H);
    EXPECT_EQ(6, r.heightClass);
    EXPECT_EQ(0.0, r.He);

    // Twice: only replaces.
    EXPECT_EQ(REGISTER_UPDATE_DONE, updatePointRegister(s));
    EXPECT_EQ(4, s.br_points);
}

TEST_F(RegisterUpdate, HeightsFollowOnlyPointsTheLevellingComputed) {
    ProjectStore& s = *store;
    // The network has no height differences: a levelling adjustment computed
    // none of its heights, and the register keeps them.
    s.heightStage = 3;
    s.Stn[4].mh = 1.5f;
    EXPECT_EQ(REGISTER_UPDATE_DONE, updatePointRegister(s));
    PointRecord r{};
    s.getPointAt(s.findPoint(registerNumberOf(s.Stn[4].number)), r);
    EXPECT_EQ(s.Stn[4].X, r.X);
    EXPECT_EQ(123.4, r.H);
    EXPECT_EQ(5.5, r.He);
    EXPECT_EQ(2.0f, r.mh);
    EXPECT_EQ(3.0f, r.mhe);
}

TEST_F(RegisterUpdate, LevellingPointTakesItsPlanPositionUnderItsOwnNumber) {
    ProjectStore& s = *store;
    // An earlier update of a levelling alone wrote row 5 without plan position.
    const std::uint32_t own = registerNumberOf(s.Stn[5].number);
    const std::uint32_t levelled = makeRegisterNumber(registerType(own), NO_PLAN_CLASS, registerSerial(own));
    PointRecord level{};
    level.number = levelled;
    level.heightClass = 4;
    level.H = 77.0;
    level.mh = 1.25f;
    ASSERT_EQ(REGISTER_OK, s.insertPointAt(level, -s.findPoint(levelled)));
    s.heightStage = 2;
    EXPECT_EQ(REGISTER_UPDATE_DONE, updatePointRegister(s));
    EXPECT_LT(s.findPoint(levelled), 1);
    EXPECT_EQ(4, s.br_points);  // rows 4 and 5 were there, row 6 is new
    for (int p = 1; p < s.br_points; ++p) EXPECT_LT(s.registerNumberAt(p), s.registerNumberAt(p + 1));
    PointRecord r{};
    ASSERT_TRUE(s.getPointAt(s.findPoint(own), r));
    EXPECT_EQ(s.Stn[5].X, r.X);
    EXPECT_EQ(s.Stn[5].Y, r.Y);
    EXPECT_EQ(77.0, r.H);
    EXPECT_EQ(4, r.heightClass);
    EXPECT_EQ(1.25f, r.mh);
}

TEST_F(RegisterUpdate, OnlyAfterASuccessfulAdjustment) {
    ProjectStore& s = *store;
    s.planStage = 2;
    s.heightStage = 2;  // neither network adjusted
    EXPECT_EQ(REGISTER_UPDATE_NOT_ADJUSTED, updatePointRegister(s));
    EXPECT_EQ(2, s.br_points);
    EXPECT_EQ(0, s.projectModified);
}

TEST_F(RegisterUpdate, FullRegisterIsReported) {
    ProjectStore& s = *store;
    // Fill the register with points of a type above every network point.
    for (std::uint32_t i = 0; s.br_points < MAXREGISTER; ++i)
        ASSERT_EQ(REGISTER_OK, s.insertPointAt(registerPoint(makeRegisterNumber(19, 1, 100 + i), 0.0), s.br_points + 1));
    s.protocolText.clear();
    EXPECT_EQ(REGISTER_UPDATE_FULL, updatePointRegister(s));
    EXPECT_EQ(MAXREGISTER, s.br_points);
    EXPECT_NE(std::string::npos, s.protocolText.find(registerFullText()));
    // The point that was there is still brought up to date.
    PointRecord r{};
    s.getPointAt(s.findPoint(registerNumberOf(s.Stn[4].number)), r);
    EXPECT_EQ(s.Stn[4].X, r.X);
}

}  // namespace
