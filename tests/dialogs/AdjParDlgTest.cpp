#include "DialogTestApp.h"

#include "pelox/dialogs/AdjParDlg.h"
#include "pelox/dialogs/AdjParRules.h"
#include "pelox/dialogs/NumberText.h"

#include <climits>
#include <cmath>
#include <limits>

TEST(NumberText, ReadsTheLeadingNumberAndNothingThatIsNotFinite)
{
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"", 0.0},      {"abc", 0.0},   {"-25", -25.0}, {" 12abc", 12.0}, {"+3", 3.0},   {".5", 0.5},
        {"-.5", -0.5},  {"1e-3", 0.001}, {"--1", 0.0},  {"+-1", 0.0},     {"inf", 0.0},  {"nan", 0.0},
        {"-inf", 0.0},  {"1e39", 0.0},  {"9e99", 0.0},  {"2.5e2", 250.0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(readDecimal(c.text), c.value) << '"' << c.text << '"';
}

TEST(NumberText, FormatsWithSixSignificantDigits)
{
    EXPECT_EQ(formatG6(30.0f), "30");
    EXPECT_EQ(formatG6(2.5f), "2.5");
    EXPECT_EQ(formatG6(0.3f), "0.3");
    EXPECT_EQ(formatG6(1234567.0), "1.23457E+06");
    EXPECT_EQ(formatG6(std::numeric_limits<double>::quiet_NaN()), "0");
    EXPECT_EQ(formatShortG(0.1f), "0.1");
}

TEST(AdjParRules, AbsoluteValuesFloorsAndSign)
{
    EXPECT_FLOAT_EQ(readFloored("-25", ACCURACY_FLOOR), 25.0f);
    EXPECT_FLOAT_EQ(readFloored("0", ACCURACY_FLOOR), 0.01f);
    EXPECT_FLOAT_EQ(readFloored("", ACCURACY_FLOOR), 0.01f);
    EXPECT_FLOAT_EQ(readFloored("0.005", ACCURACY_FLOOR), 0.01f);
    EXPECT_FLOAT_EQ(readFloored("0", MIN_ANGLE_FLOOR), 0.0001f);
    EXPECT_FLOAT_EQ(readFloored("1e39", ACCURACY_FLOOR), 0.01f);  // beyond a float: unreadable
    EXPECT_FLOAT_EQ(readSigned("-5.2"), -5.2f);
    EXPECT_FLOAT_EQ(readSigned("0"), 0.0f);

    EXPECT_EQ(readAbsInteger("-123"), 123);
    EXPECT_EQ(readAbsInteger("x12"), 0);
    EXPECT_EQ(readAbsInteger("12.7"), 12);
    EXPECT_EQ(readAbsInteger("-2147483648"), INT_MAX);
    EXPECT_EQ(readAbsInteger("99999999999"), INT_MAX);

    EXPECT_EQ(clampWeightModel(-1), 0);
    EXPECT_EQ(clampWeightModel(2), 2);
    EXPECT_EQ(clampWeightModel(7), 3);
    EXPECT_EQ(clampClass(0), 1);
    EXPECT_EQ(clampClass(25), 20);
}

TEST(AdjParDlg, ReadsBackWhatItShowsRepairedByTheRules)
{
    REQUIRE_DISPLAY();
    NetworkParams in{};
    in.Klasp = 3;
    in.Mr = 30.0f;
    in.a = 2.5f;
    in.b = 0.0f;  // floor
    in.c = 0.0f;  // floor, its usual value
    in.tci = 1.0f;
    in.tcs = -1.5f;  // absolute value
    in.Klasv = 25;   // beyond the spinner
    in.Mz = -25.0f;
    in.mdh = std::numeric_limits<float>::quiet_NaN();  // a broken file: floor, never NaN
    in.tvi = 2.0f;
    in.tvs = 3.0f;
    in.EKNM = -123;
    in.H0 = -5.2f;
    in.geomLevelling = 5;
    in.planWeightModel = 7;     // clamped before it reaches the combo
    in.heightWeightModel = -2;
    in.minAngleForward = 0.0f;  // floor
    in.minAngleLinearAngular = 0.3f;
    in.minAngleResection = 12.5f;
    in.minAngleLinear = -1.0f;

    AdjParDlg dialog(dialogOwner());
    dialog.setParameters(in);
    const NetworkParams out = dialog.getParameters();

    EXPECT_EQ(out.Klasp, 3);
    EXPECT_FLOAT_EQ(out.Mr, 30.0f);
    EXPECT_FLOAT_EQ(out.a, 2.5f);
    EXPECT_FLOAT_EQ(out.b, 0.01f);
    EXPECT_FLOAT_EQ(out.c, 0.01f);
    EXPECT_FLOAT_EQ(out.tci, 1.0f);
    EXPECT_FLOAT_EQ(out.tcs, 1.5f);
    EXPECT_EQ(out.Klasv, 20);
    EXPECT_FLOAT_EQ(out.Mz, 25.0f);
    EXPECT_FLOAT_EQ(out.mdh, 0.01f);
    EXPECT_FLOAT_EQ(out.tvi, 2.0f);
    EXPECT_FLOAT_EQ(out.tvs, 3.0f);
    EXPECT_EQ(out.EKNM, 123);
    EXPECT_FLOAT_EQ(out.H0, -5.2f);
    EXPECT_EQ(out.geomLevelling, 1);
    EXPECT_EQ(out.planWeightModel, 3);
    EXPECT_EQ(out.heightWeightModel, 0);
    EXPECT_FLOAT_EQ(out.minAngleForward, 0.0001f);
    EXPECT_FLOAT_EQ(out.minAngleLinearAngular, 0.3f);
    EXPECT_FLOAT_EQ(out.minAngleResection, 12.5f);
    EXPECT_FLOAT_EQ(out.minAngleLinear, 1.0f);

    in.geomLevelling = 0;
    in.planWeightModel = 2;
    in.heightWeightModel = 1;
    dialog.setParameters(in);
    const NetworkParams again = dialog.getParameters();
    EXPECT_EQ(again.geomLevelling, 0);
    EXPECT_EQ(again.planWeightModel, 2);
    EXPECT_EQ(again.heightWeightModel, 1);
}
