#pragma once
// The converter's main dialog: make, data file and output names, output
// flavour and codes, the conversion, the text viewer buttons, the about box,
// and the raw serial download with its port settings.

#include <memory>
#include <string>

#include "mirvane/app/ComPort.h"
#include "mirvane/app/Conversion.h"
#include "mirvane/app/MessageBoxNotice.h"
#include "mirvane/app/PortMessageBridge.h"
#include "mirvane/app/RawDownload.h"
#include "mirvane/platform/DialogBase.h"

namespace mirvane {

class CConverterDlg : public DialogBase, private UserBoxes {
  FXDECLARE(CConverterDlg)

 public:
  explicit CConverterDlg(FX::FXApp* app);
  ~CConverterDlg() override;

  enum {
    ID_ABOUT = DialogBase::ID_LAST,
    ID_BROWSE_DATA,
    ID_VIEW_DATA,
    ID_BROWSE_DPI,
    ID_VIEW_DPI,
    ID_BROWSE_KOR,
    ID_VIEW_KOR,
    ID_RADIO_NUMERIC,
    ID_RADIO_KEYWORD,
    ID_SETTINGS,
    ID_READ_STOP,
    ID_PORT_INPUT,
    ID_CONVERT,
    ID_LAST
  };

  long OnAbout(FX::FXObject*, FX::FXSelector, void*);
  long OnBrowseDataFile(FX::FXObject*, FX::FXSelector, void*);
  long OnViewDataFile(FX::FXObject*, FX::FXSelector, void*);
  long OnBrowseMeasureFile(FX::FXObject*, FX::FXSelector, void*);
  long OnViewMeasureFile(FX::FXObject*, FX::FXSelector, void*);
  long OnBrowseCoordFile(FX::FXObject*, FX::FXSelector, void*);
  long OnViewCoordFile(FX::FXObject*, FX::FXSelector, void*);
  long OnRadioNumericFlavour(FX::FXObject*, FX::FXSelector, void*);
  long OnRadioKeywordFlavour(FX::FXObject*, FX::FXSelector, void*);
  long OnSettings(FX::FXObject*, FX::FXSelector, void*);
  long OnReadStop(FX::FXObject*, FX::FXSelector, void*);
  long OnPortInput(FX::FXObject*, FX::FXSelector, void*);
  long OnOK(FX::FXObject*, FX::FXSelector, void*);
  long OnCancel(FX::FXObject*, FX::FXSelector, void*);

 protected:
  CConverterDlg() = default;
  void DoDataExchange(DataExchange& exchange) override;
  bool OnInitDialog() override;

 private:
  // UserBoxes
  void Warning(const std::string& caption, const std::string& text) override;
  bool AskYesNo(const std::string& caption, const std::string& text, bool warningIcon) override;
  ReaderNotice& Notice() override { return *notice_; }

  void BuildControls();
  void ProbePorts();
  void OnPortMessage(const PortMessage& message);
  void OnPortByte(unsigned char byte);
  // Ends a running download and closes its file.
  void StopDownload();
  // The data file name and the overwrite question; false when the user
  // declined to overwrite.
  bool AskRawFile();
  // After the port opened: the raw file (created or emptied only now, so a
  // download that does not start leaves the data file alone) and the
  // worker. A port that did not open is reported and no download starts.
  void StartDownload(bool opened);
  void SetDataFile(const std::string& path);
  void ViewFile(FX::FXTextField* field, std::string& name);

  FX::FXRadioButton* keywordRadio_ = nullptr;
  FX::FXRadioButton* numericRadio_ = nullptr;
  FX::FXCheckButton* codesCheck_ = nullptr;
  FX::FXComboBox* instrumentCombo_ = nullptr;
  FX::FXTextField* dataEdit_ = nullptr;
  FX::FXTextField* dpiEdit_ = nullptr;
  FX::FXTextField* korEdit_ = nullptr;
  FX::FXLabel* portLabel_ = nullptr;
  FX::FXList* receivedList_ = nullptr;
  FX::FXButton* readButton_ = nullptr;

  std::string dataFileName;
  std::string dpiFileName;
  std::string korFileName;
  std::string portText;

  // The window's icon, large and small.
  std::unique_ptr<FX::FXIcon> icon;
  std::unique_ptr<FX::FXIcon> smallIcon_;
  std::unique_ptr<MessageBoxNotice> notice_;
  // Declared before the port: the port's worker hands its bytes to it.
  std::unique_ptr<PortMessageBridge> bridge_;
  CComPort port;
  RawDownload rawStream;
  bool receiving = false;
  bool writeFailureShown_ = false;
};

}  // namespace mirvane
