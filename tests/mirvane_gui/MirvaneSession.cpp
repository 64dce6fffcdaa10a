/*
 * Runs the real program as a child process and drives it from outside: each action or look at the
 * screen is a separate xdotool process whose output comes back through a pipe. Start opens the
 * display, spawns the program and remembers its window id; the window lists and the default target
 * of clicks and keys depend on that id, so Start comes before them. Waiting is polling with short
 * pauses. The process ids are kept until the child is reaped, by WaitForExit or by the destructor.
 */
#include "MirvaneSession.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;

namespace {

// The user "nobody": no root rights, in no group.
constexpr uid_t kUnprivileged = 65534;

// Returns the child's id in the parent, or -1 when fork fails. The child never returns from here:
// it becomes the program or exits with 126 (rights not dropped) or 127 (program not started).
pid_t Spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env, int keepFd,
            int outFd, bool unprivileged = false) {
  const pid_t pid = fork();
  if (pid != 0) return pid;
  // The user id goes last: once it is given up, the process may no longer change its groups.
  if (unprivileged && geteuid() == 0 &&
      (setgroups(0, nullptr) != 0 || setgid(kUnprivileged) != 0 || setuid(kUnprivileged) != 0))
    _exit(126);
  // putenv keeps the pointer instead of copying, which holds here because the strings outlive the
  // exec.
  for (const std::string& e : env) putenv(const_cast<char*>(e.c_str()));
  const int null = open("/dev/null", O_RDWR);
  dup2(null, 0);
  dup2(outFd >= 0 ? outFd : null, 1);
  dup2(null, 2);
  (void)keepFd;
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  execvp(args[0], args.data());
  // _exit, not exit: the child must not flush buffers or run exit handlers copied from the test
  // process.
  _exit(127);
}

// Asks with SIGTERM, waits about 2 s (100 polls of 20 ms), then kills. Setting the id to -1 makes
// a second call do nothing.
void Stop(pid_t& pid) {
  if (pid <= 0) return;
  kill(pid, SIGTERM);
  for (int i = 0; i < 100; ++i) {
    if (waitpid(pid, nullptr, WNOHANG) == pid) {
      pid = -1;
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  pid = -1;
}

void Pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

}  // namespace

MirvaneSession::MirvaneSession() {
  std::string pattern = (fs::temp_directory_path() / "mirvane-gui-XXXXXX").string();
  // mkdtemp fills in the X's of the pattern itself; on failure home_ stays empty and the
  // destructor removes nothing.
  if (mkdtemp(pattern.data()) != nullptr) home_ = pattern;
}

// The clients end before their X server, and the folder goes last, when the program no longer
// writes to it.
MirvaneSession::~MirvaneSession() {
  Stop(program_);
  for (pid_t& helper : helpers_) Stop(helper);
  server_.stop();
  std::error_code ec;
  if (!home_.empty()) fs::remove_all(home_, ec);
}

bool MirvaneSession::HaveDisplay() {
  return testdisplay::displayConfigured() && testdisplay::inPath("xdotool");
}

bool MirvaneSession::Start(int timeoutMs) {
  std::string error;
  display_ = testdisplay::openTestDisplay(server_, "1280x1024x24", &error);
  if (display_.empty()) {
    ADD_FAILURE() << "no X display: " << error;
    return false;
  }

  // A sanitizer build reports the font libraries' own leaks at exit.
  program_ = Spawn({std::string(PELOX_BINARY_DIR) + "/Mirvane"},
                   {"DISPLAY=" + display_, "HOME=" + home_,
                    "LSAN_OPTIONS=suppressions=" + std::string(PELOX_SOURCE_DIR) +
                        "/tests/mirvane_gui/lsan.supp"},
                   -1, -1, unprivileged_);
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (std::chrono::steady_clock::now() < end) {
    std::string out;
    if (Xdotool({"search", "--onlyvisible", "--name", "^Mirvane$"}, &out) && !out.empty()) {
      mainWindow_ = out.substr(0, out.find('\n'));
      Pause(1000);  // let the layout settle before the first click, even on a busy machine
      return true;
    }
    Pause(100);
  }
  return false;
}

void MirvaneSession::RunUnprivileged() {
  unprivileged_ = true;
  std::error_code ec;
  // mkdtemp gives the folder to its owner alone; others may now enter and read it, but not write.
  fs::permissions(home_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                             fs::perms::others_read | fs::perms::others_exec, ec);
}

bool MirvaneSession::Xdotool(const std::vector<std::string>& args, std::string* out) const {
  int fds[2];
  if (pipe(fds) != 0) return false;
  std::vector<std::string> argv = {"xdotool"};
  argv.insert(argv.end(), args.begin(), args.end());
  const pid_t pid = Spawn(argv, {"DISPLAY=" + display_}, -1, fds[1]);
  // The parent's write end must be closed, or the read loop would never see the end of the output.
  // Reading to the end before waitpid keeps a long output from blocking the child on a full pipe.
  close(fds[1]);
  std::string text;
  char buffer[256];
  ssize_t n;
  while ((n = read(fds[0], buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<std::size_t>(n));
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  if (out != nullptr) *out = text;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::vector<std::string> MirvaneSession::OtherWindows() const {
  std::string out;
  // The pattern "." needs one character in the title, so an untitled window is not listed.
  Xdotool({"search", "--onlyvisible", "--name", "."}, &out);
  std::vector<std::string> ids;
  std::istringstream in(out);
  std::string id;
  while (in >> id) {
    if (id != mainWindow_) ids.push_back(id);
  }
  return ids;
}

bool MirvaneSession::WaitForOtherWindow(std::string& id, int timeoutMs) const {
  // Only the pauses count towards the timeout: 30000 means 300 polls, plus the time xdotool itself
  // takes.
  for (int waited = 0; waited < timeoutMs; waited += 100) {
    const std::vector<std::string> ids = OtherWindows();
    if (!ids.empty()) {
      id = ids.front();
      Pause(700);  // mapped is not yet laid out: give a busy machine time
      return true;
    }
    Pause(100);
  }
  return false;
}

bool MirvaneSession::WaitForNoOtherWindow(int timeoutMs) const {
  for (int waited = 0; waited < timeoutMs; waited += 100) {
    if (OtherWindows().empty()) return true;
    Pause(100);
  }
  return false;
}

bool MirvaneSession::Click(int x, int y, const std::string& window, int button) const {
  const std::string target = window.empty() ? mainWindow_ : window;
  // No window manager gives the focus here; a click alone would not let the
  // keys that follow reach the window.
  Xdotool({"windowfocus", "--sync", target});
  const bool ok = Xdotool({"mousemove", "--window", target, std::to_string(x), std::to_string(y),
                           "click", std::to_string(button)});
  Pause(100);
  return ok;
}

// Names no window: the text goes to whichever has the focus, so a Click on the field comes first.
bool MirvaneSession::Type(const std::string& text) const {
  return Xdotool({"type", "--delay", "10", text});
}

bool MirvaneSession::Key(const std::string& keys, const std::string& window) const {
  Xdotool({"windowfocus", "--sync", window.empty() ? mainWindow_ : window});
  return Xdotool({"key", keys});
}

bool MirvaneSession::StartHelper(const std::vector<std::string>& argv) {
  const pid_t pid = Spawn(argv, {}, -1, -1);
  if (pid <= 0) return false;
  helpers_.push_back(pid);
  return true;
}

bool MirvaneSession::WaitForExit(int timeoutMs, int& code) {
  for (int waited = 0; waited < timeoutMs; waited += 20) {
    int status = 0;
    if (waitpid(program_, &status, WNOHANG) == program_) {
      program_ = -1;
      // A program ended by a signal has no exit code and gives -1. With program_ cleared above,
      // the destructor does not signal an id already reaped.
      code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      return true;
    }
    Pause(20);
  }
  return false;
}
