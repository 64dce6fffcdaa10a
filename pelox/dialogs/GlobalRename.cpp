/*
 * Shows a point's current name and takes its new number in a NumberSelector; the accept and cancel
 * commands go to FXDialogBox, whose result tells which one was chosen.
 */
#include "pelox/dialogs/GlobalRename.h"

#include "pelox/dialogs/NumberSelector.h"

// There is no message map, because the dialog has no handlers of its own.
FXIMPLEMENT(GlobalRename, FXDialogBox, nullptr, 0)

GlobalRename::GlobalRename(FXWindow* owner)
    : FXDialogBox(owner, "Глобално преименуване на точка:", DECOR_TITLE | DECOR_BORDER)
{
    currentLabel = new FXLabel(this, FXString::null, nullptr, LABEL_NORMAL | LAYOUT_FILL_X);
    FXHorizontalFrame* row = new FXHorizontalFrame(this, PACK_UNIFORM_HEIGHT | LAYOUT_FILL_X);
    new FXLabel(row, "Нов");
    // Enter in the number field accepts, as it does in "Точка:".
    numberSelector = new NumberSelector(row, this);
    FXHorizontalFrame* buttons = new FXHorizontalFrame(this, LAYOUT_FILL_X | LAYOUT_FILL_Y);
    new FXButton(buttons, "Да", nullptr, this, ID_ACCEPT, BUTTON_NORMAL | BUTTON_DEFAULT);
    cancelButton = new FXButton(buttons, "Отказ", nullptr, this, ID_CANCEL,
                                    BUTTON_NORMAL | LAYOUT_FIX_WIDTH | LAYOUT_FIX_HEIGHT, 0, 0, 60, 25);
}

// Opens with the focus on "Отказ" (focus needs a created window).
void GlobalRename::create()
{
    FXDialogBox::create();
    cancelButton->setFocus();
}

void GlobalRename::setCurrent(FXString name, FXuint number, char mode)
{
    // The name is only for display: the selector is preset from number and mode, so the caller
    // must pass values that match the name.
    currentLabel->setText("Текущ номер: " + name);
    numberSelector->setNumber(number, mode);
}

FXint GlobalRename::getNumber(char mode) const
{
    return numberSelector->getNumber(mode);
}
