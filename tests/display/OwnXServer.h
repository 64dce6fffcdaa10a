// The X display of one GUI test. Where Xvfb is installed every test starts a
// server of its own (Xvfb picks a free display number and reports it), so that
// tests running side by side never share or race for a display; without Xvfb
// the test runs on $DISPLAY. A display is taken only once a client has
// connected to it, since on a loaded machine a server that reported its
// number may not take connections yet. Only a machine with neither Xvfb nor
// $DISPLAY has no display: tests skip there. Everywhere else a display that
// cannot be opened fails the test with the reason.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

// The two Xlib calls the wait needs, declared as Xlib does: its header's
// macros (None, Bool, Status) would break the test framework's.
extern "C" {
struct _XDisplay;
_XDisplay* XOpenDisplay(const char* name);
int XCloseDisplay(_XDisplay* display);
}

namespace testdisplay {

// Every wait on the server: long, since it ends as soon as the server is
// there and only decides how long a broken machine takes to fail.
constexpr int SERVER_WAIT_MS = 60000;

inline bool inPath(const std::string& program)
{
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    std::string::size_type start = 0;
    while (start <= dirs.size()) {
        const std::string::size_type end = dirs.find(':', start);
        const std::string dir = dirs.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!dir.empty() && access((dir + "/" + program).c_str(), X_OK) == 0)
            return true;
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return false;
}

inline bool haveXvfb() { return inPath("Xvfb"); }

inline std::string outerDisplay()
{
    const char* display = std::getenv("DISPLAY");
    return display ? display : "";
}

// Whether the machine has any display to run on; tests skip only without.
inline bool displayConfigured() { return haveXvfb() || !outerDisplay().empty(); }

// Waits until a client connects to the display.
inline bool waitForClient(const std::string& display, int timeoutMs)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        if (_XDisplay* d = XOpenDisplay(display.c_str())) {
            XCloseDisplay(d);
            return true;
        }
        if (std::chrono::steady_clock::now() >= end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

// An Xvfb of the test's own, ended with it (also when the test dies).
class OwnXServer {
public:
    OwnXServer() = default;
    ~OwnXServer() { stop(); }
    OwnXServer(const OwnXServer&) = delete;
    OwnXServer& operator=(const OwnXServer&) = delete;

    // Starts Xvfb with one screen ("1280x1024x24") and waits until a client
    // connects; false with error() saying why.
    bool start(const std::string& screen, int timeoutMs = SERVER_WAIT_MS)
    {
        stop();
        int fds[2];
        if (pipe(fds) != 0)
            return fail("no pipe for Xvfb's display number");
        const pid_t parent = getpid();
        const pid_t pid = fork();
        if (pid == 0) {
            // The server goes when the test goes, however the test ends.
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            if (getppid() != parent)
                _exit(1);
            close(fds[0]);
            const int null = open("/dev/null", O_RDWR);
            dup2(null, 0);
            dup2(null, 1);
            dup2(null, 2);
            const std::string fd = std::to_string(fds[1]);
            // -noreset: a server resets when its last client leaves, and
            // refuses connections while it does: the probe below would
            // otherwise leave the test's first connection to that moment.
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
                   "-noreset", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        if (pid < 0) {
            close(fds[0]);
            return fail("Xvfb could not be started");
        }
        pid_ = pid;
        std::string number;
        bool ended = false;
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        pollfd p{fds[0], POLLIN, 0};
        while (std::chrono::steady_clock::now() < end) {
            if (poll(&p, 1, 200) <= 0)
                continue;
            char c = 0;
            if (read(fds[0], &c, 1) != 1) {
                ended = number.empty();
                break;
            }
            if (c == '\n')
                break;
            number += c;
        }
        close(fds[0]);
        if (number.empty()) {
            stop();
            return fail(ended ? "Xvfb ended before it reported a display"
                              : "Xvfb reported no display within " + std::to_string(timeoutMs / 1000) + " s");
        }
        display_ = ":" + number;
        if (!waitForClient(display_, timeoutMs)) {
            const std::string display = display_;
            stop();
            return fail("no client could connect to Xvfb's display " + display + " within " +
                        std::to_string(timeoutMs / 1000) + " s");
        }
        return true;
    }

    void stop()
    {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            bool gone = false;
            for (int i = 0; i < 100 && !gone; ++i) {
                gone = waitpid(pid_, nullptr, WNOHANG) == pid_;
                if (!gone)
                    std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
            if (!gone) {
                kill(pid_, SIGKILL);
                waitpid(pid_, nullptr, 0);
            }
        }
        pid_ = -1;
        display_.clear();
    }

    // ":N" once started.
    const std::string& display() const { return display_; }
    const std::string& error() const { return error_; }

private:
    bool fail(const std::string& why)
    {
        error_ = why;
        return false;
    }

    pid_t pid_ = -1;
    std::string display_;
    std::string error_;
};

// The display a test runs on: its own Xvfb where Xvfb is installed, else
// $DISPLAY once a client connects to it. "" with *error saying why when
// there is one but it cannot be opened, or when there is none.
inline std::string openTestDisplay(OwnXServer& server, const std::string& screen, std::string* error)
{
    if (haveXvfb()) {
        if (server.start(screen))
            return server.display();
        *error = server.error();
        return "";
    }
    const std::string outer = outerDisplay();
    if (outer.empty()) {
        *error = "no X display: neither Xvfb nor $DISPLAY";
        return "";
    }
    if (!waitForClient(outer, SERVER_WAIT_MS)) {
        *error = "cannot open $DISPLAY " + outer;
        return "";
    }
    return outer;
}

}  // namespace testdisplay
