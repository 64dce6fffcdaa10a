/*
 * Starts a viewer by trying candidate commands in turn until one spawns. StartTextViewer first
 * collects the viewers that have ended, then passes the words of each command to Spawn, which
 * appends the file and adds the new pid to the list that the next call collects from. True means
 * that a process was started, not that it showed the file.
 */
#include "mirvane/platform/TextViewer.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <vector>

#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>

extern char** environ;

namespace mirvane {
namespace {

// Viewers we started and have not yet collected. Only these pids are waited
// for, so a viewer that has ended does not stay behind as a zombie while the
// converter runs.
std::vector<pid_t>& RunningViewers() {
  static std::vector<pid_t> viewers;
  return viewers;
}

void CollectEndedViewers() {
  std::vector<pid_t>& viewers = RunningViewers();
  std::vector<pid_t> still;
  for (pid_t pid : viewers) {
    int status = 0;
    const pid_t r = waitpid(pid, &status, WNOHANG);
    // 0 means still running; an ended viewer and a failed wait both leave the list.
    if (r == 0) still.push_back(pid);
  }
  viewers.swap(still);
}

// Splits at whitespace alone, so quotes do not hold words together.
std::vector<std::string> CommandWords(const std::string& command) {
  std::vector<std::string> words;
  std::istringstream in(command);
  std::string word;
  while (in >> word) words.push_back(word);
  return words;
}

bool Spawn(std::vector<std::string> words, const std::string& file, std::string& reason) {
  words.push_back(file);
  std::vector<char*> argv;
  // The pointers refer into `words`, which must not grow from here on.
  for (std::string& w : words) argv.push_back(&w[0]);
  argv.push_back(nullptr);
  pid_t pid = 0;
  // The error number is the return value, not errno.
  const int rc = posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ);
  if (rc != 0) {
    reason = words.front() + ": " + std::strerror(rc);
    return false;
  }
  RunningViewers().push_back(pid);
  return true;
}

}  // namespace

bool StartTextViewer(const std::string& file, std::string& error) {
  CollectEndedViewers();
  std::vector<std::vector<std::string>> commands;
  if (const char* visual = std::getenv("VISUAL")) commands.push_back(CommandWords(visual));
  commands.push_back({"xdg-open"});
  if (const char* editor = std::getenv("EDITOR")) commands.push_back(CommandWords(editor));

  error.clear();
  for (const std::vector<std::string>& command : commands) {
    // A variable holding only blanks gives no words, and the file itself would become the program.
    if (command.empty()) continue;
    std::string reason;
    // `error` may still hold the reasons of earlier candidates here, so the result alone tells
    // success.
    if (Spawn(command, file, reason)) return true;
    if (!error.empty()) error += "\n";
    error += reason;
  }
  if (error.empty()) error = "no text viewer";
  return false;
}

}  // namespace mirvane
