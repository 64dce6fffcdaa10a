// The keyboard alone, at 1024 x 768: F10 opens the menu bar, Alt and a
// title's underlined letter a menu, the entry's letter the command; a file
// dialog takes a typed path at once.
#include "gui/GuiSteps.h"

#include "pelox/platform/Cp1251.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

namespace fs = std::filesystem;
using namespace guisteps;

namespace {

void pause(int ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

class KeyboardTest : public SmallScreenTest {
protected:
    // The keys one after another to the main window; the window that opens
    // must have the title. Its id in *id.
    void keysOpen(const std::vector<std::string>& keys, const std::string& title, std::string& id)
    {
        ASSERT_TRUE(session.focus());
        for (const std::string& k : keys) {
            ASSERT_TRUE(session.sendKeys(k));
            pause(300);  // the menu pane maps before the next key
        }
        ASSERT_TRUE(session.waitForDialog(title, id)) << "no window " << title << " after " << keys.back();
    }

    // Opens the command by its keys and closes the window it opened with `close`.
    void reach(const std::vector<std::string>& keys, const std::string& title, const std::string& close)
    {
        SCOPED_TRACE(title);
        std::string id;
        ASSERT_NO_FATAL_FAILURE(keysOpen(keys, title, id));
        ASSERT_TRUE(session.focus(id));
        ASSERT_TRUE(session.sendKeys(close));
        ASSERT_TRUE(session.waitForClosed(id)) << title << " stays open after " << close;
        session.focus();
    }
};

TEST_F(KeyboardTest, EveryCommandTheIssueNamedIsReachedWithoutAMouse)
{
    const std::string plx = copyExample(session);
    const std::string before = readFile(plx);
    ASSERT_TRUE(session.start({plx}));
    ASSERT_TRUE(session.waitForTitle(EXAMPLE_TITLE_PATTERN)) << session.windowName();

    // F10 opens "Файл"; its entry "Изход на &данни" by its letter.
    reach({"F10", "Cyrillic_de"}, "^Изход на данни във\\.\\.\\.$", "Escape");
    // "&Редактиране": "Редактиране на &точки", "&Измервания", "П&араметри на изр.".
    reach({"alt+Cyrillic_er", "Cyrillic_te"}, "^Редакриране на точки:$", "Escape");
    reach({"alt+Cyrillic_er", "Cyrillic_i"}, "^Редактиране на измервания$", "Escape");
    reach({"alt+Cyrillic_er", "Cyrillic_a"}, "^Параметри за изравнение на мрежата:$", "Escape");
    // "&Анализ": "Обно&вяване на регистъра" asks first; "&Не".
    reach({"alt+Cyrillic_a", "Cyrillic_ve"}, "^PELOX$", "alt+Cyrillic_en");
    // "&Файл": "&Вход данни...".
    reach({"alt+Cyrillic_ef", "Cyrillic_ve"}, "^Вход на данни от\\.\\.\\.$", "Escape");

    int code = -1;
    ASSERT_TRUE(session.quit("ctrl+q", &code, "alt+Cyrillic_en"));
    EXPECT_EQ(code, 0);
    EXPECT_EQ(readFile(plx), before);  // looked at, nothing changed
}

TEST_F(KeyboardTest, TheProjectPanelsButtonsAreReachedByHotKeyAndByTab)
{
    const std::string plx = copyExample(session);
    const std::string before = readFile(plx);
    ASSERT_TRUE(session.writeSettings({{"hidetree", "0"}}));
    ASSERT_TRUE(session.start({plx}));
    ASSERT_TRUE(session.waitForTitle(EXAMPLE_TITLE_PATTERN)) << session.windowName();

    // "&Нов" by its hot key, which leaves the focus on it. Tab then goes
    // through the enabled buttons ("&Освобождаване"), round to the tree and
    // to "&Нов" again, which Space presses.
    reach({"alt+Cyrillic_en"}, "^Нов файл с данни:$", "Escape");
    reach({"Tab", "Tab", "Tab", "space"}, "^Нов файл с данни:$", "Escape");
    int code = -1;
    ASSERT_TRUE(session.quit("ctrl+q", &code, "alt+Cyrillic_en"));
    EXPECT_EQ(code, 0);
    EXPECT_EQ(readFile(plx), before);
}

TEST_F(KeyboardTest, AFileDialogTakesATypedPathAtOnce)
{
    const std::string plx = copyExample(session);
    const std::string dpi = session.home() + "/typed.dpi";
    ASSERT_TRUE(writeFile(dpi, cp1251::fromUtf8("ОБЕКТ: Тест\r\nStn 1 Vi 1.5\r\nNt 2 R 1.0000\r\n")));
    ASSERT_TRUE(session.start({plx}));
    ASSERT_TRUE(session.waitForTitle(EXAMPLE_TITLE_PATTERN)) << session.windowName();

    std::string dialog;
    ASSERT_NO_FATAL_FAILURE(keysOpen({"alt+Cyrillic_ef", "Cyrillic_ve"}, "^Вход на данни от\\.\\.\\.$", dialog));
    pause(300);
    // Typed at once: the path goes into the name field, Enter takes it.
    ASSERT_TRUE(session.typeText(dpi));
    ASSERT_TRUE(session.sendKeys("Return"));
    ASSERT_TRUE(session.waitForClosed(dialog));
    std::string settings;
    ASSERT_TRUE(session.waitForDialog("^Вход на данни:$", settings)) << "the typed file was not taken";
    ASSERT_TRUE(session.focus(settings));
    ASSERT_TRUE(session.sendKeys("Escape"));
    ASSERT_TRUE(session.waitForClosed(settings));
    int code = -1;
    ASSERT_TRUE(session.quit("ctrl+q", &code));
    EXPECT_EQ(code, 0);
}

}  // namespace
