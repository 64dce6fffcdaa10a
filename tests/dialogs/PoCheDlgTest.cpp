/*
 * Checks how the merge choices turn into option bits and a tolerance, first as a plain struct
 * given to mergeOptionsFrom, then through the widgets, where setChoices writes them and getOptions
 * reads them back. The struct test runs without a display.
 */
#include "DialogTestApp.h"

#include "pelox/dialogs/PoCheDlg.h"

TEST(PoCheDlg, OptionBitsFollowTheChecksAndTheProximitySwitch)
{
    PoCheChoices all;
    all.proximity = all.addNew = all.dupCoords = all.dupHeights = all.nearCoords = all.nearHeights = true;
    all.toleranceText = "-0.25";
    const MergeOptions on = mergeOptionsFrom(all);
    // Six choices give six bits; the minus sign of "-0.25" is dropped, leaving a tolerance of
    // 0.25.
    EXPECT_EQ(on.bits, 0x3F);
    EXPECT_FLOAT_EQ(on.tolerance, 0.25f);

    // Without the proximity check its group counts for nothing.
    PoCheChoices off = all;
    off.proximity = false;
    off.toleranceText = "5";
    const MergeOptions without = mergeOptionsFrom(off);
    EXPECT_EQ(without.bits, MERGE_ADD_NEW | MERGE_DUP_COORDS | MERGE_DUP_HEIGHTS);
    // The typed 5 is ignored and the default tolerance comes back.
    EXPECT_FLOAT_EQ(without.tolerance, 0.1f);

    PoCheChoices none;
    // addNew is cleared by hand; the other choices must be off by default for the bits to be 0.
    none.addNew = false;
    EXPECT_EQ(mergeOptionsFrom(none).bits, 0);
}

TEST(PoCheDlg, StartsWithAddNewOnlyAndReadsItsWidgetsBack)
{
    REQUIRE_DISPLAY();
    PoCheDlg dialog(dialogOwner());
    const MergeOptions defaults = dialog.getOptions();
    EXPECT_EQ(defaults.bits, MERGE_ADD_NEW);
    EXPECT_FLOAT_EQ(defaults.tolerance, 0.1f);
    EXPECT_EQ(dialog.choices().toleranceText, "0.1");

    // The proximity group is usable only while its check is on.
    std::vector<FXCheckButton*> checks;
    collectWidgets(&dialog, checks);
    ASSERT_EQ(checks.size(), 6u);
    FXTextField* tolerance = findWidget<FXTextField>(&dialog);
    createAndRefresh(&dialog);
    EXPECT_FALSE(checks[4]->isEnabled());
    EXPECT_FALSE(tolerance->isEnabled());
    EXPECT_TRUE(checks[2]->isEnabled());

    PoCheChoices choices;
    choices.proximity = true;
    choices.addNew = false;
    choices.dupHeights = true;
    choices.nearCoords = true;
    choices.toleranceText = "0.05";
    dialog.setChoices(choices);
    // setChoices changes the values; the update pass run here then enables the proximity widgets.
    dialog.forceRefresh();
    EXPECT_TRUE(checks[4]->isEnabled());
    EXPECT_TRUE(tolerance->isEnabled());
    const MergeOptions read = dialog.getOptions();
    EXPECT_EQ(read.bits, MERGE_DUP_HEIGHTS | MERGE_PROXIMITY | MERGE_NEAR_COORDS);
    EXPECT_FLOAT_EQ(read.tolerance, 0.05f);
}
