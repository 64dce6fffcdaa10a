// One run of the real pelox program with HOME set to a fresh temporary folder,
// so that its settings start empty and are written where the test can read
// them. Each session has an X server of its own (Xvfb, 1280 x 1024 unless
// set) when Xvfb is installed, so sessions never see each other's windows,
// also when tests run in parallel; without Xvfb it uses $DISPLAY. A display
// that cannot be opened fails the test with the reason (display/OwnXServer.h). The window is
// driven with xdotool; whatever is still running at the end is killed.
#pragma once

#include "display/OwnXServer.h"
#include "gui/ChildProcess.h"

#include <algorithm>
#include <map>
#include <regex>
#include <string>
#include <vector>

// The limit of every wait on the program. Waits end as soon as their
// condition holds, so the limit only decides how long a failing test takes;
// it is generous because a loaded machine may take seconds for one step.
constexpr int GUI_WAIT_MS = 60000;

class GuiSession {
public:
    GuiSession();
    ~GuiSession();
    GuiSession(const GuiSession&) = delete;
    GuiSession& operator=(const GuiSession&) = delete;

    // Whether a display is there to run on: Xvfb or $DISPLAY (tests skip
    // without one).
    static bool haveDisplay();
    // The display the session runs on (":N"); opened by the first call, which
    // fails the test with the reason when it cannot be opened ("").
    const std::string& display();
    // The size of the session's own screen, set before the first start
    // ("1280x1024" unless set).
    void setScreenSize(int width, int height);

    // The temporary HOME of the program and the settings file FOX writes
    // there for application "PELOX" of vendor "DORNIV".
    const std::string& home() const { return home_; }
    std::string settingsFile() const;
    // Writes the settings file before the start, as "[SETTINGS]" lines.
    bool writeSettings(const std::map<std::string, std::string>& settings) const;
    // The key=value entries of a section of the settings file.
    std::map<std::string, std::string> readSettings(const std::string& section = "SETTINGS") const;

    // Starts pelox with the arguments and waits for its main window. The
    // program runs in `workingDir` (its HOME when empty).
    bool start(const std::vector<std::string>& args = {}, int timeoutMs = GUI_WAIT_MS,
               const std::string& workingDir = std::string());
    // X window id of the main window ("" before start succeeded).
    const std::string& window() const { return window_; }
    std::string windowName() const;
    bool windowGeometry(int& x, int& y, int& width, int& height) const;
    // Size of any window (the main window when id is empty).
    bool windowSize(const std::string& id, int& width, int& height) const;
    bool screenSize(int& width, int& height) const;

    // Waits for another visible window (a dialog or message box of pelox)
    // whose title matches the pattern (an ECMAScript regular expression over
    // the UTF-8 title) and gives it the keyboard focus: no window manager
    // does so here.
    bool waitForDialog(const std::string& namePattern, std::string& id, int timeoutMs = GUI_WAIT_MS) const;
    // Gives the window the keyboard focus (the main window when id is empty).
    bool focus(const std::string& id = std::string()) const;

    // Keys as xdotool names them ("ctrl+q", "alt+F4", "Escape").
    bool sendKeys(const std::string& keys) const;
    // A left click at a point of the main window (window coordinates).
    bool clickAt(int x, int y) const;
    // A left click in the window (the main window when id is empty); a
    // negative coordinate counts from the right or bottom edge.
    bool clickIn(const std::string& id, int x, int y) const;
    // Types the text into the focused widget.
    bool typeText(const std::string& text) const;
    // One key pressed `times` times ("BackSpace").
    bool repeatKey(const std::string& key, int times) const;
    // Waits until the main window's title matches the pattern (a regular
    // expression over the UTF-8 title).
    bool waitForTitle(const std::string& pattern, int timeoutMs = GUI_WAIT_MS) const;
    // Waits until the window is no longer shown.
    bool waitForClosed(const std::string& id, int timeoutMs = GUI_WAIT_MS) const;
    // Opens the menu whose title is at (titleX, titleY) and picks the entry at
    // (entryX, entryY), all in window coordinates. The click waits until the
    // menu pane lies under the pointer, however long the pane takes to map.
    bool chooseMenuEntry(int titleX, int titleY, int entryX, int entryY) const;
    // Sends the keys to the main window until pelox ends: keys pressed before
    // the window took them are sent again now and then. With `answer`, a
    // "PELOX" question on the way gets those keys; without it such a question
    // fails the quit at once. True when pelox ended; its exit code in *code.
    // *answered counts the questions that got the answer.
    bool quit(const std::string& keys, int* code, const std::string& answer = std::string(),
              int* answered = nullptr, int timeoutMs = GUI_WAIT_MS);
    // A screenshot of the whole screen to a PNG file.
    bool screenshot(const std::string& path) const;

    bool running() { return process_.running(); }
    // True when pelox ended within the timeout; its exit code in *code.
    bool waitForExit(int timeoutMs, int* code) { return process_.waitForExit(timeoutMs, code); }

    // Runs xdotool with the arguments on the session's display; its
    // standard output.
    bool xdotool(const std::vector<std::string>& args, std::string* out = nullptr, int timeoutMs = 10000) const;

private:
    // One look for a visible window other than the main one whose title
    // matches the pattern.
    bool findDialog(const std::regex& pattern, std::string& id) const;
    // The top-level window under the pointer ("" when none).
    std::string windowUnderPointer() const;

    std::string home_;
    std::string display_;
    std::string displayError_;
    std::string screen_ = "1280x1024x24";
    std::string window_;
    testdisplay::OwnXServer server_;
    testproc::ChildProcess process_;
};

// Pixels of an image file as 8-bit RGB, read through ImageMagick.
struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;  // width * height * 3

    bool load(const std::string& path);
    // Pixels of the rectangle darker than the threshold (0..255 grey).
    int darkPixels(int x, int y, int w, int h, int threshold) const;
    // Pixels of the rectangle (clipped to the image) whose r, g, b pass the test.
    template <typename Test>
    int countPixels(int x, int y, int w, int h, Test test) const
    {
        int n = 0;
        for (int row = std::max(y, 0); row < y + h && row < height; ++row)
            for (int col = std::max(x, 0); col < x + w && col < width; ++col) {
                const std::size_t i = (static_cast<std::size_t>(row) * width + col) * 3;
                if (test(rgb[i], rgb[i + 1], rgb[i + 2]))
                    ++n;
            }
        return n;
    }
};
