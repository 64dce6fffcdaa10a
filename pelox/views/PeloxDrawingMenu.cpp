// The context menus of the scheme view, its display toggles, the summation
// of traverses and level lines, the closed-figure query and the station
// pop-up.
#include "pelox/views/PeloxDrawing.h"
#include "pelox/dialogs/FittedMessageBox.h"

#include "pelox/compute/core/ListingFrame.h"
#include "pelox/compute/core/NetworkPointName.h"
#include "pelox/compute/plan/Pipm.h"
#include "pelox/dialogs/DialogText.h"
#include "pelox/dialogs/InfoBox.h"
#include "pelox/platform/Cp1251.h"
#include "pelox/store/ProjectStore.h"
#include "pelox/views/ResultTextSave.h"
#include "pelox/views/SchemeHost.h"
#include "pelox/views/StnDialog.h"

using namespace FX;
using namespace scheme;

namespace {

// Builds the context menus from the current flags and model on each right click, and handles the
// commands they send back to the view. The display toggles flip bits in flagsWord and repaint. A
// summation gathers clicked points in summationPath until the selection is ended, which shows the
// report and then empties the path. A click on a closed-figure label fills the same path in one
// step and ends through the same handler, so both ways share one report.
FXMenuCommand* command(FXMenuPane* pane, const char* text, FXIcon* icon, FXObject* target, FXSelector id,
                       bool enabled = true)
{
    FXMenuCommand* entry = new FXMenuCommand(pane, text, icon, target, id);
    if (!enabled)
        entry->disable();
    return entry;
}

FXMenuCheck* check(FXMenuPane* pane, const char* text, FXObject* target, FXSelector id, bool checked,
                   bool enabled = true)
{
    FXMenuCheck* entry = new FXMenuCheck(pane, text, target, id);
    entry->setCheck(checked ? TRUE : FALSE);
    if (!enabled)
        entry->disable();
    return entry;
}

// Blocks until the menu is closed, which is why callers can keep the pane on the stack. The window
// has to be created before it can pop up, and the position is in root coordinates; without an
// event it is the screen's corner.
void runPopup(FXMenuPane* pane, FXEvent* event)
{
    pane->create();
    const int x = event ? event->root_x : 0;
    const int y = event ? event->root_y : 0;
    pane->popup(nullptr, x, y);
    pane->getApp()->runModalWhileShown(pane);
}

}  // namespace

void PeloxDrawing::popupMenu(FXEvent* event)
{
    const bool plan = kind() == SCHEME_PLAN;
    const bool levelling = kind() == SCHEME_LEVELLING;
    const bool detail = (flagsWord & DRAW_DETAIL) != 0;
    // Records count from 1 and detailEnd is one past the last, so 1 means no points and 2 means a
    // single one.
    const bool empty = drawing.detailEnd < 2;
    auto icon = [this](FXSelector id) { return host->commandIcon(FXSEL(SEL_COMMAND, id)); };

    FXMenuPane pane(this);
    command(&pane, "Прозорец", icon(ID_ZOOM_WINDOW), this, ID_ZOOM_WINDOW);
    command(&pane, "Покажи всичко", icon(ID_SHOW_ALL), this, ID_SHOW_ALL);
    command(&pane, "Предишен прозорец", icon(ID_PREVIOUS_WINDOW), this, ID_PREVIOUS_WINDOW, view.zoomIndex != 0);
    new FXMenuSeparator(&pane);
    command(&pane, "Разстояние от точка до точка", icon(ID_DISTANCE), this, ID_DISTANCE);
    command(&pane, "Търсене на точка в графиката", icon(ID_FIND_POINT), this, ID_FIND_POINT);
    new FXMenuSeparator(&pane);
    check(&pane, "Сложни линии", this, ID_COMPLEX_LINES, (flagsWord & DRAW_COMPLEX_LINES) != 0);
    check(&pane, "Видимост коти", this, ID_HEIGHTS, (flagsWord & DRAW_HEIGHTS) != 0, !empty);
    check(&pane, "Картни листи  -  KС 1970г.", this, ID_SHEETS, (flagsWord & DRAW_SHEETS) != 0,
          (flagsWord & DRAW_SHEETS_POSSIBLE) && drawing.pointEnd >= 2);
    // Both network kinds use the same command under different wording. The base has no such entry,
    // and onCmdClosedFigures() refuses it there too.
    if (levelling)
        check(&pane, "Затворени нивелачни ходове", this, ID_CLOSED_FIGURES, (flagsWord & DRAW_CLOSED_FIGURES) != 0,
              !detail && !empty);
    if (plan)
        check(&pane, "Затворени полигони", this, ID_CLOSED_FIGURES, (flagsWord & DRAW_CLOSED_FIGURES) != 0,
              !detail && !empty);
    check(&pane, "Елипси на грешките", this, ID_ELLIPSES, (flagsWord & DRAW_ELLIPSES) != 0, plan && !detail && !empty);
    // Asks the store and not the drawing, because this entry must be available while detail points
    // are not being drawn.
    check(&pane, "Геодезическа снимка", this, ID_SURVEY, detail, store->detailPointCount >= 2);
    new FXMenuSeparator(&pane);
    const bool figures = (flagsWord & DRAW_CLOSED_FIGURES) != 0;
    if (levelling) {
        command(&pane, "Сумиране на нивелачен ход", icon(ID_SUMMATION), this, ID_SUMMATION, !detail && !empty);
        command(&pane, "Информация за затворен ход", icon(ID_FIGURE_INFO), this, ID_FIGURE_INFO, figures && !empty);
    }
    if (plan) {
        command(&pane, "Сумиране на полигон", icon(ID_SUMMATION), this, ID_SUMMATION, !detail && !empty);
        command(&pane, "Информация за затворен полигон", icon(ID_FIGURE_INFO), this, ID_FIGURE_INFO,
                figures && !empty);
    }
    if (kind() != SCHEME_BASE)
        new FXMenuSeparator(&pane);
    command(&pane, "Шрифт", icon(ID_FONT), this, ID_FONT);
    command(&pane, "Фонов цвят", icon(ID_BACK_COLOR), this, ID_BACK_COLOR);
    command(&pane, "Режим на цветове", icon(ID_COLOR_MODE), this, ID_COLOR_MODE);
    new FXMenuSeparator(&pane);
    // Sent to the view and not straight to the MDI child, which would destroy the view while this
    // menu is still running on top of it.
    command(&pane, "Затваряне на графиката", icon(FXMDIChild::ID_MDI_CLOSE), this, ID_CLOSE_CHILD,
            mdiChild() != nullptr);
    // Cleared before the menu runs, so that only a choice made in this menu can close the child.
    closeRequested = false;
    runPopup(&pane, event);
}

long PeloxDrawing::onCmdCloseChild(FXObject*, FXSelector, void*)
{
    closeRequested = true;
    return 1;
}

void PeloxDrawing::popupSelectionMenu(FXEvent* event)
{
    FXMenuPane pane(this);
    command(&pane, "Край селекция", host->commandIcon(FXSEL(SEL_COMMAND, ID_END_SELECTION)), this, ID_END_SELECTION);
    runPopup(&pane, event);
}

long PeloxDrawing::onCmdHeights(FXObject*, FXSelector, void*)
{
    flagsWord ^= DRAW_HEIGHTS;
    // Heights and complex lines are written to the stored flag; the toggles for figures, sheets,
    // ellipses and survey below change only flagsWord.
    writeDrawingFlag();
    repaint();
    return 1;
}

long PeloxDrawing::onCmdComplexLines(FXObject*, FXSelector, void*)
{
    flagsWord ^= DRAW_COMPLEX_LINES;
    writeDrawingFlag();
    repaint();
    return 1;
}

long PeloxDrawing::onCmdClosedFigures(FXObject*, FXSelector, void*)
{
    if (kind() == SCHEME_BASE)
        return -1;
    // Figure labels are kept in the same array behind the detail points, from detailEnd up to but
    // not including labelEnd, so equal bounds mean no figures.
    if (drawing.labelEnd <= drawing.detailEnd) {
        errorBox("Грешка:", cp1251::lit("Няма затворени фигури!"));
        return 0;
    }
    flagsWord ^= DRAW_CLOSED_FIGURES;
    repaint();
    return 1;
}

long PeloxDrawing::onCmdSheets(FXObject*, FXSelector, void*)
{
    if (store->koorDat.planSystem != planSystem1970()) {
        FittedMessageBox::error(host->ownerWindow(), MBOX_OK, "PELOX:", "%s",
                            "Координатната система не е 1970г.\n\nЛисти не могат да бъдат показани!");
        return 1;
    }
    flagsWord ^= DRAW_SHEETS;
    repaint();
    return 1;
}

long PeloxDrawing::onCmdEllipses(FXObject*, FXSelector, void*)
{
    // The ellipses are computed on first use and the ready bit skips that on later toggles. On
    // failure both bits stay as they were, so the next try computes again.
    if (!(flagsWord & DRAW_ELLIPSES_READY)) {
        std::string caption, message;
        if (!drawing.computeEllipses(*store, caption, message)) {
            errorBox(toWidget(caption).text(), message);
            return -1;
        }
        flagsWord |= DRAW_ELLIPSES_READY;
    }
    flagsWord ^= DRAW_ELLIPSES;
    repaint();
    return 1;
}

long PeloxDrawing::onCmdSurvey(FXObject*, FXSelector, void*)
{
    FXMDIChild* child = mdiChild();
    if (flagsWord & DRAW_DETAIL) {
        flagsWord &= ~DRAW_DETAIL;
        if (child)
            child->setTitle("Планова мрежа");
    } else {
        // Ellipses and closed figures are turned off with the survey on, matching the menu, which
        // disables both entries while detail is shown.
        flagsWord &= ~(DRAW_ELLIPSES | DRAW_CLOSED_FIGURES);
        flagsWord |= DRAW_DETAIL;
        if (child)
            child->setTitle("Геодезическа снимка");
    }
    const DrawingRecord* first = drawing.record(1);
    // Copied as numbers before rebuild(), which may replace the records and leave the pointer
    // dangling; for the same reason the record is fetched again afterwards.
    const double oldX = first && drawing.recordCount > 1 ? first->screenX : 0.0;
    const double oldY = first && drawing.recordCount > 1 ? first->screenY : 0.0;
    rebuild();
    first = drawing.record(1);
    // Keeps the first point at the same place on the window: if its offset goes from 120 to 90,
    // the pan grows by 30.
    if (first && drawing.recordCount > 1)
        view.panBy(oldX - first->screenX, oldY - first->screenY);
    syncScrollBars();
    repaint();
    return 1;
}

long PeloxDrawing::onCmdFigureInfo(FXObject*, FXSelector, void*)
{
    if (kind() == SCHEME_BASE)
        return -1;
    // The query itself happens in the next left click. The mode stays on afterwards, so several
    // figures can be asked about in turn.
    setMode(MODE_FIGURE_QUERY);
    return 1;
}

long PeloxDrawing::onCmdSummation(FXObject*, FXSelector, void*)
{
    setMode(MODE_SUMMATION);
    return 1;
}

void PeloxDrawing::addPathPoint(int x, int y)
{
    const int i = pickPoint(x, y);
    if (i <= 0)
        return;
    std::string message;
    const PathPick result = summationPath.add(*store, drawing, kind() == SCHEME_LEVELLING, i, message);
    // With no chain to the clicked point, the view is marked for repainting before the box opens;
    // a full path brings only its message.
    if (result == PathPick::NoChain) {
        repaint();
        errorBox("Проблем :", message);
    } else if (result == PathPick::Full) {
        errorBox("Грешка:", message);
    } else if (result == PathPick::Added) {
        repaint();
    }
}

void PeloxDrawing::showSummation()
{
    const std::string text = summationPath.summationText(*store, kind() == SCHEME_LEVELLING);
    InfoBox box(this, 505, 300, "Courier New");
    box.setReportText(text);
    // Accepting the box saves the same text as a listing; otherwise it is dropped.
    if (box.execute(PLACEMENT_CURSOR)) {
        const std::string path = listingPath(*store, "Poligon.lis");
        saveResultText(this, path, text, PLACEMENT_SCREEN);
    }
}

long PeloxDrawing::onCmdEndSelection(FXObject*, FXSelector, void*)
{
    // Fewer than three points give no report: the selection is simply dropped and the view returns
    // to normal.
    if (summationPath.count() < 3) {
        applyColourMode();
        setMode(MODE_NORMAL);
        repaint();
        summationPath.clear();
        return 1;
    }
    // Has to run before clear(), since the report is made from the path.
    showSummation();
    applyColourMode();
    // This handler also ends a figure query, which must keep its own mode, so only a summation
    // goes back to normal.
    if (pointerMode == MODE_SUMMATION)
        setMode(MODE_NORMAL);
    repaint();
    summationPath.clear();
    return 1;
}

int PeloxDrawing::pickFigure(int x, int y)
{
    if (drawing.labelEnd <= drawing.detailEnd) {
        errorBox("Грешка:", cp1251::lit("Няма затворени фигури!"));
        return 0;
    }
    const int label = pickFigureLabel(drawing, view, x, y);
    // Turns the record index into a figure number from 1: with detailEnd 41, label 43 is figure 3.
    // Zero stands for a miss.
    const int row = label > 0 ? label - drawing.detailEnd + 1 : 0;
    const int n = row > 0 ? summationPath.takeClosedFigure(*store, kind() == SCHEME_LEVELLING, row) : 0;
    if (n > 0) {
        SchemePath::highlight(*store, drawing, n);
        // Painted at once so that the highlighted figure is on the screen behind the modal report.
        paintNow();
    }
    // Three or more points go to the report, whose handler also empties the path; a shorter result
    // is cleared here, so nothing is left for the next summation.
    if (n > 2)
        onCmdEndSelection(this, FXSEL(SEL_COMMAND, ID_END_SELECTION), nullptr);
    else
        summationPath.clear();
    applyColourMode();
    repaint();
    return label;
}

void PeloxDrawing::showStationDialog(int record)
{
    // The record index is used directly in the store's station array, so it must lie from 1 to
    // below both the point count and the array's limit. Anything else opens no dialog.
    if (record < 1 || record >= store->networkPointCount || record >= MAXPOINTS)
        return;
    const FXString pointText = toWidget(formatPointInfo(*store, record));
    const FXString label = toWidget(networkPointName(*store, store->Stn[record].number));
    StnDialog dialog(*host, *store, pointText, record, label, static_cast<unsigned>(flagsWord));
    dialog.execute(PLACEMENT_OWNER);
    // The measurement editor opens once the pop-up has gone.
    if (dialog.editRequested())
        host->editMeasurements(label);
}
