// Two copies of pelox on one project, at 1024 x 768: the second is told and
// opens the project read-only, and a project file written by someone else
// since it was read is not written over without a question.
#include "gui/GuiSteps.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>

namespace fs = std::filesystem;
using namespace guisteps;

namespace {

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
