/*
 * Passes the scheme views' requests on to the main window: edits go to its command handlers, text
 * to its status line, and view commands are matched to its icons.
 */
#include "pelox/frame/WindowSchemeHost.h"

#include "pelox/frame/PeloxWindow.h"
#include "pelox/views/PeloxDrawing.h"

FXWindow* WindowSchemeHost::ownerWindow()
{
    return &window_;
}

void WindowSchemeHost::editPoint(int registerPosition)
{
    // The position itself travels in the pointer argument; it is a number, not an address, and
    // must not be dereferenced.
    window_.handle(&window_, FXSEL(SEL_COMMAND, PeloxWindow::ID_EDIT_POINTS),
                   reinterpret_cast<void*>(static_cast<FXival>(registerPosition)));
}

void WindowSchemeHost::editMeasurements(const FXString& stationLabel)
{
    // Called directly: the message ID_SCHEME_PLAN would toggle the plan scheme.
    FXString label = stationLabel;
    // The pointer leads to the local copy, so it is valid only during this call.
    window_.onCmdEditMeasurements(&window_, FXSEL(SEL_COMMAND, PeloxWindow::ID_SCHEME_PLAN), &label);
}

void WindowSchemeHost::showStatus(const FXString& text)
{
    if (window_.statusbar)
        window_.statusbar->getStatusLine()->setText(text);
}

FXIcon* WindowSchemeHost::commandIcon(FXSelector viewCommand)
{
    // FXSELID drops the message type, so the id alone decides.
    switch (FXSELID(viewCommand)) {
    case PeloxDrawing::ID_SHOW_ALL:
    case PeloxDrawing::ID_ZOOM_WINDOW:
    case PeloxDrawing::ID_PREVIOUS_WINDOW:
        return window_.icon(FrameIcon::Scheme);
    case PeloxDrawing::ID_FIND_POINT:
        return window_.icon(FrameIcon::Points);
    case PeloxDrawing::ID_CLOSE_CHILD:
        return window_.icon(FrameIcon::CloseProject);
    default:
        return nullptr;
    }
}
