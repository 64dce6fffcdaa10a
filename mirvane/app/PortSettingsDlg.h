#pragma once
// The port settings dialog: port, line definition, write buffer size and the
// kinds of port events to watch.

#include <string>

#include "mirvane/app/ComPort.h"
#include "mirvane/platform/DialogBase.h"
#include "mirvane/platform/SerialPortList.h"

namespace mirvane {

class CPortSettingsDlg : public DialogBase {
  FXDECLARE(CPortSettingsDlg)

 public:
  static constexpr int kEventCount = 9;
  // The event kind of each check box, top to bottom.
  static const unsigned kEventBits[kEventCount];

  CPortSettingsDlg(FX::FXWindow* owner, const SerialState& dcb, const std::string& portName);

  // The check states from an event mask, and the mask of the ticked boxes.
  void SetEventMask(unsigned mask);
  unsigned GetEventMask() const;

  // Stop-bit index of a stop-bits text: "1" 0, "1,5" 1, "2" 2, other 0.
  static int StopBitIndexOfText(const std::string& text);

  int eventChecks[kEventCount] = {};
  std::string baudText;
  std::string parityText;
  std::string dataBitsText;
  std::string stopBitsText;
  std::string bufferText;
  std::string portName;

  // Where the port list comes from (the default folder of the kernel).
  std::string portListRoot = kSysClassTty;

 protected:
  CPortSettingsDlg() = default;
  void DoDataExchange(DataExchange& exchange) override;
  bool OnInitDialog() override;

 private:
  void FillPortList();

  FX::FXComboBox* portCombo_ = nullptr;
  FX::FXComboBox* baudCombo_ = nullptr;
  FX::FXComboBox* parityCombo_ = nullptr;
  FX::FXComboBox* dataBitsCombo_ = nullptr;
  FX::FXComboBox* stopBitsCombo_ = nullptr;
  FX::FXComboBox* xonCombo_ = nullptr;
  FX::FXComboBox* bufferCombo_ = nullptr;
  FX::FXCheckButton* checks_[kEventCount] = {};
  SerialState dcb_;
  std::string currentPort_;
};

}  // namespace mirvane
