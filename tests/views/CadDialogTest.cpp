/*
 * Covers the options of the CAD export at two levels. Free functions for the flags, scale, sheet
 * size, file extension and path shortening are tested with plain values and need no window. The
 * dialog tests then write settings to the registry, build the dialog, drive it by messages and
 * check its fields, its boxes and what it stores back. Flags pass from the stored value to the
 * boxes and from the boxes to the exported value, and the rules on combinations apply along that
 * path.
 */
#include "dialogs/DialogTestApp.h"

#include "pelox/views/CadDialog.h"

#include <string>

using namespace cadFlags;

TEST(CadDialogOptions, FlagsFromStoredFlagsAndBack)
{
    struct Case {
        int stored;
        bool system1970;
        int exported;
    };
    const Case cases[] = {
        {0, true, ByProfiles},
        {PlanLinks | TraverseNumbers, true, PlanLinks | TraverseNumbers | ByProfiles},
        {LevelLinks | LevelLineNumbers | ByQuarters, true, LevelLinks | LevelLineNumbers | ByQuarters},
        {MapSheets | Frame, true, MapSheets | Frame | ByProfiles},
        {MapSheets | Frame, false, Frame | ByProfiles},  // no map sheets outside the 1970 system
        {Heights | BasePoints, true, Heights | BasePoints | ByProfiles},
        {TraverseNumbers, true, ByProfiles},  // closed-figure numbers need their links
        {SurveyPoints | ConstructionPoints | Lines | Signs | ByProfiles | ByQuarters, true,
         SurveyPoints | ConstructionPoints | Lines | Signs | ByQuarters},
    };
    // The round trip is deliberately not an identity. With neither sort bit set ByProfiles is
    // filled in, and with both set ByQuarters wins, so the result holds exactly one of them.
    for (const Case& c : cases)
        EXPECT_EQ(cadFlagsFromChecks(cadChecksFromFlags(c.stored, c.system1970)), c.exported) << c.stored;

    CadChecks both;  // both links with the numbers: each number bit with its links
    both.planLinks = both.levelLinks = both.closedFigures = true;
    EXPECT_EQ(cadFlagsFromChecks(both), PlanLinks | LevelLinks | TraverseNumbers | LevelLineNumbers | ByProfiles);
}

TEST(CadDialogOptions, ModeScaleSheetSizeAndFileNames)
{
    EXPECT_TRUE(isScriptTitle("Извеждане на SCRIPT файл за AutoCAD: "));
    EXPECT_FALSE(isScriptTitle("Извеждане на CAD файл: "));
    EXPECT_FALSE(isScriptTitle("SCRIPT"));  // only after the first character

    // Blanks around the number are accepted; 0 is the answer for text that is not a positive
    // scale.
    EXPECT_EQ(readCadScale("500"), 500);
    EXPECT_EQ(readCadScale(" 2500 "), 2500);
    EXPECT_EQ(readCadScale("abc"), 0);
    EXPECT_EQ(readCadScale("0"), 0);
    EXPECT_EQ(readCadScale("-200"), 0);

    // 400 m east and 250 m north at 1:500 are 80 cm by 50 cm.
    EXPECT_EQ(sheetSizeText(250.0, 400.0, 500), " Размер на листа при зададения мащаб:  80.0 x 50.0 cm");

    // The dot in the directory p.q must not pass for an extension. A name that has one is kept,
    // and with 1 as the second argument nothing is added.
    EXPECT_EQ(withCadExtension("/w/p.q/out", 0), "/w/p.q/out.cad");
    EXPECT_EQ(withCadExtension("/w/out.scr", 0), "/w/out.scr");
    EXPECT_EQ(withCadExtension("/w/out", 1), "/w/out");
}

TEST(CadDialogOptions, LongPathsKeepTheirTail)
{
    // Every character 10 wide; "..." 30.
    const auto width = [](const std::string& s) {
        int chars = 0;
        // Bytes of the form 10xxxxxx continue a UTF-8 character and are skipped, so a Cyrillic
        // letter of two bytes counts once.
        for (const char c : s)
            chars += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        return chars * 10;
    };
    // A margin of 7 is kept free, so 87 is the smallest width at which this text of 80 stays
    // whole.
    EXPECT_EQ(fitPathText("/a/b.cad", 87, width), "/a/b.cad");  // 80 <= 87 - 7
    // 60 - 30 - 7 = 23 leaves room for two characters.
    EXPECT_EQ(fitPathText("/a/b.cad", 60, width), "...ad");
    // Six letters need 60 and only 42 is free, so the text is cut; 49 - 30 - 7 = 12 then leaves
    // room for one letter, which is two bytes long.
    EXPECT_EQ(fitPathText("/път/ж", 49, width), "...ж");  // never half a letter
    EXPECT_EQ(fitPathText("/a/b.cad", 10, width), "...");  // no room for any character
}

namespace {

const char* const CAD_TITLE = "Извеждане на CAD файл: ";
const char* const SCRIPT_TITLE = "Извеждане на SCRIPT файл за AutoCAD: ";

class CadDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        REQUIRE_DISPLAY();
        // The registry belongs to the application that the tests share, and an export writes to
        // it. Without this, one test's options would become the next one's defaults.
        for (const char* key : {"cadflag", "cadscale", "cadcnvfile"})
            reg().deleteEntry("SETTINGS", key);
    }
    FXRegistry& reg() { return dialogTestApp()->reg(); }

    void exportOptions(CadDialog& dialog)
    {
        // Sends the dialog the command message of its export button directly, so no click or event
        // loop is needed.
        dialog.handle(&dialog, FXSEL(SEL_COMMAND, CadDialog::ID_EXPORT), nullptr);
    }
};

}  // namespace

TEST_F(CadDialogTest, DefaultsAndTheOtherSystemsMapSheets)
{
    // Written before the dialog is built, so that its boxes start from this value. The same holds
    // for the other tests that store an option.
    reg().writeIntEntry("SETTINGS", "cadflag", MapSheets | PlanLinks);
    CadDialog dialog(dialogOwner(), nullptr, 0, CAD_TITLE, "/w/out.cad", 250.0, 400.0, false);
    createAndRefresh(&dialog);
    EXPECT_EQ(dialog.scale, 1000);
    EXPECT_EQ(dialog.cnvFile, "cnv.cnv");
    EXPECT_EQ(dialog.outputFile, "/w/out.cad");
    EXPECT_FALSE(dialog.mapSheetsCheck()->isEnabled());
    EXPECT_EQ(dialog.mapSheetsCheck()->getCheck(), FALSE);
    EXPECT_TRUE(dialog.planLinksCheck()->getCheck());
    exportOptions(dialog);
    EXPECT_EQ(dialog.cadFlags, PlanLinks | ByProfiles);
    // The stored value loses the MapSheets bit too: an export outside the 1970 system overwrites
    // the setting with what was really exported.
    EXPECT_EQ(reg().readIntEntry("SETTINGS", "cadflag", -1), PlanLinks | ByProfiles);
}

TEST_F(CadDialogTest, CadModeKeepsAStoredHeightsBitButDisablesItsBox)
{
    reg().writeIntEntry("SETTINGS", "cadflag", Heights | MapSheets);
    CadDialog dialog(dialogOwner(), nullptr, 0, CAD_TITLE, "/w/out.cad", 1.0, 1.0, true);
    createAndRefresh(&dialog);
    EXPECT_FALSE(dialog.scriptMode());
    EXPECT_FALSE(dialog.heightsCheck()->isEnabled());
    // Disabled does not mean cleared: the box stays checked and its bit reaches the exported flags
    // below. Map sheets behave otherwise, being unchecked when they are disabled.
    EXPECT_TRUE(dialog.heightsCheck()->getCheck());
    EXPECT_TRUE(dialog.mapSheetsCheck()->isEnabled());
    EXPECT_TRUE(dialog.recodingGroup()->isEnabled());
    exportOptions(dialog);
    EXPECT_EQ(dialog.cadFlags, Heights | MapSheets | ByProfiles);
}

TEST_F(CadDialogTest, ScriptModeDisablesTheRecodingTable)
{
    CadDialog dialog(dialogOwner(), nullptr, 0, SCRIPT_TITLE, "/w/out.scr", 1.0, 1.0, true);
    createAndRefresh(&dialog);
    EXPECT_TRUE(dialog.scriptMode());
    EXPECT_FALSE(dialog.recodingGroup()->isEnabled());
    EXPECT_TRUE(dialog.heightsCheck()->isEnabled());
}

TEST_F(CadDialogTest, LinksExcludeEachOtherAndCarryTheFigureNumbers)
{
    reg().writeIntEntry("SETTINGS", "cadflag", PlanLinks | TraverseNumbers);
    CadDialog dialog(dialogOwner(), nullptr, 0, CAD_TITLE, "/w/out.cad", 1.0, 1.0, true);
    createAndRefresh(&dialog);
    EXPECT_TRUE(dialog.closedFiguresCheck()->getCheck());
    // The second TRUE makes the button notify its target. Without it only this box would change,
    // and the handler that unchecks the other link would not run.
    dialog.levelLinksCheck()->setCheck(TRUE, TRUE);  // as a click does
    EXPECT_FALSE(dialog.planLinksCheck()->getCheck());
    exportOptions(dialog);
    // The figure box was not touched, yet its bit changed from TraverseNumbers to
    // LevelLineNumbers, because it follows the link that is checked.
    EXPECT_EQ(dialog.cadFlags, LevelLinks | LevelLineNumbers | ByProfiles);

    // The links are not a strict choice of one: both may be off.
    dialog.levelLinksCheck()->setCheck(FALSE, TRUE);  // unchecking changes nothing else
    EXPECT_FALSE(dialog.planLinksCheck()->getCheck());
}

TEST_F(CadDialogTest, ScaleGivesTheSheetSizeAndLettersGoBackTo1000)
{
    reg().writeIntEntry("SETTINGS", "cadscale", 2000);
    CadDialog dialog(dialogOwner(), nullptr, 0, CAD_TITLE, "/w/out.cad", 250.0, 400.0, true);
    createAndRefresh(&dialog);
    EXPECT_EQ(dialog.scale, 2000);
    EXPECT_STREQ(dialog.scaleCombo()->getText().text(), "2000");

    dialog.scaleCombo()->setText("500");
    // Setting the text from code sends no message, so the command that a user's entry would cause
    // is sent by hand.
    dialog.handle(dialog.scaleCombo(), FXSEL(SEL_COMMAND, CadDialog::ID_SCALE), nullptr);
    EXPECT_EQ(dialog.scale, 500);
    // The constructor takes the north extent before the east one, while the text gives east first:
    // 400 m / 500 is 80 cm and 250 m / 500 is 50 cm.
    EXPECT_STREQ(dialog.sheetSizeLabel()->getText().text(), " Размер на листа при зададения мащаб:  80.0 x 50.0 cm");
    // The scale is stored as soon as it is entered, without waiting for an export.
    EXPECT_EQ(reg().readIntEntry("SETTINGS", "cadscale", -1), 500);

    // Unreadable text falls back to 1000, not to the 500 that was valid a moment ago.
    dialog.scaleCombo()->setText("abc");
    dialog.handle(dialog.scaleCombo(), FXSEL(SEL_COMMAND, CadDialog::ID_SCALE), nullptr);
    EXPECT_STREQ(dialog.scaleCombo()->getText().text(), "1000");
    EXPECT_EQ(dialog.scale, 1000);  // what the combo shows is what the export uses
}
