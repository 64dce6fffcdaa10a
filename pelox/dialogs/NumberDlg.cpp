/*
 * Sets a NumberSelector above two buttons and passes numbers to and from it unchanged. The
 * selector is given no target for Enter, so it falls back to its parent, this dialog.
 */
#include "pelox/dialogs/NumberDlg.h"

#include "pelox/dialogs/NumberSelector.h"

// There is no message map of its own, as FXDialogBox already handles ID_ACCEPT and ID_CANCEL.
FXIMPLEMENT(NumberDlg, FXDialogBox, nullptr, 0)

NumberDlg::NumberDlg(FXWindow* owner)
    : FXDialogBox(owner, "Точка:", DECOR_TITLE | DECOR_BORDER)
{
    numberSelector = new NumberSelector(this);  // Enter in its number field accepts the dialog
    FXHorizontalFrame* buttons = new FXHorizontalFrame(this, LAYOUT_FILL_X | LAYOUT_FILL_Y);
    new FXButton(buttons, "Да", nullptr, this, ID_ACCEPT, BUTTON_NORMAL | BUTTON_DEFAULT);
    new FXButton(buttons, "Отказ", nullptr, this, ID_CANCEL,
                 BUTTON_NORMAL | LAYOUT_FIX_WIDTH | LAYOUT_FIX_HEIGHT, 0, 0, 60, 25);
}

void NumberDlg::create()
{
    FXDialogBox::create();
}

void NumberDlg::setNumber(FXuint number, char mode)
{
    numberSelector->setNumber(number, mode);
}

FXint NumberDlg::getNumber(char mode) const
{
    return numberSelector->getNumber(mode);
}
