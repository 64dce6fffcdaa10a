/*
 * Lays out the port settings form, preselects the line state given to the constructor and carries
 * the choices as texts and check flags. The constructor only builds widgets; DoModal later calls
 * OnInitDialog, which lets the base load the members, then sets the line fields from dcb_ and
 * fills the port list. DoDataExchange pairs controls with public members for both directions.
 * Several tables are tied together by position, so the order of their entries matters.
 */
#include "mirvane/app/PortSettingsDlg.h"

#include <vector>

#include "mirvane/platform/MessageBox.h"
#include "mirvane/platform/SerialPortList.h"

namespace mirvane {
namespace {

const char* const kBaudRates[] = {"110",   "300",   "600",   "1200",   "2400",   "4800",   "9600",
                                  "14400", "19200", "38400", "57600", "115200", "128000", "256000"};
// The order is the parity index of SerialState: 0 None, 1 Odd, 2 Even, 3 Mark, 4 Space. Moving an
// entry would preselect the wrong parity.
const char* const kParities[] = {"None", "Odd", "Even", "Mark", "Space"};
const char* const kDataBits[] = {"5", "6", "7", "8"};
// Positions 0 to 2 match the stop-bit index, and StopBitIndexOfText compares these exact texts,
// the comma in "1,5" included.
const char* const kStopBits[] = {"1", "1,5", "2"};
const char* const kXonXoff[] = {"Off", "On"};
const char* const kBufferSizes[] = {"256", "512", "1024", "2048", "4096"};
const char* const kEventTexts[] = {
    "Detect break on input",
    "Clear To Send changed state",
    "Data Set Ready changed state",
    "Line status error occurred",
    "Ring detected",
    "Receive Line Signal changed state",
    "Character was received",
    "Event character was received",
    "Last character in outputbuffer was send",
};

// The port every machine is taken to have when the list cannot be read.
constexpr const char* kFirstPort = "ttyS0";

// The label is created just before its combo: the two-column matrix fills its cells in creation
// order, and the constructor reaches a label through getPrev().
FX::FXComboBox* AddCombo(FX::FXComposite* parent, const char* label, bool editable) {
  new FX::FXLabel(parent, label, nullptr, FX::LAYOUT_CENTER_Y);
  const FX::FXuint kind = editable ? 0u : static_cast<FX::FXuint>(FX::COMBOBOX_STATIC);
  return new FX::FXComboBox(parent, 9, nullptr, 0,
                            kind | FX::FRAME_SUNKEN | FX::FRAME_THICK | FX::LAYOUT_FILL_X);
}

template <std::size_t N>
FX::FXComboBox* AddList(FX::FXComposite* parent, const char* label, const char* const (&items)[N]) {
  FX::FXComboBox* combo = AddCombo(parent, label, false);
  for (const char* item : items) combo->appendItem(item);
  combo->setNumVisible(static_cast<FX::FXint>(N < 10 ? N : 10));
  return combo;
}

// The first entry that begins with `text`.
void SelectByPrefix(FX::FXComboBox* combo, const std::string& text) {
  // No match leaves the selection alone: 9600 picks "9600", while 1800 begins no entry of the rate
  // list and changes nothing.
  for (FX::FXint i = 0; i < combo->getNumItems(); ++i) {
    if (std::string(combo->getItemText(i).text()).compare(0, text.size(), text) == 0) {
      combo->setCurrentItem(i);
      return;
    }
  }
}

void SelectIndex(FX::FXComboBox* combo, int index) {
  if (index >= 0 && index < combo->getNumItems()) combo->setCurrentItem(index);
}

}  // namespace

// Position i here, kEventTexts[i], checks_[i] and eventChecks[i] all mean the same event, so a
// moved event must move in both tables.
const unsigned CPortSettingsDlg::kEventBits[kEventCount] = {
    EV_BREAK, EV_CTS, EV_DSR, EV_ERR, EV_RING, EV_RLSD, EV_RXCHAR, EV_RXFLAG, EV_TXEMPTY};

FXIMPLEMENT(CPortSettingsDlg, DialogBase, nullptr, 0)

CPortSettingsDlg::CPortSettingsDlg(FX::FXWindow* owner, const SerialState& dcb,
                                   const std::string& portName)
    : DialogBase(owner, "Настройки на сериен порт"), dcb_(dcb), currentPort_(portName) {
  auto* columns = new FX::FXHorizontalFrame(this, FX::LAYOUT_FILL_X | FX::LAYOUT_FILL_Y);
  auto* left = new FX::FXVerticalFrame(columns, FX::LAYOUT_FILL_Y, 0, 0, 0, 0, 0, 0, 0, 0);
  auto* fields = new FX::FXMatrix(left, 2, FX::MATRIX_BY_COLUMNS | FX::LAYOUT_FILL_X);
  portCombo_ = AddCombo(fields, "Port", true);
  baudCombo_ = AddList(fields, "BaundRate", kBaudRates);
  parityCombo_ = AddList(fields, "Parity", kParities);
  dataBitsCombo_ = AddList(fields, "DataBits", kDataBits);
  stopBitsCombo_ = AddList(fields, "StopBits", kStopBits);
  xonCombo_ = AddList(fields, "Xon/Xoff", kXonXoff);
  // Software flow control is never used for a download: the choice and its
  // label are greyed.
  xonCombo_->disable();
  xonCombo_->getPrev()->disable();
  bufferCombo_ = AddList(fields, "Sendbuffer", kBufferSizes);
  const FX::FXuint buttonOpts =
      FX::BUTTON_NORMAL | FX::LAYOUT_FILL_X | FX::LAYOUT_BOTTOM;
  // FXDialogBox handles both ids itself, so the class needs no message map for them. Bottom layout
  // stacks from below: Cancel, created first, sits under OK.
  new FX::FXButton(left, "Cancel", nullptr, this, FX::FXDialogBox::ID_CANCEL, buttonOpts);
  new FX::FXButton(left, "OK", nullptr, this, FX::FXDialogBox::ID_ACCEPT,
                   buttonOpts | FX::BUTTON_DEFAULT | FX::BUTTON_INITIAL);
  auto* events = new FX::FXGroupBox(columns, "Events",
                                    FX::GROUPBOX_TITLE_LEFT | FX::FRAME_GROOVE | FX::LAYOUT_FILL_Y);
  for (int i = 0; i < kEventCount; ++i) checks_[i] = new FX::FXCheckButton(events, kEventTexts[i]);
}

// Sets only the members; the boxes follow at the next UpdateData(false), which DoModal brings
// about. A mask of EV_BREAK | EV_RXCHAR sets entries 0 and 6 to 1 and the others to 0.
void CPortSettingsDlg::SetEventMask(unsigned mask) {
  for (int i = 0; i < kEventCount; ++i) eventChecks[i] = (mask & kEventBits[i]) != 0 ? 1 : 0;
}

// Reads the members, not the boxes, so the user's ticks count only after UpdateData(true).
unsigned CPortSettingsDlg::GetEventMask() const {
  unsigned mask = 0;
  for (int i = 0; i < kEventCount; ++i) {
    if (eventChecks[i] != 0) mask |= kEventBits[i];
  }
  return mask;
}

int CPortSettingsDlg::StopBitIndexOfText(const std::string& text) {
  if (text == "1,5") return 1;
  if (text == "2") return 2;
  return 0;
}

void CPortSettingsDlg::DoDataExchange(DataExchange& exchange) {
  exchange.Text(portCombo_, portName);
  for (int i = 0; i < kEventCount; ++i) exchange.Check(checks_[i], eventChecks[i]);
  exchange.Text(baudCombo_, baudText);
  exchange.Text(parityCombo_, parityText);
  exchange.Text(dataBitsCombo_, dataBitsText);
  exchange.Text(stopBitsCombo_, stopBitsText);
  exchange.Text(bufferCombo_, bufferText);
}

bool CPortSettingsDlg::OnInitDialog() {
  // Must come first: run later, it would overwrite the editable port field, set by FillPortList,
  // with the portName member.
  DialogBase::OnInitDialog();
  SelectByPrefix(baudCombo_, std::to_string(dcb_.baudRate));
  SelectIndex(parityCombo_, dcb_.parityIndex);
  SelectByPrefix(dataBitsCombo_, std::to_string(dcb_.dataBits));
  SelectIndex(stopBitsCombo_, dcb_.stopBitIndex);
  SelectIndex(xonCombo_, 0);
  FillPortList();
  return true;
}

void CPortSettingsDlg::FillPortList() {
  std::vector<std::string> ports;
  if (!ListSerialPorts(ports, portListRoot)) {
    ShowMessageBox(getApp(), "Com port scan", "Could not open registry key", BoxIcon::Warning);
    ports.assign(1, kFirstPort);
  }
  portCombo_->clearItems();
  for (const std::string& port : ports) portCombo_->appendItem(port.c_str());
  portCombo_->setNumVisible(portCombo_->getNumItems() < 8 ? portCombo_->getNumItems() : 8);
  // findItem gives -1 for a port that is not listed. The first listed one is then shown: with only
  // ttyS0 listed and ttyUSB0 in use, the field shows ttyS0.
  const FX::FXint current = portCombo_->findItem(currentPort_.c_str());
  if (current >= 0) {
    portCombo_->setCurrentItem(current);
  } else if (portCombo_->getNumItems() > 0) {
    portCombo_->setCurrentItem(0);
  } else {
    // No port listed: the one in use (a device path typed earlier) stays.
    portCombo_->setText(currentPort_.c_str());
  }
}

}  // namespace mirvane
