// A project under a folder with a Cyrillic name, at 1024 x 768: the listing
// names the project's path in cp1251 like every other text of it, and the
// listing window shows the letters.
#include "gui/GuiSteps.h"

#include "files/FileTestSupport.h"

#include "pelox/platform/Cp1251.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

namespace fs = std::filesystem;
using namespace guisteps;

namespace {

// "Анализ" and its entry "ПОГИ", the first listing after "Резюме".
constexpr int ANALYSIS_MENU_X = 254, MENU_Y = 10, POGI_ENTRY_X = 290, POGI_ENTRY_Y = 81;

class ListingPathTest : public SmallScreenTest {};

TEST_F(ListingPathTest, CyrillicProjectPathIsWrittenInCp1251)
{
    const std::string plx = copyExample(session, "Геодезически проекти 2026");
    const std::string listing = fs::path(plx).parent_path() / "Primer/Results/Pogi.lis";
    ASSERT_TRUE(session.start({plx}));
    ASSERT_TRUE(session.waitForTitle(EXAMPLE_TITLE_PATTERN)) << session.windowName();
    ASSERT_TRUE(session.sendKeys("F2"));
    ASSERT_TRUE(waitForFile(listing));

    // The header line: "Проект: <path>", one cp1251 byte a letter
    // (Г C3, е E5, о EE, д E4, з E7, и E8, ч F7, с F1, к EA, п EF, р F0, т F2).
    const std::string cpPath = cp1251::fromUtf8(plx);
    EXPECT_NE(cpPath.find("/\xC3\xE5\xEE\xE4\xE5\xE7\xE8\xF7\xE5\xF1\xEA\xE8 \xEF\xF0\xEE\xE5\xEA\xF2\xE8 2026/"),
              std::string::npos);
    std::string bytes;
    for (int tries = 0; tries < 100 && bytes.find("\r\n\r\n\r\n") == std::string::npos; ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        bytes = readFile(listing);
    }
    EXPECT_NE(bytes.find("\xCF\xF0\xEE\xE5\xEA\xF2: " + cpPath + "\r\n"), std::string::npos);
    EXPECT_EQ(bytes.find("\xD0\x93"), std::string::npos);  // no "Г" as UTF-8 bytes

    // The listing window shows it as the letters; a person looks at it.
    ASSERT_TRUE(session.chooseMenuEntry(ANALYSIS_MENU_X, MENU_Y, POGI_ENTRY_X, POGI_ENTRY_Y));
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    ASSERT_TRUE(session.screenshot(session.home() + "/listing.png"));
    int code = -1;
    ASSERT_TRUE(session.quit("ctrl+q", &code));
    EXPECT_EQ(code, 0);
}

// A disk full from the start: "Всичко" stops in the preliminary processing
// before a line of its listing; the old Pogi.lis keeps every byte and the
// summary says so on a line of its own under the stop.
TEST_F(ListingPathTest, AFullDiskKeepsTheOldListingAndTheSummarySaysSoOnItsOwnLine)
{
    const std::string plx = copyExample(session);
    const std::string results = fs::path(plx).parent_path() / "Primer/Results";
    const std::string old = "old listing\r\n";
    ASSERT_TRUE(writeFile(results + "/Pogi.lis", old));
    ASSERT_FALSE(session.display().empty());  // the X server is started before the disk fills
    {
        filetest::FullDisk full(1);  // the program inherits the limit
        ASSERT_TRUE(session.start({plx}));
    }
    ASSERT_TRUE(session.waitForTitle(EXAMPLE_TITLE_PATTERN)) << session.windowName();
    ASSERT_TRUE(session.sendKeys("F7"));
    // The chain stopped in Pogi: a box says so over the protocol.
    std::string stopped;
    ASSERT_TRUE(session.waitForDialog("^PELOX$", stopped)) << "no box that the chain stopped";
    ASSERT_TRUE(session.sendKeys("Return"));
    ASSERT_TRUE(session.waitForClosed(stopped));
    session.focus();
    int x = 0, y = 0, width = 0, height = 0;
    ASSERT_TRUE(session.windowGeometry(x, y, width, height));
    std::string summary;
    for (int tries = 0; tries < 100 && summary.find("STOP!!!") == std::string::npos; ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        summary = copiedText(session, session.window(), width / 2, height / 2);
    }
    EXPECT_NE(summary.find("***  STOP!!!  Изпълнението е прекратено.\n      --->  Файлът Pogi.lis не е записан; "
                           "предишният е запазен."),
              std::string::npos)
        << summary;
    EXPECT_EQ(readFile(results + "/Pogi.lis"), old);
    EXPECT_EQ(std::distance(fs::directory_iterator(results), fs::directory_iterator()), 2);  // with .gitignore
    int code = -1;
    ASSERT_TRUE(session.quit("ctrl+q", &code, "alt+Cyrillic_en"));
}

}  // namespace
