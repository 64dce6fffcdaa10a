/*
 * Checks the settings text in memory, without files: the write calls fill sections, serialize
 * turns them into text, and parse turns text back, collecting warnings with name and line. Values
 * are escaped on the way out and decoded on the way in, and both ways keep to one length limit, so
 * a text read and saved once no longer changes. Damaged lines are skipped with a warning, and a
 * missing key or an unusable number gives the caller's default.
 */
#include "pelox/files/SettingsText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct EscapeCase {
    std::string value;
    std::string written;  // as it stands after "=", worked out from the escape table
    // Differs from value only where the length limit cuts it.
    std::string readBack;
};

std::vector<EscapeCase> escapeCases() {
    const std::string longPlain(2000, 'a');
    const std::string longCyrillic(1000, '\xE0');
    std::string cyrillicWritten = "\"";
    for (int i = 0; i < 499; ++i) cyrillicWritten += "\\xE0";  // 499 * 4 = 1996 >= 1995: stop
    cyrillicWritten += "\"";
    // 1994 bytes are still below the limit, so the quote goes in as a two-byte escape and brings
    // the length to 1996; the b is then left out.
    const std::string quoteAtCap = std::string(1994, 'a') + "\"b";
    // Quotes appear when a value has a space or something to escape, and they do not count towards
    // the limit. The NUL before z reads back right because the escape ends after two hex digits,
    // so z stays a letter.
    return {
        {"abc", "abc", "abc"},
        {"", "", ""},
        {"a b", "\"a b\"", "a b"},
        {"say \"hi\"", "\"say \\\"hi\\\"\"", "say \"hi\""},
        {"it's", "\"it\\'s\"", "it's"},
        {"C:\\dir\\x", "\"C:\\\\dir\\\\x\"", "C:\\dir\\x"},
        {"a\tb", "\"a\\tb\"", "a\tb"},
        {"l1\nl2\r", "\"l1\\nl2\\r\"", "l1\nl2\r"},
        {"\a\b\v\f", "\"\\a\\b\\v\\f\"", "\a\b\v\f"},
        {std::string("\x01\x1f", 2), "\"\\x01\\x1F\"", std::string("\x01\x1f", 2)},
        {std::string("z\0z", 3), "\"z\\x00z\"", std::string("z\0z", 3)},
        {"\x7f", "\"\\x7F\"", "\x7f"},
        {"\xE0\xE1", "\"\\xE0\\xE1\"", "\xE0\xE1"},
        {"#;[=]", "#;[=]", "#;[=]"},
        {longPlain, std::string(1995, 'a'), std::string(1995, 'a')},
        {longCyrillic, cyrillicWritten, std::string(499, '\xE0')},
        {quoteAtCap, "\"" + std::string(1994, 'a') + "\\\"\"", std::string(1994, 'a') + "\""},
    };
}

TEST(SettingsText, EscapesValuesAndReadsThemBack) {
    for (const EscapeCase& c : escapeCases()) {
        SCOPED_TRACE(c.value.substr(0, 40));
        EXPECT_EQ(escapeSettingsValue(c.value), c.written);

        SettingsText out;
        out.writeText("S", "K", c.value);
        const std::string text = out.serialize();
        EXPECT_EQ(text, "[S]\r\nK=" + c.written + "\r\n\r\n");

        std::vector<std::string> warnings;
        const SettingsText in = SettingsText::parse(text, "p.plx", warnings);
        EXPECT_TRUE(warnings.empty());
        // The default "missing" tells a lost key from the empty value, which must come back empty.
        EXPECT_EQ(in.readText("S", "K", "missing"), c.readBack);
    }
}

TEST(SettingsText, SkipsEmptySectionsAndKeepsOrder) {
    SettingsText s;
    s.writeText("B", "x", "1");
    s.writeText("A", "y", "2");
    s.writeText("B", "x", "3");  // replaces
    std::vector<std::string> warnings;
    // A section without entries leaves nothing in the text, not even its header.
    const SettingsText empty = SettingsText::parse("[Empty]\n[B]\n", "p", warnings);
    EXPECT_EQ(empty.serialize(), "");
    EXPECT_EQ(s.serialize(), "[B]\r\nx=3\r\n\r\n[A]\r\ny=2\r\n\r\n");
}

TEST(SettingsText, ReaderWarnsOnBadLinesWithFileAndLine) {
    // One length on each side of both limits: a section name may have 200 characters, a key 199.
    const std::string longSection(201, 's');
    const std::string okSection(200, 's');
    const std::string longKey(200, 'k');
    const std::string okKey(199, 'k');
    const std::string text =
        "EARLY=1\n"                               // 1
        "# comment\r\n"                           // 2
        "   ; comment\n"                          // 3
        "\n"                                      // 4
        "  [S]  trailing\r\n"                     // 5
        "[Bad\n"                                  // 6
        "[" + longSection + "]\n"                 // 7
        "[Ba\x01" "d]\n"                           // 8
        "KE\tY=1\n"                               // 9
        "NOEQUALS\n"                              // 10
        + longKey + "=1\n"                        // 11
        + okKey + "=ok\n"                         // 12
        "Q=\"unclosed \\\"\n"                     // 13
        "GOOD = bare value\r\n"                   // 14
        "[" + okSection + "]\n"                   // 15
        "LAST=1\n"                                // 16
        "TAIL";                                   // 17, no '=' at the end of the file
    std::vector<std::string> warnings;
    const SettingsText s = SettingsText::parse(text, "dir/p.plx", warnings);
    const std::vector<std::string> expected = {
        "dir/p.plx:1: settings entry should follow a section.\n",
        "dir/p.plx:6: illegal section name.\n",
        "dir/p.plx:7: section name too long.\n",
        "dir/p.plx:8: illegal section name.\n",
        "dir/p.plx:9: illegal key name.\n",
        "dir/p.plx:10: illegal key name.\n",
        "dir/p.plx:11: key name too long.\n",
        "dir/p.plx:13: error parsing value.\n",
        "dir/p.plx:17: expected '=' to follow key.\n",
    };
    EXPECT_EQ(warnings, expected);
    // Bad lines are skipped; the good ones around them are read.
    EXPECT_EQ(s.readText("S", okKey, ""), "ok");
    // A bad section header does not end the section before it: GOOD comes after three of them and
    // still lands in S. Its bare value ends at the space.
    EXPECT_EQ(s.readText("S", "GOOD", ""), "bare");
    EXPECT_EQ(s.find("S", "Q"), nullptr);
    EXPECT_EQ(s.readText(okSection, "LAST", ""), "1");
    EXPECT_EQ(s.sections().size(), 2u);
}

TEST(SettingsText, ReaderDecodesEscapesAndBareValues) {
    // Traced for A: \x4 gives byte 04, \x4g gives 04 and then g, \x alone gives x, \101 is octal
    // for 65, 'A', \7 gives 07, \q gives q, and the doubled backslash gives one. Text after the
    // closing quote is dropped.
    const std::string text =
        "[S]\n"
        "A=\"\\x4\\x4g\\x\\101\\7\\q\\\\\" ignored\n"
        "B=ab\xE0\xE1\n"        // a bare value ends at a byte from 128 up
        "C=\"\xE0\\n\"\n"        // inside quotes any byte is taken
        "D=\n"
        "D=second\n"             // replaces the first D
        "E=\"\"\n";
    std::vector<std::string> warnings;
    const SettingsText s = SettingsText::parse(text, "p", warnings);
    // The backslash x without a digit is read as x and shown, the entry kept.
    EXPECT_EQ(warnings, std::vector<std::string>{"p:2: bad escape \\x without a digit, read as x.\n"});
    EXPECT_EQ(s.readText("S", "A", ""), std::string("\x04\x04g") + "xA\x07q\\");
    EXPECT_EQ(s.readText("S", "B", ""), "ab");
    EXPECT_EQ(s.readText("S", "C", ""), "\xE0\n");
    EXPECT_EQ(s.readText("S", "D", ""), "second");
    // A key with an empty value is still present, so the default is not used.
    EXPECT_EQ(s.readText("S", "E", "x"), "");
    EXPECT_EQ(s.readText("S", "F", "fallback"), "fallback");
    EXPECT_EQ(s.readText("T", "A", "fallback"), "fallback");
}

TEST(SettingsText, ReadsIntegersInDecimalAndHex) {
    const std::string text =
        "[N]\n"
        "hex=0x1F\nHEX=0XfF\nall=0xFFFFFFFF\nwide=0x100000000\nnodigits=0x\n"
        "neg=-5\ntail=12abc\nword=abc\nbig=2147483648\n";
    std::vector<std::string> warnings;
    const SettingsText s = SettingsText::parse(text, "p", warnings);
    EXPECT_EQ(s.readInt("N", "hex", -1), 31);
    EXPECT_EQ(s.readInt("N", "HEX", -1), 255);
    // Eight F digits fill 32 bits, which is -1 when read as signed. One digit more, as in wide, no
    // longer fits and gives the default.
    EXPECT_EQ(s.readInt("N", "all", 7), -1);
    EXPECT_EQ(s.readUnsigned("N", "all", 7), 4294967295u);
    EXPECT_EQ(s.readInt("N", "wide", 7), 7);
    EXPECT_EQ(s.readInt("N", "nodigits", 7), 7);
    EXPECT_EQ(s.readInt("N", "neg", 7), -5);
    // The negative number wraps round: 4294967296 - 5.
    EXPECT_EQ(s.readUnsigned("N", "neg", 7), 4294967291u);
    EXPECT_EQ(s.readInt("N", "tail", 7), 12);
    EXPECT_EQ(s.readInt("N", "word", 7), 7);
    // 2147483648 is one above the largest int, so the signed read gives the default, while the
    // unsigned read takes it.
    EXPECT_EQ(s.readInt("N", "big", 7), 7);
    EXPECT_EQ(s.readUnsigned("N", "big", 7), 2147483648u);
    EXPECT_EQ(s.readInt("N", "missing", 7), 7);

    SettingsText out;
    out.writeInt("N", "i", -12);
    out.writeUnsigned("N", "u", 4000000000u);
    EXPECT_EQ(out.serialize(), "[N]\r\ni=-12\r\nu=4000000000\r\n\r\n");
}

}  // namespace

namespace {

// A value longer than the writer keeps is cut on reading as the writer would
// cut it, with a warning: the next save writes what was read.
TEST(SettingsText, ValueBeyondTheWriterLimitIsCutOnReadingWithAWarning) {
    struct Case {
        std::string value;   // as read
        std::size_t kept;    // bytes the writer keeps: 1995 escaped bytes, an escape whole
    } cases[] = {
        {std::string(1995, 'a'), 1995},
        {std::string(1996, 'a'), 1995},
        {std::string(600, '\x01'), 499},  // 4 bytes each: 499 make 1996
        {std::string(997, '\n') + "ab", 998},  // 2 bytes each: 997 make 1994, one more makes 1996
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.size());
        // In the last row 997 line feeds make 1994 bytes, still under 1995, so the a goes in and
        // the b does not: 998 are kept.
        EXPECT_EQ(settingsValueKept(c.value), c.kept);
        std::string escaped;
        // The byte 01 is spelled in the short form \1, so 600 of them take only 1200 bytes in this
        // text. They are still cut to 499, because the limit counts the four-byte form the writer
        // would use.
        for (char ch : c.value)
            escaped += ch == '\n' ? std::string("\\n") : ch == '\x01' ? std::string("\\1") : std::string(1, ch);
        std::vector<std::string> warnings;
        const SettingsText s = SettingsText::parse("[S]\nK=\"" + escaped + "\"\n", "p", warnings);
        EXPECT_EQ(s.readText("S", "K", ""), c.value.substr(0, c.kept));
        EXPECT_EQ(warnings.size(), c.kept < c.value.size() ? 1u : 0u);
        if (!warnings.empty()) {
            EXPECT_EQ(warnings[0], "p:2: value cut at 1995 bytes.\n");
        }
        // What was read comes back the same.
        std::vector<std::string> again;
        const SettingsText back = SettingsText::parse(s.serialize(), "p", again);
        EXPECT_TRUE(again.empty());
        EXPECT_EQ(back.readText("S", "K", ""), c.value.substr(0, c.kept));
    }
}

}  // namespace
