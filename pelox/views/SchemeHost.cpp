/*
 * Runs the point-number dialog as the host's default answer and hands back its number, leaving
 * registerNumber untouched when the dialog is cancelled.
 */
#include "pelox/views/SchemeHost.h"

#include "pelox/dialogs/NumberDlg.h"

bool SchemeHost::askPointNumber(FXuint& registerNumber)
{
    NumberDlg dialog(ownerWindow());
    dialog.setTitle("Търсене на точка в графиката:");
    dialog.setDecorations(DECOR_TITLE | DECOR_CLOSE | DECOR_BORDER | DECOR_MENU);
    if (!dialog.execute(PLACEMENT_OWNER))
        return false;
    registerNumber = static_cast<FXuint>(dialog.getNumber(1));
    return true;
}
