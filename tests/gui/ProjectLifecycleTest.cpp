// The project lifecycle on a real display: New through its dialog, Open,
// Save, Close and Quit with unsaved work, the calculation commands on the
// example project, and the data-file tree.
#include "gui/GuiSteps.h"

#include "pelox/platform/Cp1251.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>

namespace fs = std::filesystem;

namespace {

using guisteps::waitForFile;

using Section = std::map<std::string, std::string>;

// Title of the example project's object, as the window shows it.
const char* const EXAMPLE_TITLE = "^PELOX - Примерна мрежа - с\\. Равнище$";

// Where the dialogs' buttons sit, in pixels of the dialog window.
constexpr int NAME_FIELD_X = 265, NAME_FIELD_Y = 54;        // "Име на проекта:" of the project dialog
constexpr int SAVE_FROM_RIGHT = -151, SAVE_FROM_BOTTOM = -25;  // its "Запис"
constexpr int FILE_OK_X = -50, FILE_OK_Y = -46;             // "OK" of a file dialog
constexpr int FILE_NAME_X = 240;                             // its "File Name:" field, beside "OK"
// The tree's buttons, from the main window's left and bottom edges, two a
// row: "Нов" and "Изтриване", "Преименова" and "Коментар", "Зареждане" and
// "Освобождаване". The status bar below them has two rows.
constexpr int TREE_LEFT_X = 42, TREE_RIGHT_X = 142;
constexpr int TREE_TOP_ROW_Y = -104, TREE_MIDDLE_ROW_Y = -81, TREE_BOTTOM_ROW_Y = -56;
// The first and second data file's items of the tree.
constexpr int TREE_FILE_X = 90, TREE_FILE_Y = 98, TREE_SECOND_FILE_Y = 116;
// "Редактиране" and its last entry "Параметри на изр.".
constexpr int EDIT_MENU_X = 93, MENU_Y = 10, PARAMS_ENTRY_X = 120, PARAMS_ENTRY_Y = 130;
// "Анализ" and its last entry "Обновяване на регистъра".
constexpr int ANALYSIS_MENU_X = 254, UPDATE_ENTRY_X = 300, UPDATE_ENTRY_Y = 222;

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The key=value lines of one section of a settings-text file, values as written.
Section readSection(const std::string& path, const std::string& name)
{
    Section entries;
    std::istringstream in(readFile(path));
    std::string line;
    bool inside = false;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!line.empty() && line.front() == '[') {
            inside = line == "[" + name + "]";
            continue;
        }
        const std::string::size_type eq = line.find('=');
        if (inside && eq != std::string::npos)
            entries[line.substr(0, eq)] = line.substr(eq + 1);
    }
    return entries;
}

// A cp1251 text as the settings text writes it: quoted, bytes above 0x7F as \xHH.
std::string quotedCp1251(const std::string& utf8)
{
    std::string out = "\"";
    char hex[8];
    for (const unsigned char c : cp1251::fromUtf8(utf8)) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else {
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        }
    }
    return out + "\"";
}

// Every file and folder under the root with its size (0 for folders).
std::map<std::string, std::uintmax_t> listTree(const std::string& root)
{
    std::map<std::string, std::uintmax_t> entries;
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        if (e.path().filename() == ".foxrc" || e.path().string().find("/.foxrc/") != std::string::npos)
            continue;
        entries[e.path().string()] = e.is_regular_file() ? e.file_size() : 0;
    }
    return entries;
}

class ProjectLifecycleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!GuiSession::haveDisplay())
            GTEST_SKIP() << "no X display: neither Xvfb nor $DISPLAY";
        // The project panel with the data-file tree is shown.
        ASSERT_TRUE(session.writeSettings({{"hidetree", "0"}}));
    }

    // The example project copied into the session's HOME; its .plx path.
    std::string copyExample()
    {
        const std::string target = session.home() + "/example";
        fs::create_directories(target);
        fs::copy(PELOX_SOURCE_DIR "/examples/Primer.plx", target + "/Primer.plx");
        fs::copy(PELOX_SOURCE_DIR "/examples/Primer", target + "/Primer", fs::copy_options::recursive);
        return target + "/Primer.plx";
    }

    // Starts pelox on a copy of the example project; the copy's .plx path.
    std::string startExample()
    {
        const std::string plx = copyExample();
        startOn(plx);
        return plx;
    }

    // Starts pelox on the example's project file and waits for it to open.
    void startOn(const std::string& plx)
    {
        ASSERT_TRUE(session.start({plx}));
        ASSERT_TRUE(session.waitForTitle(EXAMPLE_TITLE)) << session.windowName();
    }

    // Quit, whose question about unsaved work gets the keys; a clean end.
    void quitAnswering(const std::string& keys)
    {
        int code = -1;
        int asked = 0;
        ASSERT_TRUE(session.quit("ctrl+q", &code, keys, &asked)) << "pelox still runs after " << keys;
        EXPECT_EQ(asked, 1) << "Quit asked no question";
        EXPECT_EQ(code, 0);
    }

    // Waits for a Data_Files entry of the project file to take the value.
    static bool waitForListEntry(const std::string& plx, const std::string& key, const std::string& value)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(GUI_WAIT_MS);
        while (readSection(plx, "Data_Files")[key] != value) {
            if (std::chrono::steady_clock::now() > end)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return true;
    }

    // Waits for a box or dialog with the title and sends it the keys.
    void answer(const std::string& title, const std::string& keys)
    {
        std::string id;
        ASSERT_TRUE(session.waitForDialog(title, id)) << "no window " << title;
        ASSERT_TRUE(session.sendKeys(keys));
        ASSERT_TRUE(session.waitForClosed(id)) << title << " stays open after " << keys;
        session.focus();
    }

    // "Запис" of the summary box that the project dialog shows before it
    // creates the folders (it has no default button).
    void acceptSummaryBox()
    {
        std::string id;
        ASSERT_TRUE(session.waitForDialog("^Информация:$", id));
        int width = 0, height = 0;
        ASSERT_TRUE(session.windowSize(id, width, height));
        ASSERT_TRUE(session.clickIn(id, width / 2 - 47, -26));
        ASSERT_TRUE(session.waitForClosed(id));
    }

    // Types the text over what the text field at (x, y) of the dialog holds.
    void replaceFieldText(const std::string& dialog, int x, int y, const std::string& text)
    {
        ASSERT_TRUE(session.clickIn(dialog, x, y));
        ASSERT_TRUE(session.sendKeys("End"));
        ASSERT_TRUE(session.repeatKey("BackSpace", 80));
        ASSERT_TRUE(session.typeText(text));
    }

    // New with the proposed <HOME>/Project.plx: "Запис" of the project
    // dialog, then of its summary box.
    void createProposedProject()
    {
        ASSERT_TRUE(session.sendKeys("ctrl+n"));
        std::string dialog;
        ASSERT_TRUE(session.waitForDialog("^Общи данни за проекта$", dialog));
        ASSERT_TRUE(session.sendKeys("Return"));
        acceptSummaryBox();
        ASSERT_TRUE(session.waitForClosed(dialog));
    }

    // Accepts the adjustment-parameters dialog unchanged: the data count as changed.
    void acceptAdjustmentParameters()
    {
        ASSERT_TRUE(session.chooseMenuEntry(EDIT_MENU_X, MENU_Y, PARAMS_ENTRY_X, PARAMS_ENTRY_Y));
        answer("^Параметри за изравнение на мрежата:$", "Return");
    }

    void quitExpectingExit(const std::string& keys = "ctrl+q")
    {
        int code = -1;
        ASSERT_TRUE(session.quit(keys, &code)) << "pelox still runs after " << keys;
        EXPECT_EQ(code, 0);
    }

    // pelox keeps running: no exit within a second.
    void expectRunning()
    {
        int code = -1;
        EXPECT_FALSE(session.waitForExit(1000, &code)) << "pelox ended with " << code;
    }

    GuiSession session;
};

TEST_F(ProjectLifecycleTest, NewCreatesTheProjectAndASecondNewOfTheSameNameIsRefused)
{
    ASSERT_TRUE(session.start());
    const std::string home = session.home();

    ASSERT_NO_FATAL_FAILURE(createProposedProject());
    ASSERT_TRUE(session.waitForTitle("^PELOX - " + home + "/Project\\.plx$")) << session.windowName();

    const std::string plx = home + "/Project.plx";
    ASSERT_TRUE(fs::is_regular_file(plx));
    EXPECT_TRUE(fs::is_directory(home + "/Project/Results"));
    ASSERT_TRUE(fs::is_regular_file(home + "/Project/Data/Project.kor"));
    ASSERT_TRUE(fs::is_regular_file(home + "/Project/Data/Project.pxd"));
    EXPECT_EQ(fs::file_size(home + "/Project/Data/Project.kor"), 0u);
    EXPECT_EQ(fs::file_size(home + "/Project/Data/Project.pxd"), 0u);

    const Section files = readSection(plx, "Data_Files");
    EXPECT_EQ(files, (Section{{"Current", "1"}, {"1", "Project.pxd"}, {"BrFiles", "1"}}));
    const Section system = readSection(plx, "Koor_systems");
    EXPECT_EQ(system.count("PLAN_SYSTEM") ? system.at("PLAN_SYSTEM") : "", quotedCp1251("Координатна система - 1970г."));
    EXPECT_EQ(system.count("ZONE") ? system.at("ZONE") : "", "9");
    EXPECT_EQ(system.count("VIS_SYSTEM") ? system.at("VIS_SYSTEM") : "", quotedCp1251("Балтийска"));
    const Section header = readSection(plx, "Project");
    for (const char* key : {"OBEKT", "USER", "PROJECT_DATA", "COMMENT", "COMPANY", "CLIENT"})
        EXPECT_EQ(header.count(key), 1u) << key;

    // The same name again: the dialog refuses it and nothing changes on disk.
    const auto before = listTree(home);
    const std::string plxBefore = readFile(plx);
    ASSERT_TRUE(session.sendKeys("ctrl+n"));
    std::string dialog;
    ASSERT_TRUE(session.waitForDialog("^Общи данни за проекта$", dialog));
    ASSERT_NO_FATAL_FAILURE(replaceFieldText(dialog, NAME_FIELD_X, NAME_FIELD_Y, "Project"));
    ASSERT_TRUE(session.clickIn(dialog, SAVE_FROM_RIGHT, SAVE_FROM_BOTTOM));
    answer("^PELOX$", "Return");  // "Вече съществува проект с това име!"
    ASSERT_TRUE(session.focus(dialog));
    ASSERT_TRUE(session.sendKeys("Escape"));
    ASSERT_TRUE(session.waitForClosed(dialog));
    EXPECT_EQ(listTree(home), before);
    EXPECT_EQ(readFile(plx), plxBefore);
    EXPECT_TRUE(session.waitForTitle("^PELOX - " + home + "/Project\\.plx$"));

    quitExpectingExit();  // nothing changed: no question
}

TEST_F(ProjectLifecycleTest, NewTakesOverADataFileLeftInItsDataFolder)
{
    // Data/Project.pxd from earlier work, without a project file.
    const std::string data = session.home() + "/Project/Data/Project.pxd";
    fs::create_directories(fs::path(data).parent_path());
    fs::copy(PELOX_SOURCE_DIR "/examples/Primer/Data/Primer.pxd", data);
    const auto size = fs::file_size(data);
    ASSERT_TRUE(session.start());

    ASSERT_NO_FATAL_FAILURE(createProposedProject());
    ASSERT_TRUE(session.waitForTitle("^PELOX - .*/Project\\.plx$"));

    // A save after an edit writes the stations and measurements read from
    // the file, not an empty data set over them.
    ASSERT_NO_FATAL_FAILURE(acceptAdjustmentParameters());
    const std::string project = session.home() + "/Project.plx";
    const auto written = fs::last_write_time(project);
    ASSERT_TRUE(session.sendKeys("ctrl+s"));
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(GUI_WAIT_MS);
    while (fs::last_write_time(project) == written && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    quitExpectingExit();  // saved: no question
    EXPECT_EQ(fs::file_size(data), size);
}

TEST_F(ProjectLifecycleTest, NewWhosePointFileCannotBeWrittenLeavesNoProjectOpen)
{
    // A folder stands where the point file of the new project goes.
    fs::create_directories(session.home() + "/Project/Data/Project.kor");
    ASSERT_TRUE(session.start());

    ASSERT_TRUE(session.sendKeys("ctrl+n"));
    std::string dialog;
    ASSERT_TRUE(session.waitForDialog("^Общи данни за проекта$", dialog));
    ASSERT_TRUE(session.sendKeys("Return"));
    answer("^PELOX$", "alt+Cyrillic_de");  // "Същесвува координатен файл ... Желаете ли да бъде унищожен?"
    acceptSummaryBox();
    ASSERT_TRUE(session.waitForClosed(dialog));
    answer("", "Return");  // the point file's error box
    EXPECT_TRUE(session.waitForTitle("^PELOX - untitled\\.plx$")) << session.windowName();
    quitExpectingExit();  // nothing open, nothing to ask
}

TEST_F(ProjectLifecycleTest, OpenWithoutPointFileInformsAndOpens)
{
    const std::string plx = copyExample();
    fs::remove(fs::path(plx).parent_path() / "Primer/Data/Primer.kor");
    ASSERT_TRUE(session.start());
    ASSERT_TRUE(session.sendKeys("ctrl+o"));
    std::string dialog;
    ASSERT_TRUE(session.waitForDialog("^Отваряне на проект:$", dialog));
    ASSERT_NO_FATAL_FAILURE(replaceFieldText(dialog, FILE_NAME_X, FILE_OK_Y, plx));
    ASSERT_TRUE(session.sendKeys("Return"));
    ASSERT_TRUE(session.waitForClosed(dialog));
    answer("^PELOX$", "Return");  // "Не е намерен файл с координати ..."
    EXPECT_TRUE(session.waitForTitle(EXAMPLE_TITLE)) << session.windowName();
    quitExpectingExit();  // an empty register is no change
}

TEST_F(ProjectLifecycleTest, DamagedDataFileOpensTheProjectWithoutItAndCanBeRemoved)
{
    const std::string plx = copyExample();
    const std::string data = fs::path(plx).parent_path() / "Primer/Data/Primer.pxd";
    std::ofstream(data, std::ios::binary | std::ios::app) << "xxxx";  // 4 bytes more than its counts say
    std::ofstream(plx, std::ios::binary | std::ios::app) << "a line without a key\r\n";
    const std::string damaged = readFile(data);

    ASSERT_TRUE(session.start({plx}));
    answer("^Pelox$", "Return");  // the data file, not loaded, and why
    answer("^PELOX$", "Return");  // the project file's bad line
    ASSERT_TRUE(session.waitForTitle(EXAMPLE_TITLE)) << session.windowName();

    // The file stays in the tree, not loaded, so it can be taken out.
    ASSERT_TRUE(session.clickIn("", TREE_FILE_X, TREE_FILE_Y));
    ASSERT_TRUE(session.clickIn("", TREE_RIGHT_X, TREE_TOP_ROW_Y));  // "Изтриване"
    answer("^PELOX$", "alt+Cyrillic_de");
    answer("^PELOX$", "alt+Cyrillic_de");  // kept on the disk
    EXPECT_TRUE(waitForListEntry(plx, "BrFiles", "0"));
    EXPECT_EQ(readFile(data), damaged);
    quitExpectingExit();
}

TEST_F(ProjectLifecycleTest, CloseReleaseAndQuitAskBeforeUnsavedWorkIsLost)
{
    const std::string plx = startExample();
    const std::string data = fs::path(plx).parent_path() / "Primer/Data/Primer.pxd";
    const std::string dataBefore = readFile(data);
    ASSERT_NO_FATAL_FAILURE(acceptAdjustmentParameters());

    // The parameters live in the data file: releasing it asks first.
    ASSERT_TRUE(session.clickIn("", TREE_RIGHT_X, TREE_BOTTOM_ROW_Y));  // "Освобождаване"
    answer("^PELOX$", "Escape");
    // Close asks; Cancel keeps the project open.
    ASSERT_TRUE(session.sendKeys("ctrl+w"));
    answer("^PELOX$", "Escape");
    EXPECT_TRUE(session.waitForTitle(EXAMPLE_TITLE));
    // Quit asks; Cancel keeps the program running, No quits without saving.
    ASSERT_TRUE(session.sendKeys("ctrl+q"));
    answer("^PELOX$", "Escape");
    expectRunning();
    // Only the test's own setting is there: the cancelled quit wrote none.
    EXPECT_EQ(session.readSettings().count("width"), 0u) << "a cancelled quit wrote the settings";
    quitAnswering("alt+Cyrillic_en");
    EXPECT_EQ(session.readSettings().count("width"), 1u);
    EXPECT_EQ(readFile(data), dataBefore);
}

TEST_F(ProjectLifecycleTest, FailedSaveIsReportedAndTheWorkStaysUnsaved)
{
    const std::string plx = copyExample();
    const fs::path dataDir = fs::path(plx).parent_path() / "Primer/Data";
    const fs::path pointFile = dataDir / "Primer.kor";
    const auto old = fs::last_write_time(pointFile) - std::chrono::hours(1);
    fs::last_write_time(pointFile, old);
    startOn(plx);
    ASSERT_NO_FATAL_FAILURE(acceptAdjustmentParameters());

    // A file where the Data folder was: the point file cannot be written.
    const fs::path away = dataDir.string() + ".away";
    fs::rename(dataDir, away);
    std::ofstream(dataDir.string()) << "not a folder";

    ASSERT_TRUE(session.sendKeys("ctrl+s"));
    answer("", "Return");  // the writer's error box
    // Still modified: Quit asks, and a save that fails again keeps pelox running.
    ASSERT_TRUE(session.sendKeys("ctrl+q"));
    answer("^PELOX$", "alt+Cyrillic_de");
    answer("", "Return");
    expectRunning();

    fs::remove(dataDir);
    fs::rename(away, dataDir);
    quitAnswering("alt+Cyrillic_de");
    EXPECT_GT(fs::last_write_time(pointFile), old) << "the point file was not saved";
}

TEST_F(ProjectLifecycleTest, ExampleShowsItsDataFileAndTheStagesWriteTheirListings)
{
    const std::string plx = startExample();
    const std::string results = fs::path(plx).parent_path() / "Primer/Results";

    // The tree lists the project and its data file: text in the panel.
    const std::string shot = session.home() + "/example.png";
    ASSERT_TRUE(session.screenshot(shot));
    int x = 0, y = 0, w = 0, h = 0;
    ASSERT_TRUE(session.windowGeometry(x, y, w, h));
    RgbImage image;
    ASSERT_TRUE(image.load(shot));
    EXPECT_GT(image.darkPixels(x + 30, y + 65, 120, 36, 80), 100) << "no tree items drawn; see " << shot;
    if (const char* keep = std::getenv("PELOX_SCREENSHOT_DIR"); keep && *keep) {
        std::error_code ec;
        fs::copy_file(shot, std::string(keep) + "/example-project.png", fs::copy_options::overwrite_existing, ec);
    }

    for (const char* key : {"F2", "F3", "F4", "F5", "F6", "F8"})
        ASSERT_TRUE(session.sendKeys(key));
    for (const char* listing : {"Pogi.lis", "Popm.lis", "Pipm.lis", "Ponm.lis", "Pinm.lis"})
        EXPECT_TRUE(waitForFile(results + "/" + listing)) << listing;

    // The stages may have corrected parameters: answer No if Quit asks.
    int code = -1;
    ASSERT_TRUE(session.quit("ctrl+q", &code, "alt+Cyrillic_en"));
    EXPECT_EQ(code, 0);
}

TEST_F(ProjectLifecycleTest, RegisterUpdateNeedsTheAdjustmentAndAddsTheNewPoints)
{
    const std::string plx = copyExample();
    const std::string results = fs::path(plx).parent_path() / "Primer/Results";
    const std::string pointFile = fs::path(plx).parent_path() / "Primer/Data/Primer.kor";
    ASSERT_EQ(fs::file_size(pointFile), 3u * 64);  // the example's three given points
    startOn(plx);

    // Before the plan adjustment nothing can be written: the user is told.
    ASSERT_TRUE(session.chooseMenuEntry(ANALYSIS_MENU_X, MENU_Y, UPDATE_ENTRY_X, UPDATE_ENTRY_Y));
    answer("^PELOX$", "alt+Cyrillic_de");  // "Списъкът с точките ще се обнови ?"
    answer("^PELOX$", "Return");

    for (const char* key : {"F2", "F3", "F4"})
        ASSERT_TRUE(session.sendKeys(key));
    ASSERT_TRUE(waitForFile(results + "/Pipm.lis"));
    ASSERT_TRUE(session.chooseMenuEntry(ANALYSIS_MENU_X, MENU_Y, UPDATE_ENTRY_X, UPDATE_ENTRY_Y));
    answer("^PELOX$", "alt+Cyrillic_de");
    answer("^PELOX$", "Return");  // "Регистърът на точките е обновен." with the new points

    // The register changed: Quit asks, and Yes saves the three new points too.
    quitAnswering("alt+Cyrillic_de");
    EXPECT_EQ(fs::file_size(pointFile), 6u * 64);
}

TEST_F(ProjectLifecycleTest, NewDataFileOfTheTreeIsCreatedAndListed)
{
    const std::string plx = startExample();
    const std::string dataDir = fs::path(plx).parent_path() / "Primer/Data";

    ASSERT_TRUE(session.clickIn("", TREE_LEFT_X, TREE_TOP_ROW_Y));  // "Нов"
    std::string dialog;
    ASSERT_TRUE(session.waitForDialog("^Нов файл с данни:$", dialog));
    ASSERT_TRUE(session.clickIn(dialog, FILE_OK_X, FILE_OK_Y));  // the proposed Data.pxd
    ASSERT_TRUE(waitForFile(dataDir + "/Data.pxd"));
    EXPECT_EQ(fs::file_size(dataDir + "/Data.pxd"), 0u);
    // The project file lists it at once, after the example's own file.
    EXPECT_TRUE(waitForListEntry(plx, "BrFiles", "2"));
    EXPECT_EQ(readSection(plx, "Data_Files"),
              (Section{{"Current", "1"}, {"1", "Primer.pxd"}, {"2", "Data.pxd"}, {"BrFiles", "2"}}));
    quitExpectingExit();
}

// The keyboard is in the name field from the start, the proposal selected:
// a name typed at once replaces it (without the field the keys went to the
// file list, and Enter took the proposal).
TEST_F(ProjectLifecycleTest, ANewDataFileNameTypedAtOnceIsTheOneCreated)
{
    const std::string plx = startExample();
    const std::string dataDir = fs::path(plx).parent_path() / "Primer/Data";
    const auto before = listTree(dataDir);

    ASSERT_TRUE(session.clickIn("", TREE_LEFT_X, TREE_TOP_ROW_Y));  // "Нов"
    std::string dialog;
    ASSERT_TRUE(session.waitForDialog("^Нов файл с данни:$", dialog));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ASSERT_TRUE(session.typeText("Field7"));
    ASSERT_TRUE(session.sendKeys("Return"));
    ASSERT_TRUE(session.waitForClosed(dialog));
    ASSERT_TRUE(waitForFile(dataDir + "/Field7.pxd"));
    EXPECT_EQ(fs::file_size(dataDir + "/Field7.pxd"), 0u);
    EXPECT_TRUE(waitForListEntry(plx, "2", "Field7.pxd"));
    auto after = listTree(dataDir);
    after.erase(dataDir + "/Field7.pxd");
    EXPECT_EQ(after, before);  // nothing else made or changed in size
    quitExpectingExit();
}

TEST_F(ProjectLifecycleTest, TreeRenamesAndDeletesAFileThatIsNotLoaded)
{
    // The example with a second, empty data file in its list.
    const std::string plx = copyExample();
    const std::string dataDir = fs::path(plx).parent_path() / "Primer/Data";
    std::ofstream(dataDir + "/Other.pxd").flush();
    std::string project = readFile(plx);
    project.replace(project.find("BrFiles=1"), 9, "2=Other.pxd\r\nBrFiles=2");
    std::ofstream(plx, std::ios::binary) << project;
    startOn(plx);

    ASSERT_TRUE(session.clickIn("", TREE_FILE_X, TREE_SECOND_FILE_Y));
    ASSERT_TRUE(session.clickIn("", TREE_LEFT_X, TREE_MIDDLE_ROW_Y));  // "Преименова"
    std::string dialog;
    ASSERT_TRUE(session.waitForDialog("^Rename File$", dialog));
    ASSERT_TRUE(session.typeText("Renamed"));  // replaces the selected old name
    ASSERT_TRUE(session.sendKeys("Return"));
    ASSERT_TRUE(session.waitForClosed(dialog));
    EXPECT_TRUE(waitForListEntry(plx, "2", "Renamed.pxd"));
    EXPECT_TRUE(fs::exists(dataDir + "/Renamed.pxd"));
    EXPECT_FALSE(fs::exists(dataDir + "/Other.pxd"));

    // Removed from the project and, on "No" to keeping it, from the disk.
    session.focus();
    ASSERT_TRUE(session.clickIn("", TREE_FILE_X, TREE_FILE_Y));
    ASSERT_TRUE(session.clickIn("", TREE_FILE_X, TREE_SECOND_FILE_Y));
    ASSERT_TRUE(session.clickIn("", TREE_RIGHT_X, TREE_TOP_ROW_Y));  // "Изтриване"
    answer("^PELOX$", "alt+Cyrillic_de");
    answer("^PELOX$", "alt+Cyrillic_en");
    EXPECT_TRUE(waitForListEntry(plx, "BrFiles", "1"));
    EXPECT_EQ(readSection(plx, "Data_Files")["1"], "Primer.pxd");
    EXPECT_FALSE(fs::exists(dataDir + "/Renamed.pxd"));
    EXPECT_TRUE(fs::exists(dataDir + "/Primer.pxd"));
    quitExpectingExit();
}

TEST_F(ProjectLifecycleTest, ReleasedDataFileIsRecordedAndADoubleClickLoadsItAgain)
{
    const std::string plx = startExample();
    const std::string data = fs::path(plx).parent_path() / "Primer/Data/Primer.pxd";
    const std::string dataBefore = readFile(data);

    // Unchanged data are released without a question; the project records it.
    ASSERT_TRUE(session.clickIn("", TREE_RIGHT_X, TREE_BOTTOM_ROW_Y));  // "Освобождаване"
    ASSERT_TRUE(session.sendKeys("ctrl+s"));
    EXPECT_TRUE(waitForListEntry(plx, "Current", "0"));

    ASSERT_TRUE(session.xdotool({"mousemove", "--window", session.window(), std::to_string(TREE_FILE_X),
                                 std::to_string(TREE_FILE_Y), "click", "--repeat", "2", "1"}));
    ASSERT_TRUE(session.sendKeys("ctrl+s"));
    EXPECT_TRUE(waitForListEntry(plx, "Current", "1"));
    quitExpectingExit();
    EXPECT_EQ(readFile(data), dataBefore);  // read back and written unchanged
}

}  // namespace
