// Two copies of pelox on one project, at 1024 x 768: the second is told and
// opens the project read-only, and a project file written by someone else
// since it was read is not written over without a question.
#include "gui/GuiSteps.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <string>

namespace fs = std::filesystem;
using namespace guisteps;

namespace {

// The tree's buttons, from the main window's left and bottom edges ("Нов",
// "Изтриване" in the top row, "Преименова" below them), and the data files'
// items, from its top.
constexpr int TREE_LEFT_X = 42, TREE_RIGHT_X = 142, TREE_TOP_ROW_Y = -104, TREE_MIDDLE_ROW_Y = -81;
constexpr int TREE_FILE_X = 90, TREE_FILE_Y = 98, TREE_SECOND_FILE_Y = 116;

// Every file under the folder with its bytes: what a copy that touches
// nothing leaves as it found it.
std::map<std::string, std::string> folderContents(const std::string& folder)
{
    std::map<std::string, std::string> files;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(folder))
        files[e.path().string()] = e.is_regular_file() ? readFile(e.path().string()) : std::string("<folder>");
    return files;
}

// "Редактиране" and its last entry "Параметри на изр.": accepted unchanged,
// the data count as changed.
constexpr int EDIT_MENU_X = 93, MENU_Y = 10, PARAMS_ENTRY_X = 120, PARAMS_ENTRY_Y = 130;

class SharedProjectTest : public SmallScreenTest {
protected:
    void SetUp() override
    {
        SmallScreenTest::SetUp();
        second.setScreenSize(1024, 768);
    }

    static void changeParameters(GuiSession& session)
    {
        ASSERT_TRUE(session.chooseMenuEntry(EDIT_MENU_X, MENU_Y, PARAMS_ENTRY_X, PARAMS_ENTRY_Y));
        answer(session, "^Параметри за изравнение на мрежата:$", "Return");
    }

    GuiSession& first = session;
    GuiSession second;
};

TEST_F(SharedProjectTest, SecondCopyIsToldAndCannotOverwriteTheFirst)
{
    const std::string plx = copyExample(first);
    const std::string data = fs::path(plx).parent_path() / "Primer/Data/Primer.pxd";
    ASSERT_TRUE(first.start({plx}));
    ASSERT_TRUE(first.waitForTitle(EXAMPLE_TITLE_PATTERN));
    const std::string plxBefore = readFile(plx), dataBefore = readFile(data);

    ASSERT_TRUE(second.start({plx}));
    answer(second, "^PELOX$", "alt+Cyrillic_de");  // held by another copy: open read-only
    ASSERT_TRUE(second.waitForTitle(std::string(EXAMPLE_TITLE_PATTERN) + " \\(само за четене\\)$"))
        << second.windowName();

    // Its changes cannot be saved, and leaving them asks once.
    ASSERT_NO_FATAL_FAILURE(changeParameters(second));
    ASSERT_TRUE(second.sendKeys("ctrl+s"));
    answer(second, "^PELOX$", "Return");  // read-only: nothing written
    int code = -1, asked = 0;
    ASSERT_TRUE(second.quit("ctrl+q", &code, "alt+Cyrillic_de", &asked));
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(readFile(plx), plxBefore);
    EXPECT_EQ(readFile(data), dataBefore);
    // The first copy still holds the project.
    EXPECT_TRUE(fs::exists(plx + ".lock"));

    // Saved by the first copy, which then lets it go.
    ASSERT_NO_FATAL_FAILURE(changeParameters(first));
    ASSERT_TRUE(first.sendKeys("ctrl+s"));
    ASSERT_TRUE(first.quit("ctrl+q", &code));  // saved: no question
    EXPECT_EQ(code, 0);
    EXPECT_FALSE(fs::exists(plx + ".lock"));
}

TEST_F(SharedProjectTest, ReadOnlyCopyRefusesBeforeItTouchesTheDisk)
{
    // The first copy holds the example with a second data file, Data.pxd,
    // and listings computed in Results.
    const std::string plx = copyExample(first);
    const std::string folder = fs::path(plx).parent_path().string();
    ASSERT_TRUE(writeFile(folder + "/Primer/Data/Data.pxd", ""));
    std::string project = readFile(plx);
    project.replace(project.find("BrFiles=1"), 9, "2=Data.pxd\r\nBrFiles=2");
    ASSERT_TRUE(writeFile(plx, project));
    ASSERT_TRUE(first.start({plx}));
    ASSERT_TRUE(first.waitForTitle(EXAMPLE_TITLE_PATTERN));
    ASSERT_TRUE(writeFile(folder + "/Primer/Results/Pogi.lis", "the first copy's listing\r\n"));

    ASSERT_TRUE(second.writeSettings({{"hidetree", "0"}}));  // the data-file tree shown
    ASSERT_TRUE(second.start({plx}));
    answer(second, "^PELOX$", "alt+Cyrillic_de");  // open read-only
    ASSERT_TRUE(second.waitForTitle(std::string(EXAMPLE_TITLE_PATTERN) + " \\(само за четене\\)$"))
        << second.windowName();
    const std::map<std::string, std::string> before = folderContents(folder);

    // Each action is refused with one box, before any question or dialog of
    // its own, and leaves every file as it was.
    struct Action {
        const char* what;
        int x, y;  // a tree button; F7 when x is 0
    } const actions[] = {
        {"Изтриване", TREE_RIGHT_X, TREE_TOP_ROW_Y},
        {"Преименова", TREE_LEFT_X, TREE_MIDDLE_ROW_Y},
        {"Нов", TREE_LEFT_X, TREE_TOP_ROW_Y},
        {"F7", 0, 0},
    };
    for (const Action& a : actions) {
        SCOPED_TRACE(a.what);
        // Data.pxd selected, not loaded (a click on a selected item would
        // take its selection away).
        ASSERT_TRUE(second.clickIn("", TREE_FILE_X, TREE_FILE_Y));
        ASSERT_TRUE(second.clickIn("", TREE_FILE_X, TREE_SECOND_FILE_Y));
        ASSERT_TRUE(a.x ? second.clickIn("", a.x, a.y) : second.sendKeys("F7"));
        std::string box;
        ASSERT_TRUE(second.waitForDialog("^PELOX$", box));
        if (!a.x) {
            ASSERT_TRUE(second.screenshot(second.home() + "/refused-calculation.png"));
        }
        ASSERT_TRUE(second.sendKeys("Return"));
        ASSERT_TRUE(second.waitForClosed(box));
        second.focus();
        // No question, file dialog or rename box follows the refusal.
        std::string next;
        EXPECT_FALSE(second.waitForDialog(".", next, 1500)) << "a window after the refusal: " << next;
        EXPECT_EQ(folderContents(folder), before);
    }
    int code = -1;
    ASSERT_TRUE(second.quit("ctrl+q", &code));
    EXPECT_EQ(folderContents(folder), before);
    ASSERT_TRUE(first.quit("ctrl+q", &code));
}

TEST_F(SharedProjectTest, ProjectFileChangedOnDiskIsNotOverwrittenUnasked)
{
    const std::string plx = copyExample(first);
    // A lock file left by a copy that died holds nothing.
    ASSERT_TRUE(writeFile(plx + ".lock", "999999 elsewhere\n"));
    ASSERT_TRUE(first.start({plx}));
    ASSERT_TRUE(first.waitForTitle(std::string(EXAMPLE_TITLE_PATTERN) + "$")) << first.windowName();

    // Another program writes the project file: the user is someone else now.
    const std::string other = std::regex_replace(readFile(plx), std::regex("USER=[^\r\n]*"), "USER=Drug");
    ASSERT_TRUE(writeFile(plx + ".new", other));
    fs::rename(plx + ".new", plx);

    ASSERT_NO_FATAL_FAILURE(changeParameters(first));
    ASSERT_TRUE(first.sendKeys("ctrl+s"));
    answer(first, "^PELOX$", "alt+Cyrillic_en");  // changed on disk: not written
    EXPECT_EQ(readFile(plx), other);

    ASSERT_TRUE(first.sendKeys("ctrl+s"));
    answer(first, "^PELOX$", "alt+Cyrillic_de");  // the user's choice: written over
    int code = -1;
    ASSERT_TRUE(first.quit("ctrl+q", &code));  // saved: no question
    EXPECT_EQ(readFile(plx).find("USER=Drug"), std::string::npos);
}

}  // namespace
