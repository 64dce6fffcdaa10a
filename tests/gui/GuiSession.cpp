/*
 * Drives one pelox process through its real windows: xdotool sends the keys and clicks and finds
 * the windows, and ImageMagick supplies the pictures. Each session has a temporary home folder,
 * which holds the settings, and a display that is opened on first need. start() has to succeed
 * first, because it opens the display and stores the main window's id in window_, which the later
 * calls rely on. Dialogs are found by title and then addressed by the id that the search returned.
 * Waiting is done by polling against a steady-clock deadline, so a slow machine delays a test
 * rather than upsetting fixed pauses.
 */
#include "gui/GuiSession.h"

#include "gui/CyrillicKeys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;

namespace {

std::string trim(const std::string& s)
{
    // A string of nothing but white space gives npos here and is returned as empty; past that
    // check find_last_not_of must find a character too, so b needs no test.
    const std::string::size_type a = s.find_first_not_of(" \t\r\n");
    if (a == std::string::npos)
        return std::string();
    const std::string::size_type b = s.find_last_not_of(" \t\r\n");
    return s.substr(a, b - a + 1);
}

}  // namespace

// mkdtemp replaces the XXXXXX inside the string's own buffer, so afterwards the string holds the
// real folder name. On failure home_ stays empty, which start() refuses and the destructor skips.
GuiSession::GuiSession()
{
    std::string pattern = (fs::temp_directory_path() / "pelox-gui-XXXXXX").string();
    if (mkdtemp(pattern.data()))
        home_ = pattern;
}

// The order matters: the program ends before the X server it draws on, and the home folder goes
// last, when pelox can no longer write settings into it.
GuiSession::~GuiSession()
{
    process_.kill();
    server_.stop();
    if (!home_.empty()) {
        // The error_code form keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        fs::remove_all(home_, ec);
    }
}

bool GuiSession::haveDisplay()
{
    return testdisplay::displayConfigured();
}

// Opens the display on the first call and returns the stored name afterwards. A failure is stored
// in displayError_, so later calls return the empty name without trying, or reporting, again. The
// Cyrillic keys are bound just when the name is that of the session's own server, which leaves the
// keyboard of a display supplied from elsewhere unchanged.
const std::string& GuiSession::display()
{
    if (display_.empty() && displayError_.empty()) {
        display_ = testdisplay::openTestDisplay(server_, screen_, &displayError_);
        if (display_.empty())
            ADD_FAILURE() << "no X display: " << displayError_;
        else if (display_ == server_.display() && !bindCyrillicKeys(display_))
            ADD_FAILURE() << "no free keys for the Cyrillic letters on " << display_;
    }
    return display_;
}

// Takes effect only before the first display() call, which reads screen_ when it opens the
// display. A size of 1024 by 768 becomes "1024x768x24", the last number being the colour depth.
void GuiSession::setScreenSize(int width, int height)
{
    screen_ = std::to_string(width) + "x" + std::to_string(height) + "x24";
}

// Lies under home_, which start() passes to the program as HOME, so the user's own settings are
// neither read nor changed.
std::string GuiSession::settingsFile() const
{
    return home_ + "/.foxrc/DORNIV/PELOX";
}

// Replaces the whole file with a single [SETTINGS] section; settings to be seen at startup must
// therefore be written before start().
bool GuiSession::writeSettings(const std::map<std::string, std::string>& settings) const
{
    std::error_code ec;
    fs::create_directories(fs::path(settingsFile()).parent_path(), ec);
    std::ofstream out(settingsFile());
    out << "[SETTINGS]\n";
    for (const auto& entry : settings)
        out << entry.first << "=" << entry.second << "\n";
    return static_cast<bool>(out);
}

// Returns the entries of one section, with white space trimmed around keys and values. A missing
// file or section gives an empty map, and a key that occurs twice keeps its last value.
std::map<std::string, std::string> GuiSession::readSettings(const std::string& section) const
{
    std::map<std::string, std::string> entries;
    std::ifstream in(settingsFile());
    std::string line;
    bool inSection = false;
    while (std::getline(in, line)) {
        line = trim(line);
        if (line.empty() || line[0] == '#')
            continue;
        if (line.front() == '[' && line.back() == ']') {
            // "[FILES]" has 7 characters, so substr(1, 5) gives "FILES" to compare. Any other
            // header switches the flag off again.
            inSection = line.substr(1, line.size() - 2) == section;
            continue;
        }
        // The first '=' splits the line, so a value may itself contain one.
        const std::string::size_type eq = line.find('=');
        if (inSection && eq != std::string::npos)
            entries[trim(line.substr(0, eq))] = trim(line.substr(eq + 1));
    }
    return entries;
}

// Uses display_ as it stands and does not open the display, so start() or display() must have run
// before. The output is handed over even when the call fails.
bool GuiSession::xdotool(const std::vector<std::string>& args, std::string* out, int timeoutMs) const
{
    std::vector<std::string> argv{"xdotool"};
    argv.insert(argv.end(), args.begin(), args.end());
    const testproc::ProcessResult r = testproc::runProcess(argv, {{"DISPLAY", display_}}, timeoutMs);
    if (out)
        *out = r.out;
    return r.started && !r.timedOut && r.exitCode == 0;
}

// True once the main window is mapped and holds the keyboard focus. One deadline covers both
// waits, and a program that ends early fails the start at once instead of using up the timeout.
bool GuiSession::start(const std::vector<std::string>& args, int timeoutMs, const std::string& workingDir)
{
    if (home_.empty() || display().empty())
        return false;
    std::vector<std::string> argv{PELOX_BINARY_DIR "/pelox"};
    argv.insert(argv.end(), args.begin(), args.end());
    testproc::EnvChanges env{{"HOME", home_}, {"DISPLAY", display_}};
    // In a sanitizer build, leaks of the font libraries are not pelox's.
    if (!std::getenv("LSAN_OPTIONS"))
        env.emplace_back("LSAN_OPTIONS", "suppressions=" PELOX_SOURCE_DIR "/tests/gui/lsan.supp");
    if (!process_.start(argv, env, workingDir.empty() ? home_ : workingDir))
        return false;

    // Wait for a mapped window titled "PELOX - ...". FOX does not set the
    // window's process id, so windows are found by their titles; one pelox
    // runs on the session's display.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < end) {
        if (!process_.running())
            return false;
        std::string out;
        if (xdotool({"search", "--onlyvisible", "--name", "^PELOX - "}, &out, 5000)) {
            std::istringstream ids(out);
            std::string id;
            if (ids >> id) {
                window_ = id;
                // No window manager runs under Xvfb: give the window the
                // keyboard focus ourselves, so that keys reach it. The
                // title "PELOX - ..." comes from the first update pass, so
                // the event loop runs by now.
                while (std::chrono::steady_clock::now() < end) {
                    std::string focused;
                    // The focus is read back, since a successful focus command alone does not show
                    // that this window holds it now.
                    if (focus() && xdotool({"getwindowfocus"}, &focused) && trim(focused) == window_)
                        return true;
                    std::this_thread::sleep_for(std::chrono::milliseconds(100));
                }
                return false;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
}

// Skips the main window, whose title could match as well. The trim removes the newline xdotool
// prints after the name, so that patterns ending in $ fit.
bool GuiSession::findDialog(const std::regex& pattern, std::string& id) const
{
    // xdotool's own name search misses non-ASCII titles: every visible
    // window with a name is listed and its title matched here.
    std::string out;
    if (!xdotool({"search", "--onlyvisible", "--name", "."}, &out, 5000))
        return false;
    std::istringstream ids(out);
    std::string candidate;
    while (ids >> candidate) {
        std::string name;
        if (candidate != window_ && xdotool({"getwindowname", candidate}, &name) &&
            std::regex_search(trim(name), pattern)) {
            id = candidate;
            return true;
        }
    }
    return false;
}

bool GuiSession::waitForDialog(const std::string& namePattern, std::string& id, int timeoutMs) const
{
    const std::regex pattern(namePattern);
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    // The test comes before the clock, so even a timeout of 0 looks once. A dialog that is found
    // gets the focus, and the keys a test sends next go to it.
    do {
        if (findDialog(pattern, id))
            return focus(id);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    } while (std::chrono::steady_clock::now() < end);
    return false;
}

bool GuiSession::focus(const std::string& id) const
{
    const std::string& target = id.empty() ? window_ : id;
    return !target.empty() && xdotool({"windowfocus", "--sync", target});
}

std::string GuiSession::windowName() const
{
    std::string out;
    if (window_.empty() || !xdotool({"getwindowname", window_}, &out))
        return std::string();
    return trim(out);
}

// Parses the NAME=value lines of --shell. The four outputs are left untouched unless the geometry
// was read.
bool GuiSession::windowGeometry(int& x, int& y, int& width, int& height) const
{
    std::string out;
    if (window_.empty() || !xdotool({"getwindowgeometry", "--shell", window_}, &out))
        return false;
    std::map<std::string, int> values;
    std::istringstream lines(out);
    std::string line;
    while (std::getline(lines, line)) {
        const std::string::size_type eq = line.find('=');
        if (eq != std::string::npos)
            values[line.substr(0, eq)] = std::atoi(line.c_str() + eq + 1);
    }
    if (!values.count("X") || !values.count("WIDTH"))
        return false;
    x = values["X"];
    y = values["Y"];
    width = values["WIDTH"];
    height = values["HEIGHT"];
    return true;
}

bool GuiSession::screenSize(int& width, int& height) const
{
    std::string out;
    if (!xdotool({"getdisplaygeometry"}, &out))
        return false;
    std::istringstream in(out);
    return static_cast<bool>(in >> width >> height);
}

bool GuiSession::sendKeys(const std::string& keys) const
{
    return xdotool({"key", "--clearmodifiers", keys});
}

bool GuiSession::clickAt(int x, int y) const
{
    if (window_.empty())
        return false;
    return xdotool({"mousemove", "--window", window_, std::to_string(x), std::to_string(y), "click", "1"});
}

bool GuiSession::windowSize(const std::string& id, int& width, int& height) const
{
    const std::string& target = id.empty() ? window_ : id;
    std::string out;
    if (target.empty() || !xdotool({"getwindowgeometry", "--shell", target}, &out))
        return false;
    width = height = 0;
    std::istringstream lines(out);
    std::string line;
    while (std::getline(lines, line)) {
        // rfind with position 0 is a prefix test: "WIDTH=750" matches, and the number starts after
        // the 6 characters of "WIDTH=".
        if (line.rfind("WIDTH=", 0) == 0)
            width = std::atoi(line.c_str() + 6);
        if (line.rfind("HEIGHT=", 0) == 0)
            height = std::atoi(line.c_str() + 7);
    }
    return width > 0 && height > 0;
}

bool GuiSession::clickIn(const std::string& id, int x, int y) const
{
    const std::string& target = id.empty() ? window_ : id;
    if (target.empty())
        return false;
    // Negative coordinates count from the right or bottom edge: in a window 750 wide, x = -60
    // becomes 690. The size is asked for at each such click, so a resized window is still hit
    // correctly.
    if (x < 0 || y < 0) {
        int width = 0, height = 0;
        if (!windowSize(target, width, height))
            return false;
        if (x < 0)
            x += width;
        if (y < 0)
            y += height;
    }
    return xdotool({"mousemove", "--window", target, std::to_string(x), std::to_string(y), "click", "1"});
}

bool GuiSession::typeText(const std::string& text) const
{
    return xdotool({"type", "--delay", "20", text});
}

bool GuiSession::repeatKey(const std::string& key, int times) const
{
    return xdotool({"key", "--clearmodifiers", "--repeat", std::to_string(times), key});
}

bool GuiSession::waitForTitle(const std::string& pattern, int timeoutMs) const
{
    const std::regex title(pattern);
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    do {
        if (std::regex_search(windowName(), title))
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    } while (std::chrono::steady_clock::now() < end);
    return false;
}

// A window counts as closed when it is missing from the visible named windows. The search's own
// result is ignored, because xdotool also reports failure when nothing matches, which here means
// that the window is gone.
bool GuiSession::waitForClosed(const std::string& id, int timeoutMs) const
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    do {
        std::string out;
        xdotool({"search", "--onlyvisible", "--name", "."}, &out, 5000);
        std::istringstream ids(out);
        std::string candidate;
        bool shown = false;
        while (ids >> candidate)
            shown = shown || candidate == id;
        if (!shown)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    } while (std::chrono::steady_clock::now() < end);
    return false;
}

std::string GuiSession::windowUnderPointer() const
{
    std::string out;
    if (!xdotool({"getmouselocation", "--shell"}, &out))
        return std::string();
    std::istringstream lines(out);
    std::string line;
    while (std::getline(lines, line))
        if (line.rfind("WINDOW=", 0) == 0)
            return trim(line.substr(7));
    return std::string();
}

// Clicks the title, then holds the pointer over the entry until another window lies under it, and
// clicks there. All coordinates are relative to the main window, although the pane is a separate
// one.
bool GuiSession::chooseMenuEntry(int titleX, int titleY, int entryX, int entryY) const
{
    if (window_.empty())
        return false;
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(GUI_WAIT_MS);
    while (std::chrono::steady_clock::now() < end) {
        if (!clickAt(titleX, titleY))
            return false;
        // The pane is a window of its own: it has mapped once the window
        // under the pointer, over the entry, is no longer the main window.
        const std::string x = std::to_string(entryX), y = std::to_string(entryY);
        // Each title click gets up to 15 seconds for its pane; after that Escape is sent and the
        // title is clicked again while GUI_WAIT_MS lasts.
        const auto paneLimit = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        while (std::chrono::steady_clock::now() < paneLimit) {
            if (!xdotool({"mousemove", "--window", window_, x, y}))
                return false;
            const std::string under = windowUnderPointer();
            if (!under.empty() && under != window_) {
                // A move inside the mapped pane makes the entry the active
                // one before the click arrives (the server keeps the order).
                xdotool({"mousemove", "--window", window_, std::to_string(entryX + 1), y});
                xdotool({"mousemove", "--window", window_, x, y});
                return xdotool({"click", "1"});
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        // The title click went unseen: close whatever opened and try again.
        sendKeys("Escape");
    }
    return false;
}

// Sends the quit keys until the program ends, answering each "PELOX" box on the way. *answered
// counts those answers, and *code is set only when the process has ended.
bool GuiSession::quit(const std::string& keys, int* code, const std::string& answer, int* answered, int timeoutMs)
{
    if (answered)
        *answered = 0;
    const std::regex question("^PELOX$");
    const auto resendAfter = std::chrono::seconds(10);
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    // Due at once, so the first pass sends the keys unless a box is already open.
    auto nextSend = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() < end) {
        if (process_.waitForExit(0, code))
            return true;
        std::string box;
        if (findDialog(question, box)) {
            if (answer.empty())
                return false;  // a question nobody expected
            focus(box);
            sendKeys(answer);
            if (answered)
                ++*answered;
            waitForClosed(box);
            // After an answer the program gets 10 seconds to finish before the keys are repeated;
            // sent too soon, they could start a second quit.
            nextSend = std::chrono::steady_clock::now() + resendAfter;
            continue;
        }
        if (std::chrono::steady_clock::now() >= nextSend) {
            focus();
            sendKeys(keys);
            nextSend = std::chrono::steady_clock::now() + resendAfter;
        }
        // This wait is also the loop's pause, and it notices an exit sooner than a plain sleep
        // would.
        if (process_.waitForExit(300, code))
            return true;
    }
    return false;
}

bool GuiSession::screenshot(const std::string& path) const
{
    // Takes the whole screen, so a pixel of the main window lies at its windowGeometry() origin
    // plus its window coordinates.
    const testproc::ProcessResult r =
        testproc::runProcess({"import", "-window", "root", path}, {{"DISPLAY", display_}}, 20000);
    return r.started && !r.timedOut && r.exitCode == 0 && fs::exists(path);
}

bool RgbImage::load(const std::string& path)
{
    // PPM (P6) through ImageMagick: a header and the raw RGB bytes.
    const testproc::ProcessResult r = testproc::runProcess({"convert", path, "-depth", "8", "ppm:-"}, {}, 20000);
    if (!r.started || r.timedOut || r.exitCode != 0)
        return false;
    std::istringstream in(r.out);
    std::string magic;
    int maxValue = 0;
    if (!(in >> magic >> width >> height >> maxValue) || magic != "P6" || maxValue != 255)
        return false;
    in.get();  // the one white-space byte after the header
    // Three bytes per pixel: 750 x 610 gives 1372500. Fewer bytes than that in the output make the
    // load fail.
    const std::size_t size = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3;
    rgb.resize(size);
    in.read(reinterpret_cast<char*>(rgb.data()), static_cast<std::streamsize>(size));
    return static_cast<std::size_t>(in.gcount()) == size;
}

// Compares the mean of the three channels: (90, 120, 80) has the mean 96 and counts as dark at a
// threshold of 100.
int RgbImage::darkPixels(int x, int y, int w, int h, int threshold) const
{
    return countPixels(x, y, w, h, [threshold](int r, int g, int b) { return (r + g + b) / 3 < threshold; });
}
