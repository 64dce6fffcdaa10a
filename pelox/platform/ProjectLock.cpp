#include "pelox/platform/ProjectLock.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The "<pid> <host>" line of a lock file, as the message shows it.
std::string holderText(int fd) {
    char buffer[300] = {};
    const ssize_t got = pread(fd, buffer, sizeof buffer - 1, 0);
    if (got <= 0) return std::string();
    long pid = 0;
    char host[256] = {};
    if (std::sscanf(buffer, "%ld %255s", &pid, host) != 2 || pid <= 0) return std::string();
    return "процес " + std::to_string(pid) + " на " + host;
}

// True when the path still names the file that is open on `fd`: a holder that
// released the project may have removed the file between our open and lock.
bool sameFile(int fd, const std::string& path) {
    struct stat open {}, named {};
    return fstat(fd, &open) == 0 && stat(path.c_str(), &named) == 0 && open.st_dev == named.st_dev &&
           open.st_ino == named.st_ino;
}

void writeOwner(int fd) {
    char host[256] = {};
    if (gethostname(host, sizeof host - 1) != 0 || !host[0]) std::strcpy(host, "localhost");
    const std::string line = std::to_string(static_cast<long>(getpid())) + " " + host + "\n";
    if (ftruncate(fd, 0) == 0 && pwrite(fd, line.data(), line.size(), 0) < 0) {
        // The owner line only names the holder in a message; the lock holds without it.
    }
}

}  // namespace

std::string projectLockPath(const std::string& projectPath) { return projectPath + ".lock"; }

LockStatus ProjectLock::acquire(const std::string& projectPath, std::string* holder) {
    release();
    const std::string path = projectLockPath(projectPath);
    for (int attempt = 0; attempt < 5; ++attempt) {
        const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        if (fd < 0) return LockStatus::Unsupported;
        if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            if (error == EWOULDBLOCK && holder) *holder = holderText(fd);
            close(fd);
            return error == EWOULDBLOCK ? LockStatus::HeldByOther : LockStatus::Unsupported;
        }
        if (!sameFile(fd, path)) {  // removed by its last holder meanwhile: take the new one
            close(fd);
            continue;
        }
        writeOwner(fd);
        fd_ = fd;
        path_ = path;
        return LockStatus::Held;
    }
    return LockStatus::Unsupported;
}

void ProjectLock::release() {
    if (fd_ < 0) return;
    // Removed while still locked, so no one takes a lock on a file that is
    // about to vanish.
    unlink(path_.c_str());
    close(fd_);
    fd_ = -1;
    path_.clear();
}
