// The menus' hot keys: every title and entry has one, none twice within a
// menu or among the titles, and the texts shown stay the menus' own.
#include "pelox/frame/MenuCaptions.h"

#include <fx.h>

#include <gtest/gtest.h>

#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

namespace mc = menucaption;

// One menu's raw captions beside the texts expected once the hot key marks are gone. The two lists
// are paired by index, so a reordered menu needs both changed alike.
struct Menu {
    const char* name;
    std::vector<const char*> captions;
    std::vector<std::string> shown;  // the texts as the menus have always read
};

// Takes the length from the array's type, so an entry added to a menu is checked without a count
// to update here. Only the pointers are copied, not the texts.
template <std::size_t N>
std::vector<const char*> all(const char* const (&captions)[N])
{
    return std::vector<const char*>(std::begin(captions), std::end(captions));
}

TEST(MenuCaptions, EveryTitleAndEntryHasItsOwnHotKeyAndKeepsItsText)
{
    const Menu menus[] = {
        {"titles", all(mc::TITLES), {"Файл", "Редактиране", "Изчисления", "Анализ", "Изглед", "Прозорци", "Помощ"}},
        {"Файл", all(mc::FILE_MENU),
         {"Нов проект\tCtl-N", "Отвяряне\tCtl-O", "Затварян\tCtl-W", "Запис\tCtl-S", "Вход данни...",
          "Изход на данни", "Изход\tCtl-Q"}},
        {"Редактиране", all(mc::EDIT_MENU),
         {"Редактиране на точки", "Измервания", "Редактиране на кодове", "Ред. на прекод. таблици",
          "Настройка на проект", "Параметри на изр."}},
        {"Изчисления", all(mc::CALC_MENU),
         {"Предварителна обработка\tF2", "Планова мрежа", "Височинна мрежа", "Геод. снимка\tF8", "Всичко\tF7"}},
        {"Планова мрежа", all(mc::PLAN_MENU), {"Предв. обработка\tF3", "Изравнение\tF4"}},
        {"Височинна мрежа", all(mc::HEIGHT_MENU), {"Предв. обработка\tF5", "Изравнение\tF6"}},
        {"Анализ", all(mc::ANALYSIS_MENU),
         {"Спис. на точките", "Резюме", "ПОГИ", "ПОПМ", "ПИПМ", "ПОНМ", "ПИНМ", "ОГС", "Оценки на точността",
          "Обновяване на регистъра"}},
        {"Изглед", all(mc::VIEW_MENU),
         {"Схема", "Планова мрежа", "Височинна мрежа", "Управление на проекта", "Лента с бутони", "Статус линия"}},
        {"Прозорци", all(mc::WINDOWS_MENU),
         {"Подредени Хоризонтално", "Подредени Вертикално", "Падащи", "Затваряне", "Затваря Всички"}},
        {"Помощ", all(mc::HELP_MENU), {"Помощ\tF1", "Относно PELOX..."}},
    };
    for (const Menu& menu : menus) {
        SCOPED_TRACE(menu.name);
        // Has to stop the test on a mismatch: the loop below uses one index for both lists and
        // would read past the end of a shorter "shown".
        ASSERT_EQ(menu.captions.size(), menu.shown.size());
        // Made anew for each menu, so two menus may use the same letter while the entries of one
        // may not.
        std::set<FXHotKey> keys;
        for (std::size_t i = 0; i < menu.captions.size(); ++i) {
            const FXString caption = menu.captions[i];
            // Stripping removes the mark but leaves the tab and the accelerator, which is why the
            // expected texts contain parts such as "\tCtl-Q".
            EXPECT_EQ(std::string(stripHotKey(caption).text()), menu.shown[i]);
            const FXHotKey key = parseHotKey(caption);
            // The toolkit gives 0 for a caption without a marked letter.
            EXPECT_NE(key, 0u) << menu.shown[i] << " has no hot key";
            // A hot key holds its modifiers in the upper 16 bits and the key in the lower ones, so
            // the shift leaves the modifiers, which must be Alt alone.
            EXPECT_EQ(key >> 16, static_cast<FXHotKey>(ALTMASK)) << menu.shown[i];
            // A letter of the caption, before its accelerator.
            const FXint at = findHotKey(caption);
            EXPECT_GE(at, 0);
            // The limit is the tab where there is one, otherwise the whole caption. Position, tab
            // and length all count bytes, not letters, so Cyrillic text does not upset the
            // comparison.
            EXPECT_LT(at, caption.find('\t') < 0 ? caption.length() : caption.find('\t'));
            // insert reports false in "second" when the key is already in the set, that is, when
            // an earlier entry of this menu took it.
            EXPECT_TRUE(keys.insert(key).second) << menu.shown[i] << " shares its hot key";
        }
    }
}

}  // namespace
