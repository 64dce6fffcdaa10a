/*
 * Checks how texts are made to fit a width: broken into lines, cut to their end, or shortened in
 * the middle of a path. The functions measure through a callback, so the tests need no font and
 * can pass a simple rule of ten units a character. Most cases sit at or just below the exact
 * width, where an error of one unit would show.
 */
#include "pelox/platform/TextWrap.h"

#include <gtest/gtest.h>

namespace {

// Ten units a character, whatever its bytes.
int tenPerCharacter(std::string_view s) {
    int n = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so a two-byte Cyrillic
    // letter counts once.
    for (char c : s) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return 10 * n;
}

TEST(TextWrap, LongLinesBreakAtBlanksThenSlashesThenAnywhere) {
    // A break comes after the blank or slash, which stays on the upper line. In the path case
    // "/home/u/" takes 80 of 100 units and "dir/" would make it 120, so the break falls before
    // "dir/". Where not even one letter fits, each line still takes one, so the wrapping always
    // ends.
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
    // The comparison includes the end position, so an empty piece after a final line break would
    // be checked too.
    while (pos <= wrapped.size()) {
        std::size_t end = wrapped.find('\n', pos);
        if (end == std::string::npos) end = wrapped.size();
        const std::string piece = wrapped.substr(pos, end - pos);
        EXPECT_LE(tenPerCharacter(piece), 170) << piece;
        joined += piece;
        pos = end + 1;
    }
    // The text has a line break of its own, which cannot be told from the added ones in the
    // result, so line breaks are left out on both sides.
    std::string unbroken;
    for (char c : text)
        if (c != '\n') unbroken += c;
    EXPECT_EQ(joined, unbroken);
}

}  // namespace

namespace {

TEST(TextWrap, ALongPathShowsItsEnd) {
    // At 119 the whole path (120) is too wide, while the ellipsis and ten characters take 110. At
    // 5 the ellipsis is shown although it needs 10 itself: the result is never empty here.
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

TEST(TextWrap, ALongPathIsShortenedInItsMiddleKeepingItsName) {
    // "/aa/bb/c.kor" needs 120 units, and with "bb" replaced by the ellipsis exactly 110. Folders
    // at the start are given up before the name is touched.
    struct Case {
        const char* what;
        const char* path;
        int room;
        const char* shown;
    } const cases[] = {
        {"fits as it is", "/a/b/c.kor", 100, "/a/b/c.kor"},
        {"one unit too narrow: the middle goes, at a folder's end", "/aa/bb/c.kor", 110, "/aa/…/c.kor"},
        {"Cyrillic folders", "/дом/папка/още/Примерен.kor", 190, "/дом/…/Примерен.kor"},
        {"room only for the name", "/aaaa/bbbb/Primer.kor", 120, "…/Primer.kor"},
        {"a name wider than the room keeps its end", "/a/Много-дълго-име.kor", 60, "…е.kor"},
        {"no folder", "Много-дълго-име.kor", 60, "…е.kor"},
    };
    for (const Case& c : cases) {
        const std::string shown = shortenPathMiddle(c.path, c.room, tenPerCharacter);
        EXPECT_EQ(shown, c.shown) << c.what;
        EXPECT_LE(tenPerCharacter(shown), c.room) << c.what;
    }
    // A path of four thousand bytes keeps its start, its name, and fits.
    std::string path;
    while (path.size() < 4085) path += "/папка";
    // A folder is 11 bytes but 6 characters: 372 of them and the name make 4103 bytes and 22430
    // units, so a cut made by bytes would miss the width.
    path += "/Primer.kor";
    const std::string shown = shortenPathMiddle(path, 600, tenPerCharacter);
    EXPECT_LE(tenPerCharacter(shown), 600);
    // With the slash kept before the ellipsis, seven folders fit: 43 + 12 = 55 characters, or 550
    // units. An eighth would need 610.
    EXPECT_GE(tenPerCharacter(shown), 600 - 70);  // no more cut than one folder name
    EXPECT_EQ(shown.rfind("…/Primer.kor"), shown.size() - std::string("…/Primer.kor").size());
    EXPECT_EQ(shown.rfind("/папка", 0), 0u);
}
