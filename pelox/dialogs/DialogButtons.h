// The dialogs' "Запис" and "Отказ" buttons and their icons, drawn in code,
// 16 x 16 pixels. Each icon call makes a new icon that the caller owns.
#pragma once

#include <fx.h>

FX::FXIcon* makeAcceptIcon(FX::FXApp* app);  // green tick
FX::FXIcon* makeCancelIcon(FX::FXApp* app);  // red cross

// The row of "Запис" (the default button, sending saveId) and "Отказ"
// (ID_CANCEL) at the bottom right of a dialog, each with its icon.
// The row, for the dialog's keyboard order.
FX::FXHorizontalFrame* addSaveCancelRow(FX::FXDialogBox* dialog, FX::FXSelector saveId, FX::FXIcon* saveIcon,
                                        FX::FXIcon* cancelIcon);
