/*
 * Checks two lookups that turn fixed English texts into Bulgarian: the toolkit's own labels, and
 * the warnings given while a project file is read. Both leave alone what they do not know, but
 * they say so differently: the label lookup returns null, while the warning lookup returns the
 * English warning unchanged.
 */
#include "pelox/platform/StockTexts.h"

#include <gtest/gtest.h>

namespace {

TEST(StockTexts, ToolkitTextsThatAPersonSeesAreBulgarian) {
    // The key is the pair of class and text: "Ready." is translated for the status line but not
    // for the file list, and a null class matches nothing.
    struct Case {
        const char* context;
        const char* english;
        const char* bulgarian;  // null: the toolkit's own text stays
    } const cases[] = {
        {"FXStatusLine", "Ready.", "Готов."},
        {"FXMessageBox", "&Yes", "&Да"},
        {"FXMessageBox", "&No", "&Не"},
        {"FXMessageBox", "&OK", "&Добре"},
        {"FXMessageBox", "&Cancel", "&Отказ"},
        {"FXFileSelector", "&File Name:", "&Име на файла:"},
        {"FXFileSelector", "Directory:", "Папка:"},
        {"FXFileSelector", "&OK", "&Добре"},
        {"FXFileSelector", "&Cancel", "&Отказ"},
        {"FXFileList", "Modified Date", "Променен"},
        {"FXFileList", "Ready.", nullptr},         // a text belongs to its class
        {"FXMessageBox", "&Yes please", nullptr},  // whole texts only
        {nullptr, "&Yes", nullptr},
    };
    for (const Case& c : cases) {
        const char* got = stockTextBulgarian(c.context, c.english);
        if (c.bulgarian)
            EXPECT_STREQ(got, c.bulgarian) << c.english;
        else
            EXPECT_EQ(got, nullptr) << c.english;
    }
}

TEST(StockTexts, ProjectFileWarningsKeepPathAndLine) {
    // Only the phrase after the path and line number changes. A number inside the phrase is
    // carried over: "value cut at 1995 bytes" keeps its 1995.
    struct Case {
        const char* warning;
        const char* bulgarian;
    } const cases[] = {
        {"/p/Obekt.plx:4: illegal section name.\n", "/p/Obekt.plx:4: недопустимо име на раздел.\n"},
        {"/p/a.plx:1: settings entry should follow a section.\n", "/p/a.plx:1: запис извън раздел.\n"},
        {"/p/a.plx:7: illegal key name.\n", "/p/a.plx:7: недопустимо име на ключ.\n"},
        {"/p/a.plx:9: value cut at 1995 bytes.\n", "/p/a.plx:9: стойността е скъсена до 1995 байта.\n"},
        // A folder named like a phrase is a path, not a warning.
        {"/illegal key name./a.plx:2: key name too long.\n", "/illegal key name./a.plx:2: твърде дълго име на ключ.\n"},
        {"/p/a.plx:2: something new.\n", "/p/a.plx:2: something new.\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(projectWarningBulgarian(c.warning), c.bulgarian);
}

}  // namespace
