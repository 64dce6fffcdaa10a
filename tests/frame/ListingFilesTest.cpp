// Finding and reading the listing files that the viewers show.
#include "TempDir.h"
#include "pelox/frame/ListingText.h"
#include "pelox/platform/FileLookup.h"

#include <gtest/gtest.h>

namespace {

TEST(ListingText, ReadsLinesWithoutTheirCarriageReturns)
{
    TempDir dir;
    // "Ред" in cp1251 (D0 E5 E4), CR LF line ends, a lone CR kept, no end at the end.
    ASSERT_TRUE(dir.write("Pogi.lis", std::string("\xD0\xE5\xE4 1\r\nline 2\r\nx\ry\r\nlast")));
    std::string text;
    ASSERT_EQ(readListingText(dir.file("Pogi.lis"), text), ListingRead::Ok);
    // The cp1251 bytes come through unconverted, and the unfinished last line gets no line end
    // added.
    EXPECT_EQ(text, std::string("\xD0\xE5\xE4 1\nline 2\nx\ry\nlast"));
}

TEST(ListingText, EmptyAndMissingFiles)
{
    TempDir dir;
    ASSERT_TRUE(dir.write("empty.lis", ""));
    // Filled beforehand, so that an empty file is seen to clear the string and not merely leave it
    // alone.
    std::string text = "old";
    EXPECT_EQ(readListingText(dir.file("empty.lis"), text), ListingRead::Ok);
    EXPECT_EQ(text, "");
    EXPECT_EQ(readListingText(dir.file("none.lis"), text), ListingRead::CannotOpen);
}

TEST(ListingText, AFormFeedIsShownAsARuleOnALineOfItsOwn)
{
    // A form feed becomes 78 dashes. Line ends are added only where the rule would otherwise share
    // its line: in "end\f\r\nnext" one goes in after "end", while the CR LF behind the form feed
    // already closes the rule's line, so no blank line appears. "\f\f" gives two rules with a
    // single line end between them.
    const std::string rule(78, '-');
    struct Case {
        const char* what;
        std::string bytes, shown;
    } const cases[] = {
        {"the banner's new page after a line end", "end\r\n\f\r\n####", "end\n" + rule + "\n####"},
        {"a page break before text on the same line", "end\r\n\f####", "end\n" + rule + "\n####"},
        {"after text on the same line", "end\f\r\nnext", "end\n" + rule + "\nnext"},
        {"at the very start and end", "\fa\f", rule + "\na\n" + rule},
        {"two pages in a row", "\f\f", rule + "\n" + rule},
    };
    TempDir dir;
    for (const Case& c : cases) {
        // Each case overwrites the same file; opening it for output truncates it, so nothing of a
        // longer earlier case remains.
        ASSERT_TRUE(dir.write("Pogi.lis", c.bytes));
        std::string text;
        ASSERT_EQ(readListingText(dir.file("Pogi.lis"), text), ListingRead::Ok);
        EXPECT_EQ(text, c.shown) << c.what;
    }
}

TEST(FileLookup, MatchesNamesWithoutRegardToCase)
{
    TempDir dir;
    ASSERT_TRUE(dir.write("Pogi.lis", "a"));
    ASSERT_TRUE(dir.write("GEOSN.LIS", "b"));
    EXPECT_EQ(platform::findFileNoCase(dir.path(), "Pogi.lis"), dir.file("Pogi.lis"));
    // The path returned carries the spelling found on disk, not the one asked for. On a
    // case-sensitive file system only that spelling can be opened.
    EXPECT_EQ(platform::findFileNoCase(dir.path() + "/", "pogi.lis"), dir.file("Pogi.lis"));
    EXPECT_EQ(platform::findFileNoCase(dir.path(), "geosn.lis"), dir.file("GEOSN.LIS"));
    EXPECT_EQ(platform::findFileNoCase(dir.path(), "pipm.lis"), "");
    EXPECT_EQ(platform::findFileNoCase(dir.path() + "/Results", "pogi.lis"), "");  // no such folder
    // An empty name finds nothing, rather than giving back the folder itself.
    EXPECT_EQ(platform::findFileNoCase(dir.path(), ""), "");
}

}  // namespace
