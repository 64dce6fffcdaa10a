/*
 * Checks how a text file is written: line ends become CR LF, and a replacing write leaves either
 * the complete new file or the old one. Failures while writing are collected and come out at
 * close, with the errno value in error(). The replacing tests therefore look at the result of
 * close first, then at the bytes and the number of entries in the folder.
 */
#include "pelox/platform/Cp1251.h"

#include "files/FileTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <filesystem>

namespace {

using namespace filetest;

TEST(TextFile, WriteTranslatesEveryLineEndAndNothingElse) {
    // Pieces as the listings write them: whole lines, a line in parts, empty
    // lines, nothing at all, a carriage return of the text itself.
    TempDir dir;
    const std::string path = dir.file("Popm.lis");
    TextFile f;
    ASSERT_TRUE(f.open(path));
    f.write("first\nsecond");
    f.write("");
    // This write ends the line begun two writes earlier. Its three line ends and the single one
    // after it give four CR LF in a row.
    f.write(" end\n\n\n");
    f.write("\n");
    // The lone carriage return passes through unchanged; only line feeds are translated.
    f.write("cr\r kept\nlast");
    EXPECT_TRUE(f.close());
    EXPECT_EQ(readBytes(path), "first\r\nsecond end\r\n\r\n\r\n\r\ncr\r kept\r\nlast");
}

TEST(TextFile, ReplacingWriteLeavesTheOldFileWhenTheDiskFills) {
    TempDir dir;
    const std::string path = dir.file("Pogi.lis");
    writeBytes(path, "old listing\r\n");
    {
        // The inner block ends the limit and the file object before the folder is examined.
        FullDisk full(4096);  // the new listing needs more room than that
        TextFile f;
        ASSERT_TRUE(f.openReplacing(path));
        // 200 lines of 62 bytes with their line ends make 12400 bytes, about three times the room.
        // The printf calls are not checked, because close must report the failure.
        for (int i = 0; i < 200; ++i) f.printf("%s\n", std::string(60, 'x').c_str());
        EXPECT_FALSE(f.close());
        EXPECT_EQ(f.error(), EFBIG);  // the file-size limit stands for the full disk here
    }
    EXPECT_EQ(readBytes(path), "old listing\r\n");
    EXPECT_EQ(entryCount(dir.path()), 1) << "a temporary file was left";
}

TEST(TextFile, ReplacingWriteAtTheEdgeOfTheRoomSucceeds) {
    // 4094 bytes and one line end (CR LF) are exactly the room left.
    TempDir dir;
    const std::string path = dir.file("Pogi.lis");
    writeBytes(path, "old");
    {
        FullDisk full(4096);
        TextFile f;
        ASSERT_TRUE(f.openReplacing(path));
        f.printf("%s\n", std::string(4094, 'y').c_str());
        // The size counts bytes as written, so the line end counts as two: 4094 + 2 = 4096.
        EXPECT_EQ(f.size(), 4096);
        EXPECT_TRUE(f.close());
        EXPECT_EQ(f.error(), 0);
    }
    EXPECT_EQ(readBytes(path), std::string(4094, 'y') + "\r\n");
    EXPECT_EQ(entryCount(dir.path()), 1);
}

TEST(TextFile, ReplacingWriteKeepsALinkAndWritesADeviceInPlace) {
    TempDir dir;
    writeBytes(dir.file("real.lis"), "old");
    fs::create_symlink(dir.file("real.lis"), dir.file("link.lis"));
    TextFile f;
    // A new file simply renamed over this path would replace the link itself, so the write has to
    // reach the file that the link points to.
    ASSERT_TRUE(f.openReplacing(dir.file("link.lis")));
    f.write("new\n");
    EXPECT_TRUE(f.close());
    EXPECT_TRUE(fs::is_symlink(dir.file("link.lis")));
    EXPECT_EQ(readBytes(dir.file("real.lis")), "new\r\n");

    // Writes to /dev/full fail with ENOSPC. A device cannot be replaced by a new file, and the
    // same TextFile object is opened again after its earlier success.
    fs::create_symlink("/dev/full", dir.file("full.lis"));
    ASSERT_TRUE(f.openReplacing(dir.file("full.lis")));
    f.write(std::string(100000, 'z'));
    EXPECT_FALSE(f.close());
    EXPECT_EQ(f.error(), ENOSPC);
}

TEST(TextFile, WriteFailuresAreNamedInTheUsersWords) {
    struct Case {
        int error;
        std::string text;
    } const cases[] = {
        {ENOSPC, "дискът е пълен"},
        {EDQUOT, "надхвърлена е квотата на диска"},
        {EROFS, "дискът е само за четене"},
        {EACCES, "няма право за запис"},
        {EIO, "грешка на диска при запис"},
        {ENAMETOOLONG, "името на файла или пътят до него е твърде дълъг"},
        {EISDIR, "на мястото на файла има папка"},
        {EMFILE, "отворени са твърде много файлове"},
        {ENOTDIR, "няма такава папка"},
        {EHWPOISON, "системна грешка " + std::to_string(EHWPOISON)},  // rare: its number, never English
    };
    // The error text is in cp1251, so it is converted before the comparison with this UTF-8
    // source.
    for (const Case& c : cases) EXPECT_EQ(cp1251::toUtf8(writeErrorText(c.error)), c.text) << c.error;
    // The range runs past the highest Linux errno value, so unassigned numbers are tried as well.
    for (int error = 1; error < 140; ++error) {
        const std::string text = writeErrorText(error);
        // In the default C locale isalpha accepts ASCII letters only, so cp1251 Cyrillic is not
        // counted and any English word is. The cast is needed because a negative char is not a
        // valid argument.
        EXPECT_EQ(std::count_if(text.begin(), text.end(), [](char ch) { return std::isalpha(static_cast<unsigned char>(ch)); }), 0)
            << error << ": " << text;
    }
}

}  // namespace
