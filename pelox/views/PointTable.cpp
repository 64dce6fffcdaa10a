/*
 * Shows the register in sorted rows and turns clicks and keys into sorting or an edit request.
 * resetTable sizes the table and marks the sorted column, fillTable orders the positions and
 * writes the cells, and onConfigure shares the width among the columns. They run in that order,
 * because filling is limited to the rows the table already has. rowPosition links the two sides:
 * fillTable writes it, and activateRow reads it through positionOfRow to tell the owner which
 * point was meant.
 */
#include "pelox/views/PointTable.h"

#include "pelox/dialogs/DialogText.h"

#include <fxkeys.h>

#include <algorithm>
#include <cstring>

// The table is its own target, so its mouse and key notifications come back here first. A handler
// that returns 1 stops the widget's built-in handling, and one that returns 0 lets it run.
FXDEFMAP(PointTable) PointTableMap[] = {
    FXMAPFUNC(SEL_CONFIGURE, 0, PointTable::onConfigure),
    FXMAPFUNC(SEL_LEFTBUTTONPRESS, PointTable::ID_HEADER, PointTable::onHeaderPress),
    FXMAPFUNC(SEL_LEFTBUTTONRELEASE, PointTable::ID_HEADER, PointTable::onTableRelease),
    FXMAPFUNC(SEL_LEFTBUTTONPRESS, PointTable::ID_TABLE, PointTable::onTablePress),
    FXMAPFUNC(SEL_LEFTBUTTONRELEASE, PointTable::ID_TABLE, PointTable::onTableRelease),
    FXMAPFUNC(SEL_KEYPRESS, PointTable::ID_TABLE, PointTable::onTableKey),
};

FXIMPLEMENT(PointTable, FXTable, PointTableMap, ARRAYNUMBER(PointTableMap))

namespace {

const char* const SETTINGS = "SETTINGS";
const char* const SORT_COLUMN_KEY = "sortcolumn";

// Samples whose widths (+ 20) size the columns.
const char* const WIDTH_SAMPLES[POINT_COLUMNS] = {
    "тт888888", "mКла", "8888888.888", "8888888.888", "mКла", "88888.888",
    "m888.88", "m888.88", "m888.88", "m888.88",
};

}  // namespace

// rowPosition is filled from index 1, so it must hold one entry more than the largest row count,
// MAXREGISTER.
PointTable::PointTable(FXComposite* parent, const ProjectStore& store_, FXObject* owner_, FXSelector editMessage_,
                       FXuint options, FXint visibleRows, FXint visibleColumns)
    : FXTable(parent, nullptr, 0, options), store(&store_), owner(owner_), editMessage(editMessage_),
      rowPosition(MAXPOINTS, 0)
{
    FXRegistry& reg = getApp()->reg();
    // existingEntry is asked as well because a missing entry and a stored 0 both read as 0.
    sortColumn_ = sortColumnFromSetting(reg.readIntEntry(SETTINGS, SORT_COLUMN_KEY, 0),
                                        reg.existingEntry(SETTINGS, SORT_COLUMN_KEY));
    setTarget(this);
    setSelector(ID_TABLE);
    getColumnHeader()->setTarget(this);
    getColumnHeader()->setSelector(ID_HEADER);
    setEditable(FALSE);  // the list shows the register; the point editor changes it
    setVisibleRows(visibleRows);
    setVisibleColumns(visibleColumns);
    resetTable();
    fillTable();
}

// Only the column is saved, so a new table starts ascending whatever the last direction was.
PointTable::~PointTable()
{
    getApp()->reg().writeIntEntry(SETTINGS, SORT_COLUMN_KEY, sortColumn_);
}

// Table rows count from 0 and rowPosition from 1, hence the + 1. The 0 returned outside is no
// register position, and activateRow rejects it.
int PointTable::positionOfRow(int row) const
{
    return row >= 0 && row < rows ? rowPosition[static_cast<std::size_t>(row) + 1] : 0;
}

// Setting the table size discards the old cells, so fillTable has to follow.
void PointTable::resetTable()
{
    rows = std::clamp(store->br_points, 0, MAXREGISTER);
    setTableSize(rows, POINT_COLUMNS);
    // With a fixed width of 0 the row header disappears; otherwise it would take its own width.
    setRowHeaderMode(LAYOUT_FIX_WIDTH);
    setRowHeaderWidth(0);
    FXHeader* header = getColumnHeader();
    for (int c = 0; c < POINT_COLUMNS; ++c) {
        setColumnText(c, pointColumnCaption(c));
        setColumnJustify(c, FXHeaderItem::CENTER_X);
        const bool sorted = c == sortColumn_;
        header->setItemPressed(c, sorted);
        // For setArrowDir, TRUE points up, FALSE points down and MAYBE shows no arrow.
        header->setArrowDir(c, sorted ? (sortDirection_ == SORT_ASCENDING ? TRUE : FALSE) : MAYBE);
    }
}

void PointTable::fillTable()
{
    // The register may have grown since resetTable; the smaller count keeps the loop inside the
    // existing rows.
    rows = std::min(orderRegisterPositions(*store, sortColumn_, sortDirection_, rowPosition.data()), getNumRows());
    for (int r = 0; r < rows; ++r) {
        PointRecord point{};
        store->getPointAt(rowPosition[static_cast<std::size_t>(r) + 1], point);
        const bool last = r == rows - 1;
        for (int c = 0; c < POINT_COLUMNS; ++c) {
            setItemText(r, c, toWidget(pointCellText(point, c)));
            // Left borders separate the columns, so the first has none; the last row also gets a
            // bottom border to close the grid.
            FXuint borders = c > 0 ? FXTableItem::LBORDER : 0;
            if (last)
                borders |= FXTableItem::BBORDER;
            setItemBorders(r, c, borders);
            if (c > 0)
                setItemJustify(r, c, FXTableItem::CENTER_X | FXTableItem::CENTER_Y);
        }
    }
}

// Gives each column the width of its sample text plus 20, then spreads what is left over. If the
// samples do not fit, the columns keep these widths.
long PointTable::onConfigure(FXObject*, FXSelector, void* ptr)
{
    const FXEvent* event = static_cast<const FXEvent*>(ptr);
    const FXint w = event ? event->rect.w : getWidth();
    const FXint h = event ? event->rect.h : getHeight();
    FXWindow* child = getParent();
    FXMDIChild* mdiChild = dynamic_cast<FXMDIChild*>(child);

    FXint scrollbar = getContentHeight() < h ? 15 : 0;
    // A width below 90 is not used; the parent's width stands in for it.
    const FXint available = w >= 90 ? w : child->getWidth() + scrollbar - 12;

    FXFont* font = getFont();
    FXint widths[POINT_COLUMNS];
    FXint content = 0;
    for (int c = 0; c < POINT_COLUMNS; ++c) {
        widths[c] = font->getTextWidth(WIDTH_SAMPLES[c], static_cast<FXuint>(std::strlen(WIDTH_SAMPLES[c]))) + 20;
        content += widths[c];
    }
    if (available >= content) {
        scrollbar = getContentHeight() > child->getHeight() - 30 ? 15 : 0;
        if (h < 90 && mdiChild && mdiChild->isMaximized())
            scrollbar -= 12;
        // With 47 pixels to spare each column gains 4 and the first takes the remaining 7, so the
        // columns fill the width exactly.
        const FXint spare = available - scrollbar - content;
        for (FXint& width : widths)
            width += spare / 10;
        widths[0] += (spare % 10 + 10) % 10;
    }
    // The table may have no columns yet, as before the first resetTable.
    for (int c = 0; c < POINT_COLUMNS && c < getNumColumns(); ++c)
        setColumnWidth(c, std::max<FXint>(widths[c], 1));
    return 1;
}

void PointTable::position(FXint x, FXint y, FXint w, FXint h)
{
    // Compared before the base call, which overwrites the old size. The refit comes after it, so
    // that it measures the table at its new size.
    const bool resized = w != getWidth() || h != getHeight();
    FXTable::position(x, y, w, h);
    if (resized) {
        FXEvent event{};
        event.rect.w = static_cast<FXshort>(w);
        event.rect.h = static_cast<FXshort>(h);
        onConfigure(this, FXSEL(SEL_CONFIGURE, 0), &event);
    }
}

// A new column starts ascending; the same column flips direction. Columns outside the range are
// ignored.
void PointTable::clickColumn(int column)
{
    if (column < 0 || column >= POINT_COLUMNS)
        return;
    FXHeader* header = getColumnHeader();
    if (column != sortColumn_) {
        if (sortColumn_ < header->getNumItems()) {
            header->setItemPressed(sortColumn_, FALSE);
            header->setArrowDir(sortColumn_, MAYBE);
        }
        sortColumn_ = column;
        sortDirection_ = SORT_ASCENDING;
    } else {
        sortDirection_ = sortDirection_ == SORT_ASCENDING ? SORT_DESCENDING : SORT_ASCENDING;
    }
    if (column < header->getNumItems()) {
        header->setItemPressed(column, TRUE);
        header->setArrowDir(column, sortDirection_ == SORT_ASCENDING ? TRUE : FALSE);
    }
    header->update();
    // Only the order changes, so the cells are rewritten without resizing the table.
    fillTable();
}

long PointTable::onHeaderPress(FXObject*, FXSelector, void* ptr)
{
    const FXEvent* event = static_cast<const FXEvent*>(ptr);
    if (event) {
        const FXint column = getColumnHeader()->getItemAt(event->win_x);
        if (column >= 0 && column < getColumnHeader()->getNumItems())
            clickColumn(column);
    }
    return 1;  // consumed: the header neither resizes nor moves columns
}

// Swallows the release as the press handlers swallow the press, so the widget's own handling does
// not see half a click.
long PointTable::onTableRelease(FXObject*, FXSelector, void*)
{
    return 1;
}

void PointTable::refresh(FXEvent* event)
{
    resetTable();
    fillTable();
    onConfigure(this, FXSEL(SEL_CONFIGURE, 0), event);
}

void PointTable::activateRow(int row, FXEvent* event)
{
    const int position = positionOfRow(row);
    if (position < 1)
        return;
    // The position travels inside the pointer argument as a plain number; the receiver must cast
    // it back and not dereference it.
    if (owner)
        owner->handle(this, FXSEL(SEL_COMMAND, editMessage), reinterpret_cast<void*>(static_cast<FXival>(position)));
    // Runs after the owner's handler has returned, so changes it made to the register appear in
    // the rows.
    refresh(event);
}

long PointTable::onTablePress(FXObject*, FXSelector, void* ptr)
{
    FXEvent* event = static_cast<FXEvent*>(ptr);
    setFocus();
    killSelection(FALSE);
    if (!event)
        return 1;
    const FXint row = rowAtY(event->win_y);
    const FXint column = colAtX(event->win_x);
    // A press outside the cells ends here, with the old selection already cleared.
    if (row < 0 || row >= getNumRows() || column < 0 || column >= getNumColumns())
        return 1;
    setCurrentItem(row, column, FALSE);
    selectRange(row, row, 0, getNumColumns() - 1, FALSE);
    // Tests for exactly 2, so a third quick click does not activate the row again.
    if (event->click_count == 2) {
        ungrab();  // the point editor runs its own modal loop
        activateRow(row, event);
    }
    return 1;
}

long PointTable::onTableKey(FXObject*, FXSelector, void* ptr)
{
    FXEvent* event = static_cast<FXEvent*>(ptr);
    setFocus();
    if (!event || (event->code != KEY_Return && event->code != KEY_KP_Enter))
        return 0;  // the table's own keys move the current cell
    // With no current row the index is negative, positionOfRow gives 0 and nothing is sent.
    activateRow(getCurrentRow(), event);
    return 1;
}
