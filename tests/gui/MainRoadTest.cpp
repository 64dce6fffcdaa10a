// The road a surveyor takes with a day's field work: the total station's
// SDR33 file converted by the converter's reader, a new project, the
// measurements and the coordinates imported, "Всичко", the register updated
// and saved. The adjusted coordinates must be the chosen ones the readings
// were worked back from, and no box may appear but the import's own and,
// with the import's default a-priori errors far above the instrument's, the
// one of each adjustment that says its tests cannot find gross errors.
#include "gui/GuiSteps.h"
#include "road/SdrFieldJob.cpp"  // the job, compiled with the road tests too

#include "mirvane/readers/SdrReaders.h"
#include "pelox/files/PointFile.h"
#include "pelox/store/ProjectStore.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;

namespace {

using guisteps::waitForFile;

// The toolbar's fourth button: new, open, save, import.
constexpr int IMPORT_BUTTON_X = 90, IMPORT_BUTTON_Y = 40;
// "Анализ" and its last entry "Обновяване на регистъра".
constexpr int ANALYSIS_MENU_X = 254, MENU_Y = 10, UPDATE_ENTRY_X = 300, UPDATE_ENTRY_Y = 222;
// The import dialog's pattern of coordinate files (after the two of measurements).
constexpr int COORDINATE_PATTERN = 2;

void pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

class MainRoadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!GuiSession::haveDisplay())
            GTEST_SKIP() << "no X display: neither Xvfb nor $DISPLAY";
        ASSERT_TRUE(fs::exists(PELOX_BINARY_DIR "/libimpxd.so")) << "the import plug-in is not built";
    }

    static void answer(GuiSession& s, const std::string& title, const std::string& keys)
    {
        std::string id;
        ASSERT_TRUE(s.waitForDialog(title, id)) << "no window " << title;
        pause(200);
        ASSERT_TRUE(s.sendKeys(keys));
        ASSERT_TRUE(s.waitForClosed(id)) << title << " stays open after " << keys;
        s.focus();
    }

    // New with the proposed <HOME>/Project.plx: "Запис" of the project dialog,
    // then of its summary box (which has no default button).
    static void createProject(GuiSession& s)
    {
        ASSERT_TRUE(s.sendKeys("ctrl+n"));
        std::string dialog, summary;
        ASSERT_TRUE(s.waitForDialog("^Общи данни за проекта$", dialog));
        ASSERT_TRUE(s.sendKeys("Return"));
        ASSERT_TRUE(s.waitForDialog("^Информация:$", summary));
        int w = 0, h = 0;
        ASSERT_TRUE(s.windowSize(summary, w, h));
        ASSERT_TRUE(s.clickIn(summary, w / 2 - 47, -26));
        ASSERT_TRUE(s.waitForClosed(summary));
        ASSERT_TRUE(s.waitForClosed(dialog));
    }

    // The import button and the file dialog, with the file typed into its
    // name field.
    static void chooseImportFile(GuiSession& s, const std::string& path)
    {
        ASSERT_TRUE(s.focus());
        ASSERT_TRUE(s.clickAt(IMPORT_BUTTON_X, IMPORT_BUTTON_Y));
        std::string dialog;
        ASSERT_TRUE(s.waitForDialog("^Вход на данни от", dialog)) << "no import file dialog";
        pause(300);
        int w = 0, h = 0;
        ASSERT_TRUE(s.windowSize(dialog, w, h));
        ASSERT_TRUE(s.clickIn(dialog, w / 2, h - 46));
        pause(100);
        ASSERT_TRUE(s.xdotool({"type", "--delay", "5", path}));
        ASSERT_TRUE(s.sendKeys("Return"));
    }

    // The import report, taken over with its "Запис".
    static void acceptReport(GuiSession& s)
    {
        std::string report;
        ASSERT_TRUE(s.waitForDialog("^Информация:$", report)) << "no import report";
        pause(300);
        int w = 0, h = 0;
        ASSERT_TRUE(s.windowSize(report, w, h));
        ASSERT_TRUE(s.clickIn(report, w / 2 - 45, h - 25));
        ASSERT_TRUE(s.waitForClosed(report)) << "the report did not close";
        s.focus();
    }

    // The import's default a-priori errors are many times those of the
    // readings: after the computation, the plan and the levelling adjustment
    // each say that their tests cannot see; both boxes lie on the screen.
    static void answerTestsCannotSee(GuiSession& s)
    {
        ASSERT_NO_FATAL_FAILURE(guisteps::answerWithinScreen(s, "^Изравнение на планова мрежа$"));
        ASSERT_NO_FATAL_FAILURE(guisteps::answerWithinScreen(s, "^Изравнение на нивелачна мрежа$"));
    }

    // No box of the program's own shows up.
    static void expectNoBox(GuiSession& s, const char* when)
    {
        std::string id;
        EXPECT_FALSE(s.waitForDialog("^PELOX$", id, 1500)) << "a box appeared " << when;
    }

    GuiSession first_;
    GuiSession second_;
};

TEST_F(MainRoadTest, TwoFaceSdrJobAdjustsBackToTheChosenCoordinates)
{
    // The converter: the field book into a DPI file and a coordinate file.
    const std::string work = first_.home() + "/field";
    fs::create_directories(work);
    const std::string sdr = work + "/JOB1.SDR", dpi = work + "/job1.dpi", kor = work + "/job1.kor";
    std::ofstream(sdr, std::ios::binary) << fieldjob::sdr33Job();
    ASSERT_TRUE(mirvane::ConvertSokkiaSdr3x(sdr, kor, dpi, true, true));

    // A new project and the measurements.
    ASSERT_TRUE(first_.writeSettings({{"hidetree", "0"}}));
    ASSERT_TRUE(first_.start());
    ASSERT_NO_FATAL_FAILURE(createProject(first_));
    const std::string plx = first_.home() + "/Project.plx";
    ASSERT_TRUE(first_.waitForTitle("^PELOX - .*/Project\\.plx$"));
    ASSERT_NO_FATAL_FAILURE(chooseImportFile(first_, dpi));
    ASSERT_NO_FATAL_FAILURE(answer(first_, "^Вход на данни:$", "Return"));
    // The converter's parameters differ from a new project's: take them.
    ASSERT_NO_FATAL_FAILURE(answer(first_, "^PELOX$", "Return"));
    ASSERT_NO_FATAL_FAILURE(acceptReport(first_));
    int code = -1;
    ASSERT_TRUE(first_.quit("ctrl+q", &code, "alt+Cyrillic_de"));
    ASSERT_EQ(code, 0);

    // The coordinates, then the whole computation.
    ASSERT_TRUE(second_.writeSettings({{"hidetree", "0"}}));
    std::ofstream(second_.settingsFile(), std::ios::app) << "[FILES]\nImportDataType=" << COORDINATE_PATTERN << "\n";
    ASSERT_TRUE(second_.start({plx}));
    ASSERT_NO_FATAL_FAILURE(chooseImportFile(second_, kor));
    ASSERT_NO_FATAL_FAILURE(answer(second_, "^Проверка на координатния списък$", "Return"));
    ASSERT_NO_FATAL_FAILURE(acceptReport(second_));

    const std::string results = first_.home() + "/Project/Results";
    ASSERT_TRUE(second_.focus());
    ASSERT_TRUE(second_.sendKeys("F7"));
    for (const char* listing : {"Pogi.lis", "Popm.lis", "Pipm.lis", "Ponm.lis", "Pinm.lis", "Geosn.lis"})
        EXPECT_TRUE(waitForFile(results + "/" + listing)) << listing << " not written";
    ASSERT_NO_FATAL_FAILURE(answerTestsCannotSee(second_));
    expectNoBox(second_, "during the computation");

    ASSERT_TRUE(second_.chooseMenuEntry(ANALYSIS_MENU_X, MENU_Y, UPDATE_ENTRY_X, UPDATE_ENTRY_Y));
    ASSERT_NO_FATAL_FAILURE(answer(second_, "^PELOX$", "alt+Cyrillic_de"));  // "Списъкът с точките ще се обнови ?"
    ASSERT_TRUE(second_.quit("ctrl+q", &code, "alt+Cyrillic_de"));
    ASSERT_EQ(code, 0);

    // Every network point of the job is in the register where it was chosen;
    // no station arrived at 0, 0 and no given point twice.
    auto store = std::make_unique<ProjectStore>();
    ASSERT_TRUE(readPointFile(*store, first_.home() + "/Project/Data/Project.kor").ok());
    fieldjob::expectTheChosenNetworkPoints(*store);
}

}  // namespace

namespace {

// The keys one after another to the focused window, with time for a menu
// pane to map between them.
void keys(GuiSession& s, std::initializer_list<const char*> sequence)
{
    for (const char* k : sequence) {
        ASSERT_TRUE(s.sendKeys(k));
        pause(300);
    }
}

// Waits for the window and gives it the focus (no window manager does).
std::string focusDialog(GuiSession& s, const std::string& title)
{
    std::string id;
    EXPECT_TRUE(s.waitForDialog(title, id)) << "no window " << title;
    if (!id.empty()) {
        s.focus(id);
        pause(200);
    }
    return id;
}

// Opens a dialog through the menu by its hot keys. A busy machine can take
// the keys before the main window has the focus back from a closed box, so a
// menu that did not open is closed and the keys given again.
std::string openByKeys(GuiSession& s, std::initializer_list<const char*> sequence, const std::string& title)
{
    std::string id;
    for (int attempt = 0; attempt < 3; ++attempt) {
        s.focus();
        pause(300);
        keys(s, sequence);
        if (s.waitForDialog(title, id, 15000)) {
            s.focus(id);
            pause(200);
            return id;
        }
        s.sendKeys("Escape");
        s.sendKeys("Escape");
    }
    ADD_FAILURE() << "no window " << title;
    return id;
}

}  // namespace

TEST_F(MainRoadTest, TheWholeJobWithTheKeyboardAlone)
{
    const std::string work = first_.home() + "/field";
    fs::create_directories(work);
    const std::string sdr = work + "/JOB1.SDR", dpi = work + "/job1.dpi", kor = work + "/job1.kor";
    std::ofstream(sdr, std::ios::binary) << fieldjob::sdr33Job();
    ASSERT_TRUE(mirvane::ConvertSokkiaSdr3x(sdr, kor, dpi, true, true));
    const std::string dpiBytes = guisteps::readFile(dpi), korBytes = guisteps::readFile(kor);

    first_.setScreenSize(1024, 768);
    ASSERT_TRUE(first_.writeSettings({{"hidetree", "0"}}));
    ASSERT_TRUE(first_.start());

    // "Нов проект": the name typed into the field that has the focus, Return
    // for "Запис" and for the summary that follows.
    ASSERT_TRUE(first_.sendKeys("ctrl+n"));
    std::string dialog = focusDialog(first_, "^Общи данни за проекта$");
    ASSERT_FALSE(dialog.empty());
    ASSERT_TRUE(first_.typeText("Keys"));
    ASSERT_TRUE(first_.sendKeys("Return"));
    ASSERT_NO_FATAL_FAILURE(answer(first_, "^Информация:$", "Return"));
    ASSERT_TRUE(first_.waitForClosed(dialog));
    ASSERT_TRUE(first_.waitForTitle("^PELOX - .*/Keys\\.plx$")) << first_.windowName();

    // The measurements: "Файл", "Вход данни...", the path typed, Return
    // through the settings, the parameters' question and the report.
    dialog = openByKeys(first_, {"alt+Cyrillic_ef", "Cyrillic_ve"}, "^Вход на данни от\\.\\.\\.$");
    ASSERT_FALSE(dialog.empty());
    ASSERT_TRUE(first_.typeText(dpi));
    ASSERT_TRUE(first_.sendKeys("Return"));
    ASSERT_NO_FATAL_FAILURE(answer(first_, "^Вход на данни:$", "Return"));
    ASSERT_NO_FATAL_FAILURE(answer(first_, "^PELOX$", "Return"));
    ASSERT_NO_FATAL_FAILURE(answer(first_, "^Информация:$", "Return"));

    // The coordinates: in the file dialog the filter takes the focus with
    // Alt+Ф and gives it back to the name with Alt+И; the file is read as
    // coordinates when asked ("&Да").
    dialog = openByKeys(first_, {"alt+Cyrillic_ef", "Cyrillic_ve"}, "^Вход на данни от\\.\\.\\.$");
    ASSERT_FALSE(dialog.empty());
    ASSERT_NO_FATAL_FAILURE(keys(first_, {"alt+Cyrillic_ef", "alt+Cyrillic_i"}));
    ASSERT_TRUE(first_.typeText(kor));
    ASSERT_TRUE(first_.sendKeys("Return"));
    ASSERT_TRUE(first_.waitForClosed(dialog)) << "the typed path did not reach the name field";
    ASSERT_NO_FATAL_FAILURE(answer(first_, "^Вход на данни:$", "Return"));
    ASSERT_NO_FATAL_FAILURE(answer(first_, "^PELOX$", "alt+Cyrillic_de"));
    ASSERT_NO_FATAL_FAILURE(answer(first_, "^Проверка на координатния списък$", "Return"));
    ASSERT_NO_FATAL_FAILURE(answer(first_, "^Информация:$", "Return"));

    // F7: every listing written, no box on the way but those of the tests
    // that cannot see.
    const std::string results = first_.home() + "/Keys/Results";
    ASSERT_TRUE(first_.sendKeys("F7"));
    for (const char* listing : {"Pogi.lis", "Popm.lis", "Geosn.lis"})
        EXPECT_TRUE(waitForFile(results + "/" + listing)) << listing << " not written";
    ASSERT_NO_FATAL_FAILURE(answerTestsCannotSee(first_));
    expectNoBox(first_, "during the computation");

    // The export: "Файл", "Изход на данни", the name typed, Return.
    dialog = openByKeys(first_, {"alt+Cyrillic_ef", "Cyrillic_de"}, "^Изход на данни във\\.\\.\\.$");
    ASSERT_FALSE(dialog.empty());
    ASSERT_TRUE(first_.typeText(work + "/export"));
    ASSERT_TRUE(first_.sendKeys("Return"));
    ASSERT_TRUE(first_.waitForClosed(dialog));
    ASSERT_NO_FATAL_FAILURE(answer(first_, "^PELOX$", "Return"));  // "Данните са записани във файла:"

    int code = -1;
    ASSERT_TRUE(first_.quit("ctrl+q", &code, "alt+Cyrillic_de"));
    EXPECT_EQ(code, 0);
    // The field files are as the converter wrote them; the project holds the
    // points and the export was written.
    EXPECT_EQ(guisteps::readFile(dpi), dpiBytes);
    EXPECT_EQ(guisteps::readFile(kor), korBytes);
    auto store = std::make_unique<ProjectStore>();
    ASSERT_TRUE(readPointFile(*store, first_.home() + "/Keys/Data/Keys.kor").ok());
    EXPECT_GT(store->br_points, 0);
    bool exported = false;
    for (const auto& entry : fs::directory_iterator(work))
        exported |= entry.path().stem() == "export" && fs::file_size(entry.path()) > 0;
    EXPECT_TRUE(exported) << "no export in " << work;
}
