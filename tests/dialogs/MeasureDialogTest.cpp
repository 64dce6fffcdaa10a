/*
 * Drives the measurement editor through its own messages and compares what its widgets show with
 * its edit model and the store. The editor changes copies, which reach the store only on save, so
 * several tests check both sides. Stations and measurements are numbered from 1 in the records but
 * from 0 in the list and the table, and the tests keep converting between the two.
 * QuietMeasureDialog replaces the modal boxes, and PressLater ends the modal loop where a test
 * runs one.
 */
#include "DialogTestApp.h"
#include "MeasureFixture.h"

#include "pelox/dialogs/DialogText.h"
#include "pelox/dialogs/MeasureDialog.h"
#include "pelox/dialogs/MeasureEditTexts.h"

#include <fxkeys.h>

#include <vector>

using namespace measurefixture;

namespace {

// The editor with its questions answered Yes and no box shown.
class QuietMeasureDialog : public MeasureDialog {
public:
    using MeasureDialog::MeasureDialog;
    int questions = 0;

protected:
    bool askYesNo(const FXString&) override
    {
        ++questions;
        return true;
    }
    // A real box would wait for a click that no one makes, so both messages are dropped.
    void informationBox(const FXString&) override {}
    void errorBox(const FXString&) override {}
};

// Sends a message to the editor once its modal loop runs.
class PressLater : public FXObject {
public:
    PressLater(FXWindow* window, FXSelector message) : window(window), message(message) {}
    long handle(FXObject*, FXSelector sel, void*) override
    {
        // Only the timer's message is acted on; 0 tells the toolkit that any other was not
        // handled.
        if (FXSELTYPE(sel) != SEL_TIMEOUT)
            return 0;
        window->handle(this, FXSEL(SEL_COMMAND, message), nullptr);
        return 1;
    }

private:
    FXWindow* window;
    FXSelector message;
};

// The text is converted back from the widget's encoding, so expected Cyrillic texts are wrapped in
// cp().
std::string cell(FXTable* table, int r, int c)
{
    return fromWidget(table->getItemText(r, c));
}

std::string itemName(FXList* list, int item)
{
    return fromWidget(list->getItemText(item));
}

class MeasureDialogTest : public MeasureStoreTest {};

}  // namespace

TEST_F(MeasureDialogTest, OpensOnTheFilteredStationAndShowsItsMeasurements)
{
    REQUIRE_DISPLAY();
    QuietMeasureDialog dialog(dialogOwner(), *store);
    dialog.setStationFilter(toWidget(cp("тт123(3)")));  // as the scheme's station pop-up passes it
    createAndRefresh(&dialog);

    EXPECT_EQ(fromWidget(dialog.filterEntry()->getText()), cp("тт123"));
    ASSERT_EQ(dialog.stations()->getNumItems(), 1);
    EXPECT_EQ(itemName(dialog.stations(), 0), cp("тт123(3)"));
    // The filter leaves one station at list position 0, but the current row is still its place in
    // the records, 2.
    EXPECT_EQ(dialog.currentStationRow(), 2);
    EXPECT_EQ(fromWidget(dialog.measureCountEntry()->getText()), "5");
    EXPECT_EQ(fromWidget(dialog.orientationCountEntry()->getText()), "0");
    FXTable* table = dialog.measureGrid();
    ASSERT_EQ(table->getNumRows(), 5);
    EXPECT_EQ(cell(table, 0, 0), "1004");
    EXPECT_EQ(cell(table, 0, 1), cp("Не измерена"));
    EXPECT_EQ(cell(table, 0, 2), "4.0000");
    EXPECT_EQ(cell(table, 4, 4), "108.000");
    EXPECT_EQ(cell(table, 4, 7), "7");
    // Row 0 means that no measurement is chosen yet, which is why the target field is empty.
    EXPECT_EQ(dialog.currentMeasureRow(), 0);
    EXPECT_EQ(fromWidget(dialog.targetEntry()->getText()), "");

    // The last row, then its plan-network check switched off through the
    // window's own message: no height network, so it stops taking part.
    dialog.chooseMeasure(4);
    EXPECT_EQ(dialog.currentMeasureRow(), 8);
    EXPECT_EQ(fromWidget(dialog.targetEntry()->getText()), "1008");
    dialog.handle(&dialog, FXSEL(SEL_COMMAND, MeasureDialog::ID_IN_PLAN), nullptr);
    EXPECT_EQ(dialog.editModel().measure(8).flags & measureFlags::TakesPart, 0u);

    // All stations again; deleting the last one of the list selects the one before it.
    dialog.filterEntry()->setText("");
    // Setting the text from code sends no change message, so the one that refilters the list is
    // sent here.
    dialog.handle(dialog.filterEntry(), FXSEL(SEL_CHANGED, MeasureDialog::ID_FILTER), nullptr);
    ASSERT_EQ(dialog.stations()->getNumItems(), 4);
    EXPECT_EQ(dialog.currentStationRow(), 1);
    // Without a filter, list item 3 is station row 4, the last one. Deleting it leaves three
    // items, so the selection moves to item 2, station row 3.
    dialog.stations()->setCurrentItem(3);
    dialog.handle(dialog.stations(), FXSEL(SEL_COMMAND, MeasureDialog::ID_STATION_LIST), nullptr);
    EXPECT_EQ(dialog.currentStationRow(), 4);
    dialog.handle(&dialog, FXSEL(SEL_COMMAND, MeasureDialog::ID_DELETE_STATION), nullptr);
    EXPECT_EQ(dialog.questions, 1);
    EXPECT_EQ(dialog.stations()->getNumItems(), 3);
    EXPECT_EQ(dialog.stations()->getCurrentItem(), 2);
    EXPECT_EQ(dialog.currentStationRow(), 3);
    EXPECT_EQ(table->getNumRows(), 2);
    EXPECT_EQ(cell(table, 0, 0), cp("нр7(2)"));

    // Not saved: the store keeps its four stations.
    EXPECT_EQ(store->stationCount, 5);
    EXPECT_EQ(store->measurements[8].flags & measureFlags::TakesPart, measureFlags::TakesPart);
}

TEST_F(MeasureDialogTest, SaveHandsTheCopiesBackAndCloseDropsThem)
{
    REQUIRE_DISPLAY();
    for (const bool save : {false, true}) {
        SCOPED_TRACE(save ? "save" : "close");
        QuietMeasureDialog dialog(dialogOwner(), *store);
        createAndRefresh(&dialog);
        dialog.handle(&dialog, FXSEL(SEL_COMMAND, MeasureDialog::ID_DELETE_STATION), nullptr);  // тт12(3)
        PressLater press(&dialog, save ? MeasureDialog::ID_SAVE : MeasureDialog::ID_CLOSE);
        // The timer must be set before execute, which returns only when the modal loop ends. The
        // button press then arrives from inside that loop, and press lives until after execute has
        // returned.
        dialogTestApp()->addTimeout(&press, 1, 50);
        EXPECT_EQ(dialog.execute(PLACEMENT_OWNER), save ? 1u : 0u);
        EXPECT_EQ(store->stationCount, save ? 4 : 5);
        EXPECT_EQ(store->stations[1].number, save ? TT123_3 : TT12_3);
        // The row at stationCount marks the end of the measurements. The deleted station owned
        // records 1 to 3, so the end moves from 11 to 8 on save and stays at 11 on close.
        EXPECT_EQ(store->stations[store->stationCount].first, save ? 8 : 11);
        EXPECT_EQ(store->dataModified, save ? 1 : 0);
    }
}

TEST_F(MeasureDialogTest, CopiesOverTheLimitShowNoWindow)
{
    REQUIRE_DISPLAY();
    store->stationCount = 4001;
    QuietMeasureDialog dialog(dialogOwner(), *store);
    // No PressLater is set, because execute must return 0 before it opens a window; a window
    // opened here would wait for input.
    EXPECT_EQ(dialog.execute(PLACEMENT_OWNER), 0u);
    EXPECT_FALSE(dialog.shown());
    EXPECT_EQ(store->stationCount, 4001);
}

namespace {

// Records the number dialog instead of showing it, and answers with 1234.
class RenamingMeasureDialog : public QuietMeasureDialog {
public:
    using QuietMeasureDialog::QuietMeasureDialog;
    int asked = 0;
    // Starts at -1 so that the test can tell a number really passed in from one never set.
    FXint preset = -1;

protected:
    // Returning true stands for a confirmed dialog, so the editor goes on to store 1234 as the
    // target.
    bool askPointNumber(FXint presetNumber, FXint& number) override
    {
        ++asked;
        preset = presetNumber;
        number = 1234;
        return true;
    }
};

// A y inside table row `row`, in the table's window coordinates.
FXint rowY(FXTable* table, FXint row)
{
    // Asks the table about each pixel from the top, so the search needs no knowledge of header or
    // row heights. It gives -1 when the row is not in view, which the caller must check.
    for (FXint y = 0; y < table->getHeight(); ++y)
        if (table->rowAtY(y) == row)
            return y;
    return -1;
}

}  // namespace

TEST_F(MeasureDialogTest, ClickChoosesAMeasurementAndDoubleClickRenamesItsTarget)
{
    REQUIRE_DISPLAY();
    RenamingMeasureDialog dialog(dialogOwner(), *store);
    dialog.setStationFilter(toWidget(cp("тт123(3)")));
    // The window is not shown in this test, so it is given a size and laid out by hand; rowY
    // depends on the resulting row positions.
    dialog.resize(900, 600);
    createAndRefresh(&dialog);
    dialog.layout();
    FXTable* table = dialog.measureGrid();
    ASSERT_EQ(table->getNumRows(), 5);
    const FXint y = rowY(table, 1);
    ASSERT_GE(y, 0);

    FXEvent event{};
    event.type = SEL_LEFTBUTTONPRESS;
    event.win_x = 10;
    event.win_y = y;
    event.click_count = 1;
    // The press and release go straight to the table, as the display would deliver them, so the
    // table's own click handling is tested along with the editor.
    table->handle(table, FXSEL(SEL_LEFTBUTTONPRESS, 0), &event);
    event.type = SEL_LEFTBUTTONRELEASE;
    table->handle(table, FXSEL(SEL_LEFTBUTTONRELEASE, 0), &event);
    // Row 1 of the station whose measurements start at row 4.
    EXPECT_EQ(dialog.currentMeasureRow(), 5);
    EXPECT_EQ(fromWidget(dialog.targetEntry()->getText()), "1005");
    EXPECT_EQ(dialog.asked, 0);

    // The second press of a double click: the target is renamed.
    event.type = SEL_LEFTBUTTONPRESS;
    event.click_count = 2;
    table->handle(table, FXSEL(SEL_LEFTBUTTONPRESS, 0), &event);
    event.type = SEL_LEFTBUTTONRELEASE;
    table->handle(table, FXSEL(SEL_LEFTBUTTONRELEASE, 0), &event);
    EXPECT_EQ(dialog.asked, 1);
    // The number dialog is offered the current target, 1005, as its starting value.
    EXPECT_EQ(dialog.preset, 1005);
    EXPECT_EQ(dialog.editModel().measure(5).target, 1234);
    EXPECT_EQ(cell(table, 1, 0), "1234");
    EXPECT_EQ(fromWidget(dialog.targetEntry()->getText()), "1234");
}

namespace {

// Returns the first button in depth-first order whose text matches exactly, or nullptr when there
// is none.
FXButton* buttonNamed(FXWindow* window, const char* text)
{
    std::vector<FXButton*> buttons;
    collectWidgets<FXButton>(window, buttons);
    for (FXButton* button : buttons)
        if (button->getText() == text)
            return button;
    return nullptr;
}

// A key typed into a field as the display delivers it.
void typeInto(FXTextField* field, FXuint code, const char* text)
{
    FXEvent event{};
    event.type = SEL_KEYPRESS;
    event.code = code;
    // The field inserts this text; the key code alone would not add a character.
    event.text = text;
    field->handle(field, FXSEL(SEL_KEYPRESS, 0), &event);
    event.type = SEL_KEYRELEASE;
    field->handle(field, FXSEL(SEL_KEYRELEASE, 0), &event);
}

}  // namespace

TEST_F(MeasureDialogTest, ValueFieldsShowTheColumnsDecimalsAndWhatWasNotMeasured)
{
    REQUIRE_DISPLAY();
    // Record 1 is the first measurement of the station the editor opens on. It is changed before
    // the dialog is built, since the editor works on copies.
    MeasureRecord& m = store->measurements[1];
    m.slopeDistance = 1882.315;
    m.horizDistance = 1882.0;      // not measured: the flag is off, the value a placeholder
    m.heightDiff = 100000.0;       // the record's "no height difference"
    m.zenith = 99.98765;
    m.flags |= measureFlags::ZenithMeasured | measureFlags::SignalHeightGiven;
    QuietMeasureDialog dialog(dialogOwner(), *store);
    createAndRefresh(&dialog);
    dialog.chooseMeasure(0);
    ASSERT_EQ(dialog.currentMeasureRow(), 1);
    // Each as the table's cell shows it: 4 decimals for angles, 3 for lengths.
    const struct {
        int column;
        const char* shown;
    } cases[] = {
        {COLUMN_ZENITH, "99.9877"},           {COLUMN_DIRECTION, "1.0000"},
        {COLUMN_SLOPE_DISTANCE, "1882.315"},  {COLUMN_HORIZ_DISTANCE, "Не измерено"},
        {COLUMN_HEIGHT_DIFF, "Не измерено"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.column);
        ASSERT_NE(dialog.valueEntry(c.column), nullptr);
        EXPECT_EQ(fromWidget(dialog.valueEntry(c.column)->getText()), cp(c.shown));
        // Field and cell are compared directly too, so that the two cannot drift apart in format.
        EXPECT_EQ(fromWidget(dialog.valueEntry(c.column)->getText()), cell(dialog.measureGrid(), 0, c.column));
    }
}

TEST_F(MeasureDialogTest, ATypedValueEnablesSaveAtOnce)
{
    REQUIRE_DISPLAY();
    // Without this flag the signal height might not be open for typing, which the test asserts
    // before it sends the key.
    store->measurements[1].flags |= measureFlags::SignalHeightGiven;
    QuietMeasureDialog dialog(dialogOwner(), *store);
    dialog.resize(900, 600);
    createAndRefresh(&dialog);
    dialog.show(PLACEMENT_OWNER);
    dialog.chooseMeasure(0);
    // The refresh runs the update handlers that set the state of Save; without it the button would
    // keep its earlier state.
    dialogTestApp()->forceRefresh();
    FXButton* save = buttonNamed(&dialog, "Запис");
    ASSERT_NE(save, nullptr);
    EXPECT_FALSE(save->isEnabled());

    // A key typed into the signal height, with no Tab after it.
    FXTextField* field = dialog.signalHeightEntry();
    ASSERT_TRUE(field->isEnabled());
    field->setFocus();
    // The cursor goes to the end so that the 7 is appended, turning 1.25 into 1.257.
    field->setCursorPos(field->getText().length());
    typeInto(field, KEY_7, "7");
    dialogTestApp()->forceRefresh();
    EXPECT_EQ(fromWidget(field->getText()), "1.257");
    // The model must already hold the new value, although neither Enter nor a loss of focus has
    // committed the field.
    EXPECT_FLOAT_EQ(dialog.editModel().measure(1).signalHeight, 1.257f);
    EXPECT_TRUE(save->isEnabled());
    dialog.hide();
}
