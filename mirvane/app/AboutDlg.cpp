#include "mirvane/app/AboutDlg.h"

namespace mirvane {

FXIMPLEMENT(CAboutDlg, DialogBase, nullptr, 0)

CAboutDlg::CAboutDlg(FX::FXWindow* owner) : DialogBase(owner, "About Mirvane") {
  auto* row = new FX::FXHorizontalFrame(this, FX::LAYOUT_FILL_X | FX::LAYOUT_FILL_Y, 0, 0, 0, 0,
                                        16, 16, 12, 12, 24, 0);
  new FX::FXLabel(row, "Mirvane Version 1.0", nullptr, FX::LAYOUT_CENTER_Y);
  new FX::FXButton(row, "OK", nullptr, this, FX::FXDialogBox::ID_ACCEPT,
                   FX::BUTTON_NORMAL | FX::BUTTON_DEFAULT | FX::BUTTON_INITIAL | FX::LAYOUT_RIGHT |
                       FX::LAYOUT_TOP | FX::LAYOUT_FIX_WIDTH,
                   0, 0, 75, 0, 12, 12, 3, 3);
}

}  // namespace mirvane
