/*
 * Checks that contents are replaced whole or not at all, and that reads keep to a given size. The
 * write tests compare the bytes on disk and count the folder's entries: exactly one means that no
 * temporary was left beside the target. The guards for a read-only folder and a full disk act for
 * the length of an inner block, so that later steps run under normal conditions.
 */
#include "pelox/files/SafeFile.h"

#include "files/FileTestSupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

using namespace filetest;

TEST(SafeFile, ReplacesContentsAndKeepsPermissions) {
    TempDir dir;
    const std::string path = dir.file("a.bin");
    // The length is given because the text has a NUL inside, 3 + 1 + 4 = 8 bytes; without it the
    // string would end after "new".
    ASSERT_TRUE(replaceFileContents(path, std::string("new\0file", 8)));
    EXPECT_EQ(readBytes(path), std::string("new\0file", 8));
    ::chmod(path.c_str(), 0640);
    ASSERT_TRUE(replaceFileContents(path, ""));
    EXPECT_EQ(readBytes(path), "");
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(entryCount(dir.path()), 1);
}

TEST(SafeFile, FailedWriteLeavesTheOldFileAndNoTemporary) {
    TempDir dir;
    const std::string path = dir.file("a.bin");
    writeBytes(path, "old contents");
    // Starts as true, so that only a refusal inside the block can satisfy the check after it.
    bool written = true;
    {
        ReadOnlyFolder guard(dir.path());
        written = replaceFileContents(path, std::string(5000, 'x'));
    }
    EXPECT_FALSE(written);
    EXPECT_EQ(readBytes(path), "old contents");
    EXPECT_EQ(entryCount(dir.path()), 1);
    EXPECT_FALSE(replaceFileContents(dir.file("missing/folder/a.bin"), "x"));
    EXPECT_FALSE(replaceFileContents(dir.path(), "x"));  // a folder is not replaced
    EXPECT_TRUE(fs::is_directory(dir.path()));
}

TEST(SafeFile, ReadOnlyTargetIsNotReplaced) {
    // A file with no write bit is refused even for the superuser; one with
    // its owner's write bit alone (0640, above) is written.
    TempDir dir;
    const std::string path = dir.file("a.pxd");
    writeBytes(path, "old contents");
    ::chmod(path.c_str(), 0444);
    EXPECT_EQ(writeFileContents(path, "new"), WriteStatus::CannotCreate);
    EXPECT_EQ(readBytes(path), "old contents");
    EXPECT_EQ(entryCount(dir.path()), 1);
    ::chmod(path.c_str(), 0200);
    // Mode 0200 lets the owner write but not read, so the mode is widened to 0600 before the bytes
    // are read back.
    EXPECT_EQ(writeFileContents(path, "new"), WriteStatus::Ok);
    ::chmod(path.c_str(), 0600);
    EXPECT_EQ(readBytes(path), "new");
}

TEST(SafeFile, ReadsWholeFilesWithinALimit) {
    TempDir dir;
    const std::string path = dir.file("r.bin");
    writeBytes(path, "0123456789");
    std::string bytes = "stale";
    EXPECT_EQ(readFileContents(path, bytes, 10), ReadStatus::Ok);
    EXPECT_EQ(bytes, "0123456789");
    // The limit is inclusive: 10 bytes pass at 10 and fail at 9, and the failure empties the
    // buffer instead of leaving the earlier text in it.
    EXPECT_EQ(readFileContents(path, bytes, 9), ReadStatus::TooLarge);
    EXPECT_EQ(bytes, "");
    EXPECT_EQ(readFileContents(dir.file("none"), bytes, 10), ReadStatus::Missing);
    EXPECT_EQ(readFileContents(dir.path(), bytes, 10), ReadStatus::CannotOpen);
    // Here the number says how much to take and is no reason to fail: 4 gives the first four
    // bytes, 40 gives the ten there are.
    EXPECT_EQ(readFilePrefix(path, bytes, 4), ReadStatus::Ok);
    EXPECT_EQ(bytes, "0123");
    EXPECT_EQ(readFilePrefix(path, bytes, 40), ReadStatus::Ok);
    EXPECT_EQ(bytes, "0123456789");
}

}  // namespace

namespace {

// A file that cannot be made and one that cannot be written whole (a full
// disk) are told apart for the message; neither leaves anything behind.
TEST(SafeFile, FullDiskIsToldApartFromAFileThatCannotBeMade) {
    filetest::TempDir dir;
    const std::string path = dir.file("f.bin");
    filetest::writeBytes(path, "old");
    {
        // Room for 10 bytes: 11 do not fit and 10 do.
        filetest::FullDisk full(10);
        EXPECT_EQ(writeFileContents(path, std::string(11, 'x')), WriteStatus::CannotWrite);
        EXPECT_EQ(writeFileContents(path, std::string(10, 'y')), WriteStatus::Ok);
    }
    EXPECT_EQ(filetest::readBytes(path), std::string(10, 'y'));
    EXPECT_EQ(filetest::entryCount(dir.path()), 1);
    EXPECT_EQ(writeFileContents(dir.file("none/f.bin"), "x"), WriteStatus::CannotCreate);
}

}  // namespace
