// Boxes on a 1024 x 768 screen: a message naming a long path and a report of
// long lines lie within the screen, so every word of them can be read.
#include "gui/GuiSteps.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>

namespace fs = std::filesystem;
using namespace guisteps;

namespace {

// A folder some 400 characters below HOME: any line naming it is wider than
// the screen in any font.
std::string deepFolder(const GuiSession& session)
{
    std::string folder = session.home();
    for (int i = 0; i < 8; ++i)
        folder += "/archive-of-the-survey-office-for-the-year-" + std::to_string(2000 + i);
    fs::create_directories(folder);
    return folder;
}

class BoxesFitTest : public SmallScreenTest {};

TEST_F(BoxesFitTest, MissingDataFileUnderALongPath)
{
    const std::string plx = copyExample(session);
    const std::string missing = deepFolder(session) + "/Primer.pxd";
    ASSERT_TRUE(writeFile(plx, std::regex_replace(readFile(plx), std::regex("\n1=Primer.pxd"), "\n1=" + missing)));
    ASSERT_TRUE(session.start({plx}));
    Placement box;
    answerWithinScreen(session, "^PELOX$", &box);  // "Файла ... не съществува физически на диска!"
    // Broken into lines, not squeezed: the box still takes much of the width.
    EXPECT_GT(box.width, 500);
    ASSERT_TRUE(session.waitForTitle(std::string(EXAMPLE_TITLE_PATTERN) + "$")) << session.windowName();
}

TEST_F(BoxesFitTest, NewProjectReportOfLongLines)
{
    ASSERT_TRUE(session.start({}, GUI_WAIT_MS, deepFolder(session)));
    ASSERT_TRUE(session.sendKeys("ctrl+n"));
    std::string dialog;
    ASSERT_TRUE(session.waitForDialog("^Общи данни за проекта$", dialog));
    ASSERT_TRUE(session.sendKeys("Return"));
    std::string id;
    ASSERT_TRUE(session.waitForDialog("^Информация:$", id));
    Placement box;
    ASSERT_NO_FATAL_FAILURE(expectWithinScreen(session, id, &box));
    // Wider than the fixed 370 pixels it had: the lines are given the screen.
    EXPECT_GT(box.width, 700);
    ASSERT_TRUE(session.sendKeys("Escape"));
    ASSERT_TRUE(session.waitForClosed(id));
}

}  // namespace
