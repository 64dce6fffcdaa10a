/*
 * Checks the lock that keeps a project to one holder at a time, and the stamp that tells whether a
 * file has changed since it was read. The lock shows as a file beside the project, but the file
 * alone does not count as holding: a leftover one is taken over, while a live holder is refused
 * and named. One test forks a real second process, because only a killed process shows what
 * remains without any cleanup.
 */
#include "pelox/platform/FileStamp.h"
#include "pelox/platform/ProjectLock.h"

#include "frame/TempDir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>

#include <sys/wait.h>
#include <unistd.h>

namespace {

class ProjectLockTest : public ::testing::Test {
protected:
    TempDir dir;
    std::string plx() const { return dir.file("Obekt.plx"); }
};

TEST_F(ProjectLockTest, SecondHolderIsRefusedAndToldWhoHoldsIt) {
    ProjectLock first, second;
    ASSERT_EQ(first.acquire(plx()), LockStatus::Held);
    EXPECT_TRUE(std::filesystem::exists(plx() + ".lock"));
    std::string holder;
    // Both objects live in one process, yet the second must be refused. A lock owned by the
    // process as a whole, such as a POSIX record lock, would let it through.
    EXPECT_EQ(second.acquire(plx(), &holder), LockStatus::HeldByOther);
    EXPECT_FALSE(second.held());
    // rfind with position 0 tests for a prefix; what follows the last word is only printed on
    // failure, not checked.
    EXPECT_EQ(holder.rfind("процес " + std::to_string(getpid()) + " на ", 0), 0u) << holder;

    first.release();
    EXPECT_FALSE(std::filesystem::exists(plx() + ".lock"));
    EXPECT_EQ(second.acquire(plx()), LockStatus::Held);
}

TEST_F(ProjectLockTest, OtherProjectsInTheFolderAreFree) {
    ProjectLock a, b;
    ASSERT_EQ(a.acquire(plx()), LockStatus::Held);
    EXPECT_EQ(b.acquire(dir.file("Obekt2.plx")), LockStatus::Held);
}

TEST_F(ProjectLockTest, LockFileLeftWithoutHolderIsTakenOver) {
    // A program that was gone before it removed its file: the file names a
    // process that no longer runs and nobody locks it.
    ASSERT_TRUE(dir.write("Obekt.plx.lock", "99999999 elsewhere\n"));
    ProjectLock lock;
    EXPECT_EQ(lock.acquire(plx()), LockStatus::Held);
    std::ifstream in(plx() + ".lock");
    // The first number in the lock file must now be this process, which shows that the old text
    // was replaced.
    long pid = 0;
    in >> pid;
    EXPECT_EQ(pid, getpid());
}

TEST_F(ProjectLockTest, HolderKilledLeavesNoLock) {
    // The child reports through this pipe once it has tried the lock; without it the parent could
    // ask first and win.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ProjectLock lock;
        const char ok = lock.acquire(plx()) == LockStatus::Held ? 'y' : 'n';
        if (write(ready[1], &ok, 1) != 1) _exit(2);
        // The child keeps the lock until it is killed. It leaves by _exit, so it never runs the
        // parent's test cleanup.
        pause();
        _exit(0);
    }
    char ok = 0;
    ASSERT_EQ(read(ready[0], &ok, 1), 1);
    ASSERT_EQ(ok, 'y');
    ProjectLock mine;
    EXPECT_EQ(mine.acquire(plx()), LockStatus::HeldByOther);
    // SIGKILL lets no destructor run, so only the system's own cleanup can free the lock.
    kill(child, SIGKILL);
    int status = 0;
    // Waiting for the child makes sure that its descriptors are closed before the lock is asked
    // for again.
    waitpid(child, &status, 0);
    close(ready[0]);
    close(ready[1]);
    EXPECT_TRUE(std::filesystem::exists(plx() + ".lock"));  // left behind by the killed holder
    EXPECT_EQ(mine.acquire(plx()), LockStatus::Held);
}

TEST_F(ProjectLockTest, FolderWithoutLocksOpensUnguarded) {
    ProjectLock lock;
    // No lock file can be made in a folder that does not exist. This is reported apart from
    // HeldByOther, so a caller can tell the two cases apart.
    EXPECT_EQ(lock.acquire(dir.file("missing/Obekt.plx")), LockStatus::Unsupported);
    EXPECT_FALSE(lock.held());
}

TEST(FileStamp, ChangesWhenTheFileIsReplacedOrRewritten) {
    TempDir dir;
    const std::string path = dir.file("a.plx");
    EXPECT_FALSE(fileStamp(path).exists);
    ASSERT_TRUE(dir.write("a.plx", "[Project]\n"));
    const FileStamp read = fileStamp(path);
    EXPECT_TRUE(read.exists);
    EXPECT_EQ(fileStamp(path), read);  // nothing written: the same

    // Another program saves through a temporary file of the same size.
    ASSERT_TRUE(dir.write("a.tmp", "[Projekt]\n"));
    // Both texts have 10 bytes, so the size alone cannot show the change; the rename puts a
    // different file under the same path.
    std::filesystem::rename(dir.file("a.tmp"), path);
    EXPECT_NE(fileStamp(path), read);

    // A new stamp is the base for the second change, where the file grows from 10 to 14 bytes.
    const FileStamp replaced = fileStamp(path);
    ASSERT_TRUE(dir.write("a.plx", "[Project]\nX=1\n"));  // written in place, longer
    EXPECT_NE(fileStamp(path), replaced);
}

}  // namespace
