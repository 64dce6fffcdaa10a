#pragma once
// The about box of the converter.

#include <memory>

#include "mirvane/platform/DialogBase.h"

namespace mirvane {

class CAboutDlg : public DialogBase {
  FXDECLARE(CAboutDlg)

 public:
  explicit CAboutDlg(FX::FXWindow* owner);

 protected:
  CAboutDlg() = default;

 private:
  std::unique_ptr<FX::FXIcon> icon_;
};

}  // namespace mirvane
