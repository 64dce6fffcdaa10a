/*
 * Starts programs with posix_spawnp and keeps their process ids in one list, which the next start
 * sweeps for children that have ended. startViewer turns the environment's choices into a list of
 * commands and hands them one by one to startProcess until one starts, gathering the reasons of
 * those that did not. programDirectory stands apart and asks /proc for the path of the running
 * program.
 */
#include "pelox/platform/Process.h"

#include "pelox/platform/Cp1251.h"

#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace platform {

namespace {

// Children we started; never waited for, but collected once they have ended
// so that they do not linger as zombies for the rest of the run. Only our own
// children are reaped: other code may wait for its own.
std::vector<pid_t>& startedChildren()
{
    static std::vector<pid_t> pids;
    return pids;
}

void reapFinishedChildren()
{
    std::vector<pid_t>& pids = startedChildren();
    // The index moves on only when nothing was erased: erasing entry i brings the next id into the
    // same place, and stepping past it would skip that child.
    for (std::size_t i = 0; i < pids.size();) {
        int status = 0;
        // WNOHANG makes waitpid return 0 for a child still running, which stays listed. ECHILD
        // means there is nothing left to collect under this id, so it goes too.
        const pid_t r = waitpid(pids[i], &status, WNOHANG);
        if (r == pids[i] || (r < 0 && errno == ECHILD))
            pids.erase(pids.begin() + static_cast<std::ptrdiff_t>(i));
        else
            ++i;
    }
}

// Runs of blanks count as one and quotes have no meaning: "less  -R" gives {"less", "-R"}. A
// command of blanks alone gives an empty list, which startViewer skips.
std::vector<std::string> splitCommand(const char* command)
{
    std::vector<std::string> words;
    std::string word;
    for (const char* p = command; *p; ++p) {
        if (*p == ' ' || *p == '\t') {
            if (!word.empty())
                words.push_back(word);
            word.clear();
        } else {
            word += *p;
        }
    }
    if (!word.empty())
        words.push_back(word);
    return words;
}

}  // namespace

bool startProcess(const std::vector<std::string>& argv, std::string* error)
{
    reapFinishedChildren();
    if (argv.empty() || argv[0].empty()) {
        if (error)
            *error = "no program given";
        return false;
    }
    // The pointers borrow the strings of argv, which outlives the spawn call; the null added at
    // the end tells the child where its arguments stop.
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    pid_t pid = 0;
    // The error number is the return value here, not errno. The child gets this program's
    // environment.
    const int rc = posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ);
    if (rc != 0) {
        // writeErrorText answers in cp1251, while the reason is handed out in UTF-8.
        if (error)
            *error = argv[0] + ": " +
                     (rc == ENOENT ? std::string("няма такава програма") : cp1251::toUtf8(writeErrorText(rc)));
        return false;
    }
    startedChildren().push_back(pid);
    return true;
}

bool startViewer(const std::string& file, std::string* error)
{
    std::vector<std::vector<std::string>> candidates;
    const char* visual = std::getenv("VISUAL");
    const char* editor = std::getenv("EDITOR");
    // A variable that is set but empty counts as unset.
    if (visual && *visual)
        candidates.push_back(splitCommand(visual));
    candidates.push_back({"xdg-open"});
    if (editor && *editor)
        candidates.push_back(splitCommand(editor));

    std::string reasons;
    for (std::vector<std::string>& command : candidates) {
        if (command.empty())
            continue;
        command.push_back(file);
        std::string reason;
        // Success means only that the program started; a viewer that then fails to show the file
        // does not bring up the next candidate, and *error is left untouched.
        if (startProcess(command, &reason))
            return true;
        if (!reasons.empty())
            reasons += "\n";
        reasons += reason;
    }
    if (error)
        *error = reasons;
    return false;
}

std::string programDirectory()
{
    char buffer[4096];
    // readlink writes no terminating zero, so one byte of the buffer is kept back for it.
    const ssize_t n = readlink("/proc/self/exe", buffer, sizeof(buffer) - 1);
    if (n <= 0)
        return ".";
    buffer[n] = '\0';
    std::string path(buffer);
    const std::string::size_type slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    // For a program directly in the root, such as "/pelox", the cut at position 0 would give an
    // empty string.
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

}  // namespace platform
