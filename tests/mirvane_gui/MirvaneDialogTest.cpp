// The real Mirvane program: a data file chosen through the open dialog
// names the outputs, OK converts it with the chosen make's reader, Cancel
// ends the program; a serial download stores its bytes in the raw file.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "MirvaneSession.h"

namespace {

namespace fs = std::filesystem;

// Points of the main dialog and of the open-file dialog, in window
// coordinates, as the dialogs lay themselves out.
constexpr int kInstrumentX = 135, kInstrumentY = 71;
constexpr int kBrowseDataX = 330, kBrowseDataY = 121;
constexpr int kOkX = 596, kOkY = 296;
constexpr int kCancelX = 710, kCancelY = 296;
constexpr int kFileNameX = 240, kFileNameY = 253;
constexpr int kDataFileX = 165, kDataFileY = 121;
constexpr int kReadStopX = 430, kReadStopY = 71;
constexpr int kSettingsX = 514, kSettingsY = 71;
constexpr int kPortX = 130, kPortY = 30;       // in the port settings dialog
constexpr int kPortOkX = 100, kPortOkY = 222;  // in the port settings dialog

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool WaitForFile(const fs::path& path, int timeoutMs) {
  for (int waited = 0; waited < timeoutMs; waited += 50) {
    if (fs::exists(path) && fs::file_size(path) > 0) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

// The make Pentax and the data file, chosen through the open dialog.
void ChoosePentaxData(MirvaneSession& session, const fs::path& data) {
  // Pentax is the eighth make: seven turns of the wheel down the list.
  for (int i = 0; i < 7; ++i) session.Click(kInstrumentX, kInstrumentY, "", 5);

  ASSERT_TRUE(session.Click(kBrowseDataX, kBrowseDataY));
  std::string fileDialog;
  ASSERT_TRUE(session.WaitForOtherWindow(fileDialog));
  session.Click(kFileNameX, kFileNameY, fileDialog);
  session.Type(data.string());
  session.Key("Return", fileDialog);
  ASSERT_TRUE(session.WaitForNoOtherWindow());
}

TEST(MirvaneDialog, ConvertsAPentaxFileChosenThroughTheDialog) {
  if (!MirvaneSession::HaveDisplay()) GTEST_SKIP() << "needs an X display (Xvfb or $DISPLAY) and xdotool";
  MirvaneSession session;
  const fs::path data = fs::path(session.home()) / "field.dc1";
  std::ofstream(data, std::ios::binary) << "STA S1\r\nINH 1.5\r\nPPT T1\r\nRTH 90\r\nRTD 100\r\n";
  ASSERT_TRUE(session.Start());

  ASSERT_NO_FATAL_FAILURE(ChoosePentaxData(session, data));

  ASSERT_TRUE(session.Click(kOkX, kOkY));
  // "field.dc1" has more than 5 characters: its extension gives way.
  const fs::path dpi = fs::path(session.home()) / "field.dpi";
  const fs::path kor = fs::path(session.home()) / "field.kor";
  ASSERT_TRUE(WaitForFile(dpi, 30000));
  ASSERT_TRUE(WaitForFile(kor, 30000));
  EXPECT_TRUE(session.OtherWindows().empty()) << "no box for a clean file";
  // The numeric flavour is the default: station S1 with its instrument
  // height, then target T1 at 90 gon.
  const std::string dpiText = ReadAll(dpi);
  EXPECT_NE(dpiText.find("S1 1.500"), std::string::npos) << dpiText;
  EXPECT_NE(dpiText.find("T1"), std::string::npos) << dpiText;
  EXPECT_NE(dpiText.find("90.0000"), std::string::npos) << dpiText;
  EXPECT_NE(dpiText.find("100.000"), std::string::npos) << dpiText;

  // Converting again asks before overwriting; No leaves the file alone.
  ASSERT_TRUE(session.Click(kOkX, kOkY));
  std::string question;
  ASSERT_TRUE(session.WaitForOtherWindow(question));
  // The box grows with the name it shows, so its button is taken by its key.
  session.Key("alt+Cyrillic_en", question);  // "&Не"
  ASSERT_TRUE(session.WaitForNoOtherWindow());
  EXPECT_EQ(ReadAll(dpi), dpiText);

  ASSERT_TRUE(session.Click(kCancelX, kCancelY));
  int code = -1;
  ASSERT_TRUE(session.WaitForExit(30000, code));
  EXPECT_EQ(code, 0);
  // The converter keeps no settings, not even those of the file dialog.
  EXPECT_FALSE(fs::exists(fs::path(session.home()) / ".foxrc"));
}

// An output folder the surveyor may not write: the box says so (its reason
// is the unit tests' to read) and the outputs of the earlier conversion keep
// every byte.
TEST(MirvaneDialog, AReadOnlyOutputFolderLeavesTheEarlierOutputsAndIsReported) {
  if (!MirvaneSession::HaveDisplay()) GTEST_SKIP() << "needs an X display (Xvfb or $DISPLAY) and xdotool";
  MirvaneSession session;
  session.RunUnprivileged();
  const fs::path folder = fs::path(session.home()) / "ro";
  fs::create_directories(folder);
  const fs::path data = folder / "field.dc1";
  std::ofstream(data, std::ios::binary) << "STA S1\r\nINH 1.5\r\nPPT T1\r\nRTH 90\r\nRTD 100\r\n";
  std::ofstream(folder / "field.dpi", std::ios::binary) << "earlier dpi\r\n";
  std::ofstream(folder / "field.kor", std::ios::binary) << "earlier kor\r\n";
  fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                              fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  ASSERT_TRUE(session.Start());

  ASSERT_NO_FATAL_FAILURE(ChoosePentaxData(session, data));

  ASSERT_TRUE(session.Click(kOkX, kOkY));
  // Outputs the surveyor may not write are refused before any overwrite
  // question: a box for each.
  for (int box = 0; box < 2; ++box) {
    std::string id;
    ASSERT_TRUE(session.WaitForOtherWindow(id)) << "box " << box;
    session.Key("Return", id);
    for (int waited = 0; waited < 30000 && !session.OtherWindows().empty() &&
                         session.OtherWindows().front() == id;
         waited += 100)
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  ASSERT_TRUE(session.WaitForNoOtherWindow());
  EXPECT_EQ(ReadAll(folder / "field.dpi"), "earlier dpi\r\n");
  EXPECT_EQ(ReadAll(folder / "field.kor"), "earlier kor\r\n");
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 3);

  ASSERT_TRUE(session.Click(kCancelX, kCancelY));
  int code = -1;
  ASSERT_TRUE(session.WaitForExit(30000, code));
  EXPECT_EQ(code, 0);
  fs::permissions(folder, fs::perms::owner_all);
}

bool WaitForContent(const fs::path& path, const std::string& content, int timeoutMs) {
  for (int waited = 0; waited < timeoutMs; waited += 50) {
    if (ReadAll(path) == content) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

bool Send(const fs::path& line, const std::string& bytes) {
  std::ofstream out(line, std::ios::binary);
  out << bytes;
  out.flush();
  return out.good();
}

// The program with a serial line between two pseudo-terminals: the
// converter's end and the instrument's end.
class MirvaneDownload : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!MirvaneSession::HaveDisplay() || std::system("command -v socat >/dev/null 2>&1") != 0) {
      GTEST_SKIP() << "needs an X display (Xvfb or $DISPLAY), xdotool and socat";
    }
    ASSERT_TRUE(session.StartHelper({"socat", "pty,raw,echo=0,link=" + port.string(),
                                     "pty,raw,echo=0,link=" + instrument.string()}));
    for (int i = 0; i < 100 && !(fs::exists(port) && fs::exists(instrument)); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_TRUE(fs::exists(port) && fs::exists(instrument));
  }

  MirvaneSession session;
  const fs::path home{session.home()};
  const fs::path port = home / "ttyConverter";
  const fs::path instrument = home / "ttyInstrument";
};

TEST_F(MirvaneDownload, DownloadsOverASerialLineIntoTheRawFile) {
  const fs::path raw = home / "download.txt";
  ASSERT_TRUE(session.Start());

  session.Click(kDataFileX, kDataFileY);
  session.Type(raw.string());
  ASSERT_TRUE(session.Click(kSettingsX, kSettingsY));
  std::string settings;
  ASSERT_TRUE(session.WaitForOtherWindow(settings));
  session.Click(kPortX, kPortY, settings);
  session.Key("ctrl+a", settings);
  session.Type(port.string());
  session.Click(kPortOkX, kPortOkY, settings);
  ASSERT_TRUE(session.WaitForNoOtherWindow()) << "the port opened without a box";

  // Bytes reach the file exactly as sent, line ends included.
  const std::string first = "STA S1\r\nINH 1.5\r\n";
  ASSERT_TRUE(Send(instrument, first));
  EXPECT_TRUE(WaitForContent(raw, first, 30000)) << ReadAll(raw);
  const std::string second = "PPT T1\r\n";
  ASSERT_TRUE(Send(instrument, second));
  EXPECT_TRUE(WaitForContent(raw, first + second, 30000)) << ReadAll(raw);

  // Stopped, the file keeps what came and takes nothing more.
  ASSERT_TRUE(session.Click(kReadStopX, kReadStopY));
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  Send(instrument, "late\r\n");
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_EQ(ReadAll(raw), first + second);
  EXPECT_TRUE(session.OtherWindows().empty());

  ASSERT_TRUE(session.Click(kCancelX, kCancelY));
  int code = -1;
  ASSERT_TRUE(session.WaitForExit(30000, code));
  EXPECT_EQ(code, 0);
}

// The one window that has taken the place of `gone`; empty when `gone` is
// still there after a while.
std::string NextWindowAfter(const MirvaneSession& session, const std::string& gone) {
  for (int i = 0; i < 50; ++i) {
    const std::vector<std::string> others = session.OtherWindows();
    if (others.size() == 1 && others[0] != gone) {
      // Mapped is not yet laid out: a click that comes too soon on a busy
      // machine lands on no field.
      std::this_thread::sleep_for(std::chrono::milliseconds(700));
      return others[0];
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return std::string();
}

TEST_F(MirvaneDownload, ANewRawFileIsNamedThroughTheOpenDialogAndOkEndsTheDownload) {
  const fs::path raw = home / "new-download.txt";
  ASSERT_TRUE(session.Start());

  // No data file named: the box, then the open dialog, which takes a name
  // that does not exist yet.
  ASSERT_TRUE(session.Click(kSettingsX, kSettingsY));
  std::string box;
  ASSERT_TRUE(session.WaitForOtherWindow(box));
  // "&Добре"; a key that a busy X server maps too late for it is sent again.
  std::string fileDialog;
  for (int attempt = 0; attempt < 3 && fileDialog.empty(); ++attempt) {
    session.Key("alt+Cyrillic_de", box);
    fileDialog = NextWindowAfter(session, box);
  }
  ASSERT_FALSE(fileDialog.empty());
  session.Click(kFileNameX, kFileNameY, fileDialog);
  session.Type(raw.string());
  session.Key("Return", fileDialog);
  const std::string settings = NextWindowAfter(session, fileDialog);
  ASSERT_FALSE(settings.empty()) << "the open dialog refused the new name";
  session.Click(kPortX, kPortY, settings);
  session.Key("ctrl+a", settings);
  session.Type(port.string());
  session.Click(kPortOkX, kPortOkY, settings);
  ASSERT_TRUE(session.WaitForNoOtherWindow()) << "the port opened without a box";

  const std::string bytes = "STA S1\r\nINH 1.5\r\n";
  ASSERT_TRUE(Send(instrument, bytes));
  EXPECT_TRUE(WaitForContent(raw, bytes, 30000)) << ReadAll(raw);

  // OK during the download ends it and converts what came (as Pentax data:
  // seven turns of the wheel down the list).
  for (int i = 0; i < 7; ++i) session.Click(kInstrumentX, kInstrumentY, "", 5);
  ASSERT_TRUE(session.Click(kOkX, kOkY));
  const fs::path dpi = home / "new-download.dpi";
  ASSERT_TRUE(WaitForFile(dpi, 30000));
  EXPECT_NE(ReadAll(dpi).find("S1 1.500"), std::string::npos) << ReadAll(dpi);
  EXPECT_TRUE(session.OtherWindows().empty());
  Send(instrument, "late\r\n");
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_EQ(ReadAll(raw), bytes);
  // The button reads "Четене" again: it starts a download, which first asks
  // about the raw file now there.
  ASSERT_TRUE(session.Click(kReadStopX, kReadStopY));
  std::string question;
  ASSERT_TRUE(session.WaitForOtherWindow(question));
  session.Key("alt+Cyrillic_en", question);  // "&Не"
  ASSERT_TRUE(session.WaitForNoOtherWindow());
  EXPECT_EQ(ReadAll(raw), bytes);

  ASSERT_TRUE(session.Click(kCancelX, kCancelY));
  int code = -1;
  ASSERT_TRUE(session.WaitForExit(30000, code));
  EXPECT_EQ(code, 0);
}

}  // namespace
