/*
 * Checks the conversions between UTF-8, cp1251 and the two DOS code pages, then the text file that
 * writes such bytes with CR LF line ends. Expected values are mostly spelled as hex bytes, so an
 * error shared by both directions of a conversion cannot cancel out. The one exhaustive test goes
 * through UTF-8 and back for the byte values from 1 up.
 */
#include "pelox/platform/Cp1251.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

TEST(Cp1251, EveryAssignedByteRoundTripsThroughUtf8) {
    for (int b = 1; b < 256; ++b) {
        if (b == 0x98) continue;  // unassigned in cp1251
        const std::string one(1, static_cast<char>(b));
        // Getting the same byte back also proves that no two of these bytes decode to the same
        // character.
        EXPECT_EQ(cp1251::fromUtf8(cp1251::toUtf8(one)), one) << "byte " << b;
    }
}

TEST(Cp1251, CyrillicLettersHaveTheirCodePagePositions) {
    // А = 0xC0, я = 0xFF, Ё = 0xA8, ё = 0xB8 in code page 1251.
    EXPECT_EQ(cp1251::fromUtf8("Ая"), "\xC0\xFF");
    EXPECT_EQ(cp1251::fromUtf8("Ёё"), "\xA8\xB8");
    EXPECT_EQ(cp1251::toUtf8("\xF2\xF2"), "тт");
    EXPECT_STREQ(cp1251::lit("тт"), "\xF2\xF2");
    EXPECT_EQ(cp1251::fromUtf8("€"), "\x88");
    // The three UTF-8 bytes of one character give one question mark, not three.
    EXPECT_EQ(cp1251::fromUtf8("\xE4\xB8\xAD"), "?");  // a CJK letter has no byte
}

TEST(Cp1251, FormatWidthsCountBytes) {
    // "Точка" is five characters: %-8s pads with three blanks, like ASCII.
    const std::string line = cp1251::format("|%-8s|%6.3f|", cp1251::lit("Точка"), 1.5);
    EXPECT_EQ(line, std::string("|\xD2\xEE\xF7\xEA\xE0   | 1.500|"));
    EXPECT_EQ(line.size(), 17u);
}

TEST(Cp1251, OemAndMikCodePages) {
    const std::string cp = cp1251::fromUtf8("Аая");
    // In cp866 the small letters lie in two separate runs, so а and я test one run each.
    EXPECT_EQ(cp1251::toOem(cp), "\x80\xA0\xEF");  // cp866
    EXPECT_EQ(cp1251::fromOem("\x80\xA0\xEF"), cp);
    EXPECT_EQ(cp1251::toMik(cp), "\x80\xA0\xBF");  // MIK: each letter 0x40 lower
    EXPECT_EQ(cp1251::fromMik("\x80\xA0\xBF"), cp);
    EXPECT_EQ(cp1251::toMik("A1"), "A1");
}

TEST(Cp1251, CaseInsensitiveComparison) {
    EXPECT_EQ(cp1251::compareNoCase(cp1251::lit("Pogi.lis"), "pogi.LIS"), 0);
    // Ё and ё are 0x10 apart, while the other pair, Ж and ж, is 0x20 apart: one fixed offset
    // cannot fold both.
    EXPECT_EQ(cp1251::compareNoCase(cp1251::lit("Ёж"), cp1251::lit("ёЖ")), 0);
    // By raw bytes 'a' (0x61) would come after 'B' (0x42).
    EXPECT_LT(cp1251::compareNoCase("a", "B"), 0);
    EXPECT_GT(cp1251::compareNoCase("ab", "A"), 0);
}

TEST(TextFile, WritesCrLfLineEnds) {
    const auto path = std::filesystem::temp_directory_path() / "pelox_textfile_test.lis";
    TextFile out;
    ASSERT_TRUE(out.open(path.string()));
    out.printf("%s %d\n", cp1251::lit("ред"), 1);
    out.write("a\nb\n\n");
    ASSERT_TRUE(out.close());
    // Binary mode keeps the stream from translating line ends, so the carriage returns are really
    // seen.
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes, "\xF0\xE5\xE4 1\r\na\r\nb\r\n\r\n");
    std::filesystem::remove(path);
}

TEST(TextFile, ReportsAFileThatCannotBeOpened) {
    TextFile out;
    EXPECT_FALSE(out.open("/nonexistent-folder/x.lis"));
    // A write after a failed open must do no harm, and close still reports the failure.
    out.write("x\n");
    EXPECT_FALSE(out.close());
}
