// The main window on a real display: start-up, quitting and the settings it
// leaves behind.
#include "gui/GuiSession.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

namespace {

using Settings = std::map<std::string, std::string>;

// Every expected key holds its value in the settings file.
void expectSettings(const Settings& actual, const Settings& expected)
{
    for (const auto& entry : expected) {
        const auto found = actual.find(entry.first);
        EXPECT_EQ(found == actual.end() ? std::string("(missing)") : found->second, entry.second) << entry.first;
    }
}

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!GuiSession::haveDisplay())
            GTEST_SKIP() << "no X display: neither Xvfb nor $DISPLAY";
    }

    // Starts pelox and reads where its main window stands.
    static void startMeasured(GuiSession& session, int& x, int& y, int& w, int& h)
    {
        ASSERT_TRUE(session.start());
        ASSERT_TRUE(session.windowGeometry(x, y, w, h));
    }

    // Quits with the key and expects a clean end.
    static void quitWith(GuiSession& session, const std::string& keys)
    {
        int code = -1;
        ASSERT_TRUE(session.quit(keys, &code)) << "pelox still runs after " << keys;
        EXPECT_EQ(code, 0);
    }
};

TEST_F(MainWindowTest, FirstStartShowsCentredDefaultWindowAndQuitWritesDefaults)
{
    GuiSession session;
    ASSERT_TRUE(session.start());
    int screenWidth = 0, screenHeight = 0;
    ASSERT_TRUE(session.screenSize(screenWidth, screenHeight));
    EXPECT_EQ(session.windowName(), "PELOX - untitled.plx");
    int x = 0, y = 0, w = 0, h = 0;
    ASSERT_TRUE(session.windowGeometry(x, y, w, h));
    EXPECT_EQ(w, 750);
    EXPECT_EQ(h, 610);

    quitWith(session, "ctrl+q");

    // Centred on the screen: (screen - size) / 2.
    expectSettings(session.readSettings(), {{"x", std::to_string((screenWidth - 750) / 2)},
                                            {"y", std::to_string((screenHeight - 610) / 2)},
                                            {"width", "750"},
                                            {"height", "610"},
                                            {"isMaximized", "0"},
                                            {"hidetree", "1"},
                                            {"hidetoolbar", "0"},
                                            {"hidestatus", "0"},
                                            {"treewidth", "200"},
                                            {"treeBtnShown", "1"}});
}

TEST_F(MainWindowTest, StoredPanelsAndSizeComeBackUnchanged)
{
    GuiSession session;
    const Settings stored = {{"width", "640"},     {"height", "480"},    {"hidetree", "0"},
                             {"hidetoolbar", "1"}, {"hidestatus", "1"},  {"treewidth", "260"},
                             {"treeBtnShown", "0"}};
    ASSERT_TRUE(session.writeSettings(stored));
    ASSERT_TRUE(session.start());
    int x = 0, y = 0, w = 0, h = 0;
    ASSERT_TRUE(session.windowGeometry(x, y, w, h));
    EXPECT_EQ(w, 640);
    EXPECT_EQ(h, 480);

    quitWith(session, "ctrl+q");
    expectSettings(session.readSettings(), stored);
}

TEST_F(MainWindowTest, GeometryFromTheSettingsIsKeptOnTheScreen)
{
    GuiSession session;
    ASSERT_TRUE(session.writeSettings({{"x", "-300"}, {"y", "99999"}, {"width", "99999"},
                                       {"height", "-5"}, {"treewidth", "-40"}}));
    ASSERT_TRUE(session.start());
    int screenWidth = 0, screenHeight = 0;
    ASSERT_TRUE(session.screenSize(screenWidth, screenHeight));
    quitWith(session, "ctrl+q");

    auto s = session.readSettings();
    const int x = std::atoi(s["x"].c_str()), y = std::atoi(s["y"].c_str());
    const int w = std::atoi(s["width"].c_str()), h = std::atoi(s["height"].c_str());
    EXPECT_EQ(w, screenWidth);
    EXPECT_EQ(h, 150);  // the smallest usable height
    EXPECT_GE(x, 0);
    EXPECT_GE(y, 0);
    EXPECT_LE(x + w, screenWidth);
    EXPECT_LE(y + h, screenHeight);
    EXPECT_EQ(s["treewidth"], "50");
}

TEST_F(MainWindowTest, AltF4ClosesLikeQuit)
{
    GuiSession session;
    ASSERT_TRUE(session.start());
    quitWith(session, "alt+F4");
    EXPECT_EQ(session.readSettings()["width"], "750");
}

TEST_F(MainWindowTest, FileMenuOpensWithReadableEntries)
{
    GuiSession session;
    int x = 0, y = 0, w = 0, h = 0;
    ASSERT_NO_FATAL_FAILURE(startMeasured(session, x, y, w, h));

    const std::string closed = session.home() + "/closed.png";
    const std::string open = session.home() + "/file-menu.png";
    ASSERT_TRUE(session.screenshot(closed));
    ASSERT_TRUE(session.clickAt(25, 10));  // the title "Файл"

    // The pane drops below the menu bar over the empty (grey) document area:
    // its entries are dark text on a light ground that was not there before.
    RgbImage before;
    ASSERT_TRUE(before.load(closed));
    const int paneX = x + 4, paneY = y + 30, paneW = 130, paneH = 140;
    const int textBefore = before.darkPixels(paneX, paneY, paneW, paneH, 80);
    int textAfter = 0;
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(GUI_WAIT_MS);
    do {
        RgbImage after;
        if (session.screenshot(open) && after.load(open))
            textAfter = after.darkPixels(paneX, paneY, paneW, paneH, 80);
    } while (textAfter <= textBefore + 200 && std::chrono::steady_clock::now() < end);
    EXPECT_GT(textAfter, textBefore + 200) << "no menu entries drawn; see " << open;

    // Keep the picture for a person to look at.
    const char* keep = std::getenv("PELOX_SCREENSHOT_DIR");
    if (keep && *keep) {
        std::error_code ec;
        std::filesystem::copy_file(open, std::string(keep) + "/file-menu.png",
                                   std::filesystem::copy_options::overwrite_existing, ec);
    }
    ASSERT_TRUE(session.sendKeys("Escape"));
    quitWith(session, "ctrl+q");
}

TEST_F(MainWindowTest, AboutBoxFromTheHelpMenuClosesWithEnter)
{
    GuiSession session;
    int x = 0, y = 0, w = 0, h = 0;
    ASSERT_NO_FATAL_FAILURE(startMeasured(session, x, y, w, h));
    // "Помощ" sits at the right end of the menu bar; "Относно PELOX..." is
    // its second entry; the pane opens below the title, towards the right.
    ASSERT_TRUE(session.chooseMenuEntry(w - 25, 10, w - 25, 55));
    std::string about;
    ASSERT_TRUE(session.waitForDialog("^PELOX$", about));
    ASSERT_TRUE(session.sendKeys("Return"));
    // The box is gone and the program still runs.
    EXPECT_TRUE(session.waitForClosed(about));
    EXPECT_TRUE(session.running());
    ASSERT_TRUE(session.focus());
    quitWith(session, "ctrl+q");
}

TEST_F(MainWindowTest, OnlyTheAccuracyButtonOfTheToolbarHasAHelpText)
{
    GuiSession session;
    int x = 0, y = 0, w = 0, h = 0;
    ASSERT_NO_FATAL_FAILURE(startMeasured(session, x, y, w, h));
    const std::string shot = session.home() + "/status.png";
    // Dark text pixels of the status line, at the left end of the status
    // bar's upper row.
    auto statusText = [&]() {
        RgbImage image;
        if (!session.screenshot(shot) || !image.load(shot))
            return -1;
        return image.darkPixels(x + 4, y + h - 39, 160, 16, 80);
    };
    auto hover = [&](int buttonX) {
        return session.xdotool({"mousemove", "--window", session.window(), std::to_string(buttonX), "36"});
    };
    auto waitForStatus = [&](const std::function<bool(int)>& test) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(GUI_WAIT_MS);
        int pixels = -1;
        do
            pixels = statusText();
        while (!(pixels >= 0 && test(pixels)) && std::chrono::steady_clock::now() < end);
        return pixels;
    };

    // The pointer over the empty document area: the status line's own text.
    ASSERT_TRUE(session.xdotool({"mousemove", "--window", session.window(), "300", "300"}));
    const int idle = waitForStatus([](int pixels) { return pixels > 0; });
    ASSERT_GT(idle, 0);
    // Toolbar buttons, 26 pixels apart: new, open, save, import, accuracy.
    const int accuracyX = 116;
    for (const int buttonX : {13, 39, 65, 91}) {
        SCOPED_TRACE(buttonX);
        ASSERT_TRUE(hover(accuracyX));
        const int help = waitForStatus([&](int pixels) { return pixels > 2 * idle; });
        ASSERT_GT(help, 2 * idle) << "no help text over the accuracy button";
        ASSERT_TRUE(hover(buttonX));
        const int plain = waitForStatus([&](int pixels) { return pixels <= idle + idle / 4; });
        EXPECT_LE(plain, idle + idle / 4) << "a help text over the button";
    }
    quitWith(session, "ctrl+q");
}

TEST_F(MainWindowTest, WithoutAProjectItsCommandsAreDisabled)
{
    GuiSession session;
    ASSERT_TRUE(session.start());
    EXPECT_EQ(session.windowName(), "PELOX - untitled.plx");
    // Enabled, each would show a box: "Няма данни за обработка!...",
    // "Нямя зададен текущ файл за данни!" and the stages' own messages.
    for (const char* key : {"F2", "F3", "F4", "F5", "F6", "F7", "F8", "ctrl+w", "ctrl+s"})
        ASSERT_TRUE(session.sendKeys(key));
    ASSERT_TRUE(session.clickAt(91, 36));  // the toolbar's import button
    // The keys are taken in order: a box from any of them would stand
    // before the quit, which fails on an unexpected question.
    quitWith(session, "ctrl+q");
}

}  // namespace
