/*
 * Checks the text shown in each cell of the point table and the row order produced by sorting on a
 * column. Most tests build the same small register of four points and refer to them by register
 * position, counted from 1. Sorting leaves the store as it is and yields a list of those
 * positions, which order() turns into a plain vector to compare with orders worked out by hand.
 */
#include "views/PointTableFixture.h"

#include "pelox/platform/Cp1251.h"
#include "pelox/views/PointTableCells.h"

#include <limits>
#include <string>
#include <vector>

namespace {

// Slot 0 of the buffer is unused because rows count from 1, so the copy starts at begin() + 1.
// With no rows both ends meet and the result is empty.
std::vector<int> order(const ProjectStore& store, int column, int direction)
{
    std::vector<int> rowPosition(MAXPOINTS, 0);
    const int rows = orderRegisterPositions(store, column, direction, rowPosition.data());
    return std::vector<int>(rowPosition.begin() + 1, rowPosition.begin() + 1 + rows);
}

}  // namespace

TEST(PointTableCells, RegisterIsInNumberOrder)
{
    const auto store = smallRegister();
    ASSERT_EQ(store->br_points, 4);
    // The packed number ranks type, then class, then the number itself, so 999999 of class 3 comes
    // before 15 here, though the number column sorts 15 first.
    EXPECT_EQ(store->registerNumberAt(1), registerNumber(0, 3, 999999));
    EXPECT_EQ(store->registerNumberAt(4), registerNumber(1, 7, 1));
}

TEST(PointTableCells, CellTextsOfAPoint)
{
    const auto store = smallRegister();
    PointRecord p{};
    ASSERT_TRUE(store->getPointAt(1, p));
    const std::vector<std::string> expected = {
        " 999999", "3", "4650000.123", "9500000.000", "2", "512.346", "3.000", "4.000", "5.000", "7.000",
    };
    // The index into expected is unchecked, so a new column needs its text added there too.
    for (int c = 0; c < POINT_COLUMNS; ++c)
        EXPECT_EQ(pointCellText(p, c), expected[static_cast<std::size_t>(c)]) << "column " << c;
    EXPECT_EQ(pointCellText(p, POINT_COLUMNS), "");

    ASSERT_TRUE(store->getPointAt(3, p));
    EXPECT_EQ(pointCellText(p, COLUMN_NUMBER), cp1251::lit("тт2"));
    EXPECT_EQ(pointCellText(p, COLUMN_CLASS), "5");
    EXPECT_EQ(pointCellText(p, COLUMN_H), "");  // no height: none shown, not 0.000
    EXPECT_EQ(pointCellText(p, COLUMN_MS), "2.500");  // sqrt(1.5^2 + 2^2)

    p.mx = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(pointCellText(p, COLUMN_MX), "0.000");
}

TEST(PointTableCells, EveryColumnSortsBothWays)
{
    const auto store = smallRegister();
    struct Case {
        int column;
        std::vector<int> ascending;
    };
    // Expected orders worked out from the fixture's table by hand; equal keys
    // keep register order in both directions.
    const Case cases[] = {
        {COLUMN_NUMBER, {2, 1, 4, 3}},  // 15, 999999, тт1, тт2: type first, class ignored
        {COLUMN_CLASS, {1, 2, 3, 4}},
        {COLUMN_X, {3, 2, 1, 4}},        // millimetres of northings beyond 32 bits
        {COLUMN_Y, {2, 1, 3, 4}},
        {COLUMN_HEIGHT_CLASS, {4, 2, 1, 3}},
        {COLUMN_H, {4, 2, 3, 1}},        // no height sorts as 0
        {COLUMN_MX, {2, 3, 1, 4}},
        {COLUMN_MY, {2, 3, 1, 4}},
        {COLUMN_MS, {2, 3, 1, 4}},
        {COLUMN_MH, {4, 2, 3, 1}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(order(*store, c.column, SORT_ASCENDING), c.ascending) << "column " << c.column;
    }
    EXPECT_EQ(order(*store, COLUMN_NUMBER, SORT_DESCENDING), (std::vector<int>{3, 4, 1, 2}));
    // Simply reversing the ascending {2, 1, 3, 4} would give {4, 3, 1, 2}; the tied pair must stay
    // 3, 4.
    EXPECT_EQ(order(*store, COLUMN_Y, SORT_DESCENDING), (std::vector<int>{3, 4, 1, 2}));  // 3 and 4 tie
    // Point 4 comes after the zeros because its height is negative.
    EXPECT_EQ(order(*store, COLUMN_H, SORT_DESCENDING), (std::vector<int>{1, 2, 3, 4}));  // 2 and 3 tie at 0
    EXPECT_EQ(order(*store, COLUMN_X, SORT_DESCENDING), (std::vector<int>{4, 1, 2, 3}));
}

TEST(PointTableCells, EmptyRegisterHasNoRows)
{
    initCodeTable();
    const auto store = std::make_unique<ProjectStore>();
    EXPECT_TRUE(order(*store, COLUMN_NUMBER, SORT_ASCENDING).empty());
}

TEST(PointTableCells, SortColumnSetting)
{
    EXPECT_EQ(sortColumnFromSetting(0, false), COLUMN_NUMBER);
    EXPECT_EQ(sortColumnFromSetting(3, true), COLUMN_Y);
    // Settings beyond either end of the ten columns fall back to the height column.
    EXPECT_EQ(sortColumnFromSetting(12, true), COLUMN_H);
    EXPECT_EQ(sortColumnFromSetting(-1, true), COLUMN_H);
}
