// Running programs from tests: start with a changed environment, capture the
// output, wait with a timeout, kill what is left. Header-only, so that the
// unit tests (which run pelox without a display) and the GUI tests share it.
#pragma once

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testproc {

// Environment changes for the child: a value sets the variable, nullopt
// removes it.
using EnvChanges = std::vector<std::pair<std::string, std::optional<std::string>>>;

struct ProcessResult {
    bool started = false;
    bool timedOut = false;
    int exitCode = -1;  // -1 when killed by a signal or not started
    std::string out;
    std::string err;
};

namespace detail {

inline void applyEnv(const EnvChanges& env)
{
    for (const auto& change : env) {
        if (change.second)
            setenv(change.first.c_str(), change.second->c_str(), 1);
        else
            unsetenv(change.first.c_str());
    }
}

[[noreturn]] inline void execArgv(const std::vector<std::string>& argv)
{
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    _exit(127);
}

inline int exitCodeOf(int status)
{
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace detail

// A started child that is not waited for at once (the program under test).
// Its output goes where the test's own output goes.
class ChildProcess {
public:
    ChildProcess() = default;
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess() { kill(); }

    // A non-empty `workingDir` becomes the child's current directory.
    bool start(const std::vector<std::string>& argv, const EnvChanges& env, const std::string& workingDir = {})
    {
        if (argv.empty() || pid_ > 0)
            return false;
        const pid_t pid = fork();
        if (pid < 0)
            return false;
        if (pid == 0) {
            if (!workingDir.empty() && chdir(workingDir.c_str()) != 0)
                _exit(127);
            detail::applyEnv(env);
            detail::execArgv(argv);
        }
        pid_ = pid;
        exitCode_ = -1;
        return true;
    }

    bool running()
    {
        if (pid_ <= 0)
            return false;
        int status = 0;
        const pid_t r = waitpid(pid_, &status, WNOHANG);
        if (r == pid_) {
            exitCode_ = detail::exitCodeOf(status);
            pid_ = -1;
            return false;
        }
        return r == 0;
    }

    // True when the child ended within the timeout; its exit code in *code.
    bool waitForExit(int timeoutMs, int* code)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (running()) {
            if (std::chrono::steady_clock::now() >= end)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        if (code)
            *code = exitCode_;
        return true;
    }

    void kill()
    {
        if (pid_ <= 0)
            return;
        ::kill(pid_, SIGTERM);
        if (!waitForExit(2000, nullptr)) {
            ::kill(pid_, SIGKILL);
            int status = 0;
            waitpid(pid_, &status, 0);
            pid_ = -1;
        }
    }

    pid_t pid() const { return pid_; }
    int exitCode() const { return exitCode_; }

private:
    pid_t pid_ = -1;
    int exitCode_ = -1;
};

// Runs a program to its end (killed after the timeout) and captures its
// standard output and error.
inline ProcessResult runProcess(const std::vector<std::string>& argv, const EnvChanges& env, int timeoutMs)
{
    ProcessResult result;
    int outPipe[2];
    int errPipe[2];
    if (argv.empty() || pipe(outPipe) != 0)
        return result;
    if (pipe(errPipe) != 0) {
        close(outPipe[0]);
        close(outPipe[1]);
        return result;
    }
    const pid_t pid = fork();
    if (pid < 0) {
        close(outPipe[0]);
        close(outPipe[1]);
        close(errPipe[0]);
        close(errPipe[1]);
        return result;
    }
    if (pid == 0) {
        dup2(outPipe[1], STDOUT_FILENO);
        dup2(errPipe[1], STDERR_FILENO);
        close(outPipe[0]);
        close(outPipe[1]);
        close(errPipe[0]);
        close(errPipe[1]);
        const int devNull = open("/dev/null", O_RDONLY);
        if (devNull >= 0)
            dup2(devNull, STDIN_FILENO);
        detail::applyEnv(env);
        detail::execArgv(argv);
    }
    result.started = true;
    close(outPipe[1]);
    close(errPipe[1]);

    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    pollfd fds[2] = {{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}};
    std::string* sinks[2] = {&result.out, &result.err};
    int open = 2;
    while (open > 0) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            result.timedOut = true;
            break;
        }
        const int n = poll(fds, 2, static_cast<int>(left.count()));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            continue;
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR)))
                continue;
            char buffer[4096];
            const ssize_t got = read(fds[i].fd, buffer, sizeof(buffer));
            if (got > 0) {
                sinks[i]->append(buffer, static_cast<std::size_t>(got));
            } else {
                close(fds[i].fd);
                fds[i].fd = -1;
                --open;
            }
        }
    }
    for (pollfd& p : fds)
        if (p.fd >= 0)
            close(p.fd);
    if (result.timedOut)
        ::kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    result.exitCode = result.timedOut ? -1 : detail::exitCodeOf(status);
    return result;
}

}  // namespace testproc
