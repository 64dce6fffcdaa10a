/*
 * Checks the words given for why a path cannot be read or written, where an empty text means that
 * nothing stands in the way. The fixture makes a new folder holding one small file for each test.
 * Expected texts come from systemReasonText for the matching errno value, so the path tests do not
 * depend on the wording, and the last test checks how those words are grouped.
 */
#include "pelox/platform/FileReason.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

class FileReasonTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "pelox-reason-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so it needs the string's own writable
        // buffer; dir is set from the result afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        std::ofstream(dir + "/Primer.kor") << "bytes";
    }
    void TearDown() override
    {
        // An immutable folder cannot be emptied or removed, not even by root, so the flag is
        // cleared before remove_all. This also runs after a skipped or failed test, and where the
        // flag was never set the command's result does not matter.
        [[maybe_unused]] const int rc = std::system(("chattr -i '" + dir + "' 2>/dev/null").c_str());
        fs::remove_all(dir);
    }
    std::string dir;
};

TEST_F(FileReasonTest, ReadingNamesAMissingFileAPathTooLongAndNothingForAReadableOne)
{
    EXPECT_EQ(whyCannotRead(dir + "/Primer.kor"), "");
    EXPECT_EQ(whyCannotRead(dir + "/missing.kor"), systemReasonText(ENOENT));
    // A regular file used as a folder gives ENOTDIR, not ENOENT.
    EXPECT_EQ(whyCannotRead(dir + "/Primer.kor/x"), systemReasonText(ENOTDIR));
    // 5000 characters are beyond Linux's limits for a single name (255) and for a whole path
    // (4096).
    EXPECT_EQ(whyCannotRead(dir + "/" + std::string(5000, 'a')), systemReasonText(ENAMETOOLONG));
}

TEST_F(FileReasonTest, WritingNamesTheFolderThatRefusesAndNothingWhereAWriteCanGo)
{
    EXPECT_EQ(whyCannotWrite(dir + "/Primer.kor"), "");
    EXPECT_EQ(whyCannotWrite(dir + "/new.kor"), "");  // a new file in a folder that takes it
    EXPECT_EQ(whyCannotWrite(dir + "/missing/new.kor"), systemReasonText(ENOENT));
    EXPECT_EQ(whyCannotWrite(dir + "/" + std::string(5000, 'a')), systemReasonText(ENAMETOOLONG));
    // A folder nobody may change (root included): the file beside which the
    // new copy is made, and a new file there.
    if (std::system(("chattr +i '" + dir + "' 2>/dev/null").c_str()) != 0)
        GTEST_SKIP() << "no immutable folders on this file system";
    for (const char* name : {"/Primer.kor", "/new.kor"}) {
        const std::string why = whyCannotWrite(dir + name);
        EXPECT_EQ(why, systemReasonText(EPERM)) << name;
        // The comparison above would also pass if both texts were empty, so the text is checked on
        // its own.
        EXPECT_FALSE(why.empty());
    }
}

TEST(FileReason, EveryCommonErrorHasItsOwnWords)
{
    EXPECT_EQ(systemReasonText(0), "");
    // Both errors mean a refused permission and share one text, as a full disk and a used-up quota
    // do below.
    EXPECT_EQ(systemReasonText(EACCES), systemReasonText(EPERM));
    EXPECT_EQ(systemReasonText(ENOSPC), systemReasonText(EDQUOT));
    EXPECT_NE(systemReasonText(EROFS), systemReasonText(EACCES));
    EXPECT_FALSE(systemReasonText(EXDEV).empty());  // the system's own words for the rest
}

}  // namespace
