/*
 * Exercises the editing of the point register on two levels: the operations that add, rename,
 * delete and apply directly on a store, then the dialog that drives them. PointEditTest fills the
 * store, and PointDialogTest adds a coordinate system and an object that answers for the main
 * window. ScriptedPointDialog takes its answers from the test and records what was asked, so no
 * modal box waits for a user. Register positions count from 1 with 0 for no point, while chooser
 * items count from 0, so position 2 is item 1.
 */
#include "DialogTestApp.h"
#include "PointDialogProbe.h"

#include "store/StoreFixture.h"

#include "pelox/dialogs/PointDialog.h"
#include "pelox/dialogs/PointEditOps.h"
#include "pelox/platform/Cp1251.h"
#include "pelox/store/CodeTable.h"
#include "pelox/store/PointNumbers.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace {

// A register number is type * 100000000 + class * 1000000 + the point's own number: TT + CLASS3 +
// 45 is 103000045, which the chooser shows as "тт45(3)".
constexpr std::uint32_t TT = 100000000u;  // type 1, "тт"
constexpr std::uint32_t PT = 200000000u;  // type 2, "пт"
constexpr std::uint32_t CLASS3 = 3000000u;

using Numbers = std::vector<std::uint32_t>;
using Lines = std::vector<std::string>;

// The store fixture, with points added through the editor's own operation.
class PointEditTest : public StoreTest {
protected:
    // Adds the points in the order given and leaves the sorting to addPoint. A failed ASSERT_EQ
    // returns from this function only, so the calling test still goes on.
    void fill(const Numbers& numbers)
    {
        for (std::uint32_t number : numbers) {
            int position = 0;
            ASSERT_EQ(addPoint(*store, number, position), PointEditResult::Done) << number;
            // addPoint reports in position where the new record landed, which need not be the end.
            store->replacePointAt(pointWith(number), position);  // X carries the number
        }
        // Adding marks the project modified; clearing the flag lets a test see whether its own
        // step sets it.
        store->projectModified = 0;
    }
    Numbers order() const { return numbers(); }
};

}  // namespace

TEST_F(PointEditTest, NewPointsGoWhereTheOrderStaysSortedAndDuplicatesAreRefused)
{
    // An empty register proposes 1; otherwise the proposal is one above the highest number, as PT
    // + 2 after PT + 1 below.
    EXPECT_EQ(newPointPreset(*store), 1u);
    fill({TT + 7, 5, PT + 1, TT + CLASS3 + 45, TT + 2});
    // Plain numeric order puts type before class and class before the point's own number:
    // 100000007 comes before 103000045, and that before 200000001.
    EXPECT_EQ(order(), (Numbers{5, TT + 2, TT + 7, TT + CLASS3 + 45, PT + 1}));
    EXPECT_EQ(newPointPreset(*store), PT + 2);

    int position = -1;
    EXPECT_EQ(addPoint(*store, TT + 7, position), PointEditResult::Duplicate);
    // A refusal leaves everything as it was: the caller's position keeps its -1, and neither the
    // count nor the modified flag changes.
    EXPECT_EQ(position, -1);
    EXPECT_EQ(store->br_points, 5);
    EXPECT_EQ(store->projectModified, 0);

    EXPECT_EQ(addPoint(*store, TT + 3, position), PointEditResult::Done);
    // TT + 3 belongs between TT + 2 at position 2 and TT + 7 at position 3, so it takes position 3
    // and the later points move up one.
    EXPECT_EQ(position, 3);
    EXPECT_EQ(store->registerNumberAt(3), TT + 3);
    EXPECT_EQ(store->projectModified, 1);
}

TEST_F(PointEditTest, AFullRegisterRefusesANewPoint)
{
    // Here the caller names the position: number n at position n keeps the register sorted from 1
    // up to its limit.
    for (std::uint32_t n = 1; n <= MAXREGISTER; ++n) {
        PointRecord record{};
        record.number = n;
        ASSERT_EQ(store->insertPointAt(record, static_cast<int>(n)), REGISTER_OK);
    }
    int position = 0;
    EXPECT_EQ(addPoint(*store, 5000, position), PointEditResult::RegisterFull);
    EXPECT_EQ(store->br_points, MAXREGISTER);
}

TEST_F(PointEditTest, RenameMovesThePointToWhereItsNewNumberSorts)
{
    fill({1, 2, 3, 4, 5});
    int to = 0;
    // The point's own number does not count as a duplicate; the rename succeeds and the position
    // stays 2.
    EXPECT_EQ(renamePoint(*store, 2, 2, to), PointEditResult::Done);  // its own number
    EXPECT_EQ(to, 2);
    EXPECT_EQ(renamePoint(*store, 2, 4, to), PointEditResult::Duplicate);
    EXPECT_EQ(renamePoint(*store, 9, 7, to), PointEditResult::NoPoint);
    // Neither the duplicate nor the missing position 9 has disturbed the order.
    EXPECT_EQ(order(), (Numbers{1, 2, 3, 4, 5}));

    // Hand-placed: 2 -> 7 sorts last (position 5); 1 -> 0 stays first;
    // 5 (now at 4) -> TT sorts after 7.
    const auto renameTo = [&](int from, std::uint32_t number) {
        // The record is read while from is still its position. After the rename it may have moved,
        // so it is written back at to, with its new number and a matching X.
        PointRecord record{};
        store->getPointAt(from, record);
        EXPECT_EQ(renamePoint(*store, from, number, to), PointEditResult::Done);
        record.number = number;
        record.X = number;
        store->replacePointAt(record, to);
        return to;
    };
    EXPECT_EQ(renameTo(2, 7), 5);
    EXPECT_EQ(order(), (Numbers{1, 3, 4, 5, 7}));
    EXPECT_EQ(renameTo(1, 0), 1);
    EXPECT_EQ(renameTo(4, TT), 5);
    EXPECT_EQ(order(), (Numbers{0, 3, 4, 7, TT}));
    // A point can also move towards the front: TT leaves position 5 for position 2, between 0 and
    // 3, and pushes 3, 4 and 7 up one.
    EXPECT_EQ(renameTo(5, 2), 2);
    EXPECT_EQ(order(), (Numbers{0, 2, 3, 4, 7}));
}

TEST_F(PointEditTest, DeleteShowsTheNextPointAndDeleteAllEmptiesTheRegister)
{
    fill({1, 2, 3, 4, 5});
    // The result is the position to show next, or 0 where there is none to show or nothing was
    // deleted.
    EXPECT_EQ(deletePoint(*store, 4), 4);  // the former last point moves into position 4
    EXPECT_EQ(order(), (Numbers{1, 2, 3, 5}));
    EXPECT_EQ(deletePoint(*store, 4), 3);  // the last one: the new last point
    EXPECT_EQ(deletePoint(*store, 9), 0);
    EXPECT_EQ(order(), (Numbers{1, 2, 3}));
    deleteAllPoints(*store);
    EXPECT_EQ(store->br_points, 0);
    EXPECT_EQ(deletePoint(*store, 1), 0);
    // An emptied register takes points again, starting at position 1.
    int position = 0;
    EXPECT_EQ(addPoint(*store, 8, position), PointEditResult::Done);
    EXPECT_EQ(position, 1);
}

TEST_F(PointEditTest, ApplyKeepsTheNumberAndDropsTheAccuracies)
{
    fill({TT + 5});
    PointRecord before{};
    store->getPointAt(1, before);
    // An accuracy and a reserved value are planted beforehand: applying must reset the first to 0
    // and keep the second.
    before.mx = 12.0f;
    before.reserved[0] = 9;
    store->replacePointAt(before, 1);

    // The leading blank is accepted and the empty text for He reads as 0.
    const PointEditValues values = readPointValues(" 4700000.125", "8420000.5", "-12.25", "", 4);
    EXPECT_EQ(applyPointValues(*store, 1, values), PointEditResult::Done);
    PointRecord after{};
    store->getPointAt(1, after);
    EXPECT_EQ(after.number, TT + 5);
    // The doubles can be compared exactly because .125, .5 and .25 are exact binary fractions.
    EXPECT_EQ(after.X, 4700000.125);
    EXPECT_EQ(after.Y, 8420000.5);
    EXPECT_EQ(after.H, -12.25);
    EXPECT_EQ(after.He, 0.0);
    EXPECT_EQ(after.heightClass, 4);
    EXPECT_EQ(after.mx, 0.0f);
    EXPECT_EQ(after.reserved[0], 9);
    EXPECT_EQ(applyPointValues(*store, 2, values), PointEditResult::NoPoint);
}

TEST(PointEditTexts, PlanFieldsTakeUnsignedDecimalsOnly)
{
    // Empty text passes, as do leading blanks and a decimal point at either end. Signs, exponents
    // and a blank between digits do not.
    for (const char* text : {"", "12", "  12.5", "12.", ".5", "4700000.125"})
        EXPECT_TRUE(isPlanCoordinateText(text)) << text;
    for (const char* text : {"-1", "+1", "1.2.3", "1e5", "12a", "1 2"})
        EXPECT_FALSE(isPlanCoordinateText(text)) << text;

    PointRecord point{};
    point.X = 4700000.1234;
    point.H = 512.34567;
    point.mx = 3.0f;
    point.my = 4.0f;  // ms = 5
    point.r = 0.25f;
    // X is rounded to three decimals and H to four, so 512.34567 gives 512.3457. The text for ms
    // is not a stored value: it is the root of 3 * 3 + 4 * 4.
    const PointFieldTexts texts = pointFieldTexts(point);
    EXPECT_EQ(texts.X, "4700000.123");
    EXPECT_EQ(texts.H, "512.3457");
    EXPECT_EQ(texts.ms, "5.000");
    EXPECT_EQ(texts.r, "0.250");
    EXPECT_EQ(texts.mhe, "0.000");
}

namespace {

// Answers the map-sheet row as the main window does for ID_SHOW_IF_1970.
class SystemAnswer : public FXObject {
public:
    // The tests pass this id to the dialog together with the object; handle lets other ids and
    // message types go by with 0, unhandled.
    static constexpr FXSelector ID = 87;
    bool is1970 = true;
    long handle(FXObject* sender, FXSelector sel, void*) override
    {
        if (FXSELTYPE(sel) != SEL_COMMAND || FXSELID(sel) != ID)
            return 0;
        // The answer is a message back to the sender, which shows or hides itself on it.
        sender->handle(this, FXSEL(SEL_COMMAND, is1970 ? FXWindow::ID_SHOW : FXWindow::ID_HIDE), nullptr);
        return 1;
    }
};

// The editor with its boxes and number dialog answered by the test.
class ScriptedPointDialog : public PointDialog {
public:
    using PointDialog::PointDialog;
    std::deque<FXuint> numbers;  // typed numbers; none left: "Отказ"
    // The number proposed at each prompt, in order, also when the prompt is then cancelled.
    std::vector<FXuint> presets;
    // Questions, warnings and errors share this one list, in the order they came up.
    std::vector<std::string> boxes;
    // The reply to yes/no questions until a test changes it.
    bool answer = true;

    long command(FXSelector id) { return handle(this, FXSEL(SEL_COMMAND, id), nullptr); }
    void type(FXTextField* field, const char* text)
    {
        // setText sends no message by default, so the change a user's typing would report is sent
        // by hand, under the field's own id.
        field->setText(text);
        handle(field, FXSEL(SEL_CHANGED, field->getSelector()), nullptr);
    }
    void choose(int item)
    {
        // Selecting an item from code is silent too, hence the command message after it. The item
        // counts from 0: choose(1) leads to position 2.
        chooser()->setCurrentItem(item);
        handle(chooser(), FXSEL(SEL_COMMAND, ID_CHOOSER), nullptr);
    }
    std::vector<std::string> items() const
    {
        std::vector<std::string> lines;
        for (FXint i = 0; i < chooser()->getNumItems(); ++i)
            lines.emplace_back(chooser()->getItemText(i).text());
        return lines;
    }

protected:
    bool askYesNo(const FXString& text) override
    {
        boxes.emplace_back(text.text());
        return answer;
    }
    void warningBox(const FXString& text) override { boxes.emplace_back(text.text()); }
    void errorBox(const FXString& text) override { boxes.emplace_back(text.text()); }
    bool askNumber(FXuint preset, FXuint& number) override
    {
        presets.push_back(preset);
        // With the queue empty the prompt counts as cancelled, and number keeps the value it came
        // in with.
        if (numbers.empty())
            return false;
        number = numbers.front();
        numbers.pop_front();
        return true;
    }
};

class PointDialogTest : public PointEditTest {
protected:
    void SetUp() override
    {
        PointEditTest::SetUp();
        store->koorDat = makeKoorDat(planSystem1970(), 9, heightSystemBaltic());  // X 4440..4720, Y 8360..8760
    }
    // A fixture member outlives the dialogs in the test bodies, which hold its address as their
    // target.
    SystemAnswer system;
};

}  // namespace

TEST_F(PointDialogTest, ShowsPointsAndTheirMapSheetInThe1970System)
{
    REQUIRE_DISPLAY();
    fill({5, TT + CLASS3 + 45, PT + 1});
    PointRecord record{};
    store->getPointAt(2, record);
    record.X = 4700000.0;  // 20 km south of the frame's north edge,
    record.Y = 8420000.0;  // 60 km east of its west edge
    record.H = 512.5;
    record.heightClass = 2;
    record.mx = 3.0f;
    record.my = 4.0f;
    store->replacePointAt(record, 2);

    ScriptedPointDialog dialog(dialogOwner(), *store, &system, SystemAnswer::ID);
    // The text is prefix, own number and class in brackets; a point of type 0 has a blank for its
    // prefix.
    EXPECT_EQ(dialog.items(), (Lines{" 5(0)", "тт45(3)", "пт1(0)"}));
    EXPECT_EQ(dialog.shownPosition(), 1);
    dialog.showPoint(2);
    EXPECT_EQ(dialog.chooser()->getCurrentItem(), 1);
    EXPECT_STREQ(dialog.planField(0)->getText().text(), "4700000.000");
    EXPECT_STREQ(dialog.heightField(0)->getText().text(), "512.5000");
    EXPECT_STREQ(dialog.accuracyField(2)->getText().text(), "5.000");
    EXPECT_EQ(dialog.classEntry()->getValue(), 2);
    EXPECT_TRUE(dialog.mapSheetLine()->shown());
    EXPECT_STREQ(dialog.mapSheetEntry()->getText().text(), "K-9-2-Г-а-(137)");
    // Filling the fields with a point's values does not count as an edit.
    EXPECT_FALSE(dialog.isPointModified());

    // A position with no point: empty fields and nothing to apply.
    dialog.showPoint(4);
    EXPECT_STREQ(dialog.planField(0)->getText().text(), "");
    EXPECT_EQ(dialog.shownPosition(), 0);
    dialog.type(dialog.planField(0), "1.5");
    dialog.command(PointDialog::ID_APPLY);
    // fill gave point 1 its number as X, so 5.0 shows that the typed 1.5 did not end up in the
    // first point.
    store->getPointAt(1, record);
    EXPECT_EQ(record.X, 5.0);

    // The second dialog is built after the switch and gets the hide answer: the row is gone and
    // its text is the word for unknown.
    system.is1970 = false;
    ScriptedPointDialog local(dialogOwner(), *store, &system, SystemAnswer::ID);
    local.showPoint(2);
    EXPECT_FALSE(local.mapSheetLine()->shown());
    EXPECT_STREQ(local.mapSheetEntry()->getText().text(), "неизвестен");
}

TEST_F(PointDialogTest, AppliesTypedValuesAndAsksBeforeLeavingAChangedPoint)
{
    REQUIRE_DISPLAY();
    fill({1, 2, 3});
    ScriptedPointDialog dialog(dialogOwner(), *store, &system, SystemAnswer::ID);
    FXTextField* x = dialog.planField(0);
    // A 1 from the verify message rejects the text about to be entered, a 0 lets it in.
    EXPECT_EQ(dialog.handle(x, FXSEL(SEL_VERIFY, PointDialog::ID_PLAN_FIELD), const_cast<char*>("-1")), 1);
    EXPECT_EQ(dialog.handle(x, FXSEL(SEL_VERIFY, PointDialog::ID_PLAN_FIELD), const_cast<char*>(" 1.5")), 0);

    // "Apply" becomes available through a change and not merely because a point is shown.
    EXPECT_FALSE(updateEnables(&dialog, PointDialog::ID_APPLY));
    dialog.type(x, "100.25");
    dialog.classEntry()->setValue(6);
    EXPECT_TRUE(dialog.isPointModified());
    EXPECT_TRUE(updateEnables(&dialog, PointDialog::ID_APPLY));
    dialog.command(PointDialog::ID_APPLY);
    EXPECT_FALSE(dialog.isPointModified());
    PointRecord record{};
    store->getPointAt(1, record);
    EXPECT_EQ(record.number, 1u);
    EXPECT_EQ(record.X, 100.25);
    EXPECT_EQ(record.heightClass, 6);
    EXPECT_EQ(record.mx, 0.0f);

    dialog.type(dialog.heightField(1), "7.5");
    dialog.answer = false;  // No: leave point 1 as it is
    // Leaving the changed point asks first. With No the typed 7.5 is dropped and the dialog still
    // moves on.
    dialog.choose(1);
    EXPECT_EQ(dialog.shownPosition(), 2);
    store->getPointAt(1, record);
    EXPECT_EQ(record.He, 0.0);
    dialog.type(dialog.heightField(1), "7.5");
    dialog.answer = true;
    // With Yes the 7.5 goes into point 2, the one being left, before point 3 is shown.
    dialog.choose(2);
    EXPECT_EQ(dialog.boxes.size(), 2u);
    EXPECT_EQ(dialog.boxes[0], "Текущата точка е променена.\nЖелаете ли да запазите промяната?");
    store->getPointAt(2, record);
    EXPECT_EQ(record.He, 7.5);
    EXPECT_EQ(dialog.shownPosition(), 3);
}

TEST_F(PointDialogTest, AddsRenamesAndDeletesWithTheRegisterKeptSorted)
{
    REQUIRE_DISPLAY();
    fill({1, 3, TT + 5});
    ScriptedPointDialog dialog(dialogOwner(), *store, &system, SystemAnswer::ID);

    // "Нова": a present number is refused and asked again with the typed number.
    dialog.numbers = {3, TT + CLASS3 + 45};
    dialog.command(PointDialog::ID_NEW);
    // The first proposal is one above the highest number; after the refusal it is the refused 3.
    EXPECT_EQ(dialog.presets, (std::vector<FXuint>{TT + 6, 3}));
    ASSERT_EQ(dialog.boxes.size(), 1u);
    EXPECT_EQ(dialog.boxes[0], "Вече има точка с такова име.\nМоля използваите друго име.");
    // 103000045 sorts after 100000005, so the new point comes last and is shown at position 4.
    EXPECT_EQ(dialog.items(), (Lines{" 1(0)", " 3(0)", "тт5(0)", "тт45(3)"}));
    EXPECT_EQ(dialog.shownPosition(), 4);

    // "Преименуване" of " 1": a present number again, then one that sorts third.
    dialog.showPoint(1);
    dialog.presets.clear();
    dialog.numbers = {3, TT + 7};
    dialog.command(PointDialog::ID_RENAME);
    // Renaming proposes the point's present number both times, unlike "Нова", which repeats the
    // refused one.
    EXPECT_EQ(dialog.presets, (std::vector<FXuint>{1, 1}));
    EXPECT_EQ(dialog.items(), (Lines{" 3(0)", "тт5(0)", "тт7(0)", "тт45(3)"}));
    EXPECT_EQ(dialog.shownPosition(), 3);
    EXPECT_EQ(dialog.chooser()->getCurrentItem(), 2);

    // "Изтриване" asks with the chooser's text and shows the point moved up.
    dialog.boxes.clear();
    dialog.command(PointDialog::ID_DELETE);
    ASSERT_EQ(dialog.boxes.size(), 1u);
    EXPECT_EQ(dialog.boxes[0], "Изтриване на точка: тт7(0)");
    EXPECT_EQ(dialog.items(), (Lines{" 3(0)", "тт5(0)", "тт45(3)"}));
    // The position stays 3 but now holds the former fourth point.
    EXPECT_EQ(dialog.shownPosition(), 3);
    dialog.command(PointDialog::ID_DELETE);
    EXPECT_EQ(dialog.shownPosition(), 2);  // the last one: the new last point

    dialog.answer = false;
    dialog.command(PointDialog::ID_DELETE_ALL);
    EXPECT_EQ(store->br_points, 2);
    dialog.answer = true;
    dialog.command(PointDialog::ID_DELETE_ALL);
    EXPECT_EQ(store->br_points, 0);
    // A placeholder item fills the empty chooser, so one item in the list does not mean one point.
    EXPECT_EQ(dialog.items(), (Lines{"<нито една>"}));
    EXPECT_EQ(dialog.shownPosition(), 0);
    EXPECT_FALSE(dialog.chooser()->isEnabled());
    EXPECT_FALSE(dialog.planField(0)->isEnabled());
    dialog.command(PointDialog::ID_DELETE);  // nothing to delete, nothing asked
    dialog.command(PointDialog::ID_RENAME);
    // Item 0 is the placeholder here. The list checked after the next "Нова" shows that the
    // register was still empty.
    dialog.choose(0);

    // "Нова" on the empty register enables the widgets again.
    dialog.presets.clear();
    dialog.numbers = {PT + 1};
    dialog.command(PointDialog::ID_NEW);
    EXPECT_EQ(dialog.presets, (std::vector<FXuint>{1}));
    EXPECT_EQ(dialog.items(), (Lines{"пт1(0)"}));
    EXPECT_TRUE(dialog.chooser()->isEnabled());
    EXPECT_EQ(dialog.shownPosition(), 1);
}
