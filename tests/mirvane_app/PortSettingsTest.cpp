// The port settings dialog: what it shows when it opens, and what it hands
// back (the event mask of its check boxes, the stop-bit index of its
// stop-bits text).

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "mirvane/app/PortSettingsDlg.h"

namespace mirvane {
namespace {

// The mask makes a round trip through the check boxes: SetEventMask spreads its bits over
// eventChecks and GetEventMask gathers them again.
TEST(PortSettings, ChecksFollowTheEventMaskAndGiveItBack) {
  // Built, never created: no display is opened.
  FX::FXApp app("MirvaneTest", "DORNIV");
  // FOX's root window owns the main window and deletes it together with the application, hence no
  // delete here. The dialog is declared after the application and so goes before it.
  auto* owner = new FX::FXMainWindow(&app, "owner");
  CPortSettingsDlg settings(owner, SerialState(), "ttyS0");
  // Boxes top to bottom: break, CTS, DSR, line error, ring, RLSD, character,
  // event character, output empty.
  settings.SetEventMask(0x0001 | 0x0008);
  // The boxes don't stand in bit order: 0x0001 ticks box 6 (character) and 0x0008 ticks box 1
  // (CTS).
  const int expected[CPortSettingsDlg::kEventCount] = {0, 1, 0, 0, 0, 0, 1, 0, 0};
  for (int i = 0; i < CPortSettingsDlg::kEventCount; ++i) {
    EXPECT_EQ(settings.eventChecks[i], expected[i]) << i;
  }
  EXPECT_EQ(settings.GetEventMask(), 0x0009u) << "unchanged boxes give the same mask";
  // Nine bits for nine boxes: with all of them set, a box tied to the wrong bit or to none would
  // change the mask.
  settings.SetEventMask(0x01FF);
  EXPECT_EQ(settings.GetEventMask(), 0x01FFu);
  // A new mask replaces the old one: of the nine boxes ticked before, only the break box, number
  // 0, stays on.
  settings.SetEventMask(0x0040);
  EXPECT_EQ(settings.eventChecks[0], 1);
  EXPECT_EQ(settings.GetEventMask(), 0x0040u);
  settings.SetEventMask(0);
  EXPECT_EQ(settings.GetEventMask(), 0u);
}

namespace fs = std::filesystem;

// Runs the dialog's initialisation without showing it.
class ShownSettings : public CPortSettingsDlg {
 public:
  using CPortSettingsDlg::CPortSettingsDlg;
  // Makes the initialisation callable from the test; it fills the controls without the dialog
  // being created or run.
  void Init() { OnInitDialog(); }
};

std::vector<std::string> Items(FX::FXComboBox* combo) {
  std::vector<std::string> items;
  for (FX::FXint i = 0; i < combo->getNumItems(); ++i) items.push_back(combo->getItemText(i).text());
  return items;
}

// The controls of the dialog in the order they were built, found by kind.
template <class Widget>
std::vector<Widget*> Find(FX::FXWindow* root) {
  std::vector<Widget*> found;
  for (FX::FXWindow* w = root->getFirst(); w != nullptr; w = w->getNext()) {
    // isMemberOf also accepts derived classes, unlike a comparison of getMetaClass, so a search
    // for labels brings in buttons as well.
    if (w->isMemberOf(FXMETACLASS(Widget))) found.push_back(static_cast<Widget*>(w));
    // A widget is listed before its own children and the search goes below matches too, which
    // keeps the result in building order.
    for (Widget* inner : Find<Widget>(w)) found.push_back(inner);
  }
  return found;
}

TEST(PortSettings, OpensOnTheLineInUseWithTheFixedChoices) {
  // mkdtemp writes the final name over the X's, so the pattern has to be a writable string and not
  // a literal.
  std::string pattern = (fs::temp_directory_path() / "mirvane-settings-XXXXXX").string();
  const fs::path root = mkdtemp(pattern.data());
  // The device folder is what marks an entry as a port that is present; without it the list would
  // leave the name out.
  for (const char* name : {"ttyS0", "ttyUSB0"}) fs::create_directories(root / name / "device");

  FX::FXApp app("MirvaneTest", "DORNIV");
  auto* owner = new FX::FXMainWindow(&app, "owner");
  SerialState dcb;
  dcb.baudRate = 19200;
  // Parity and stop bits are held as positions in their lists: parity 2 is "Even" after "None" and
  // "Odd", and stop bits 2 is "2" after "1" and "1,5".
  dcb.parityIndex = 2;
  dcb.dataBits = 7;
  dcb.stopBitIndex = 2;
  ShownSettings settings(owner, dcb, "ttyUSB0");
  // Has to be set before Init, which reads the port names from this folder; otherwise the
  // machine's own ports would be listed.
  settings.portListRoot = root.string();
  settings.bufferText = "1024";
  settings.SetEventMask(0x0001 | 0x0008);
  settings.Init();
  // Copies the controls back into the text members, so the checks further down see what the dialog
  // shows and not just what was put in.
  settings.UpdateData(true);

  EXPECT_EQ(std::string(settings.getTitle().text()), "Настройки на сериен порт");
  std::vector<std::string> labels;
  FX::FXLabel* xonLabel = nullptr;
  for (FX::FXLabel* label : Find<FX::FXLabel>(&settings)) {
    // Buttons and check boxes are labels too; the captions of the fields are plain ones.
    if (label->getMetaClass() != FXMETACLASS(FX::FXLabel)) continue;
    labels.push_back(label->getText().text());
    if (labels.back() == "Xon/Xoff") xonLabel = label;
  }
  const std::vector<std::string> expectedLabels = {"Port",     "BaundRate", "Parity",    "DataBits",
                                                   "StopBits", "Xon/Xoff",  "Sendbuffer"};
  EXPECT_EQ(labels, expectedLabels);
  // Guards the pointer used on the next line: the caption is found by its text and stays null if
  // that text changes.
  ASSERT_NE(xonLabel, nullptr);
  EXPECT_FALSE(xonLabel->isEnabled());

  const std::vector<FX::FXComboBox*> combos = Find<FX::FXComboBox>(&settings);
  // The boxes are addressed by position from here on, so a wrong count has to end the test before
  // combos[5] is touched.
  ASSERT_EQ(combos.size(), 7u);
  // One row per box, in the order of the captions above: port, speed, parity, data bits, stop
  // bits, Xon/Xoff, buffer.
  const std::vector<std::vector<std::string>> entries = {
      {"ttyS0", "ttyUSB0"},
      {"110", "300", "600", "1200", "2400", "4800", "9600", "14400", "19200", "38400", "57600",
       "115200", "128000", "256000"},
      {"None", "Odd", "Even", "Mark", "Space"},
      {"5", "6", "7", "8"},
      {"1", "1,5", "2"},
      {"Off", "On"},
      {"256", "512", "1024", "2048", "4096"},
  };
  for (std::size_t i = 0; i < combos.size(); ++i) EXPECT_EQ(Items(combos[i]), entries[i]) << i;
  EXPECT_FALSE(combos[5]->isEnabled());
  // The box can't be changed by the user, so the text it opens with is the one that stays.
  EXPECT_EQ(std::string(combos[5]->getText().text()), "Off");

  // The line in use, as the port reports it.
  EXPECT_EQ(settings.portName, "ttyUSB0");
  EXPECT_EQ(settings.baudText, "19200");
  EXPECT_EQ(settings.parityText, "Even");
  EXPECT_EQ(settings.dataBitsText, "7");
  EXPECT_EQ(settings.stopBitsText, "2");
  EXPECT_EQ(settings.bufferText, "1024");
  // The mask set before Init survives the trip through the real check boxes.
  EXPECT_EQ(settings.GetEventMask(), 0x0009u);

  std::vector<std::string> checks;
  for (FX::FXCheckButton* check : Find<FX::FXCheckButton>(&settings)) {
    checks.push_back(check->getText().text());
  }
  const std::vector<std::string> expectedChecks = {
      "Detect break on input",        "Clear To Send changed state",
      "Data Set Ready changed state", "Line status error occurred",
      "Ring detected",                "Receive Line Signal changed state",
      "Character was received",       "Event character was received",
      "Last character in outputbuffer was send"};
  // The captions follow the order of eventChecks; swapping two of them would make a box switch
  // another event than it names.
  EXPECT_EQ(checks, expectedChecks);
  fs::remove_all(root);
}

// The index is the position in the stop-bits list. Only the comma spelling gives 1; "1.5" with a
// point and an empty text both fall back to 0, one stop bit.
TEST(PortSettings, StopBitTexts) {
  EXPECT_EQ(CPortSettingsDlg::StopBitIndexOfText("1"), 0);
  EXPECT_EQ(CPortSettingsDlg::StopBitIndexOfText("1,5"), 1);
  EXPECT_EQ(CPortSettingsDlg::StopBitIndexOfText("2"), 2);
  EXPECT_EQ(CPortSettingsDlg::StopBitIndexOfText("1.5"), 0);
  EXPECT_EQ(CPortSettingsDlg::StopBitIndexOfText(""), 0);
}

}  // namespace
}  // namespace mirvane
