// The frame shared by every listing.
#include "core/NetworkFixture.h"

#include "pelox/compute/core/ListingFrame.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

// Closes the listing before reading it back, since bytes still in the file's buffer would be
// missing from the text. Tests that compare whole pieces of a listing open it in the fixture's
// project, let the frame functions write into it and then call this; to write more they must open
// a listing again.
std::string written(NetworkFixture& net, const char* name) {
    closeListing(net.s);
    return net.listing(name);
}

// The first banner goes into an empty file and starts with a plain line end; the second follows
// one line of text and puts a form feed before that line end. The banner leaves its last row of #
// without a line end, so the first text ends in exactly 71 bytes, a tab and 70 signs.
TEST(ListingFrame, BannerStartsANewPageOnlyAfterDetailLines) {
    NetworkFixture net;
    ASSERT_TRUE(openListing(net.s, "Pipm.lis"));
    writeBanner(net.s, {"ИЗРАВНЕНИЕ"}, "Pipm");
    const std::string first = written(net, "Pipm.lis");
    const std::string hashes(70, '#');
    EXPECT_EQ(first.substr(0, 75), "\r\n\t" + hashes + "\r\n");
    // "#" + the title centred in the 68 columns inside the box + "#".
    const std::string title = cp1251::fromUtf8("ИЗРАВНЕНИЕ");
    // The title has 10 letters, one byte each in cp1251, which leaves (68 - 10) / 2 = 29 blanks on
    // each side.
    EXPECT_NE(first.find("\t#" + std::string(29, ' ') + title + std::string(29, ' ') + "#\r\n"), std::string::npos);
    // The 45 blanks and the 23 characters up to the closing # fill the same 68 columns.
    EXPECT_NE(first.find("\t#" + std::string(45, ' ') + "PeloxWin v1.0.2 (Pipm) #\r\n"), std::string::npos);
    EXPECT_EQ(first.substr(first.size() - 71), "\t" + hashes);

    // Opening the same name again empties the file: the second text begins with the digits, not
    // with the first banner.
    ASSERT_TRUE(openListing(net.s, "Pipm.lis"));
    net.s.listingFile.printf("0123456789\n");  // 12 bytes with CR LF
    writeBanner(net.s, {"ИЗРАВНЕНИЕ"}, "Pipm");
    const std::string second = written(net, "Pipm.lis");
    EXPECT_EQ(second.substr(0, 15), "0123456789\r\n\f\r\n");
    EXPECT_TRUE(net.s.listingFile.close());
}

TEST(ListingFrame, HeaderAndClosingLines) {
    NetworkFixture net;
    net.s.commDat.object = cp1251::fromUtf8("Обект");
    ASSERT_TRUE(openListing(net.s, "Popm.lis"));
    writeProjectHeader(net.s);
    // The second header goes into the same file, now with a number set. The first one shows that
    // EKTTE is left out while none is set, because there the line ends right after the object's
    // name.
    net.s.params.EKNM = 12345;
    writeProjectHeader(net.s);
    writeClosingLines(net.s);
    // Converted to UTF-8 to match the literals of this source. The check of the last 82 bytes
    // still counts correctly, because the line end, 78 blanks and two slashes are all ASCII.
    const std::string text = cp1251::toUtf8(written(net, "Popm.lis"));
    EXPECT_NE(text.find("                             ОБЕКТ:  Обект\r\n\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("ОБЕКТ:  Обект  EKTTE: 12345\r\n\r\n"), std::string::npos);
    EXPECT_NE(text.find("ДАТА:  " + cp1251::toUtf8(todayDateText()) + "\r\n\r\n\r\n"), std::string::npos);
    EXPECT_NE(text.find("Проект: " + net.s.projectPath + "\r\n"), std::string::npos);
    // An empty user: two slashes in columns 79 and 80.
    EXPECT_EQ(text.substr(text.size() - 82), "\r\n" + std::string(78, ' ') + "//");
}

TEST(ListingFrame, CyrillicProjectPathIsWrittenInCp1251) {
    // "Проект: /.../Геодезически проекти 2026/Обект.plx": each letter one
    // cp1251 byte (Г C3, е E5, о EE, д E4, з E7, и E8, ч F7, с F1, к EA,
    // п EF, р F0, т F2, О CE, б E1), right-aligned in 78 columns when it fits.
    NetworkFixture net;
    const std::string folder = (net.folder / "Геодезически проекти 2026").string();
    // Listings go to a folder named like the project file without its extension, so Results must
    // exist under "Обект" before the listing is opened.
    std::filesystem::create_directories(folder + "/Обект/Results");
    net.s.projectPath = folder + "/Обект.plx";
    ASSERT_TRUE(openListing(net.s, "Popm.lis"));
    writeProjectHeader(net.s);
    closeListing(net.s);
    std::ifstream in(folder + "/Обект/Results/Popm.lis", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The fixture's folder is copied unconverted, which matches the cp1251 text only while that
    // path is ASCII. A \x escape swallows every hex digit after it; here and in the next literal
    // each is followed by another escape, a blank, a colon or a dot, so none runs on.
    const std::string cpFolder = net.folder.string() +
                                 "/\xC3\xE5\xEE\xE4\xE5\xE7\xE8\xF7\xE5\xF1\xEA\xE8 "
                                 "\xEF\xF0\xEE\xE5\xEA\xF2\xE8 2026";
    const std::string line = "\xCF\xF0\xEE\xE5\xEA\xF2: " + cpFolder + "/\xCE\xE1\xE5\xEA\xF2.plx";
    ASSERT_EQ(bytes.substr(0, 4), "\r\n\r\n");
    // The search starts behind the two empty lines; from 0 it would find the first of them.
    const std::size_t end = bytes.find("\r\n", 4);
    EXPECT_EQ(bytes.substr(4, end - 4),
              (line.size() < 78 ? std::string(78 - line.size(), ' ') : std::string()) + line);
    // In cp1251 the byte D0 is the capital letter Р, so this check works only while nothing in the
    // header contains that letter.
    EXPECT_EQ(bytes.find("\xD0"), std::string::npos);  // no UTF-8 lead byte of a Cyrillic letter
}

TEST(ListingFrame, AListingThatCannotBeCreatedSaysWhy) {
    // No Results folder, or a file in its place: the line names the reason
    // and the folder (in cp1251).
    NetworkFixture net;
    const std::string project = (net.folder / "проект").string();
    net.s.projectPath = project + ".plx";
    std::filesystem::create_directories(project);
    EXPECT_FALSE(openListing(net.s, "Pogi.lis"));
    EXPECT_EQ(listingOpenFailure(net.s),
              cp1251::fromUtf8("      --->  няма такава папка: " + project + "/Results\n"));
    { std::ofstream(project + "/Results") << "x"; }
    EXPECT_FALSE(openListing(net.s, "Pogi.lis"));
    EXPECT_EQ(listingOpenFailure(net.s),
              cp1251::fromUtf8("      --->  няма такава папка: " + project + "/Results\n"));
}

TEST(ListingFrame, BoxesAndParameterLines) {
    NetworkFixture net;
    ASSERT_TRUE(openListing(net.s, "Ponm.lis"));
    writeBoxTop(net.s);
    writeBoxLine(net.s, std::string(68, 'x'));
    writeBoxSeparator(net.s);
    writeBoxBottom(net.s);
    writeParameter(net.s, "Средна квадратна грешка за посока.........", " %.0f[cc]\n\n", 30.0);
    writeCount(net.s, "Брой новоопределяеми точки................", 0, "Няма нови точки!!!");
    const std::string text = written(net, "Ponm.lis");
    // The top edge starts one column further right than the bars, at 9 blanks instead of 8, so
    // that its 68 underscores lie exactly over the inside of the box.
    const std::string expected = std::string(9, ' ') + std::string(68, '_') + "\r\n" + std::string(8, ' ') + "|" +
                                 std::string(68, 'x') + "|\r\n" + std::string(8, ' ') + "|" + std::string(68, '-') +
                                 "|\r\n" + std::string(8, ' ') + "|" + std::string(68, '_') + "|\r\n\r\n";
    EXPECT_EQ(text.substr(0, expected.size()), expected);
    EXPECT_TRUE(holds(text, "Средна квадратна грешка за посока......... 30[cc]\r\n\r\n"));
    EXPECT_TRUE(holds(text, "Брой новоопределяеми точки................ Няма нови точки!!!\r\n\r\n\r\n"));
    // Finding the parameter at expected.size() shows both its indent of 21 blanks and that nothing
    // stands between it and the empty line that ends the box.
    EXPECT_EQ(text.find(std::string(21, ' ') + cp1251::fromUtf8("Средна")), expected.size());
}

TEST(ListingFrame, Paths) {
    NetworkFixture net;
    // The dot in the folder "site.v2" must survive: only the extension of the file name is cut
    // off. The path is built even though no such folder exists.
    net.s.projectPath = "/data/projects/site.v2/Sofia.plx";
    EXPECT_EQ(listingPath(net.s, "Pogi.lis"), "/data/projects/site.v2/Sofia/Results/Pogi.lis");
    net.s.projectPath = (net.folder / "nothere" / "x.plx").string();
    EXPECT_FALSE(openListing(net.s, "Pogi.lis"));
}

TEST(ListingFrame, ValuesThatRoundToZeroLoseTheirSign) {
    struct Case {
        double value;
        int decimals;
        const char* format;
        const char* printed;
    } const cases[] = {
        {-0.04, 1, "%6.1lf", "   0.0"},        {-0.05, 1, "%6.1lf", "  -0.1"},
        {-0.00004, 4, "%9.4lf", "   0.0000"},  {-0.00006, 4, "%9.4lf", "  -0.0001"},
        {-0.0, 3, "%6.3lf", " 0.000"},         {-1e-300, 3, "%6.3lf", " 0.000"},
        {0.04, 1, "%6.1lf", "   0.0"},         {-12.345, 2, "%7.2lf", " -12.35"},
        {std::nan(""), 1, "%6.1lf", "   0.0"}, {-HUGE_VAL, 1, "%6.1lf", "   0.0"},
    };
    for (const Case& c : cases) {
        char text[32];
        std::snprintf(text, sizeof text, c.format, listedValue(c.value, c.decimals));
        EXPECT_STREQ(text, c.printed) << c.value;
    }
}

// Stars replace only values that are not finite. A finite number too wide for its field is written
// in full: 1234567.0 takes 9 characters in a field of 6. 1e22 is exactly representable as a
// double, so its 22 zeros are exact.
TEST(ListingFrame, NumbersThatAreNotFiniteFillTheirFieldWithStars) {
    struct Case {
        double value;
        int width, decimals;
        std::string printed;
    } const cases[] = {
        {HUGE_VAL, 6, 1, "******"},        {-HUGE_VAL, 12, 8, "************"}, {std::nan(""), 6, 3, "******"},
        {0.00049312, 12, 8, "  0.00049312"}, {-0.04, 6, 1, "   0.0"},         {1234567.0, 6, 1, "1234567.0"},
        {1e22, 6, 1, "1" + std::string(22, '0') + ".0"},
    };
    for (const Case& c : cases) EXPECT_EQ(listedNumber(c.value, c.width, c.decimals), c.printed) << c.value;
}

TEST(ListingFrame, AListingThatCannotBeWrittenIsNamed) {
    // /dev/full takes the bytes into the buffer and refuses them when they
    // are flushed: by the banner's own measuring of the file, or at the close.
    NetworkFixture net;
    // Opening follows the link, so openListing succeeds and the failure shows only later, as the
    // "no space left" error that the protocol words as a full disk.
    std::filesystem::create_symlink("/dev/full", net.folder / "proj" / "Results" / "Ponm.lis");
    ASSERT_TRUE(openListing(net.s, "Ponm.lis"));
    net.s.listingFile.printf("%s\n", std::string(100, 'x').c_str());
    writeBanner(net.s, {"НИВЕЛАЧНА МРЕЖА"}, "Ponm");
    writeClosingLines(net.s);
    // Whichever flush failed first, the close still has to return false and write the message.
    EXPECT_FALSE(closeListing(net.s));
    // The file and its folder.
    const std::string named = "Не се записва файла Ponm.lis в папката " +
                              (net.folder / "proj" / "Results").string() + ": дискът е пълен";
    EXPECT_TRUE(holds(net.s.protocolText, named.c_str())) << cp1251::toUtf8(net.s.protocolText);
    // Reported once; the next listing starts clean.
    EXPECT_TRUE(closeListing(net.s));
    ASSERT_TRUE(openListing(net.s, "Pinm.lis"));
    EXPECT_TRUE(closeListing(net.s));
}

TEST(ListingFrame, TheResultsFolderOfAnyCase) {
    NetworkFixture net;
    // The path is looked up on disk at each call: an existing folder is taken with its own
    // spelling, and once it is removed the next call falls back to "Results".
    std::filesystem::rename(net.folder / "proj" / "Results", net.folder / "proj" / "RESULTS");
    EXPECT_EQ(listingPath(net.s, "Pogi.lis"), (net.folder / "proj" / "RESULTS" / "Pogi.lis").string());
    std::filesystem::remove_all(net.folder / "proj" / "RESULTS");
    EXPECT_EQ(listingPath(net.s, "Pogi.lis"), (net.folder / "proj" / "Results" / "Pogi.lis").string());
}

}  // namespace
