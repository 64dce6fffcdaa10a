// The child windows of the document area: the three scheme windows, the point
// list and the six listing viewers. Each is toggled by its menu entry and
// reports its closing to the main window, which clears its pointer.
#include "pelox/frame/PeloxWindow.h"
#include "pelox/dialogs/FittedMessageBox.h"

#include "pelox/frame/ChildViews.h"
#include "pelox/frame/ListingText.h"
#include "pelox/dialogs/DialogText.h"
#include "pelox/platform/FileLookup.h"
#include "pelox/views/PeloxDrawing.h"
#include "pelox/views/PointTable.h"

#include <algorithm>

namespace {

// Listing files of ids ID_LISTING_POGI .. ID_LISTING_GEOSN; the stages write
// them with capitals (Pogi.lis), so they are looked up without regard to case.
const char* const LISTING_FILES[PeloxWindow::LISTING_COUNT] = {
    "pogi.lis", "popm.lis", "pipm.lis", "ponm.lis", "pinm.lis", "geosn.lis",
};

struct SchemeKind {
    const char* title;
    int kind;  // drawing kind of the scheme view: 1 base, 2 plan, 4 levelling
};

// Indexed by the distance from ID_SCHEME_BASE, so the order must follow the ids: base, plan,
// levelling.
const SchemeKind SCHEMES[3] = {
    {"Геодезическа основа", 1},
    {"Планова мрежа", 2},
    {"Нивелачна мрежа", 4},
};

}  // namespace

// Gives the address of the window pointer, so that callers can both test and change it. FXSELID
// drops the message type, which lets the command, update and close handlers share this lookup. An
// id outside the listing range gives null, and the same test guards the index into LISTING_FILES.
FXMDIChild** PeloxWindow::listingSlot(FXSelector sel)
{
    const int i = static_cast<int>(FXSELID(sel)) - ID_LISTING_POGI;
    if (i < 0 || i >= LISTING_COUNT)
        return nullptr;
    return &listingWindows[i];
}

// The scheme counterpart of listingSlot: the address of the member that holds the window, or null
// for an id that is no scheme.
FXMDIChild** PeloxWindow::schemeSlot(FXSelector sel)
{
    switch (FXSELID(sel)) {
    case ID_SCHEME_BASE:
        return &baseSchemeWindow;
    case ID_SCHEME_PLAN:
        return &planSchemeWindow;
    case ID_SCHEME_LEVELLING:
        return &levellingSchemeWindow;
    default:
        return nullptr;
    }
}

// Closes a child without asking it (so no close handler runs) and forgets it.
void PeloxWindow::closeChild(FXMDIChild*& child)
{
    if (!child)
        return;
    // The parameter is a reference to the member itself, so the window is kept in a local and the
    // member cleared first. Nothing that runs during the close can then reach a dying window
    // through it.
    FXMDIChild* window = child;
    child = nullptr;
    window->close(FALSE);
}

long PeloxWindow::onCmdCloseAll(FXObject*, FXSelector, void*)
{
    closeChild(baseSchemeWindow);
    closeChild(planSchemeWindow);
    closeChild(levellingSchemeWindow);
    closeChild(pointListWindow);
    // Taken by reference, so that closeChild clears the array element and not a copy.
    for (FXMDIChild*& listing : listingWindows)
        closeChild(listing);
    // The text widget belongs to the summary window and is destroyed with it. closeChild clears
    // only the window pointer, so the text pointer has to be dropped here.
    if (summaryWindow) {
        summaryText = nullptr;
        closeChild(summaryWindow);
    }
    return 1;
}

long PeloxWindow::onUpdCloseAll(FXObject* sender, FXSelector, void*)
{
    const bool any = mdiclient->getActiveChild() != nullptr;
    sender->handle(this, FXSEL(SEL_COMMAND, any ? ID_ENABLE : ID_DISABLE), nullptr);
    return 1;
}

long PeloxWindow::onCmdScheme(FXObject*, FXSelector sel, void*)
{
    FXMDIChild** slot = schemeSlot(sel);
    if (!slot)
        return 1;
    // A second command on an open scheme closes it. TRUE makes the child notify its target, and
    // onCloseScheme then clears the slot, so it is not cleared here.
    if (*slot) {
        (*slot)->close(TRUE);
        return 1;
    }
    // schemeSlot has already turned away every other id, so the index stays within 0 to 2.
    const SchemeKind& scheme = SCHEMES[FXSELID(sel) - ID_SCHEME_BASE];
    const WindowGeometry g = childGeometry(20, 20, mdiclient->getWidth() - 50, mdiclient->getHeight() - 40);
    const int width = g.width, height = g.height;
    FXMDIChild* child = new FXMDIChild(mdiclient, scheme.title, icon(FrameIcon::Scheme), mdimenu, 0, g.x, g.y,
                                       width, height);
    // The child carries the id of its own menu command. Its close message therefore arrives with
    // that id, and schemeSlot finds the same slot again.
    child->setTarget(this);
    child->setSelector(FXSELID(sel));
    PeloxDrawing* view = new PeloxDrawing(child, schemeHost, *this, LAYOUT_FILL, 0, 0, width - 12, height - 28);
    child->create();
    child->layout();  // "Всичко" below scales to the view's real size
    *slot = child;
    // The kind must be set before the rebuild, which draws the network it names.
    view->setKind(scheme.kind);
    // The window stays open when there is nothing to draw: the view has
    // said why.
    if (view->rebuild() == 1)
        view->handle(this, FXSEL(SEL_COMMAND, PeloxDrawing::ID_SHOW_ALL), nullptr);
    mdiclient->setActiveChild(child);
    return 1;
}

long PeloxWindow::onUpdScheme(FXObject* sender, FXSelector sel, void*)
{
    // An unknown id gives a null slot and counts as closed.
    FXMDIChild** slot = schemeSlot(sel);
    const bool open = slot && *slot;
    sender->handle(this, FXSEL(SEL_COMMAND, open ? ID_CHECK : ID_UNCHECK), nullptr);
    return 1;
}

long PeloxWindow::onCloseScheme(FXObject*, FXSelector sel, void*)
{
    if (FXMDIChild** slot = schemeSlot(sel))
        *slot = nullptr;
    // Zero tells the toolkit the close was not refused, so it goes on to destroy the child.
    // Returning 1 would keep the window on screen with its pointer already lost.
    return 0;
}

// Fits a wished-for rectangle into the document area: the client's size is passed where
// clampToScreen takes the screen's.
WindowGeometry PeloxWindow::childGeometry(int x, int y, int width, int height) const
{
    WindowGeometry g;
    g.x = x;
    g.y = y;
    g.width = width;
    g.height = height;
    return clampToScreen(g, mdiclient->getWidth(), mdiclient->getHeight());
}

long PeloxWindow::onCmdPointList(FXObject*, FXSelector, void*)
{
    if (pointListWindow) {
        pointListWindow->close(TRUE);
        return 1;
    }
    // This size is provisional; the window is placed again below, once the width of the table's
    // contents is known.
    FXMDIChild* child = new FXMDIChild(mdiclient, "Списък на точките:", icon(FrameIcon::PointList), mdimenu, 0,
                                       10, 10, 600, 400);
    child->setTarget(this);
    child->setSelector(ID_POINT_LIST_WINDOW);
    PointTable* table = new PointTable(child, *this, this, ID_EDIT_POINTS, LAYOUT_FILL_X | LAYOUT_FILL_Y, 20, 20);
    child->create();
    pointListWindow = child;
    // Comes after create and before the width is asked for, so that the content width used below
    // is that of the fitted table.
    refitPointTable(*table);
    mdiclient->setActiveChild(child);
    child->setFocus();
    // Within the client area, so that its close box can be reached.
    const WindowGeometry g = childGeometry(10, 10, table->getContentWidth() + 28, 400);
    child->position(g.x, g.y, g.width, g.height);
    return 1;
}

void PeloxWindow::updateWindowEntry(FXObject* sender, bool open)
{
    // Without a project the entry is only disabled; its check mark is left as it was.
    if (!projectOpen) {
        sender->handle(this, FXSEL(SEL_COMMAND, ID_DISABLE), nullptr);
        return;
    }
    sender->handle(this, FXSEL(SEL_COMMAND, ID_ENABLE), nullptr);
    sender->handle(this, FXSEL(SEL_COMMAND, open ? ID_CHECK : ID_UNCHECK), nullptr);
}

long PeloxWindow::onUpdPointList(FXObject* sender, FXSelector, void*)
{
    updateWindowEntry(sender, pointListWindow != nullptr);
    return 1;
}

long PeloxWindow::onClosePointList(FXObject*, FXSelector, void*)
{
    pointListWindow = nullptr;
    // Zero lets the close go on, as in onCloseScheme.
    return 0;
}

long PeloxWindow::onCmdListing(FXObject*, FXSelector sel, void*)
{
    FXMDIChild** slot = listingSlot(sel);
    if (!slot)
        return 1;
    const char* fileName = LISTING_FILES[FXSELID(sel) - ID_LISTING_POGI];
    if (*slot) {
        // Closed without notification, unlike the schemes; the slot is cleared through the
        // reference, so onCloseListing is not needed on this path.
        closeChild(*slot);
        return 1;
    }
    // The search returns the name as it is on disk, and that is what gets opened. When nothing is
    // found, the message shows the path put together from the folder and the table's name.
    const std::string found = platform::findFileNoCase(getResultsDir(), fileName);
    if (found.empty()) {
        const std::string path = getResultsDir() + fileName;
        FittedMessageBox::error(this, MBOX_OK, "PELOX", "Файла:\n   %s\nне съществува!\n",
                                pathForBox(getApp(), path).text());
        return 1;
    }

    getApp()->beginWaitCursor();
    std::string text;
    const ListingRead read = readListingText(found, text);
    // Ended before the result is looked at, so that no message box below appears under a wait
    // cursor.
    getApp()->endWaitCursor();
    if (read == ListingRead::CannotOpen) {
        FittedMessageBox::error(this, MBOX_OK, "Г Р Е Ш К А !", "   Не се отваря файла:\n\n %s!%s",
                                pathForBox(getApp(), found).text(), fileReasonLine(found, false).text());
        return 1;
    }
    if (read == ListingRead::TooLarge) {
        FittedMessageBox::error(this, MBOX_OK, "Г Р Е Ш К А !", " Размера на\n %s \n е много голям",
                                pathForBox(getApp(), found).text());
        return 1;
    }

    const WindowGeometry g = childGeometry(20, 20, 680, mdiclient->getHeight() - 40);
    FXMDIChild* child = new FXMDIChild(mdiclient, "Подробен анализ", nullptr, mdimenu, 0, g.x, g.y, g.width, g.height);
    child->setTarget(this);
    // Same arrangement as for the schemes: the id leads onCloseListing back to this slot.
    child->setSelector(FXSELID(sel));
    FXText* viewer = new FXText(child, nullptr, 0, TEXT_READONLY | LAYOUT_FILL_X | LAYOUT_FILL_Y);
    viewer->setFont(listingFont);
    viewer->setHelpText("Подробен анализ.");
    viewer->setText(toWidget(text));
    FXAccelTable* accels = new FXAccelTable;  // owned by the child
    // Ctrl+F opens the viewer's own text search while this child is in use.
    accels->addAccel(MKUINT(KEY_f, CONTROLMASK), viewer, FXSEL(SEL_COMMAND, FXText::ID_SEARCH));
    child->setAccelTable(accels);
    child->create();
    *slot = child;
    mdiclient->setActiveChild(child);
    viewer->setFocus();
    return 1;
}

long PeloxWindow::onUpdListing(FXObject* sender, FXSelector sel, void*)
{
    FXMDIChild** slot = listingSlot(sel);
    bool enable = false;
    bool check = false;
    // The folder is searched on each update, so the entry becomes available once a stage has
    // written its listing. The check mark depends on the window alone, not on the file.
    if (slot && projectOpen) {
        const char* fileName = LISTING_FILES[FXSELID(sel) - ID_LISTING_POGI];
        enable = !platform::findFileNoCase(getResultsDir(), fileName).empty();
        check = *slot != nullptr;
    }
    sender->handle(this, FXSEL(SEL_COMMAND, enable ? ID_ENABLE : ID_DISABLE), nullptr);
    sender->handle(this, FXSEL(SEL_COMMAND, check ? ID_CHECK : ID_UNCHECK), nullptr);
    return 1;
}

long PeloxWindow::onCloseListing(FXObject*, FXSelector sel, void*)
{
    if (FXMDIChild** slot = listingSlot(sel))
        *slot = nullptr;
    return 0;
}
