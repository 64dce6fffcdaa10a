// What the network scheme view needs from the main window: the owner of its
// boxes and dialogs, the point editor, the measurement editor with a station
// filter, the status line, a point-number entry and the icons of its menus.
// The main window implements it (a small adapter), so that the views do not
// depend on the frame; tests give a recording host.
#pragma once

#include <fx.h>

class SchemeHost {
public:
    virtual ~SchemeHost() = default;

    // The window that owns the view's message boxes and dialogs.
    virtual FX::FXWindow* ownerWindow() = 0;

    // The point editor at a register position (1..br_points).
    virtual void editPoint(int registerPosition) = 0;

    // The measurement editor with the station list filtered to the part of
    // the label before its first "(" (the label is a widget string).
    virtual void editMeasurements(const FX::FXString& stationLabel) = 0;

    // The text of the main window's status line (a widget string).
    virtual void showStatus(const FX::FXString& text) = 0;

    // Asks for a point number in the RegisterNumber encoding
    // (type * 10^8 + class * 10^6 + serial); false when cancelled. The
    // default runs the point-number dialog "Търсене на точка в графиката:".
    virtual bool askPointNumber(FX::FXuint& registerNumber);

    // An icon for the entry of a view command (the view's message id); the
    // host keeps ownership; null for none.
    virtual FX::FXIcon* commandIcon(FX::FXSelector /*viewCommand*/) { return nullptr; }
};
