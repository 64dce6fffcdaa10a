/*
 * Lets the user pick one of three colour modes and keeps the choice as caption text, not as a
 * number. A click copies the button's text into chosen, the update handler checks the button whose
 * text equals it, and getColorMode turns it back into 1 to 3.
 */
#include "pelox/views/ColorModeDlg.h"

using namespace FX;

FXDEFMAP(ColorModeDlg) ColorModeDlgMap[] = {
    FXMAPFUNC(SEL_UPDATE, ColorModeDlg::ID_MODE, ColorModeDlg::onUpdMode),
    FXMAPFUNC(SEL_COMMAND, ColorModeDlg::ID_MODE, ColorModeDlg::onCmdMode),
};

FXIMPLEMENT(ColorModeDlg, FXDialogBox, ColorModeDlgMap, ARRAYNUMBER(ColorModeDlgMap))

const char* ColorModeDlg::modeCaption(int mode)
{
    switch (mode) {
    case 1: return "Според типа на точките";
    case 2: return "Според класа на точките";
    case 3: return "Дадени/Новоопределяеми";
    default: return "";
    }
}

ColorModeDlg::ColorModeDlg(FXWindow* owner, int mode, FXIcon* icon)
    : FXDialogBox(owner, "PELOX", DECOR_TITLE | DECOR_CLOSE | DECOR_BORDER, 0, 0, 0, 150, 10, 10, 10, 10, 4, 4)
{
    if (icon)
        setIcon(icon);
    FXVerticalFrame* frame = new FXVerticalFrame(this, LAYOUT_FILL_X | LAYOUT_FILL_Y);
    FXGroupBox* group = new FXGroupBox(frame, "Режим на цветовете", GROUPBOX_TITLE_LEFT | FRAME_GROOVE | LAYOUT_FILL_X);
    // FOX strips "&" and tabs from a button's text, so a caption containing them would no longer
    // match in getColorMode.
    for (int m = 1; m <= 3; ++m)
        new FXRadioButton(group, modeCaption(m), this, ID_MODE);
    new FXButton(frame, " Приложи ", nullptr, this, ID_ACCEPT, BUTTON_NORMAL | LAYOUT_CENTER_X);
    // Mode 2 stores the second caption and reads back as 2; mode 7 stores "" and reads back as 0.
    chosen = modeCaption(mode);
}

int ColorModeDlg::getColorMode() const
{
    for (int m = 1; m <= 3; ++m)
        if (!chosen.empty() && chosen == modeCaption(m))
            return m;
    return 0;
}

long ColorModeDlg::onUpdMode(FXObject* sender, FXSelector, void*)
{
    FXRadioButton* button = dynamic_cast<FXRadioButton*>(sender);
    if (button)
        button->setCheck(!chosen.empty() && button->getText() == chosen);
    return 1;
}

long ColorModeDlg::onCmdMode(FXObject* sender, FXSelector, void*)
{
    if (FXRadioButton* button = dynamic_cast<FXRadioButton*>(sender))
        chosen = button->getText();
    return 1;
}
