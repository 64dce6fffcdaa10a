/*
 * Tests how a point number is entered as type, class and serial, and how these are packed into one
 * integer. The same three parts have two encodings, selected by a mode, which differ in whether
 * the type or the class takes the highest digits. The pure functions are checked first, then the
 * selector widget inside its dialogs, which must show a number given in one encoding and return it
 * in either. The last tests run the dialogs modally and press Enter from a timer.
 */
#include "DialogTestApp.h"

#include "pelox/dialogs/GlobalRename.h"
#include "pelox/dialogs/NumberDlg.h"
#include "pelox/dialogs/NumberEntryParts.h"
#include "pelox/dialogs/NumberSelector.h"
#include "pelox/store/CodeTable.h"

#include <fxkeys.h>

#include <cstdint>

namespace {

// The code table is shared by the whole program and one test adds a prefix to it. Resetting it
// before and after each test keeps that entry from changing the item counts elsewhere.
class NumberEntryTest : public ::testing::Test {
protected:
    void SetUp() override { initCodeTable(); }
    void TearDown() override { initCodeTable(); }
};

// Presses Enter in a text field once the modal loop runs; stops the loop with
// 0 if Enter did not end it.
class EnterPress : public FXObject {
public:
    EnterPress(FXTextField* field, FXDialogBox* dialog) : field(field), dialog(dialog) {}
    long handle(FXObject*, FXSelector sel, void*) override
    {
        // Only timeouts are handled. Identifier 1 presses the key, and any other one is the
        // emergency stop.
        if (FXSELTYPE(sel) != SEL_TIMEOUT)
            return 0;
        if (FXSELID(sel) == 1) {
            FXEvent event;
            event.type = SEL_KEYPRESS;
            event.code = KEY_Return;
            event.state = 0;
            field->handle(field, FXSEL(SEL_KEYPRESS, 0), &event);
        } else {
            dialog->getApp()->stopModal(dialog, 0);
        }
        return 1;
    }

private:
    FXTextField* field;
    FXDialogBox* dialog;
};

FXint runWithEnter(FXDialogBox* dialog, FXTextField* field)
{
    // The helper lives on the stack, so both timeouts have to be removed before returning; one
    // that was still pending would call a destroyed object.
    EnterPress press(field, dialog);
    FXApp* app = dialog->getApp();
    app->addTimeout(&press, 1, 50);
    // The key comes after 50 ms, and the stop after 2000 ms keeps the test from hanging when Enter
    // is ignored. Enter ends the loop with 1 and the stop with 0, so the result tells them apart.
    app->addTimeout(&press, 2, 2000);
    const FXint result = dialog->execute(PLACEMENT_OWNER);
    app->removeTimeout(&press, 1);
    app->removeTimeout(&press, 2);
    return result;
}

}  // namespace

// Hand-composed values of both encodings: type·10^8 + class·10^6 + serial and
// class·10^8 + type·10^6 + serial.
TEST(NumberEntryParts, ComposesAndSplitsBothEncodings)
{
    struct Case {
        int type, cls;
        std::uint32_t serial;
        std::int32_t registerNumber, pointNumber;
    };
    // Type 1, class 3 and serial 45 give 100000000 + 3000000 + 45 = 103000045 as a register
    // number, and 301000045 with type and class exchanged. The largest parts reach 2019999999,
    // still below 2147483647, so the signed 32-bit result does not overflow.
    const Case cases[] = {
        {1, 3, 45, 103000045, 301000045},            // тт45 of class 3
        {5, 12, 17, 512000017, 1205000017},          // нр17 of class 12
        {0, 0, 999999, 999999, 999999},              // a detail point
        {19, 20, 999999, 1920999999, 2019999999},    // the largest: below 2^31 in both
    };
    for (const Case& c : cases) {
        NumberEntryParts parts;
        parts.type = c.type;
        parts.cls = c.cls;
        parts.serial = c.serial;
        EXPECT_EQ(composeEntryNumber(parts, NUMBER_MODE_REGISTER), c.registerNumber);
        EXPECT_EQ(composeEntryNumber(parts, NUMBER_MODE_POINT), c.pointNumber);
        EXPECT_EQ(composeEntryNumber(parts, 7), c.pointNumber);  // any other mode: PointNumber

        for (const char mode : {NUMBER_MODE_REGISTER, NUMBER_MODE_POINT}) {
            NumberEntryParts back;
            const std::int32_t number = mode == NUMBER_MODE_REGISTER ? c.registerNumber : c.pointNumber;
            ASSERT_TRUE(splitEntryNumber(static_cast<std::uint32_t>(number), mode, back));
            EXPECT_EQ(back.type, c.type);
            EXPECT_EQ(back.cls, c.cls);
            EXPECT_EQ(back.serial, c.serial);
        }
    }
    // Splitting, unlike composing, has no fallback for an unknown mode: it returns false and
    // leaves the output alone, which the preset type 4 makes visible.
    NumberEntryParts untouched;
    untouched.type = 4;
    EXPECT_FALSE(splitEntryNumber(103000045u, 0, untouched));
    EXPECT_EQ(untouched.type, 4);
}

TEST(NumberEntryParts, SerialTextIsDigitsHeldWithinSixDigits)
{
    EXPECT_EQ(readEntrySerial(""), 0u);
    EXPECT_EQ(readEntrySerial("45"), 45u);
    // Added as a negative value, -5 would turn 103000000 into 102999995 and so change class 3 into
    // class 2. In the same way 12345678 would spill into the class digits, so it is held at
    // 999999.
    EXPECT_EQ(readEntrySerial("-5"), 0u);  // never a step into the class digits
    EXPECT_EQ(readEntrySerial("12345678"), 999999u);
    EXPECT_TRUE(isEntrySerialText(""));
    EXPECT_TRUE(isEntrySerialText("007"));
    EXPECT_FALSE(isEntrySerialText("-5"));
    EXPECT_FALSE(isEntrySerialText("+5"));
    EXPECT_FALSE(isEntrySerialText("1.5"));
    // The arguments are the type and the number of list items, so the last valid index is 5. An
    // empty list has no item to select and gives -1.
    EXPECT_EQ(entryTypeItem(7, 6), 5);  // past the last prefix: the last item
    EXPECT_EQ(entryTypeItem(3, 0), -1);
    EXPECT_EQ(entryClassValue(25), 20);
}

TEST_F(NumberEntryTest, SelectorShowsAndComposesBothEncodings)
{
    REQUIRE_DISPLAY();
    NumberDlg dialog(dialogOwner());
    NumberSelector* selector = dialog.selector();
    // The item index is the type itself, with the blank entry standing for type 0, so the order of
    // this list is part of the encoding.
    ASSERT_EQ(selector->typeEntry()->getNumItems(), 6);  // " ", тт, пт, от, лт, нр
    EXPECT_STREQ(selector->typeEntry()->getItemText(0).text(), " ");

    dialog.setNumber(512000017u, NUMBER_MODE_REGISTER);  // нр17, class 12
    EXPECT_STREQ(selector->numberEntry()->getText().text(), "17");
    EXPECT_EQ(selector->typeEntry()->getCurrentItem(), 5);
    EXPECT_STREQ(selector->typeEntry()->getItemText(5).text(), "нр");
    EXPECT_EQ(selector->classEntry()->getValue(), 12);
    // Both encodings are composed from what the widgets show, so the mode used to set a number
    // does not limit the mode used to read it.
    EXPECT_EQ(dialog.getNumber(NUMBER_MODE_REGISTER), 512000017);
    EXPECT_EQ(dialog.getNumber(NUMBER_MODE_POINT), 1205000017);

    dialog.setNumber(301000045u, NUMBER_MODE_POINT);  // тт45, class 3
    EXPECT_STREQ(selector->numberEntry()->getText().text(), "45");
    EXPECT_EQ(selector->typeEntry()->getCurrentItem(), 1);
    EXPECT_EQ(selector->classEntry()->getValue(), 3);
    EXPECT_EQ(dialog.getNumber(NUMBER_MODE_REGISTER), 103000045);

    // Mode 3 is ignored when setting, so 45 and its class stay in place, yet reading with it still
    // works and falls back to the PointNumber form.
    dialog.setNumber(999u, 3);  // no such mode: nothing changes
    EXPECT_STREQ(selector->numberEntry()->getText().text(), "45");
    EXPECT_EQ(dialog.getNumber(3), 301000045);  // other modes compose a PointNumber

    // Class 25 exceeds the limit of 20 and is held there, so the number read back is 120000003 and
    // not the 125000003 that was set.
    dialog.setNumber(1u * 100000000u + 25u * 1000000u + 3u, NUMBER_MODE_REGISTER);  // class 25
    EXPECT_EQ(selector->classEntry()->getValue(), 20);
    EXPECT_EQ(dialog.getNumber(NUMBER_MODE_REGISTER), 120000003);

    dialog.setNumber(7u * 100000000u + 12u, NUMBER_MODE_REGISTER);  // type 7: no such prefix
    EXPECT_EQ(selector->typeEntry()->getCurrentItem(), 5);

    selector->numberEntry()->setText("");  // a type and class with no number
    selector->typeEntry()->setCurrentItem(2);
    selector->classEntry()->setValue(4);
    // An empty serial counts as 0: type 2 and class 4 alone give 200000000 + 4000000.
    EXPECT_EQ(dialog.getNumber(NUMBER_MODE_REGISTER), 204000000);

    FXTextField* field = selector->numberEntry();
    // In FOX a nonzero answer to SEL_VERIFY rejects the proposed text before it enters the field,
    // so 1 refuses "-5" and 0 lets "12" through.
    EXPECT_EQ(field->getTarget()->handle(field, FXSEL(SEL_VERIFY, field->getSelector()), const_cast<char*>("-5")), 1);
    EXPECT_EQ(field->getTarget()->handle(field, FXSEL(SEL_VERIFY, field->getSelector()), const_cast<char*>("12")), 0);
}

TEST_F(NumberEntryTest, SelectorListsUserPrefixesAfterTheBuiltInOnes)
{
    REQUIRE_DISPLAY();
    // The prefix is added before the dialog is built, so that the selector's list can include it.
    // It becomes item 6, which matches the leading 6 of 602000008.
    addCodeEntry("ab");
    NumberDlg dialog(dialogOwner());
    ASSERT_EQ(dialog.selector()->typeEntry()->getNumItems(), 7);
    dialog.setNumber(6u * 100000000u + 2u * 1000000u + 8u, NUMBER_MODE_REGISTER);
    EXPECT_STREQ(dialog.selector()->typeEntry()->getItemText(6).text(), "ab");
    EXPECT_EQ(dialog.selector()->typeEntry()->getCurrentItem(), 6);
}

TEST_F(NumberEntryTest, EnterInTheNumberFieldAcceptsBothDialogs)
{
    REQUIRE_DISPLAY();
    NumberDlg numberDialog(dialogOwner());
    numberDialog.create();
    numberDialog.setNumber(103000045u, NUMBER_MODE_REGISTER);
    // A result of 1 can only come from Enter, and the number is read again afterwards to show that
    // accepting did not alter it.
    EXPECT_EQ(runWithEnter(&numberDialog, numberDialog.selector()->numberEntry()), 1);
    EXPECT_EQ(numberDialog.getNumber(NUMBER_MODE_REGISTER), 103000045);

    GlobalRename rename(dialogOwner());
    rename.create();
    // The text is only displayed after the label, while the number fills the selector. It is given
    // as a PointNumber, so reading it as a register number checks the conversion in this dialog
    // too.
    rename.setCurrent("тт45(3)", 301000045u, NUMBER_MODE_POINT);
    EXPECT_STREQ(rename.currentText()->getText().text(), "Текущ номер: тт45(3)");
    EXPECT_EQ(rename.getNumber(NUMBER_MODE_POINT), 301000045);
    EXPECT_EQ(rename.getNumber(NUMBER_MODE_REGISTER), 103000045);
    EXPECT_EQ(runWithEnter(&rename, rename.selector()->numberEntry()), 1);
}
