// Point names, the DOS numbering, numbers and code pages of the import files.
#include "ImpxdFixtures.h"

#include "impxd/ImportText.h"
#include "impxd/PointNames.h"

#include <cmath>

using namespace impxdtest;

// A DOS number is split by its ten thousands: 112345 gives 11 - 9 = type 2 and serial 2345, while
// 200025 takes the special 20 for type 5. Where no type results, the whole number stays the serial
// under type 0: 99999 lies below the first typed number, and 290001 would be type 20, past the
// table's last entry 19.
TEST(ImpxdNames, DosNumbersDecodeToTypeAndNumber) {
    struct Case {
        long dos;
        int type;
        long serial;
    };
    // (type + 9) * 10000 + number; type 5 is written as 20.
    const Case cases[] = {{100025, 1, 25},   {200025, 5, 25},     {112345, 2, 2345}, {130001, 4, 1},
                          {12345, 0, 12345}, {99999, 0, 99999},   {290001, 0, 290001},
                          {150007, 0, 150007}};  // type 6 has no prefix in a new project
    Codes codes;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dos);
        // Both outputs start at -1, which no case expects, so a decode that leaves one unset
        // fails.
        int type = -1;
        long serial = -1;
        impxd::decodeDosNumber(c.dos, codes.table, type, serial);
        EXPECT_EQ(type, c.type);
        EXPECT_EQ(serial, c.serial);
    }
    // Three bytes fill the entry with its terminator. Now that entry 6 is defined, 150007 splits
    // into 15 - 9 = type 6 and serial 7; above, with the entry empty, it stayed whole.
    std::memcpy(codes.table[6], "ab", 3);
    int type = 0;
    long serial = 0;
    impxd::decodeDosNumber(150007, codes.table, type, serial);
    EXPECT_EQ(type, 6);
    EXPECT_EQ(serial, 7);
}

TEST(ImpxdNames, NamesResolveOrAreRefusedWithAReason) {
    struct Case {
        const char* name;  // UTF-8
        bool ok;
        int type;
        long serial;
    };
    const Case cases[] = {
        {"тт25", true, 1, 25},     {" нр 7 ", true, 5, 7},   {"0120", true, 0, 120},     {"999999", true, 0, 999999},
        {"1000000", false, 0, 0},  {"тт", true, 1, 0},       {"1A2", false, 0, 0},       {"P-3", false, 0, 0},
        {"GPS12", false, 0, 0},    {"", false, 0, 0},        {"DEGPT", false, 0, 0},     {"A-B", false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh table for each name, since resolving can register a new prefix and one case must
        // not affect the next.
        Codes codes;
        impxd::NameResolver names(codes.table, nullptr);
        impxd::ResolvedName out;
        const char* why = nullptr;
        EXPECT_EQ(names.resolve(cp(c.name), false, out, why), c.ok);
        if (c.ok) {
            EXPECT_EQ(out.type, c.type);
            EXPECT_EQ(out.serial, c.serial);
        } else {
            EXPECT_NE(why, nullptr);
        }
        // Entries 0..5 are built in, so a newly registered prefix would appear in entry 6; refused
        // names must not leave one behind either.
        EXPECT_EQ(codes.entry(6), "");  // nothing added by these
    }
}

TEST(ImpxdText, NumbersAreStrict) {
    double v = 0;
    EXPECT_TRUE(impxd::parseNumber("-12.3456", v));
    EXPECT_DOUBLE_EQ(v, -12.3456);
    EXPECT_TRUE(impxd::parseNumber("+.5", v));
    EXPECT_DOUBLE_EQ(v, 0.5);
    // Exponents and a decimal comma are refused, a digit is required, and 1000000000.0 fails on
    // its size although it is well formed.
    for (const char* bad : {"nan", "inf", "1e5", "1,5", "", "-", ".", "12.3.4", "1e400", "1000000000.0"})
        EXPECT_FALSE(impxd::parseNumber(bad, v)) << bad;
    EXPECT_TRUE(impxd::parseNumber("-0.000", v));
    // Negative zero compares equal to zero, so only the sign bit can tell them apart.
    EXPECT_FALSE(std::signbit(v));  // no negative zero reaches a table
    // Decimals are counted in the text: the closing zero of 0.04250 counts, which the parsed value
    // could not show.
    EXPECT_EQ(impxd::decimalsOf("0.04250"), 5);
    EXPECT_EQ(impxd::decimalsOf("16"), 0);
}

TEST(ImpxdText, CodePageOfTheDosFiles) {
    // The object line stays cp1251 for every body passed in, so a Mik or Oem answer has to come
    // from the second line.
    const auto lines = [](const std::string& second) {
        return std::vector<impxd::TextLine>{{1, cp("Обект: x"), true}, {2, second, true}};
    };
    EXPECT_EQ(impxd::detectCodePage(lines(cp("Stn тт25"))), impxd::CodePage::Cp1251);
    EXPECT_EQ(impxd::detectCodePage(lines(mik(cp("Stn тт25")))), impxd::CodePage::Mik);
    EXPECT_EQ(impxd::detectCodePage(lines(cp1251::toOem(cp("Stn тт25 пт")))), impxd::CodePage::Oem);
    // Plain ASCII reads the same in each of these code pages; cp1251 is the default.
    EXPECT_EQ(impxd::detectCodePage(lines("Stn 25")), impxd::CodePage::Cp1251);
    EXPECT_EQ(impxd::detectCodePage({{1, "Обект: x", true}, {2, "Stn тт25", true}}), impxd::CodePage::Utf8);
    // The converter's files are cp1251 whatever signs their codes hold; the
    // same body under another object line still reads as MIK.
    const std::string code = cp("  P1  1.650  10.0000  99.5000  123.456  171±0.2");
    EXPECT_EQ(impxd::detectCodePage({{1, cp("Обект: Nikon измервания в метри и гради"), true}, {2, code, true}}),
              impxd::CodePage::Cp1251);
    EXPECT_EQ(impxd::detectCodePage({{1, cp("Обект: Nikon координати на станции"), true}, {2, code, true}}),
              impxd::CodePage::Cp1251);
    EXPECT_EQ(impxd::detectCodePage({{1, cp("Обект: Zeiss - метри и гради "), true}, {2, code, true}}),
              impxd::CodePage::Cp1251);
    // The sign ± is byte 0xB1 in cp1251, the same byte the MIK rule gives for с (0xF1 - 0x40), so
    // only the object line can settle it.
    EXPECT_EQ(impxd::detectCodePage(lines(code)), impxd::CodePage::Mik);
}
