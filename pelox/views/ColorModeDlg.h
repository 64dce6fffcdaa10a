// The colour-mode pop-up of the scheme view: three radio buttons (by point
// type, by point class, given / new points) and " Приложи ".
#pragma once

#include <fx.h>

class ColorModeDlg : public FX::FXDialogBox {
    FXDECLARE(ColorModeDlg)

public:
    enum { ID_MODE = FX::FXDialogBox::ID_LAST, ID_LAST };

    // mode 1..3 preselects its caption; another value none.
    ColorModeDlg(FX::FXWindow* owner, int mode, FX::FXIcon* icon);

    // 1, 2 or 3 for the chosen caption, else 0.
    int getColorMode() const;

    long onUpdMode(FX::FXObject*, FX::FXSelector, void*);
    long onCmdMode(FX::FXObject*, FX::FXSelector, void*);

    // The caption of a mode (UTF-8), "" for another value.
    static const char* modeCaption(int mode);

protected:
    ColorModeDlg() {}

private:
    ColorModeDlg(const ColorModeDlg&) = delete;
    ColorModeDlg& operator=(const ColorModeDlg&) = delete;

    FX::FXString chosen;
};
