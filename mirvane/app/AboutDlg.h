#pragma once
// The about box of the converter.

#include "mirvane/platform/DialogBase.h"

namespace mirvane {

class CAboutDlg : public DialogBase {
  FXDECLARE(CAboutDlg)

 public:
  explicit CAboutDlg(FX::FXWindow* owner);

 protected:
  CAboutDlg() = default;
};

}  // namespace mirvane
