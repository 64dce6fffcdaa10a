/*
 * Checks how the encoding of a text is told from its bytes alone, and the strict conversion from
 * UTF-8 to cp1251. Cp1251 is the fallback: bytes above ASCII that do not form valid UTF-8
 * throughout count as cp1251.
 */
#include "pelox/platform/TextEncoding.h"

#include <gtest/gtest.h>

namespace {

TEST(TextEncoding, TellsUtf8FromCp1251) {
    // The malformed rows look like UTF-8 by their lead bytes, so the check has to validate whole
    // sequences, including overlong forms, surrogates and the upper limit.
    struct Case {
        const char* what;
        std::string bytes;
        TextEncoding expected;
    } const cases[] = {
        {"plain ASCII, escapes included", "OBEKT=\"\\xCF\\xF0\"\r\n", TextEncoding::Ascii},
        {"empty", "", TextEncoding::Ascii},
        {"UTF-8 Cyrillic (П = D0 9F, р = D1 80)", "OBEKT=\"\xD0\x9F\xD1\x80\"", TextEncoding::Utf8},
        {"UTF-8 with its byte-order mark", "\xEF\xBB\xBF[Project]", TextEncoding::Utf8},
        {"a byte-order mark alone", "\xEF\xBB\xBF", TextEncoding::Utf8},
        {"cp1251 Cyrillic (Пр = CF F0)", "OBEKT=\"\xCF\xF0\"", TextEncoding::Cp1251},
        {"cp1251 word of one letter and a blank", "\xE2 x", TextEncoding::Cp1251},
        {"UTF-8 sequence cut at the end", "x\xD0", TextEncoding::Cp1251},
        {"overlong form of '/'", "\xC0\xAF", TextEncoding::Cp1251},
        {"UTF-16 surrogate", "\xED\xA0\x80", TextEncoding::Cp1251},
        {"largest code point U+10FFFF", "\xF4\x8F\xBF\xBF", TextEncoding::Utf8},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", TextEncoding::Cp1251},
    };
    for (const Case& c : cases) EXPECT_EQ(detectTextEncoding(c.bytes), c.expected) << c.what;
}

TEST(TextEncoding, Utf8ConvertsToCp1251OnlyWhenEveryLetterHasAByte) {
    std::string cp;
    EXPECT_TRUE(utf8ToCp1251Exactly("\xEF\xBB\xBF\xD0\x9F\xD1\x80 1970\xD0\xB3.", cp));
    EXPECT_EQ(cp, "\xCF\xF0 1970\xE3.");  // П р г in cp1251, the mark dropped
    // The same string is used again: the result must replace the earlier text, not be added to it.
    EXPECT_TRUE(utf8ToCp1251Exactly("\xE2\x84\x96", cp));  // № is 0xB9 in cp1251
    EXPECT_EQ(cp, "\xB9");
    EXPECT_FALSE(utf8ToCp1251Exactly("a\xE4\xB8\xAD", cp));  // a CJK letter has none
}

}  // namespace
