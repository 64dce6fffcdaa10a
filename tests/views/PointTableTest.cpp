/*
 * Drives a real PointTable inside a main window through hand-made FOX events and checks the row
 * order, the header marks, the edit requests and the column widths. The fixture owns the window,
 * which owns the table, and a recorder receives the requests in place of the main window. The sort
 * column outlives a table through the application's registry, so SetUp clears the entry before a
 * table is built. A test makes its store first, then calls makeTable, and only then clicks or
 * presses keys.
 */
#include "PointTableFixture.h"
#include "dialogs/DialogTestApp.h"

#include "pelox/views/PointTable.h"

#include <fxkeys.h>

#include <vector>

namespace {

constexpr FXSelector EDIT_POINTS = 73;

// Stands in for the main window: records the edit requests it gets.
class EditRecorder : public FXObject {
public:
    std::vector<long> positions;
    long handle(FXObject*, FXSelector sel, void* ptr) override
    {
        // The register position travels in the message's pointer argument as a plain integer, so
        // it is cast back and never dereferenced.
        if (FXSELTYPE(sel) == SEL_COMMAND && FXSELID(sel) == EDIT_POINTS)
            positions.push_back(static_cast<long>(reinterpret_cast<FXival>(ptr)));
        return 1;
    }
};

class PointTableTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        REQUIRE_DISPLAY();
        // Tables of earlier tests stored their column in this same registry on destruction;
        // without the removal the starting order would depend on which test ran before.
        reg().deleteEntry("SETTINGS", "sortcolumn");
        window = new FXMainWindow(dialogTestApp(), "list", nullptr, nullptr, DECOR_ALL, 0, 0, 700, 400);
    }
    void TearDown() override
    {
        // The pointer may be null, after a skipped SetUp or when a test has already deleted the
        // window, and deleting null does nothing.
        delete window;  // destroys the table, which stores its sort column
    }
    FXRegistry& reg() { return dialogTestApp()->reg(); }

    PointTable* makeTable(const ProjectStore& store)
    {
        table = new PointTable(window, store, &recorder, EDIT_POINTS, LAYOUT_FILL_X | LAYOUT_FILL_Y, 20, 20);
        window->create();
        window->show();
        // Laying out at once gives the rows and header items their real positions, which press()
        // and the header clicks look up without an event loop running.
        window->layout();
        return table;
    }

    // The press a user makes on a cell (a double click when clicks is 2).
    void press(int row, int clicks)
    {
        FXEvent event{};
        event.click_count = clicks;
        event.win_x = -1;
        event.win_y = -1;
        // The scan stops at the first pixel that lies in column 1, and the next loop does the same
        // for the row. A row outside the visible area leaves -1 and fails the assertion below.
        for (int x = 0; x < table->getWidth() && event.win_x < 0; ++x)
            if (table->colAtX(x) == 1)
                event.win_x = x;
        for (int y = 0; y < table->getHeight() && event.win_y < 0; ++y)
            if (table->rowAtY(y) == row)
                event.win_y = y;
        ASSERT_GE(event.win_x, 0);
        ASSERT_GE(event.win_y, 0);
        table->handle(table, FXSEL(SEL_LEFTBUTTONPRESS, PointTable::ID_TABLE), &event);
        table->handle(table, FXSEL(SEL_LEFTBUTTONRELEASE, PointTable::ID_TABLE), &event);
    }

    void enter()
    {
        FXEvent event{};
        event.code = KEY_Return;
        table->handle(table, FXSEL(SEL_KEYPRESS, PointTable::ID_TABLE), &event);
    }

    // The first column's texts, top to bottom (UTF-8).
    std::vector<std::string> numbers() const
    {
        std::vector<std::string> out;
        for (int r = 0; r < table->getNumRows(); ++r)
            out.push_back(table->getItemText(r, 0).text());
        return out;
    }

    FXMainWindow* window = nullptr;
    // Not owned: it dies with the window and must not be used after that.
    PointTable* table = nullptr;
    EditRecorder recorder;
};

}  // namespace

TEST_F(PointTableTest, ShowsTheRegisterByNumberWhenNoColumnIsStored)
{
    const auto store = smallRegister();
    makeTable(*store);
    EXPECT_EQ(table->getNumRows(), 4);
    EXPECT_EQ(table->getNumColumns(), 10);
    EXPECT_EQ(table->sortColumn(), COLUMN_NUMBER);
    // The order goes by type and then serial, unlike the register, where the class counts first:
    // there 999999 of class 3 precedes 15 of class 4.
    EXPECT_EQ(numbers(), (std::vector<std::string>{" 15", " 999999", "тт1", "тт2"}));
    EXPECT_STREQ(table->getColumnText(5).text(), "H[m]");
    EXPECT_STREQ(table->getItemText(0, COLUMN_H).text(), "");  // no height: none shown
    EXPECT_TRUE(table->getColumnHeader()->isItemPressed(0));
    EXPECT_EQ(table->getColumnHeader()->getArrowDir(0), TRUE);
}

TEST_F(PointTableTest, StoredColumnOutsideTheTableSortsByHeightAndIsStoredBack)
{
    reg().writeIntEntry("SETTINGS", "sortcolumn", 12);
    const auto store = smallRegister();
    makeTable(*store);
    EXPECT_EQ(table->sortColumn(), COLUMN_H);
    // Points without a height rank between -3.5 and 512.3456, although their stored values are
    // 10000 and 99999.
    EXPECT_EQ(numbers(), (std::vector<std::string>{"тт1", " 15", "тт2", " 999999"}));
    delete window;
    // Keeps TearDown from deleting the window a second time.
    window = nullptr;
    // The default -7 is no column, so a missing entry cannot pass for a stored one.
    EXPECT_EQ(reg().readIntEntry("SETTINGS", "sortcolumn", -7), COLUMN_H);
}

TEST_F(PointTableTest, HeaderClicksPickTheColumnAndFlipTheDirection)
{
    const auto store = smallRegister();
    makeTable(*store);
    FXHeader* header = table->getColumnHeader();
    auto clickHeader = [&](int column) {
        FXEvent event{};
        event.win_x = header->getItemOffset(column) + header->getItemSize(column) / 2;
        event.win_y = 2;
        // The event goes to the table with the header as sender, the way the header would report a
        // press to its target.
        table->handle(header, FXSEL(SEL_LEFTBUTTONPRESS, PointTable::ID_HEADER), &event);
    };
    clickHeader(COLUMN_H);
    EXPECT_EQ(table->sortColumn(), COLUMN_H);
    EXPECT_EQ(table->sortDirection(), SORT_ASCENDING);
    EXPECT_FALSE(header->isItemPressed(0));
    EXPECT_EQ(header->getArrowDir(0), MAYBE);
    // A second click on the same column reverses the order, while the first click on a new column
    // starts ascending.
    clickHeader(COLUMN_H);
    EXPECT_EQ(table->sortDirection(), SORT_DESCENDING);
    EXPECT_TRUE(header->isItemPressed(COLUMN_H));
    EXPECT_EQ(header->getArrowDir(COLUMN_H), FALSE);
    // The two points without a height keep their order, 15 before тт2, in both directions; only
    // the different heights swap.
    EXPECT_EQ(numbers(), (std::vector<std::string>{" 999999", " 15", "тт2", "тт1"}));
}

TEST_F(PointTableTest, DoubleClickAndEnterAskForThePositionShownInTheRow)
{
    const auto store = smallRegister();
    makeTable(*store);
    table->clickColumn(COLUMN_NUMBER);  // descending: тт2, тт1, 999999, 15
    ASSERT_EQ(table->sortDirection(), SORT_DESCENDING);
    press(2, 1);
    EXPECT_TRUE(recorder.positions.empty());
    EXPECT_EQ(table->getCurrentRow(), 2);
    EXPECT_TRUE(table->isItemSelected(2, 9));
    press(2, 2);
    ASSERT_EQ(recorder.positions.size(), 1u);
    // The request names the register position, not the row: the point is shown in row 2 but stored
    // at 1.
    EXPECT_EQ(recorder.positions[0], 1);  // 999999 sits at register position 1
    press(0, 1);
    // Enter acts on the current row, which the single click just before moved to row 0.
    enter();
    ASSERT_EQ(recorder.positions.size(), 2u);
    EXPECT_EQ(recorder.positions[1], 3);  // тт2
}

TEST_F(PointTableTest, EmptyRegisterHasNoRowsAndEnterSendsNothing)
{
    // Called here because smallRegister(), which otherwise does it, is not used.
    initCodeTable();
    const auto store = std::make_unique<ProjectStore>();
    makeTable(*store);
    EXPECT_EQ(table->getNumRows(), 0);
    enter();
    EXPECT_TRUE(recorder.positions.empty());
}

TEST_F(PointTableTest, ConfigureSpreadsTheSpareWidthOverTheColumns)
{
    const auto store = smallRegister();
    makeTable(*store);
    FXEvent event{};
    event.rect.w = 2000;
    event.rect.h = 400;
    table->handle(table, FXSEL(SEL_CONFIGURE, 0), &event);
    // The exact sum shows that no pixel is lost when the spare width does not divide evenly among
    // the columns.
    int total = 0;
    for (int c = 0; c < POINT_COLUMNS; ++c)
        total += table->getColumnWidth(c);
    // Four rows are lower than 400 and than the window, so no room is kept
    // for a scroll bar: the columns take the whole width.
    EXPECT_EQ(total, 2000);
}
