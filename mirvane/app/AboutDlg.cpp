/*
 * Builds a dialog of one row: icon, version text and an OK button that closes it.
 */
#include "mirvane/app/AboutDlg.h"

#include "mirvane/app/ConverterIcon.h"

namespace mirvane {

FXIMPLEMENT(CAboutDlg, DialogBase, nullptr, 0)

CAboutDlg::CAboutDlg(FX::FXWindow* owner)
    : DialogBase(owner, "About Mirvane"), icon_(MakeConverterIcon(owner->getApp(), IconSize::Large)) {
  auto* row = new FX::FXHorizontalFrame(this, FX::LAYOUT_FILL_X | FX::LAYOUT_FILL_Y, 0, 0, 0, 0,
                                        16, 16, 12, 12, 16, 0);
  // The label does not own the icon; icon_ keeps it alive for as long as the dialog exists.
  new FX::FXLabel(row, "", icon_.get(), FX::LAYOUT_CENTER_Y, 0, 0, 0, 0, 0, 0, 0, 0);
  new FX::FXLabel(row, "Mirvane Version 1.0", nullptr, FX::LAYOUT_CENTER_Y);
  // ID_ACCEPT goes to the dialog itself and the base class handles it, so the empty message map
  // above is enough.
  new FX::FXButton(row, "OK", nullptr, this, FX::FXDialogBox::ID_ACCEPT,
                   FX::BUTTON_NORMAL | FX::BUTTON_DEFAULT | FX::BUTTON_INITIAL | FX::LAYOUT_RIGHT |
                       FX::LAYOUT_TOP | FX::LAYOUT_FIX_WIDTH,
                   0, 0, 75, 0, 12, 12, 3, 3);
}

}  // namespace mirvane
