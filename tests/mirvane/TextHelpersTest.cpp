// Text helpers, number reading and the cp1251 codec.

#include <gtest/gtest.h>

#include <climits>

#include "mirvane/ReaderTestSupport.h"
#include "mirvane/readers/Cp1251.h"
#include "mirvane/readers/TextHelpers.h"

namespace mirvane_test {
namespace {

using mirvane::FormatFixed;

// Checks the text helpers, the number readers and the cp1251 codec by calling each with literal
// input and comparing the exact result. Where many inputs share one rule, they stand in a table
// that a loop runs through, with the input as the failure message. The tests share no state, so
// their order is free.
TEST(TextHelpers, TrimStripAndUpperCase) {
  EXPECT_EQ(mirvane::TrimBlanks(" \t ab c\t "), "ab c");
  EXPECT_EQ(mirvane::TrimBlanks(" ab\r"), "ab\r");  // a carriage return is not a blank
  EXPECT_EQ(mirvane::StripLeadingZeros("000"), "");
  EXPECT_EQ(mirvane::StripLeadingZeros("0120"), "120");
  // Only the ASCII letters change: the cp1251 byte of ъ comes back as it went in, though the
  // letter has a capital.
  EXPECT_EQ(mirvane::ToUpperCopy("sdl-" + Cp("ъa")), "SDL-" + Cp("ъ") + "A");
}

TEST(TextHelpers, ZeroStrippedNames) {
  EXPECT_EQ(mirvane::ZeroStrippedName("0000000000001001"), "1001");
  EXPECT_EQ(mirvane::ZeroStrippedName("1001            "), "1001");
  EXPECT_EQ(mirvane::ZeroStrippedName("   0042  "), "42");
  // A name of zeros keeps one zero, where StripLeadingZeros leaves nothing.
  EXPECT_EQ(mirvane::ZeroStrippedName("0000"), "0");
  EXPECT_EQ(mirvane::ZeroStrippedName("    "), "");
  EXPECT_EQ(mirvane::ZeroStrippedName("0A0"), "A0");
}

TEST(TextHelpers, SplitSkipAndKeepEmpty) {
  std::vector<std::string> fields;
  EXPECT_TRUE(mirvane::SplitSkipEmpty(",,a,,b,", ",", fields));
  EXPECT_EQ(fields, (std::vector<std::string>{"a", "b"}));
  // The vector still holds "a" and "b" here, so this also shows that old fields are dropped.
  mirvane::SplitSkipEmpty("  x \t y", " \t", fields);
  EXPECT_EQ(fields, (std::vector<std::string>{"x", "y"}));

  // A separator closes a field, and nothing after the last one adds none: "a,b," gives two fields,
  // "," one empty field and "" no field.
  const struct {
    const char* line;
    std::vector<std::string> fields;
  } cases[] = {
      {"a,,b", {"a", "", "b"}}, {",a", {"", "a"}}, {"a,b,", {"a", "b"}},
      {"", {}},                 {",", {""}},       {" a , b", {" a ", " b"}},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(mirvane::SplitKeepEmpty(c.line, ",", fields));
    EXPECT_EQ(fields, c.fields) << c.line;
  }
}

TEST(TextHelpers, FormatFixedPadsButNeverCuts) {
  EXPECT_EQ(FormatFixed(3.14159, 4, 3), "3.142");
  EXPECT_EQ(FormatFixed(-0.5, 8, 4), " -0.5000");
  EXPECT_EQ(FormatFixed(2.5, 0, 0), "2");  // round half to even of the exact binary value
  EXPECT_EQ(FormatFixed(0.125, 6, 2), "  0.12");
  EXPECT_EQ(FormatFixed(1234567.0, 3, 1), "1234567.0");
  // A negative width or precision counts as 0.
  EXPECT_EQ(FormatFixed(1.0, -5, -2), "1");
  EXPECT_EQ(mirvane::FormatFixedFloat(1.6f, 4, 3), "1.600");
}

TEST(TextHelpers, ReadNumberAsAtofDoes) {
  const struct {
    const char* text;
    double value;
  } cases[] = {
      {"  -1.5e2xyz", -150.0}, {"+3", 3.0},  {".5", 0.5},     {"5.", 5.0},  {"1e", 1.0},
      {"1e+", 1.0},            {"abc", 0.0}, {"", 0.0},       {"-", 0.0},   {"nan", 0.0},
      {"inf", 0.0},            {"0x10", 0.0}, {"\t 12,5", 12.0}, {"1e-999", 0.0},
  };
  for (const auto& c : cases) {
    // Starting from -1 proves that a 0.0 was written by the call.
    double value = -1.0;
    EXPECT_TRUE(mirvane::ReadNumber(c.text, value)) << c.text;
    EXPECT_EQ(value, c.value) << c.text;
  }
  double value = 1.0;
  EXPECT_FALSE(mirvane::ReadNumber("1e999", value));
  EXPECT_EQ(value, 0.0);
  // The value fits a double easily, so the refusal comes from a limit on size, not from overflow.
  EXPECT_FALSE(mirvane::ReadNumber("-2e15", value));
}

TEST(TextHelpers, ReadIntegerAsAtoiDoes) {
  EXPECT_EQ(mirvane::ReadInteger(" 09F1"), 9);
  EXPECT_EQ(mirvane::ReadInteger("-3x"), -3);
  EXPECT_EQ(mirvane::ReadInteger("AB"), 0);
  EXPECT_EQ(mirvane::ReadInteger("99999999999999999999999"), LONG_MAX);
}

TEST(Cp1251, LiteralsBecomeSingleBytes) {
  EXPECT_EQ(mirvane::Utf8ToCp1251("Обект"), "\xCE\xE1\xE5\xEA\xF2");
  EXPECT_EQ(mirvane::Utf8ToCp1251("°Ёё№"), "\xB0\xA8\xB8\xB9");
  EXPECT_EQ(mirvane::Utf8ToCp1251("a\xE2\x82"), "a??");  // each stray byte of a broken sequence
  EXPECT_EQ(mirvane::Utf8ToCp1251("\xE4\xB8\xAD"), "?");  // not in cp1251
  std::string all;
  for (int byte = 0; byte < 256; ++byte) {
    // 0x98 has no character in cp1251, so it cannot make the round trip.
    if (byte != 0x98) all += static_cast<char>(byte);
  }
  EXPECT_EQ(mirvane::Utf8ToCp1251(mirvane::Cp1251ToUtf8(all)), all);
}

}  // namespace
}  // namespace mirvane_test
