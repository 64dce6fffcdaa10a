// The main window's status bar in two rows: the status line across the whole
// width on top, so that the scheme's pointer position and both scales stay
// readable in a narrow window, and below it the project's plan system, zone
// and height system fields, packed from the right beside the drag corner.
#pragma once

#include <fx.h>

class StatusBarRows : public FX::FXStatusBar {
    FXDECLARE(StatusBarRows)

public:
    explicit StatusBarRows(FX::FXComposite* parent, FX::FXuint opts = 0);

    FX::FXint getDefaultWidth() override;
    FX::FXint getDefaultHeight() override;
    void layout() override;

protected:
    StatusBarRows() {}

private:
    // The fields of the lower row (every shown child but the status line and
    // the drag corner), from the right.
    template <typename Visit>
    void forEachField(Visit visit);
    static FX::FXint widthOf(FX::FXWindow* w);
    static FX::FXint heightOf(FX::FXWindow* w);
    FX::FXint lowerRowHeight();
};
