// Mouse, wheel, keys and scroll bars of the scheme view, the zoom commands,
// picking and the distance between two points.
#include "pelox/views/PeloxDrawing.h"

#include "pelox/dialogs/DialogText.h"
#include "pelox/views/SchemeHost.h"

#include <fxkeys.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

using namespace FX;

// Turns pointer, wheel, key and scroll-bar events into pans, zooms and picks on the shared view
// geometry, then repaints and brings the scroll bars back in step. pointerMode ties the handlers
// together: a press starts or advances a mode, motion gives feedback for it, and a release, a
// right click or Escape can end it. pressX and pressY hold the anchor of a drag, lastX and lastY
// the previous pointer position. Picks give record indices from 1 up, so 0 means that nothing was
// hit; the distance modes search up to detailEnd, the others only up to pointEnd.
int PeloxDrawing::pickPoint(int x, int y) const
{
    const bool withDetail = pointerMode == MODE_DISTANCE_FIRST || pointerMode == MODE_DISTANCE_SECOND;
    return scheme::pickPoint(drawing, view, x, y, withDetail ? drawing.detailEnd : drawing.pointEnd);
}

void PeloxDrawing::zoomToRect(int x0, int y0, int x1, int y1)
{
    if (view.zoomToRect(drawing, x0, y0, x1, y1))
        afterZoom();
}

void PeloxDrawing::reportDistance(int a, int b)
{
    const std::string text = scheme::distanceReport(drawing, a, b);
    if (!text.empty())
        infoBox("Справка:", text);
}

long PeloxDrawing::onLeftBtnPress(FXObject*, FXSelector, void* ptr)
{
    FXEvent* event = static_cast<FXEvent*>(ptr);
    setFocus();
    if (!isEnabled())
        return 0;
    grab();
    // Holds off GUI updating while the button is down. The release handler, and the branches below
    // that ungrab early, set the flag again.
    flags &= ~FLAG_UPDATE;
    const int x = event->win_x, y = event->win_y;
    lastX = x;
    lastY = y;
    // Anchor for panning, with the current pan taken out: pan 40 and a press at 100 give 60, so
    // moving to 110 later sets the pan to 50. The drawing therefore follows the pointer without a
    // jump.
    pressX = static_cast<int>(x - view.panOffsetX);
    pressY = static_cast<int>(y - view.panOffsetY);
    switch (pointerMode) {
    case MODE_NORMAL:
        if (event->click_count == 2) {
            const int i = pickPoint(x, y);
            if (i > 0) {
                // The grab has to end before a modal dialog opens, or the view would go on
                // receiving the pointer events meant for the dialog.
                ungrab();
                flags |= FLAG_UPDATE;
                if (kind() == scheme::SCHEME_BASE) {
                    // The store position is read from the record before the edit; rebuild() then
                    // makes the records anew, so index i must not be used after it.
                    host->editPoint(drawing.records[static_cast<std::size_t>(i)].position);
                    rebuild();
                    repaint();
                } else {
                    showStationDialog(i);
                }
                return 1;
            }
        }
        if (event->state & CONTROLMASK) {
            // Ctrl+drag starts a zoom rectangle. Its anchor is in plain window pixels, as
            // zoomToRect() expects, so the pan-corrected values set above are overwritten.
            setMode(MODE_ZOOM_RECT);
            pressX = x;
            pressY = y;
        }
        return 1;
    case MODE_SUMMATION:
        addPathPoint(x, y);
        repaint();
        return 0;
    case MODE_ZOOM_WINDOW:
        setMode(MODE_ZOOM_RECT);
        pressX = x;
        pressY = y;
        return 0;
    case MODE_DISTANCE_FIRST:
        firstPick = pickPoint(x, y);
        if (firstPick > 0) {
            setMode(MODE_DISTANCE_SECOND);
            const scheme::DrawingRecord& r = drawing.records[static_cast<std::size_t>(firstPick)];
            // Puts the pointer on the picked point itself, so that the measuring line starts from
            // its exact pixel and not from where the click landed.
            setCursorPosition(view.pixelX(r), view.pixelY(r));
        }
        return 0;
    case MODE_DISTANCE_SECOND:
        secondPick = pickPoint(x, y);
        // A miss, or a second click on the first point, leaves the mode as it is and waits for
        // another click.
        if (secondPick > 0 && secondPick != firstPick) {
            // Repaints at once to wipe the measuring line before the report box stops the normal
            // flow of events.
            paintNow();
            ungrab();
            flags |= FLAG_UPDATE;
            reportDistance(firstPick, secondPick);
            const scheme::DrawingRecord& r = drawing.records[static_cast<std::size_t>(secondPick)];
            setCursorPosition(view.pixelX(r), view.pixelY(r));
            setMode(MODE_NORMAL);
        }
        return 0;
    case MODE_FIGURE_QUERY:
        // The query can open message and report boxes, so the grab is given up before it and not
        // left to the release.
        ungrab();
        flags |= FLAG_UPDATE;
        pickFigure(x, y);
        repaint();
        return 0;
    default:
        return 0;
    }
}

long PeloxDrawing::onLeftBtnRelease(FXObject*, FXSelector, void* ptr)
{
    FXEvent* event = static_cast<FXEvent*>(ptr);
    // A distance pick is made on the press, so the release only drops the grab and keeps the mode
    // for the next click. Once the second point is accepted the mode is already MODE_NORMAL and
    // the general path below runs instead.
    if (pointerMode == MODE_DISTANCE_FIRST || pointerMode == MODE_DISTANCE_SECOND) {
        if (grabbed())
            ungrab();
        flags |= FLAG_UPDATE;
        return 1;
    }
    if (!isEnabled())
        return 0;
    if (grabbed())
        ungrab();
    flags |= FLAG_UPDATE;
    if (pointerMode == MODE_ZOOM_RECT) {
        zoomToRect(pressX, pressY, event->win_x, event->win_y);
    } else if (pointerMode == MODE_SUMMATION) {
        repaint();
        return 1;
    } else if (pointerMode == MODE_FIGURE_QUERY) {
        return 1;
    }
    // Pan and rectangle zoom end with the button. Summation and figure query have returned above,
    // since they last over several clicks.
    setMode(MODE_NORMAL);
    repaint();
    setStatusText(FXString::null);
    return 1;
}

void PeloxDrawing::abandonPath()
{
    applyColourMode();
    summationPath.clear();
    repaint();
}

long PeloxDrawing::onMiddleBtnPress(FXObject*, FXSelector, void* ptr)
{
    FXEvent* event = static_cast<FXEvent*>(ptr);
    // The path is dropped first because the drag replaces the summation mode, and the middle
    // release goes to MODE_NORMAL, not back to the earlier mode.
    if (pointerMode == MODE_SUMMATION)
        abandonPath();
    setMode(MODE_ZOOM_DRAG);
    lastX = event->win_x;
    lastY = event->win_y;
    grab();
    return 1;
}

long PeloxDrawing::onMiddleBtnRelease(FXObject*, FXSelector, void*)
{
    if (grabbed())
        ungrab();
    setMode(MODE_NORMAL);
    return 1;
}

long PeloxDrawing::onRightBtnPress(FXObject*, FXSelector, void*)
{
    repaint();
    return 1;
}

long PeloxDrawing::onRightBtnRelease(FXObject*, FXSelector, void* ptr)
{
    FXEvent* event = static_cast<FXEvent*>(ptr);
    switch (pointerMode) {
    case MODE_DISTANCE_FIRST:
    case MODE_DISTANCE_SECOND:
    case MODE_FIGURE_QUERY:
        // In these modes the right button only cancels; the menu needs a second right click. The
        // immediate paint removes a measuring line still on the window.
        setMode(MODE_NORMAL);
        paintNow();
        return 1;
    case MODE_SUMMATION:
        popupSelectionMenu(event);
        return 1;
    default:
        // Reset before the menu runs, not after it: commands such as ID_DISTANCE set their own
        // mode from inside the menu, and a later reset would undo that.
        setMode(MODE_NORMAL);
        popupMenu(event);
        // The child (and this view with it) goes only after the menu is gone;
        // nothing of the view may be touched after that.
        if (closeRequested)
            if (FXMDIChild* child = mdiChild())
                child->handle(this, FXSEL(SEL_COMMAND, FXMDIChild::ID_MDI_CLOSE), nullptr);
        return 1;
    }
}

long PeloxDrawing::onMotion(FXObject*, FXSelector, void* ptr)
{
    FXEvent* event = static_cast<FXEvent*>(ptr);
    const int x = event->win_x, y = event->win_y;
    switch (pointerMode) {
    case MODE_ZOOM_WINDOW:
        setStatusText("Оградете прозорец за увеличение");
        return 1;
    case MODE_DISTANCE_FIRST:
        setStatusText("Измерване на разстояние - посочете начална точка.");
        return 1;
    case MODE_FIGURE_QUERY:
        setStatusText("Посочете полигон/ход за справка");
        return 1;
    case MODE_DISTANCE_SECOND: {
        // The line and its text are drawn straight on the window, so the scene is painted over the
        // previous ones before each new pair.
        paintNow();
        const scheme::DrawingRecord* r = drawing.record(firstPick);
        if (r && id()) {
            const int fx = view.pixelX(*r), fy = view.pixelY(*r);
            FXDCWindow dc(this);
            dc.setFont(labelFont);
            dc.setForeground(colourSet.contrast);
            dc.drawLine(fx, fy, x, y);
            // Length on the screen in pixels, which distanceText() turns into a distance by the
            // scale: 30 across and 40 down give 50.
            const double pixels = std::hypot(x - fx, y - fy);
            dc.drawText(x + 10, y - 10, FXString(scheme::distanceText(pixels, view.scale).c_str()));
        }
        setStatusText("Измерване на разстояние - посочете крайна точка.");
        return 1;
    }
    default:
        break;
    }

    const bool buttonDown = (event->state & (LEFTBUTTONMASK | MIDDLEBUTTONMASK | RIGHTBUTTONMASK)) != 0;
    long handled = 0;
    if (grabbed() && buttonDown) {
        switch (pointerMode) {
        case MODE_NORMAL:
            // The first motion with the button down only switches the mode. No movement is lost,
            // since the next one pans from the anchor taken at the press.
            setMode(MODE_PAN);
            handled = 1;
            break;
        case MODE_ZOOM_DRAG: {
            const int dy = y - lastY, dx = x - lastX;
            // Only mainly vertical movement changes the scale, by one thirtieth per motion event
            // whatever the length of the movement: 3000 becomes 3100 going down or 2900 going up.
            if (std::abs(dy) >= std::abs(dx) && dy != 0) {
                const double s = dy > 0 ? view.scale + view.scale / 30 : view.scale - view.scale / 30;
                applyScale(s);
            }
            handled = 1;
            break;
        }
        case MODE_PAN:
            view.setPan(x - pressX, y - pressY);
            repaint();
            syncScrollBars();
            setStatusText("Преместване на чертежа...");
            handled = 1;
            break;
        case MODE_ZOOM_RECT:
            if (id()) {
                FXDCWindow dc(this);
                dc.setFont(labelFont);  // a window context starts without one
                // Inverting the same pixels twice restores them, so the first rectangle erases the
                // one drawn at the last position and the second draws the new one. At the start of
                // the drag lastX and lastY equal the anchor, so there is nothing to erase.
                dc.setFunction(BLT_NOT_DST);
                dc.drawRectangle(std::min(pressX, lastX), std::min(pressY, lastY), std::abs(lastX - pressX),
                                 std::abs(lastY - pressY));
                dc.drawRectangle(std::min(pressX, x), std::min(pressY, y), std::abs(x - pressX), std::abs(y - pressY));
                dc.drawText(pressX + 5, pressY - 5, "+", 1);
            }
            {
                FXDefaultCursor corner = x >= pressX ? (y >= pressY ? DEF_CORNERSE_CURSOR : DEF_CORNERNE_CURSOR)
                                                     : (y >= pressY ? DEF_CORNERSW_CURSOR : DEF_CORNERNW_CURSOR);
                setDragCursor(getApp()->getDefaultCursor(corner));
            }
            setStatusText("Оградете прозорец за увеличение");
            handled = 1;
            break;
        default:
            break;
        }
        // Updated only after the switch, because the zoom drag takes its step from the old
        // position and the rectangle needs it for erasing.
        lastX = x;
        lastY = y;
        return handled;
    }
    lastX = x;
    lastY = y;
    showStatusPosition(x, y);
    return 0;
}

long PeloxDrawing::onMouseWheel(FXObject*, FXSelector, void* ptr)
{
    FXEvent* event = static_cast<FXEvent*>(ptr);
    if (view.wheel(drawing, event->code, event->win_x, event->win_y))
        afterZoom();
    return 1;
}

long PeloxDrawing::onKeyPress(FXObject*, FXSelector, void* ptr)
{
    FXEvent* event = static_cast<FXEvent*>(ptr);
    setFocus();
    // Ctrl and Alt letters are the main window's accelerators (Ctrl+Q quits,
    // not the font dialog of Q).
    if (event->state & (CONTROLMASK | ALTMASK))
        return 0;
    switch (event->code) {
    case KEY_a:
    case KEY_A:
    case KEY_Home:
        handle(this, FXSEL(SEL_COMMAND, ID_SHOW_ALL), nullptr);
        return 1;
    case KEY_d:
    case KEY_D:
        setMode(MODE_DISTANCE_FIRST);
        repaint();
        return 1;
    case KEY_e:
    case KEY_E:
        view.stepEllipseScale((event->state & SHIFTMASK) != 0);
        // An empty text brings back the position and scales, so the new ellipse scale can be seen
        // without moving the pointer.
        setStatusText(FXString::null);
        repaint();
        return 1;
    case KEY_f:
    case KEY_F:
        handle(this, FXSEL(SEL_COMMAND, ID_FIND_POINT), nullptr);
        return 1;
    case KEY_i:
    case KEY_I:
        // The menu offers the figure query only while closed figures are shown, so the key turns
        // them on first. If they are on already they must not be toggled, as that would hide them.
        if (!(flagsWord & scheme::DRAW_CLOSED_FIGURES))
            handle(this, FXSEL(SEL_COMMAND, ID_CLOSED_FIGURES), nullptr);
        handle(this, FXSEL(SEL_COMMAND, ID_FIGURE_INFO), nullptr);
        return 1;
    case KEY_k:
    case KEY_K:
        handle(this, FXSEL(SEL_COMMAND, ID_HEIGHTS), nullptr);
        return 1;
    case KEY_p:
    case KEY_P:
        handle(this, FXSEL(SEL_COMMAND, ID_PREVIOUS_WINDOW), nullptr);
        return 1;
    case KEY_q:
    case KEY_Q:
        handle(this, FXSEL(SEL_COMMAND, ID_FONT), nullptr);
        return 1;
    case KEY_z:
    case KEY_Z:
        setMode(MODE_ZOOM_WINDOW);
        repaint();
        return 1;
    case KEY_Return:
    case KEY_KP_Enter:
        if (pointerMode == MODE_SUMMATION)
            onCmdEndSelection(this, FXSEL(SEL_COMMAND, ID_END_SELECTION), nullptr);
        repaint();
        return 1;
    case KEY_Escape:
        if (pointerMode == MODE_SUMMATION)
            abandonPath();
        setMode(MODE_NORMAL);
        repaint();
        return 1;
    case KEY_Left:
    case KEY_Right:
        // Panning leaves the scale alone, so the bars are synchronised directly, without the
        // fuller afterZoom().
        view.panBy(event->code == KEY_Left ? -30 : 30, 0);
        repaint();
        syncScrollBars();
        return 1;
    case KEY_Up:
    case KEY_Down:
        view.panBy(0, event->code == KEY_Up ? -30 : 30);
        repaint();
        syncScrollBars();
        return 1;
    case KEY_End:
        // The steps of End and Delete do not cancel each other: 1000 goes to 1100 and then back to
        // 990.
        applyScale(view.scale * 1.1);
        repaint();
        return 1;
    case KEY_Delete:
        applyScale(view.scale * 0.9);
        repaint();
        return 1;
    default:
        return 0;
    }
}

long PeloxDrawing::onKeyRelease(FXObject*, FXSelector, void*)
{
    return 1;
}

long PeloxDrawing::onHScrolled(FXObject*, FXSelector, void* ptr)
{
    const int value = static_cast<int>(reinterpret_cast<FXival>(ptr));
    // The bar counts from 0 while the pan runs to both sides of zero: with a limit of 500, value 0
    // gives pan 500, 500 gives 0 and 1000 gives -500.
    view.panOffsetX = view.panLimitX - value;
    // The scroll area keeps its content position as zero or negative; setting it here keeps it in
    // step with the bar.
    pos_x = -value;
    repaint();
    return 1;
}

long PeloxDrawing::onVScrolled(FXObject*, FXSelector, void* ptr)
{
    const int value = static_cast<int>(reinterpret_cast<FXival>(ptr));
    view.panOffsetY = view.panLimitY - value;
    pos_y = -value;
    repaint();
    return 1;
}

long PeloxDrawing::onCmdShowAll(FXObject*, FXSelector, void*)
{
    view.setPan(0, 0);
    view.showAll(drawing, drawnMargins());
    // The scroll bars that the fitted content brings take their width and
    // height from the viewport: fitted again to what is left.
    const int width = view.viewportWidth, height = view.viewportHeight;
    afterZoom();
    // Compared with the size before afterZoom(), which may have brought in the bars. The second
    // fit is made at most once, so bars that come and go cannot cause a loop.
    if (view.viewportWidth != width || view.viewportHeight != height) {
        view.showAll(drawing, drawnMargins());
        afterZoom();
    }
    return 1;
}

long PeloxDrawing::onCmdZoomWindow(FXObject*, FXSelector, void*)
{
    setMode(MODE_ZOOM_WINDOW);
    repaint();
    return 1;
}

long PeloxDrawing::onCmdPreviousWindow(FXObject*, FXSelector, void*)
{
    if (view.previousWindow(drawing))
        afterZoom();
    return 1;
}

long PeloxDrawing::onCmdDistance(FXObject*, FXSelector, void*)
{
    // firstPick may still hold an earlier point, but it is read only in MODE_DISTANCE_SECOND,
    // which is entered after a new successful pick.
    setMode(MODE_DISTANCE_FIRST);
    setStatusText("Измерване на разстояние - посочете начална точка.");
    repaint();
    return 1;
}

long PeloxDrawing::onCmdFindPoint(FXObject*, FXSelector, void*)
{
    setStatusText("Въведете точка за търсене");
    FXuint number = 0;
    if (!host->askPointNumber(number))
        return 0;
    const int i = scheme::findPointRecord(drawing, number);
    if (i > 0) {
        const scheme::DrawingRecord& r = drawing.records[static_cast<std::size_t>(i)];
        // The pan is the opposite of the point's own offset, so the two cancel: a point at 250,
        // -80 gives pan -250, 80. The scale stays, and an unknown number leaves the view where it
        // was.
        view.setPan(-r.screenX, -r.screenY);
        repaint();
        syncScrollBars();
    }
    return 1;
}
