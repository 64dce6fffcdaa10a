#include "pelox/platform/TextWrap.h"

#include <gtest/gtest.h>

namespace {

// Ten units a character, whatever its bytes.
int tenPerCharacter(std::string_view s) {
    int n = 0;
    for (char c : s) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return 10 * n;
}

TEST(TextWrap, LongLinesBreakAtBlanksThenSlashesThenAnywhere) {
    struct Case {
        const char* what;
        const char* text;
        int room;
        const char* wrapped;
    } const cases[] = {
        {"fits exactly", "abcde fghij", 110, "abcde fghij"},
        {"one unit too narrow: at the blank", "abcde fghij", 109, "abcde \nfghij"},
        {"lines of their own stay", "ab\n\ncd", 20, "ab\n\ncd"},
        {"a path after its slashes", "Файла /home/u/dir/x.pxd от", 100, "Файла \n/home/u/\ndir/x.pxd \nот"},
        {"a word without breaks between letters", "абвгдежзий", 40, "абвг\nдежз\nий"},
        {"room for less than a letter", "ab", 5, "a\nb"},
        {"empty", "", 10, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(wrapText(c.text, c.room, tenPerCharacter), c.wrapped) << c.what;
}

TEST(TextWrap, EveryPieceFitsAndNothingIsLost) {
    const std::string text = "Файла /very/long/folder/name/with/many/parts/and-a-file-name-that-never-ends.pxd "
                             "от проекта /другo/място/Проект.plx\n не съществува физически на диска!";
    const std::string wrapped = wrapText(text, 170, tenPerCharacter);
    std::string joined;
    std::size_t pos = 0;
    while (pos <= wrapped.size()) {
        std::size_t end = wrapped.find('\n', pos);
        if (end == std::string::npos) end = wrapped.size();
        const std::string piece = wrapped.substr(pos, end - pos);
        EXPECT_LE(tenPerCharacter(piece), 170) << piece;
        joined += piece;
        pos = end + 1;
    }
    std::string unbroken;
    for (char c : text)
        if (c != '\n') unbroken += c;
    EXPECT_EQ(joined, unbroken);
}

}  // namespace

namespace {

TEST(TextWrap, ALongPathShowsItsEnd) {
    struct Case {
        const char* text;
        int room;
        const char* shown;
    } const cases[] = {
        {"/a/Данни.dpi", 120, "/a/Данни.dpi"},  // 12 characters fit exactly
        {"/a/Данни.dpi", 119, "…/Данни.dpi"},  // the ellipsis and 10 characters
        {"/a/Данни.dpi", 20, "…i"},
        {"/a/Данни.dpi", 5, "…"},
    };
    for (const Case& c : cases) EXPECT_EQ(fitTail(c.text, c.room, tenPerCharacter), c.shown) << c.room;
}

}  // namespace
