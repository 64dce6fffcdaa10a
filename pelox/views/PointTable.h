// The point list: the register of the open project as a ten-column table,
// sorted by any column ascending or descending (a click on a header item
// picks the column, a second click flips the direction). The sort column is
// kept in the settings. A double click or Enter on a row sends the owner the
// edit message with the row's register position as data. The table reads
// the store; it never changes it.
//
// Refresh after a register change: resetTable, fillTable, then onConfigure
// with an event whose rect carries the size to fit.
#pragma once

#include "pelox/store/ProjectStore.h"
#include "pelox/views/PointTableCells.h"

#include <fx.h>

#include <vector>

class PointTable : public FX::FXTable {
    FXDECLARE(PointTable)
protected:
    PointTable() {}

private:
    PointTable(const PointTable&);
    PointTable& operator=(const PointTable&);

public:
    enum {
        ID_TABLE = FX::FXTable::ID_LAST,  // the table's own notifications
        ID_HEADER,                        // its column header's
        ID_LAST
    };

    // owner gets SEL_COMMAND editMessage with the register position
    // (FXival) when a row is activated.
    PointTable(FX::FXComposite* parent, const ProjectStore& store, FX::FXObject* owner, FX::FXSelector editMessage,
               FX::FXuint options, FX::FXint visibleRows, FX::FXint visibleColumns);
    ~PointTable() override;

    bool canFocus() const override { return true; }
    // A new size refits the columns, as a configure event does.
    void position(FX::FXint x, FX::FXint y, FX::FXint w, FX::FXint h) override;

    void resetTable();  // br_points rows, ten captions, the sort arrow
    void fillTable();   // sorts the positions and writes every cell

    long onConfigure(FX::FXObject*, FX::FXSelector, void*);
    long onHeaderPress(FX::FXObject*, FX::FXSelector, void*);
    long onTablePress(FX::FXObject*, FX::FXSelector, void*);
    long onTableRelease(FX::FXObject*, FX::FXSelector, void*);
    long onTableKey(FX::FXObject*, FX::FXSelector, void*);

    int sortColumn() const { return sortColumn_; }
    int sortDirection() const { return sortDirection_; }
    // The register position shown in table row `row` (0-based); 0 outside.
    int positionOfRow(int row) const;
    // Picks the column as a header click does.
    void clickColumn(int column);

private:
    void activateRow(int row, FX::FXEvent* event);
    void refresh(FX::FXEvent* event);

    const ProjectStore* store = nullptr;
    FX::FXObject* owner = nullptr;
    FX::FXSelector editMessage = 0;
    std::vector<int> rowPosition;  // 1..rows: register position of table row index - 1
    int rows = 0;
    int sortColumn_ = COLUMN_NUMBER;
    int sortDirection_ = SORT_ASCENDING;
};
