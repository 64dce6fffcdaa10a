// Two running copies of pelox on one project would overwrite each other's
// saves. A project is held through a lock file beside its project file
// ("<name>.plx.lock") on which the holder keeps an advisory lock (flock). The
// system drops that lock when the holder ends in any way, so a lock file left
// by a program that died or was killed holds nothing and is taken over.
// The file itself says who holds it ("<pid> <host>"), for the message.
#pragma once

#include <string>

enum class LockStatus {
    Held,         // this program now holds the project
    HeldByOther,  // another running program holds it
    Unsupported,  // the folder gives no locks (read-only medium, no permission):
                  // the project opens unguarded, as before locks existed
};

class ProjectLock {
public:
    ProjectLock() = default;
    ~ProjectLock() { release(); }
    ProjectLock(const ProjectLock&) = delete;
    ProjectLock& operator=(const ProjectLock&) = delete;

    // Takes the lock of the project file (releasing any held before). On
    // HeldByOther, `holder` says who holds it ("процес 123 на host").
    LockStatus acquire(const std::string& projectPath, std::string* holder = nullptr);
    // Drops the lock and removes the lock file; nothing when none is held.
    void release();
    bool held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
    std::string path_;
};

// The lock file of a project file.
std::string projectLockPath(const std::string& projectPath);
