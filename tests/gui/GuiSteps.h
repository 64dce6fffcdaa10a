// Steps that several GUI tests take on a pelox session: the example project
// copied into the session's HOME, files read whole, boxes answered.
#pragma once

#include "gui/ClipboardReader.h"
#include "gui/GuiSession.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <thread>

namespace guisteps {

// The title the example project's window shows.
inline const char* const EXAMPLE_TITLE_PATTERN = "^PELOX - Примерна мрежа - с\\. Равнище";

inline std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

inline bool writeFile(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    return static_cast<bool>(out);
}

// Waits until the file exists (a program writes it); false after the limit.
inline bool waitForFile(const std::string& path, int timeoutMs = GUI_WAIT_MS)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!std::filesystem::exists(path)) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return true;
}

// The example project copied into <HOME>/<folder>; its .plx path.
inline std::string copyExample(const GuiSession& session, const std::string& folder = "example")
{
    namespace fs = std::filesystem;
    const std::string target = session.home() + "/" + folder;
    fs::create_directories(target);
    fs::copy(PELOX_SOURCE_DIR "/examples/Primer.plx", target + "/Primer.plx");
    fs::copy(PELOX_SOURCE_DIR "/examples/Primer", target + "/Primer", fs::copy_options::recursive);
    return target + "/Primer.plx";
}

// Waits for a window with the title, sends it the keys and waits until it
// has closed; the main window gets the focus back.
inline void answer(GuiSession& session, const std::string& title, const std::string& keys)
{
    std::string id;
    ASSERT_TRUE(session.waitForDialog(title, id)) << "no window " << title;
    ASSERT_TRUE(session.sendKeys(keys));
    ASSERT_TRUE(session.waitForClosed(id)) << title << " stays open after " << keys;
    session.focus();
}

// The window's place on the screen, as the X server has it.
struct Placement {
    int x = 0, y = 0, width = 0, height = 0;
};

inline bool windowPlacement(const GuiSession& session, const std::string& id, Placement& p)
{
    std::string out;
    if (!session.xdotool({"getwindowgeometry", "--shell", id}, &out))
        return false;
    const std::regex fields("X=(-?\\d+)\\s+Y=(-?\\d+)\\s+WIDTH=(\\d+)\\s+HEIGHT=(\\d+)");
    std::smatch m;
    if (!std::regex_search(out, m, fields))
        return false;
    p = {std::stoi(m[1]), std::stoi(m[2]), std::stoi(m[3]), std::stoi(m[4])};
    return true;
}

// Checks that the whole of the window lies on the screen; its placement in *seen.
inline void expectWithinScreen(const GuiSession& session, const std::string& id, Placement* seen = nullptr)
{
    int screenWidth = 0, screenHeight = 0;
    ASSERT_TRUE(session.screenSize(screenWidth, screenHeight));
    Placement p;
    ASSERT_TRUE(windowPlacement(session, id, p));
    EXPECT_GE(p.x, 0);
    EXPECT_GE(p.y, 0);
    EXPECT_LE(p.x + p.width, screenWidth);
    EXPECT_LE(p.y + p.height, screenHeight);
    if (seen)
        *seen = p;
}

// Waits for the box, checks that it lies on the screen, and closes it with
// Return; its placement in *seen.
inline void answerWithinScreen(GuiSession& session, const std::string& title, Placement* seen = nullptr)
{
    std::string id;
    ASSERT_TRUE(session.waitForDialog(title, id)) << "no window " << title;
    ASSERT_NO_FATAL_FAILURE(expectWithinScreen(session, id, seen));
    ASSERT_TRUE(session.sendKeys("Return"));
    ASSERT_TRUE(session.waitForClosed(id));
    session.focus();
}

// The text a window shows in its text widget at (x, y) of the window: selected
// and copied (again until the clipboard holds it: the window may be slow to
// take the keys).
inline std::string copiedText(GuiSession& session, const std::string& id, int x, int y)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(GUI_WAIT_MS);
    std::string text;
    do {
        session.xdotool({"mousemove", "--window", id, std::to_string(x), std::to_string(y), "click", "1"});
        session.sendKeys("ctrl+a");
        session.sendKeys("ctrl+c");
        ClipboardReader clipboard(session.display());
        text = clipboard.text();
    } while (text.empty() && std::chrono::steady_clock::now() < end);
    return text;
}

// One pelox session on a screen of 1024 x 768, the smallest the program is
// made for.
class SmallScreenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!GuiSession::haveDisplay())
            GTEST_SKIP() << "no X display: neither Xvfb nor $DISPLAY";
        session.setScreenSize(1024, 768);
    }

    GuiSession session;
};

}  // namespace guisteps
