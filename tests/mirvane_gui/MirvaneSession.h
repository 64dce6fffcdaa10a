// One run of the real Mirvane program on an X server of its own (Xvfb, or
// $DISPLAY where Xvfb is not installed: display/OwnXServer.h), with HOME set
// to a fresh folder; driven with xdotool at points of its windows.
// Whatever is still running at the end is ended.
#pragma once

#include "display/OwnXServer.h"

#include <sys/types.h>

#include <string>
#include <vector>

class MirvaneSession {
 public:
  MirvaneSession();
  ~MirvaneSession();
  MirvaneSession(const MirvaneSession&) = delete;
  MirvaneSession& operator=(const MirvaneSession&) = delete;

  // A display to run on (Xvfb or $DISPLAY) and xdotool to drive it.
  static bool HaveDisplay();
  const std::string& home() const { return home_; }

  // Starts the server and the program; true once the main dialog shows,
  // else the test fails saying why.
  bool Start(int timeoutMs = 15000);
  // Before Start: the program runs as an unprivileged user when the test
  // runs as root (who may write anywhere), so that a folder's permissions
  // hold for it as for a surveyor; HOME is opened to that user.
  void RunUnprivileged();
  // Visible windows other than the main dialog (dialogs, message boxes).
  std::vector<std::string> OtherWindows() const;
  // Waits for one other window and gives its id.
  bool WaitForOtherWindow(std::string& id, int timeoutMs = 30000) const;
  bool WaitForNoOtherWindow(int timeoutMs = 30000) const;

  // Points are in the window's own coordinates ("" is the main dialog).
  bool Click(int x, int y, const std::string& window = std::string(), int button = 1) const;
  bool Type(const std::string& text) const;
  // Keys as xdotool names them, to the window ("" is the main dialog).
  bool Key(const std::string& keys, const std::string& window = std::string()) const;

  // Starts a helper program (socat) that is ended with the session.
  bool StartHelper(const std::vector<std::string>& argv);

  // True when the program ended within the time; its exit code in `code`.
  bool WaitForExit(int timeoutMs, int& code);

 private:
  bool Xdotool(const std::vector<std::string>& args, std::string* out = nullptr) const;

  std::string home_;
  std::string display_;
  std::string mainWindow_;
  testdisplay::OwnXServer server_;
  pid_t program_ = -1;
  bool unprivileged_ = false;
  std::vector<pid_t> helpers_;
};
