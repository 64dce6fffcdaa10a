/*
 * Gathers a make, a data file and two output names and hands them to RunConversion, which puts its
 * questions back through this dialog as UserBoxes. The data file can also be filled from a serial
 * port: the port's worker passes bytes to the bridge, the bridge's descriptor wakes the event
 * loop, and the handler there feeds the raw stream and lists finished lines. Both ways of starting
 * a download share the port, the stream and the receiving flag. StopDownload has to come before
 * the file is converted or the widgets go away.
 */
#include "mirvane/app/ConverterDlg.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>

#include "mirvane/app/AboutDlg.h"
#include "mirvane/app/ConverterIcon.h"
#include "mirvane/app/InstrumentTable.h"
#include "mirvane/app/OutputNames.h"
#include "mirvane/app/PortSettingsDlg.h"
#include "mirvane/platform/FileDialog.h"
#include "mirvane/platform/MessageBox.h"
#include "mirvane/platform/SerialPortList.h"
#include "mirvane/platform/TextViewer.h"
#include "mirvane/readers/Cp1251.h"
#include "mirvane/readers/TextHelpers.h"

namespace mirvane {
namespace {

constexpr const char* kReadText = "Четене";
constexpr const char* kStopText = "Stop";
constexpr const char* kSaveFilter = "Text File (*.txt)|*.txt|All Files (*.*)|*.*|";
constexpr unsigned kProbeEventMask = EV_RXCHAR | EV_CTS;
constexpr int kDefaultWriteBuffer = 512;

// A received or loaded line as the list shows it: cp1251 to UTF-8, the line
// breaks left out.
FX::FXString ListText(const std::string& cp1251) {
  // Line breaks go before the conversion, while one byte is still one character; "12.5\r" from a
  // file with CR LF line ends becomes "12.5".
  std::string shown;
  for (char c : cp1251) {
    if (c != '\r' && c != '\n') shown += c;
  }
  return FX::FXString(Cp1251ToUtf8(shown).c_str());
}

FX::FXButton* AddButton(FX::FXComposite* parent, const char* text, FX::FXObject* target,
                        FX::FXSelector id, FX::FXuint extra = 0) {
  return new FX::FXButton(parent, text, nullptr, target, id,
                          FX::BUTTON_NORMAL | FX::LAYOUT_CENTER_Y | extra);
}

FX::FXGroupBox* AddGroup(FX::FXComposite* parent, const char* title, FX::FXuint extra) {
  return new FX::FXGroupBox(parent, title, FX::GROUPBOX_TITLE_LEFT | FX::FRAME_GROOVE | extra);
}

// Adds two children, the label and the row, so the parent has to stack them vertically. The field
// has no target: typing sends no message, and the text is picked up later by UpdateData or
// getText.
FX::FXTextField* AddFileRow(FX::FXComposite* parent, const char* label, FX::FXObject* target,
                            FX::FXSelector browseId, FX::FXSelector viewId) {
  new FX::FXLabel(parent, label);
  auto* row = new FX::FXHorizontalFrame(parent, FX::LAYOUT_FILL_X, 0, 0, 0, 0, 0, 0, 0, 0);
  auto* field = new FX::FXTextField(row, 36, nullptr, 0,
                                    FX::TEXTFIELD_NORMAL | FX::LAYOUT_FILL_X | FX::LAYOUT_CENTER_Y);
  AddButton(row, "...", target, browseId);
  AddButton(row, "View", target, viewId);
  return field;
}

}  // namespace

// OK has its own ID_CONVERT rather than the toolkit's accept message, so a conversion can leave
// the dialog open. Cancel and the window's close button share OnCancel, so both stop a download
// first.
FXDEFMAP(CConverterDlg) CConverterDlgMap[] = {
    FXMAPFUNC(FX::SEL_COMMAND, CConverterDlg::ID_ABOUT, CConverterDlg::OnAbout),
    FXMAPFUNC(FX::SEL_COMMAND, CConverterDlg::ID_BROWSE_DATA, CConverterDlg::OnBrowseDataFile),
    FXMAPFUNC(FX::SEL_COMMAND, CConverterDlg::ID_VIEW_DATA, CConverterDlg::OnViewDataFile),
    FXMAPFUNC(FX::SEL_COMMAND, CConverterDlg::ID_BROWSE_DPI, CConverterDlg::OnBrowseMeasureFile),
    FXMAPFUNC(FX::SEL_COMMAND, CConverterDlg::ID_VIEW_DPI, CConverterDlg::OnViewMeasureFile),
    FXMAPFUNC(FX::SEL_COMMAND, CConverterDlg::ID_BROWSE_KOR, CConverterDlg::OnBrowseCoordFile),
    FXMAPFUNC(FX::SEL_COMMAND, CConverterDlg::ID_VIEW_KOR, CConverterDlg::OnViewCoordFile),
    FXMAPFUNC(FX::SEL_COMMAND, CConverterDlg::ID_RADIO_NUMERIC, CConverterDlg::OnRadioNumericFlavour),
    FXMAPFUNC(FX::SEL_COMMAND, CConverterDlg::ID_RADIO_KEYWORD, CConverterDlg::OnRadioKeywordFlavour),
    FXMAPFUNC(FX::SEL_COMMAND, CConverterDlg::ID_SETTINGS, CConverterDlg::OnSettings),
    FXMAPFUNC(FX::SEL_COMMAND, CConverterDlg::ID_READ_STOP, CConverterDlg::OnReadStop),
    FXMAPFUNC(FX::SEL_IO_READ, CConverterDlg::ID_PORT_INPUT, CConverterDlg::OnPortInput),
    FXMAPFUNC(FX::SEL_COMMAND, CConverterDlg::ID_CONVERT, CConverterDlg::OnOK),
    FXMAPFUNC(FX::SEL_COMMAND, FX::FXDialogBox::ID_CANCEL, CConverterDlg::OnCancel),
    FXMAPFUNC(FX::SEL_CLOSE, 0, CConverterDlg::OnCancel),
};

FXIMPLEMENT(CConverterDlg, DialogBase, CConverterDlgMap, ARRAYNUMBER(CConverterDlgMap))

CConverterDlg::CConverterDlg(FX::FXApp* app)
    : DialogBase(app, "Mirvane"),
      icon(MakeConverterIcon(app, IconSize::Large)),
      smallIcon_(MakeConverterIcon(app, IconSize::Small)),
      notice_(new MessageBoxNotice(app)),
      bridge_(new PortMessageBridge([this](const PortMessage& message) { OnPortMessage(message); })) {
  setIcon(icon.get());
  setMiniIcon(smallIcon_.get());
  BuildControls();
}

CConverterDlg::~CConverterDlg() {
  // The worker must be gone before the widgets its bytes go to.
  StopDownload();
  // bridge_ is null in an object made by the protected default constructor. The input is removed
  // here, before the members are destroyed, because the event loop would otherwise keep watching a
  // descriptor for a dialog that is gone.
  if (bridge_ != nullptr && bridge_->WakeDescriptor() >= 0) {
    getApp()->removeInput(bridge_->WakeDescriptor(), FX::INPUT_READ);
  }
}

void CConverterDlg::BuildControls() {
  auto* top = new FX::FXVerticalFrame(this, FX::LAYOUT_FILL_X | FX::LAYOUT_FILL_Y);

  auto* data = AddGroup(top, "Данни", FX::LAYOUT_FILL_X);
  auto* dataRow = new FX::FXHorizontalFrame(data, FX::LAYOUT_FILL_X, 0, 0, 0, 0, 0, 0, 0, 0);
  auto* dataLeft = new FX::FXVerticalFrame(dataRow, FX::LAYOUT_FILL_X, 0, 0, 0, 0, 0, 0, 0, 0);
  new FX::FXLabel(dataLeft, "Инструмент");
  instrumentCombo_ = new FX::FXComboBox(dataLeft, 26, nullptr, 0,
                                        FX::COMBOBOX_STATIC | FX::FRAME_SUNKEN | FX::FRAME_THICK);
  dataEdit_ = AddFileRow(dataLeft, "Име на файл с данни", this, ID_BROWSE_DATA, ID_VIEW_DATA);

  auto* reading = AddGroup(dataRow, "Четене на данни", FX::LAYOUT_FILL_Y);
  auto* readingRow = new FX::FXHorizontalFrame(reading, FX::LAYOUT_FILL_X | FX::LAYOUT_FILL_Y, 0,
                                               0, 0, 0, 0, 0, 0, 0);
  auto* readingLeft = new FX::FXVerticalFrame(readingRow, 0, 0, 0, 0, 0, 0, 0, 0, 0);
  auto* readingButtons =
      new FX::FXHorizontalFrame(readingLeft, FX::PACK_UNIFORM_WIDTH, 0, 0, 0, 0, 0, 0, 0, 0);
  readButton_ = AddButton(readingButtons, kReadText, this, ID_READ_STOP);
  AddButton(readingButtons, "Настройки", this, ID_SETTINGS);
  // A fixed width keeps the dialog's layout whatever port is shown.
  portLabel_ = new FX::FXLabel(readingLeft, "", nullptr,
                               FX::LABEL_NORMAL | FX::JUSTIFY_LEFT | FX::LAYOUT_FIX_WIDTH, 0, 0,
                               170, 0);
  auto* listFrame = new FX::FXHorizontalFrame(
      readingRow,
      FX::FRAME_SUNKEN | FX::FRAME_THICK | FX::LAYOUT_FIX_WIDTH | FX::LAYOUT_FILL_Y, 0, 0, 190, 0,
      0, 0, 0, 0);
  receivedList_ = new FX::FXList(listFrame, nullptr, 0,
                                 FX::LIST_EXTENDEDSELECT | FX::LAYOUT_FILL_X | FX::LAYOUT_FILL_Y);

  auto* results = AddGroup(top, "Резултати", FX::LAYOUT_FILL_X);
  auto* resultsRow = new FX::FXHorizontalFrame(results, FX::LAYOUT_FILL_X, 0, 0, 0, 0, 0, 0, 0, 0);
  auto* resultsLeft = new FX::FXVerticalFrame(resultsRow, FX::LAYOUT_FILL_X, 0, 0, 0, 0, 0, 0, 0, 0);
  dpiEdit_ = AddFileRow(resultsLeft, "Име на файл с измервания", this, ID_BROWSE_DPI, ID_VIEW_DPI);
  korEdit_ = AddFileRow(resultsLeft, "Име на файл с координати", this, ID_BROWSE_KOR, ID_VIEW_KOR);
  auto* resultsRight = new FX::FXVerticalFrame(resultsRow, 0, 0, 0, 0, 0, 0, 0, 0, 0);
  auto* flavour = AddGroup(resultsRight, "Изходен формат", FX::LAYOUT_FILL_X);
  numericRadio_ = new FX::FXRadioButton(flavour, "PELOX (ДОС)", this, ID_RADIO_NUMERIC);
  keywordRadio_ = new FX::FXRadioButton(flavour, "DAVREK", this, ID_RADIO_KEYWORD);
  codesCheck_ = new FX::FXCheckButton(resultsRight, "Кодове на\nизмерванията");

  auto* buttons = new FX::FXHorizontalFrame(top, FX::LAYOUT_FILL_X | FX::PACK_UNIFORM_WIDTH, 0, 0,
                                            0, 0, 0, 0, 0, 0);
  AddButton(buttons, "&About Mirvane...", this, ID_ABOUT, FX::LAYOUT_LEFT);
  // Right-aligned children are placed from the edge inwards: Cancel, added first, ends up
  // outermost with OK to its left.
  AddButton(buttons, "Cancel", this, FX::FXDialogBox::ID_CANCEL, FX::LAYOUT_RIGHT);
  AddButton(buttons, "OK", this, ID_CONVERT,
            FX::LAYOUT_RIGHT | FX::BUTTON_DEFAULT | FX::BUTTON_INITIAL);
}

// OnOK relies on this to bring typed names into the strings. The make, the radio buttons and the
// codes box are not exchanged; OnOK reads them from the widgets.
void CConverterDlg::DoDataExchange(DataExchange& exchange) {
  exchange.Text(dataEdit_, dataFileName);
  exchange.Text(dpiEdit_, dpiFileName);
  exchange.Text(korEdit_, korFileName);
  exchange.Text(portLabel_, portText);
}

bool CConverterDlg::OnInitDialog() {
  DialogBase::OnInitDialog();
  // The position in this list is the index that FilterForIndex and RunConversion receive later.
  // InstrumentAt cannot return null here, as i stays below kInstrumentCount.
  for (int i = 0; i < kInstrumentCount; ++i) instrumentCombo_->appendItem(InstrumentAt(i)->name);
  instrumentCombo_->setNumVisible(kInstrumentCount);
  instrumentCombo_->setCurrentItem(0);
  keywordRadio_->setCheck(FALSE);
  numericRadio_->setCheck(TRUE);
  codesCheck_->setCheck(FALSE);
  receiving = false;
  // From here on a readable wake descriptor leads to OnPortInput in the event loop. A negative one
  // is not registered, and the destructor makes the same test.
  if (bridge_->WakeDescriptor() >= 0) {
    getApp()->addInput(bridge_->WakeDescriptor(), FX::INPUT_READ, this, ID_PORT_INPUT);
  }
  ProbePorts();
  return true;
}

// The first port that opens stays open with its settings shown; no download
// runs yet.
void CConverterDlg::ProbePorts() {
  portText.clear();
  std::vector<std::string> ports;
  ListSerialPorts(ports);
  for (std::size_t i = 0; i < ports.size(); ++i) {
    // The first port is tried at 9600 baud and later ones at 19200, with no parity, 8 data bits
    // and stop bit index 0. If the first of two ports fails and the second opens, the label
    // describes the second, asked for at 19200; if none opens, it stays empty.
    if (port.Open(bridge_.get(), ports[i], i == 0 ? 9600 : 19200, 'N', 8, 0, false,
                  kProbeEventMask, kDefaultWriteBuffer) == 1) {
      portText = FormatPortText(ports[i], port.GetDcb());
      break;
    }
  }
  portLabel_->setText(portText.c_str());
}

void CConverterDlg::Warning(const std::string& caption, const std::string& text) {
  ShowMessageBox(getApp(), caption, text, BoxIcon::Warning);
}

bool CConverterDlg::AskYesNo(const std::string& caption, const std::string& text,
                             bool warningIcon) {
  return ShowMessageBox(getApp(), caption, text,
                        warningIcon ? BoxIcon::Warning : BoxIcon::Question,
                        BoxButtons::YesNo) == BoxAnswer::Yes;
}

long CConverterDlg::OnAbout(FX::FXObject*, FX::FXSelector, void*) {
  CAboutDlg about(this);
  about.DoModal();
  return 1;
}

// Picking a data file replaces both output names, including ones chosen by hand: survey.txt gives
// survey.dpi and survey.kor. The list is cleared before the existence check, so the name of a new
// file leaves it empty.
void CConverterDlg::SetDataFile(const std::string& path) {
  dataFileName = path;
  const OutputNames names = DeriveOutputNames(path);
  dpiFileName = names.dpiFile;
  korFileName = names.korFile;
  dataEdit_->setText(dataFileName.c_str());
  dpiEdit_->setText(dpiFileName.c_str());
  korEdit_->setText(korFileName.c_str());

  receivedList_->clearItems();
  if (!FileExists(dataFileName)) return;
  std::ifstream in(dataFileName, std::ios::binary);
  std::string line;
  while (std::getline(in, line)) receivedList_->appendItem(ListText(line));
}

long CConverterDlg::OnBrowseDataFile(FX::FXObject*, FX::FXSelector, void*) {
  std::string path;
  if (ChooseFileToOpen(this, "Отвря файл с данни", FilterForIndex(instrumentCombo_->getCurrentItem()),
                       path)) {
    SetDataFile(path);
  }
  return 1;
}

long CConverterDlg::OnBrowseMeasureFile(FX::FXObject*, FX::FXSelector, void*) {
  std::string path;
  if (ChooseFileToSave(this, "Съхранява файл с измервания", kSaveFilter, "*.txt", path)) {
    dpiFileName = path + ".dpi";
    dpiEdit_->setText(dpiFileName.c_str());
  }
  return 1;
}

long CConverterDlg::OnBrowseCoordFile(FX::FXObject*, FX::FXSelector, void*) {
  std::string path;
  if (ChooseFileToSave(this, "Съхранява файл с координати", kSaveFilter, "*.txt", path)) {
    korFileName = path + ".kor";
    korEdit_->setText(korFileName.c_str());
  }
  return 1;
}

// name is the dialog's own string, so viewing also takes over what was typed into the field. An
// empty field does nothing.
void CConverterDlg::ViewFile(FX::FXTextField* field, std::string& name) {
  name = field->getText().text();
  if (name.empty()) return;
  std::string error;
  if (!StartTextViewer(name, error)) {
    ShowMessageBox(getApp(), "", "Текстовият редактор неможе да бъде стартиран!\n" + error,
                   BoxIcon::Warning);
  }
}

long CConverterDlg::OnViewDataFile(FX::FXObject*, FX::FXSelector, void*) {
  ViewFile(dataEdit_, dataFileName);
  return 1;
}

long CConverterDlg::OnViewMeasureFile(FX::FXObject*, FX::FXSelector, void*) {
  ViewFile(dpiEdit_, dpiFileName);
  return 1;
}

long CConverterDlg::OnViewCoordFile(FX::FXObject*, FX::FXSelector, void*) {
  ViewFile(korEdit_, korFileName);
  return 1;
}

// Sets both buttons so that exactly one stays on; a click on the one already on leaves it on.
// setCheck sends no command, so the other handler is not called.
long CConverterDlg::OnRadioNumericFlavour(FX::FXObject*, FX::FXSelector, void*) {
  numericRadio_->setCheck(TRUE);
  keywordRadio_->setCheck(FALSE);
  return 1;
}

long CConverterDlg::OnRadioKeywordFlavour(FX::FXObject*, FX::FXSelector, void*) {
  keywordRadio_->setCheck(TRUE);
  numericRadio_->setCheck(FALSE);
  return 1;
}

// Works whether or not a download runs: OnSettings, OnOK, OnCancel and the destructor call it
// without asking. The worker, which supplies the bytes, stops before the file they go to is
// closed.
void CConverterDlg::StopDownload() {
  receiving = false;
  port.StopThread();
  // The button is null when the default constructor made the dialog, since BuildControls has not
  // run then.
  if (readButton_ != nullptr) readButton_->setText(kReadText);
  rawStream.Close();
}

bool CConverterDlg::AskRawFile() {
  dataFileName = dataEdit_->getText().text();
  if (dataFileName.empty()) {
    Warning("", "Не е дефинирано име на файл за запис на измерванията!");
    // The browse handler ignores its arguments, so it can be called directly. On a choice it goes
    // through SetDataFile, which also replaces the output names and the list.
    OnBrowseDataFile(nullptr, 0, nullptr);
    dataFileName = dataEdit_->getText().text();
  }
  return AskOverwrite(dataFileName, *this, false);
}

void CConverterDlg::StartDownload(bool opened) {
  if (!opened) {
    port.ShowError("open()", port.GetOpenError());
    return;
  }
  writeFailureShown_ = false;
  // The stream opens before the worker starts, so the first bytes find it ready. When it cannot be
  // opened the download still runs; OnPortByte asks IsOpen first and adds no write warning then.
  if (!rawStream.Open(dataFileName)) {
    Warning("", "Файла с измерванията неможе да бъде отворен!");
  }
  port.StartThread();
  receiving = true;
  readButton_->setText(kStopText);
  receivedList_->clearItems();
}

// The download ends before the questions, so declining the overwrite or cancelling the settings
// leaves it stopped. The port is reopened only after both are accepted and the port name is not
// blank.
long CConverterDlg::OnSettings(FX::FXObject*, FX::FXSelector, void*) {
  StopDownload();
  if (!AskRawFile()) return 1;

  CPortSettingsDlg settings(this, port.GetDcb(), port.GetPortName());
  settings.bufferText = std::to_string(port.GetBufferSize());
  settings.SetEventMask(port.GetEventMask());
  if (!settings.DoModal()) return 1;
  settings.UpdateData(true);

  const unsigned mask = settings.GetEventMask();
  const int stopBitIndex = CPortSettingsDlg::StopBitIndexOfText(settings.stopBitsText);
  const std::string portName = TrimBlanks(settings.portName);
  if (portName.empty()) {
    Warning("", "Невалиден номер на сериен порт!");
    return 1;
  }
  // Only the first letter counts: a text starting with E passes E, an empty one N. The number
  // fields go through atoi, which makes 0 of a text without a leading number.
  const char parity = settings.parityText.empty() ? 'N' : settings.parityText[0];
  const int opened = port.Open(bridge_.get(), portName, std::atoi(settings.baudText.c_str()), parity,
                               std::atoi(settings.dataBitsText.c_str()), stopBitIndex, false, mask,
                               std::atoi(settings.bufferText.c_str()));
  if (opened == 1) {
    portText = FormatPortText(portName, port.GetDcb());
    portLabel_->setText(portText.c_str());
  }
  StartDownload(opened == 1);
  return 1;
}

// One button starts and stops, told apart by receiving. A start reopens the port under its present
// name and line settings, without showing the settings dialog.
long CConverterDlg::OnReadStop(FX::FXObject*, FX::FXSelector, void*) {
  if (receiving) {
    StopDownload();
    return 1;
  }
  if (!AskRawFile()) return 1;
  if (port.GetPortName().empty()) {
    Warning("", "Невалиден номер на сериен порт!");
    return 1;
  }
  // A copy taken before Open, which is called on the same port and may change its state. Open
  // takes parity as a letter, so the stored index is turned back into one.
  const SerialState dcb = port.GetDcb();
  const int opened =
      port.Open(bridge_.get(), port.GetPortName(), dcb.baudRate, ParityLetter(dcb.parityIndex),
                dcb.dataBits, dcb.stopBitIndex, false, port.GetEventMask(), kDefaultWriteBuffer);
  StartDownload(opened == 1);
  return 1;
}

// Runs in the event loop: ServePending hands waiting messages to the callback set in the
// constructor, which calls OnPortMessage. The list is thus updated from the display thread and not
// from the port's worker.
long CConverterDlg::OnPortInput(FX::FXObject*, FX::FXSelector, void*) {
  bridge_->ServePending();
  return 1;
}

void CConverterDlg::OnPortMessage(const PortMessage& message) {
  if (message.kind == PortMessageKind::Byte) {
    OnPortByte(message.byte);
  } else {
    ShowMessageBox(getApp(), "Application Error", message.text, BoxIcon::Stop);
  }
}

void CConverterDlg::OnPortByte(unsigned char byte) {
  std::string line;
  if (rawStream.AddByte(byte, line)) {
    receivedList_->appendItem(ListText(line));
    receivedList_->makeItemVisible(receivedList_->getNumItems() - 1);
  }
  if (rawStream.IsOpen() && !rawStream.Good() && !writeFailureShown_) {
    // Set before the box opens: its modal loop can deliver more bytes, and each of those could
    // otherwise open another box.
    writeFailureShown_ = true;
    Warning("", "Файла с измерванията неможе да бъде записан!\n" + dataFileName);
  }
}

long CConverterDlg::OnOK(FX::FXObject*, FX::FXSelector, void*) {
  // The raw file must be closed before a reader opens the same name, or its last bytes might still
  // be in a buffer.
  StopDownload();
  ConversionRequest request;
  request.instrumentIndex = static_cast<std::int16_t>(instrumentCombo_->getCurrentItem());
  request.writeCodes = codesCheck_->getCheck() == TRUE;
  request.numericFlavour = numericRadio_->getCheck() == TRUE;
  UpdateData(true);
  request.dataFile = dataFileName;
  request.dpiFile = dpiFileName;
  request.korFile = korFileName;

  getApp()->beginWaitCursor();
  const ConversionOutcome outcome = RunConversion(request, *this);
  getApp()->endWaitCursor();
  // The other outcomes leave the dialog open for another conversion. stopModal ends the modal
  // loop, and hide takes the window off the screen.
  if (outcome == ConversionOutcome::EndProgram) {
    getApp()->stopModal(this, TRUE);
    hide();
  }
  return 1;
}

// The toolkit's handler ends the modal loop, so the worker is stopped first, while the widgets are
// still there.
long CConverterDlg::OnCancel(FX::FXObject* sender, FX::FXSelector sel, void* ptr) {
  StopDownload();
  return FX::FXDialogBox::onCmdCancel(sender, sel, ptr);
}

}  // namespace mirvane
