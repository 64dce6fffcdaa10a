// The editors, views and the export wired into the real program, on a copy of
// the example project: the point list and the point editor, the three network
// schemes after the calculations, and the export of the coordinate file and
// the keyword DPI through the export dialog.
#include "gui/GuiSession.h"

#include "pelox/files/DataFile.h"
#include "pelox/files/PointFile.h"
#include "pelox/platform/Cp1251.h"
#include "pelox/store/ProjectStore.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Places in the main window of the first start (750 x 610, empty settings),
// window coordinates.
constexpr int MENU_Y = 10;
constexpr int FILE_MENU_X = 25, EXPORT_ENTRY_X = 60, EXPORT_ENTRY_Y = 138;
constexpr int EDIT_MENU_X = 93, POINTS_ENTRY_X = 120, POINTS_ENTRY_Y = 31;
constexpr int ANALYSIS_MENU_X = 254, POINT_LIST_ENTRY_X = 290, POINT_LIST_ENTRY_Y = 31;
constexpr int VIEW_MENU_X = 313, SCHEME_ENTRY_X = 330;
constexpr int BASE_ENTRY_Y = 31, PLAN_ENTRY_Y = 51, LEVELLING_ENTRY_Y = 72;
// The drawing area of a scheme child (opened at 20, 20 in the document area
// and kept within it, its scroll bars below and right of this).
constexpr int VIEW_X = 30, VIEW_Y = 95, VIEW_W = 660, VIEW_H = 425;
// The top of the summary's text, where the protocol begins.
constexpr int SUMMARY_X = 20, SUMMARY_Y = 80, SUMMARY_W = 500, SUMMARY_H = 90;
// The right one of two children tiled side by side.
constexpr int TILED_X = 385, TILED_W = 330;
// A text row of the point list (0-based), its cells from x 20 to 700.
constexpr int LIST_X = 20, LIST_W = 680, LIST_FIRST_ROW_Y = 108, LIST_ROW_H = 20;
// "Нова" and "Затваряне" of the point editor.
constexpr int NEW_POINT_X = 60, NEW_POINT_Y = 328, CLOSE_EDITOR_X = 243, CLOSE_EDITOR_Y = 369;
// The export file dialog: its name field and its filter combo.
constexpr int NAME_FIELD_X = 240, NAME_FIELD_Y = 254, FILTER_X = 240, FILTER_Y = 281;

std::vector<std::string> readLines(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line))
        lines.push_back(line);
    return lines;
}

bool waitFor(const std::function<bool()>& done, int timeoutMs)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    do {
        if (done())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    } while (std::chrono::steady_clock::now() < end);
    return false;
}

class ChildWindowsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!GuiSession::haveDisplay())
            GTEST_SKIP() << "no X display: neither Xvfb nor $DISPLAY";
        folder_ = session_.home() + "/work";
        fs::create_directories(folder_);
        fs::copy_file(PELOX_SOURCE_DIR "/examples/Primer.plx", folder_ + "/Primer.plx");
        fs::copy(PELOX_SOURCE_DIR "/examples/Primer", folder_ + "/Primer", fs::copy_options::recursive);
        ASSERT_TRUE(session_.start({folder_ + "/Primer.plx"}));
        ASSERT_TRUE(session_.focus());
    }

    std::string results() const { return folder_ + "/Primer/Results/"; }

    // A screenshot of the main window; false when it could not be taken.
    bool shot(RgbImage& image, const std::string& name = "shot.png")
    {
        const std::string path = session_.home() + "/" + name;
        int w = 0, h = 0;
        if (!session_.windowGeometry(originX_, originY_, w, h) || !session_.screenshot(path))
            return false;
        return image.load(path);
    }

    // Pixels of a rectangle of the main window that match the test.
    template <typename Test>
    int count(const RgbImage& image, int x, int y, int w, int h, Test test) const
    {
        return image.countPixels(originX_ + x, originY_ + y, w, h, test);
    }

    // Dark (text) pixels of a row of the point list.
    int listRowText(const RgbImage& image, int row) const
    {
        return count(image, LIST_X, LIST_FIRST_ROW_Y + row * LIST_ROW_H + 2, LIST_W, LIST_ROW_H - 6,
                     [](int r, int g, int b) { return (r + g + b) / 3 < 100; });
    }

    // Waits until a screenshot passes the check.
    bool waitForScreen(const std::function<bool(const RgbImage&)>& check, const std::string& name = "shot.png")
    {
        return waitFor(
            [&] {
                RgbImage image;
                return shot(image, name) && check(image);
            },
            GUI_WAIT_MS);
    }

    void menu(int titleX, int entryX, int entryY)
    {
        ASSERT_TRUE(session_.focus());
        ASSERT_TRUE(session_.chooseMenuEntry(titleX, MENU_Y, entryX, entryY));
    }

    // The export dialog with the filter moved `steps` patterns down (up when
    // negative) from the remembered one and the name typed.
    void exportAs(int steps, const std::string& name)
    {
        menu(FILE_MENU_X, EXPORT_ENTRY_X, EXPORT_ENTRY_Y);
        std::string dialog;
        ASSERT_TRUE(session_.waitForDialog("^Изход на данни във\\.\\.\\.$", dialog)) << "no export dialog";
        ASSERT_TRUE(session_.xdotool({"mousemove", "--window", dialog, std::to_string(FILTER_X),
                                      std::to_string(FILTER_Y)}));
        for (int i = 0; i < std::abs(steps); ++i)
            ASSERT_TRUE(session_.xdotool({"click", steps > 0 ? "5" : "4"}));
        ASSERT_TRUE(session_.clickIn(dialog, NAME_FIELD_X, NAME_FIELD_Y));
        ASSERT_TRUE(session_.typeText(name));
        ASSERT_TRUE(session_.sendKeys("Return"));
        ASSERT_TRUE(session_.waitForClosed(dialog));
    }

    // The box that says the export is done ("Данните са записани във файла:").
    void answerDone()
    {
        std::string done;
        ASSERT_TRUE(session_.waitForDialog("^PELOX$", done)) << "no word that the export is done";
        ASSERT_TRUE(session_.focus(done));
        ASSERT_TRUE(session_.sendKeys("Return"));
        ASSERT_TRUE(session_.waitForClosed(done));
        session_.focus();
    }

    void quit()
    {
        // After the calculations the project asks to be saved: it may.
        int code = -1;
        ASSERT_TRUE(session_.quit("ctrl+q", &code, "Return")) << "pelox still runs";
        EXPECT_EQ(code, 0);
    }

    GuiSession session_;
    std::string folder_;
    int originX_ = 0;
    int originY_ = 0;
};

TEST_F(ChildWindowsTest, PointListShowsTheRegisterAndThePointAddedInTheEditor)
{
    // The example's register holds the three points тт101..тт103.
    menu(ANALYSIS_MENU_X, POINT_LIST_ENTRY_X, POINT_LIST_ENTRY_Y);
    ASSERT_TRUE(waitForScreen([&](const RgbImage& image) {
        return listRowText(image, 0) > 100 && listRowText(image, 2) > 100 && listRowText(image, 3) == 0;
    })) << "the point list does not show three points";

    menu(EDIT_MENU_X, POINTS_ENTRY_X, POINTS_ENTRY_Y);
    std::string editor;
    ASSERT_TRUE(session_.waitForDialog("^Редакриране на точки:$", editor)) << "no point editor";
    ASSERT_TRUE(session_.clickIn(editor, NEW_POINT_X, NEW_POINT_Y));
    std::string number;
    ASSERT_TRUE(session_.waitForDialog("^Точка:$", number)) << "no point-number dialog";
    ASSERT_TRUE(session_.sendKeys("Return"));  // the proposed number тт104
    ASSERT_TRUE(session_.waitForClosed(number));
    ASSERT_TRUE(session_.focus(editor));
    ASSERT_TRUE(session_.clickIn(editor, CLOSE_EDITOR_X, CLOSE_EDITOR_Y));
    ASSERT_TRUE(session_.waitForClosed(editor));

    // Refreshed without being reopened.
    ASSERT_TRUE(waitForScreen([&](const RgbImage& image) { return listRowText(image, 3) > 100; }))
        << "the point list does not show the new point";

    // The editor changed the register itself: the saved point file holds it.
    ASSERT_TRUE(session_.focus());
    ASSERT_TRUE(session_.sendKeys("ctrl+s"));
    const std::string pointFile = folder_ + "/Primer/Data/Primer.kor";
    auto store = std::make_unique<ProjectStore>();
    ASSERT_TRUE(waitFor([&] { return readPointFile(*store, pointFile).ok() && store->br_points == 4; }, GUI_WAIT_MS));
    EXPECT_EQ(store->registerNumberAt(4), store->registerNumberAt(3) + 1);  // тт103, then тт104
    quit();
}

TEST_F(ChildWindowsTest, SchemesOpenAfterTheCalculationsAndThePlanSchemeShowsTheNetwork)
{
    for (const char* key : {"F2", "F3", "F4"})
        ASSERT_TRUE(session_.sendKeys(key));
    ASSERT_TRUE(waitFor([&] { return fs::exists(results() + "Pipm.lis"); }, GUI_WAIT_MS)) << "no plan adjustment";

    // Each scheme opens in its own child over the document area, the view
    // black where nothing is drawn.
    const auto viewShown = [&](const RgbImage& image) {
        return count(image, VIEW_X, VIEW_Y, VIEW_W, VIEW_H, [](int r, int g, int b) { return r + g + b < 30; }) >
               VIEW_W * VIEW_H / 2;
    };
    // Lines and symbols: whatever stands out of the black background.
    const auto drawn = [&](const RgbImage& image) {
        return count(image, VIEW_X, VIEW_Y, VIEW_W, VIEW_H,
                     [](int r, int g, int b) { return (r + g + b) / 3 > 60 || r > 120 || b > 120; });
    };
    menu(VIEW_MENU_X, SCHEME_ENTRY_X, BASE_ENTRY_Y);
    int baseDrawn = 0;
    ASSERT_TRUE(waitForScreen([&](const RgbImage& image) {
        baseDrawn = drawn(image);
        return viewShown(image) && baseDrawn > 0;
    })) << "no geodetic-base scheme";
    // The plan network: the three fixed points and the three new ones with
    // the directions between them, far more than the base's three symbols.
    menu(VIEW_MENU_X, SCHEME_ENTRY_X, PLAN_ENTRY_Y);
    int planDrawn = 0;
    ASSERT_TRUE(waitForScreen(
        [&](const RgbImage& image) {
            planDrawn = drawn(image);
            return viewShown(image) && planDrawn > 5 * baseDrawn && planDrawn > 1000;
        },
        "plan-scheme.png"))
        << "the plan scheme shows no network: " << planDrawn << " drawn pixels, the base " << baseDrawn;

    // A second choice of its entry closes it: the base scheme shows again.
    menu(VIEW_MENU_X, SCHEME_ENTRY_X, PLAN_ENTRY_Y);
    ASSERT_TRUE(waitForScreen([&](const RgbImage& image) { return drawn(image) < 5 * baseDrawn; }))
        << "the plan scheme stays open";

    menu(VIEW_MENU_X, SCHEME_ENTRY_X, LEVELLING_ENTRY_Y);
    ASSERT_TRUE(waitForScreen(viewShown)) << "no levelling scheme";
    quit();
}

TEST_F(ChildWindowsTest, StoppedPreliminaryProcessingShowsItsProtocol)
{
    // Pogi.lis cannot be created (a folder stands in its place): Pogi stops,
    // and F2 opens the summary with the protocol that says why.
    fs::create_directories(results() + "Pogi.lis");
    const auto summaryShown = [&](const RgbImage& image) {
        const int white = count(image, SUMMARY_X, SUMMARY_Y, SUMMARY_W, SUMMARY_H,
                                [](int r, int g, int b) { return r > 240 && g > 240 && b > 240; });
        const int text = count(image, SUMMARY_X, SUMMARY_Y, SUMMARY_W, SUMMARY_H,
                               [](int r, int g, int b) { return (r + g + b) / 3 < 100; });
        return white > SUMMARY_W * SUMMARY_H / 2 && text > 100;
    };
    RgbImage before;
    ASSERT_TRUE(shot(before, "before-f2.png"));
    ASSERT_FALSE(summaryShown(before));
    ASSERT_TRUE(session_.sendKeys("F2"));
    ASSERT_TRUE(waitForScreen(summaryShown, "stopped-pogi.png")) << "no summary with the protocol";
    quit();
}

TEST_F(ChildWindowsTest, CalculateAllOpensThePlanSchemeBesideTheSummary)
{
    ASSERT_TRUE(session_.sendKeys("F7"));
    // Tiled vertically: the summary at the left, the plan scheme at the
    // right half of the document area, its whole network in view.
    int drawnPixels = 0;
    ASSERT_TRUE(waitForScreen([&](const RgbImage& image) {
        const int black =
            count(image, TILED_X, VIEW_Y, TILED_W, VIEW_H, [](int r, int g, int b) { return r + g + b < 30; });
        drawnPixels = count(image, TILED_X, VIEW_Y, TILED_W, VIEW_H,
                            [](int r, int g, int b) { return (r + g + b) / 3 > 60 || r > 120 || b > 120; });
        return black > TILED_W * VIEW_H / 2 && drawnPixels > 1000;
    })) << "no plan scheme beside the summary: " << drawnPixels << " drawn pixels";
    quit();
}

TEST_F(ChildWindowsTest, StatusFieldsOpenTheProjectSettings)
{
    // Plan system, zone and height system, counted from the right end of
    // the status bar, where the fields are packed.
    for (const int fromRight : {-320, -240, -60}) {
        SCOPED_TRACE(fromRight);
        ASSERT_TRUE(session_.focus());
        ASSERT_TRUE(session_.clickIn("", fromRight, -12));
        std::string dialog;
        ASSERT_TRUE(session_.waitForDialog("^Общи данни за проекта$", dialog)) << "no project settings";
        ASSERT_TRUE(session_.sendKeys("Escape"));
        ASSERT_TRUE(session_.waitForClosed(dialog));
    }
    quit();  // cancelled: nothing changed
}

TEST_F(ChildWindowsTest, ExportWritesTheCoordinateFileAndTheKeywordDpi)
{
    // Pattern 2 (coordinate file), a name without extension: ".kor" added.
    exportAs(2, "coords");
    // Nothing is adjusted: the question offers the register instead (OK).
    std::string question;
    ASSERT_TRUE(session_.waitForDialog("^PELOX$", question)) << "no question about the register";
    ASSERT_TRUE(session_.sendKeys("Return"));
    ASSERT_TRUE(session_.waitForClosed(question));
    // The file is complete once the command says it is done.
    ASSERT_NO_FATAL_FAILURE(answerDone());
    // Object line, parameter line, caption, one line per register point.
    std::vector<std::string> kor;
    waitFor([&] { return (kor = readLines(results() + "coords.kor")).size() >= 3u + 3u; }, GUI_WAIT_MS);
    ASSERT_EQ(kor.size(), 3u + 3u);
    EXPECT_EQ(kor[0], cp1251::fromUtf8("ОБЕКТ: Примерна мрежа - с. Равнище\r"));
    for (const std::string& line : kor)
        EXPECT_EQ(line.back(), '\r');

    // The dialog comes back on the remembered pattern 2; one up is the
    // keyword DPI.
    exportAs(-1, "keyword");
    ASSERT_NO_FATAL_FAILURE(answerDone());
    ASSERT_TRUE(fs::exists(results() + "keyword.dpi"));
    auto data = std::make_unique<ProjectStore>();
    ASSERT_TRUE(readDataFile(*data, folder_ + "/Primer/Data/Primer.pxd").ok());
    int stations = 0;
    int targets = 0;
    for (int s = 1; s < data->stationCount; ++s) {
        if (!(data->stations[s].flags & 1))
            continue;
        ++stations;
        for (int m = data->stations[s].first; m < data->stations[s + 1].first; ++m)
            if (data->measurements[m].flags & 0x1)
                ++targets;
    }
    ASSERT_GT(targets, 0);
    std::vector<std::string> dpi;
    ASSERT_TRUE(waitFor(
        [&] {
            dpi = readLines(results() + "keyword.dpi");
            return dpi.size() >= 3u + static_cast<std::size_t>(stations + targets);
        },
        GUI_WAIT_MS));
    EXPECT_EQ(dpi.size(), 3u + static_cast<std::size_t>(stations + targets));
    EXPECT_EQ(dpi[0], cp1251::fromUtf8("ОБЕКТ: Примерна мрежа - с. Равнище\r"));
    EXPECT_EQ(dpi[1].rfind(" Parm Klasp ", 0), 0u);
    EXPECT_EQ(dpi[3].rfind("Stn ", 0), 0u);

    quit();
    EXPECT_EQ(session_.readSettings("FILES")["ExportDataType"], "1");
}

}  // namespace
