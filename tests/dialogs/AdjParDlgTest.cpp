/*
 * Checks the path of an adjustment parameter from typed text to the record the computation runs
 * on. Text is first parsed, then repaired by sign, floor and clamp rules, or refused with a
 * message that names the field and its limits. The dialog tests load a record with setParameters,
 * ask for refusal and read the result with getParameters, in that order. Acceptance is compared
 * with adjustmentParamsValid over a shared table of edge values, so dialog and computation cannot
 * drift apart unnoticed.
 */
#include "DialogTestApp.h"

#include "core/ParameterEdges.h"

#include "pelox/compute/pogi/Pogi.h"
#include "pelox/dialogs/AdjParDlg.h"
#include "pelox/dialogs/AdjParRules.h"
#include "pelox/dialogs/NumberText.h"

#include <climits>
#include <cmath>
#include <limits>

TEST(NumberText, ReadsTheLeadingNumberAndNothingThatIsNotFinite)
{
    // Parsing takes the longest leading number and ignores the rest, so " 12abc" gives 12, while a
    // doubled sign leaves no number and gives 0. 1e39 fits a double but exceeds the largest float,
    // about 3.4e38, and so also reads as 0.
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
    // Seven digits do not fit into six, so the value is rounded and shown with an exponent.
    EXPECT_EQ(formatG6(1234567.0), "1.23457E+06");
    // NaN is shown as 0. The dialog test at the end relies on this: a NaN accuracy is refused
    // there with the text "= 0".
    EXPECT_EQ(formatG6(std::numeric_limits<double>::quiet_NaN()), "0");
    // 0.1f widened to double is about 0.1000000015; the short form must not show that tail.
    EXPECT_EQ(formatShortG(0.1f), "0.1");
}

TEST(AdjParRules, AbsoluteValuesFloorsAndSign)
{
    // The sign is dropped before the floor is applied: -25 becomes 25, whereas 0.005 is raised to
    // 0.01.
    EXPECT_FLOAT_EQ(readFloored("-25", ACCURACY_FLOOR), 25.0f);
    EXPECT_FLOAT_EQ(readFloored("0", ACCURACY_FLOOR), 0.01f);
    EXPECT_FLOAT_EQ(readFloored("", ACCURACY_FLOOR), 0.01f);
    EXPECT_FLOAT_EQ(readFloored("0.005", ACCURACY_FLOOR), 0.01f);
    EXPECT_FLOAT_EQ(readFloored("0", MIN_ANGLE_FLOOR), 0.0001f);
    EXPECT_FLOAT_EQ(readFloored("1e39", ACCURACY_FLOOR), 0.01f);  // beyond a float: unreadable
    // A signed value gets neither the absolute value nor a floor, so negative numbers and 0 come
    // back unchanged.
    EXPECT_FLOAT_EQ(readSigned("-5.2"), -5.2f);
    EXPECT_FLOAT_EQ(readSigned("0"), 0.0f);

    EXPECT_EQ(readAbsInteger("-123"), 123);
    EXPECT_EQ(readAbsInteger("x12"), 0);
    EXPECT_EQ(readAbsInteger("12.7"), 12);
    // The absolute value of the smallest int is one more than INT_MAX, so the result stops at
    // INT_MAX instead of overflowing.
    EXPECT_EQ(readAbsInteger("-2147483648"), INT_MAX);
    EXPECT_EQ(readAbsInteger("99999999999"), INT_MAX);

    // Weight models run from 0 to 3; anything outside goes to the nearer end.
    EXPECT_EQ(clampWeightModel(-1), 0);
    EXPECT_EQ(clampWeightModel(2), 2);
    EXPECT_EQ(clampWeightModel(7), 3);
}

// A refused text is named with the field and the limits, as typed (the
// edges of every limit are in the table below that Pogi shares).
TEST(AdjParRules, RefusalNamesTheFieldItsTextAndTheLimits)
{
    using P = AdjustmentParameter;
    // "над" excludes the lower limit and "от" includes it: 0.1 is refused for Mr, but an empty tci
    // reads as 0 and passes. 9e99 is refused for tci although readDecimal gives 0 for it, which
    // lies inside the limits, so the check cannot rest on that number alone.
    const struct {
        P which;
        const char* text;
        const char* refusal;  // "" when accepted
    } cases[] = {
        {P::Mr, "0.1", "„Ср. кв. грешка за измерена посока“ = 0.1\nДопустимо е над 0.1 до 10000 cc."},
        {P::Mr, "0", "„Ср. кв. грешка за измерена посока“ = 0\nДопустимо е над 0.1 до 10000 cc."},
        {P::Mr, "-25", "„Ср. кв. грешка за измерена посока“ = -25\nДопустимо е над 0.1 до 10000 cc."},
        {P::Mr, "", "„Ср. кв. грешка за измерена посока“ = (празно)\nДопустимо е над 0.1 до 10000 cc."},
        {P::a, "1001", "„Константа a на далекомера“ = 1001\nДопустимо е над 0.1 до 1000 mm."},
        {P::b, "-1", "„Константа b на далекомера“ = -1\nДопустимо е от 0 до 1000 mm/km."},
        {P::tci, "", ""},
        {P::tci, "9e99", "„Точност на центриране на инструмента“ = 9e99\nДопустимо е от 0 до 1000 mm."},
        {P::Mz, "0.1", "„Ср. кв. грешка за измерен зенитен ъгъл“ = 0.1\nДопустимо е над 0.1 до 10000 cc."},
        {P::mdh, "1001", "„Ср. кв. за измерено превишение“ = 1001\nДопустимо е над 0.1 до 1000 mm."},
        {P::tvs, "1000.5", "„Точност на височината на сигнала“ = 1000.5\nДопустимо е от 0 до 1000 mm."},
        {P::Klasp, "1", "„Клас на плановата мрежа“ = 1\nДопустимо е от 2 до 20."},
        {P::Klasv, "25", "„Клас на височинната мрежа“ = 25\nДопустимо е от 1 до 20."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(refusalOf(c.which, c.text), c.refusal) << c.text;
}

// Each limited parameter at and beyond its limits, stored in the record the
// dialog is opened on: the dialog accepts the value exactly when Pogi's
// check does, and the value it accepts comes back as it was stored.
TEST(AdjParDlg, AcceptsAValueExactlyWhenPogiAcceptsIt)
{
    REQUIRE_DISPLAY();
    AdjParDlg dialog(dialogOwner());
    for (const parameteredges::Parameter& parameter : parameteredges::kParameters)
        for (int k = 0; k < 4; ++k) {
            const double v = parameter.values[k];
            SCOPED_TRACE(std::string(parameter.name) + " = " + std::to_string(v));
            // All other parameters stay valid, so the one set next decides the outcome.
            NetworkParams p = defaultNetworkParams();  // within every limit
            parameter.set(p, v);
            // Confirms the table's expectation against Pogi's own check before the dialog is
            // measured by it.
            ASSERT_EQ(adjustmentParamsValid(p), parameter.accepted[k]);
            dialog.setParameters(p);
            const std::string refusal = dialog.refusal();
            EXPECT_EQ(refusal.empty(), parameter.accepted[k]) << refusal;
            if (!refusal.empty()) {
                const ParameterLimit& limit = parameterLimit(firstParameterOutside(p));
                // Position 0 is required: the message must open with the label of the first
                // parameter outside its limits.
                EXPECT_EQ(0u, refusal.find(std::string("„") + limit.label + "“ = ")) << refusal;
                EXPECT_NE(std::string::npos, refusal.find(limitText(limit))) << refusal;
            }
            // What the dialog gives back is what Pogi is then run on.
            EXPECT_EQ(adjustmentParamsValid(dialog.getParameters()), parameter.accepted[k]);
        }
}

TEST(AdjParDlg, ReadsBackWhatItShowsRepairedByTheRules)
{
    REQUIRE_DISPLAY();
    // The values mix plain ones, which must return unchanged, with ones that a rule repairs:
    // floors, dropped signs, clamped models and a flag other than 0 or 1.
    NetworkParams in{};
    in.Klasp = 3;
    in.Mr = 30.0f;
    in.a = 2.5f;
    in.b = 0.0f;  // no distance-dependent part: stays 0
    in.c = 0.0f;  // floor, its usual value
    in.tci = 1.0f;
    in.tcs = 1.5f;
    in.Klasv = 20;
    in.Mz = 25.0f;
    in.mdh = 5.0f;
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
    // Repaired values are no refusal: floors and clamps act silently, and the dialog still accepts
    // the record.
    EXPECT_EQ(dialog.refusal(), "");
    const NetworkParams out = dialog.getParameters();

    EXPECT_EQ(out.Klasp, 3);
    EXPECT_FLOAT_EQ(out.Mr, 30.0f);
    EXPECT_FLOAT_EQ(out.a, 2.5f);
    EXPECT_FLOAT_EQ(out.b, 0.0f);
    EXPECT_FLOAT_EQ(out.c, 0.01f);
    EXPECT_FLOAT_EQ(out.tci, 1.0f);
    EXPECT_FLOAT_EQ(out.tcs, 1.5f);
    EXPECT_EQ(out.Klasv, 20);
    EXPECT_FLOAT_EQ(out.Mz, 25.0f);
    EXPECT_FLOAT_EQ(out.mdh, 5.0f);
    EXPECT_FLOAT_EQ(out.tvi, 2.0f);
    EXPECT_FLOAT_EQ(out.tvs, 3.0f);
    // EKNM loses its sign, while H0 below keeps it.
    EXPECT_EQ(out.EKNM, 123);
    EXPECT_FLOAT_EQ(out.H0, -5.2f);
    // Any nonzero flag counts as set, here 5, and comes back as 1.
    EXPECT_EQ(out.geomLevelling, 1);
    EXPECT_EQ(out.planWeightModel, 3);
    EXPECT_EQ(out.heightWeightModel, 0);
    EXPECT_FLOAT_EQ(out.minAngleForward, 0.0001f);
    EXPECT_FLOAT_EQ(out.minAngleLinearAngular, 0.3f);
    EXPECT_FLOAT_EQ(out.minAngleResection, 12.5f);
    EXPECT_FLOAT_EQ(out.minAngleLinear, 1.0f);

    // The same dialog is loaded again, so what the first record left in the controls must be
    // overwritten, the set flag included.
    in.geomLevelling = 0;
    in.planWeightModel = 2;
    in.heightWeightModel = 1;
    dialog.setParameters(in);
    const NetworkParams again = dialog.getParameters();
    EXPECT_EQ(again.geomLevelling, 0);
    EXPECT_EQ(again.planWeightModel, 2);
    EXPECT_EQ(again.heightWeightModel, 1);

    // A value outside its limits is no longer repaired: the dialog names the
    // first such field and its limits, and what Pogi would refuse is what
    // the dialog refuses.
    const struct {
        void (*damage)(NetworkParams&);
        const char* refusal;
    } refused[] = {
        {[](NetworkParams& p) { p.tcs = -1.5f; },
         "„Точност на центриране на сигнала“ = -1.5\nДопустимо е от 0 до 1000 mm."},
        {[](NetworkParams& p) { p.Mr = 0.0f; }, "„Ср. кв. грешка за измерена посока“ = 0\nДопустимо е над 0.1 до 10000 cc."},
        {[](NetworkParams& p) { p.mdh = std::numeric_limits<float>::quiet_NaN(); },
         "„Ср. кв. за измерено превишение“ = 0\nДопустимо е над 0.1 до 1000 mm."},
        // A stored class 1 is shown as 1 and refused, not saved as 2.
        {[](NetworkParams& p) { p.Klasp = 1; }, "„Клас на плановата мрежа“ = 1\nДопустимо е от 2 до 20."},
        {[](NetworkParams& p) { p.Klasv = 25; }, "„Клас на височинната мрежа“ = 25\nДопустимо е от 1 до 20."},
    };
    for (const auto& r : refused) {
        // Starts from the record accepted above, so the single damaged field is the reason for the
        // refusal.
        NetworkParams bad = in;
        r.damage(bad);
        dialog.setParameters(bad);
        EXPECT_EQ(dialog.refusal(), r.refusal);
        // getParameters must still hand back a value outside its limits; a silent repair here
        // would hide what the refusal reports.
        EXPECT_EQ(firstParameterOutside(dialog.getParameters()) == AdjustmentParameter::count, false);
    }
}
