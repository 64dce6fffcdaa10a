/*
 * Finds the table or drawing inside a child window and makes it show the current data again. The
 * register refresh goes through both views, and one whose window is closed is passed over.
 */
#include "pelox/frame/ChildViews.h"

#include "pelox/frame/PeloxWindow.h"
#include "pelox/views/PeloxDrawing.h"
#include "pelox/views/PointTable.h"

PointTable* pointTableIn(FXWindow* window)
{
    if (!window)
        return nullptr;
    for (FXWindow* child = window->getFirst(); child; child = child->getNext()) {
        if (PointTable* table = dynamic_cast<PointTable*>(child))
            return table;
        // Depth first: the whole subtree of a child is searched before its next sibling.
        if (PointTable* table = pointTableIn(child))
            return table;
    }
    return nullptr;
}

void refitPointTable(PointTable& table)
{
    // The table reads the size to fit from the event's rectangle only.
    FXEvent event;
    event.rect.x = 0;
    event.rect.y = 0;
    event.rect.w = static_cast<FXshort>(table.getWidth());
    event.rect.h = static_cast<FXshort>(table.getHeight());
    table.onConfigure(&table, FXSEL(SEL_CONFIGURE, 0), &event);
}

void refreshPointList(PeloxWindow& window)
{
    PointTable* table = pointTableIn(window.pointListWindow);
    if (!table)
        return;
    // The rows come first and the fit last, because the fit has to work on the new contents.
    table->resetTable();
    table->fillTable();
    refitPointTable(*table);
}

int rebuildSchemeIn(FXWindow* schemeWindow)
{
    PeloxDrawing* view = schemeViewIn(schemeWindow);
    return view ? view->rebuild() : 0;
}

void refreshRegisterViews(PeloxWindow& window)
{
    refreshPointList(window);
    rebuildSchemeIn(window.baseSchemeWindow);
}
