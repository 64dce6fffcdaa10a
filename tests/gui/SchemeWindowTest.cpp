// The plan scheme in the real program at the main window's default size, on a
// copy of the example project after "Всичко": a zoom rectangle dragged with
// Ctrl held and after Z, and the status line that shows the pointer's
// position and both scales in full.
#include "gui/GuiSession.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

namespace fs = std::filesystem;

namespace {

// The right one of the two children that "Всичко" tiles side by side: the
// plan scheme's drawing area, window coordinates of the first start.
constexpr int VIEW_X = 385, VIEW_Y = 95, VIEW_W = 330, VIEW_H = 440;

class SchemeWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!GuiSession::haveDisplay())
            GTEST_SKIP() << "no X display: neither Xvfb nor $DISPLAY";
        const std::string folder = session_.home() + "/work";
        fs::create_directories(folder);
        fs::copy_file(PELOX_SOURCE_DIR "/examples/Primer.plx", folder + "/Primer.plx");
        fs::copy(PELOX_SOURCE_DIR "/examples/Primer", folder + "/Primer", fs::copy_options::recursive);
        ASSERT_TRUE(session_.start({folder + "/Primer.plx"}));
        ASSERT_TRUE(session_.focus());
        ASSERT_TRUE(session_.sendKeys("F7"));
        ASSERT_TRUE(waitForScreen([&](const RgbImage& image) { return drawnInView(image) > 1000; }))
            << "no plan scheme after the calculations";
    }

    bool waitForScreen(const std::function<bool(const RgbImage&)>& check)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(GUI_WAIT_MS);
        do {
            RgbImage image;
            if (shot(image) && check(image))
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        } while (std::chrono::steady_clock::now() < end);
        return false;
    }

    bool shot(RgbImage& image)
    {
        const std::string path = session_.home() + "/shot.png";
        return session_.windowGeometry(originX_, originY_, width_, height_) && session_.screenshot(path) &&
               image.load(path);
    }

    // Pixels of a rectangle of the main window that pass the test.
    template <typename Test>
    int count(const RgbImage& image, int x, int y, int w, int h, Test test) const
    {
        return image.countPixels(originX_ + x, originY_ + y, w, h, test);
    }

    // Lines, symbols and labels: whatever stands out of the black background.
    int drawnInView(const RgbImage& image) const
    {
        return count(image, VIEW_X, VIEW_Y, VIEW_W, VIEW_H,
                     [](int r, int g, int b) { return (r + g + b) / 3 > 60 || r > 120 || b > 120; });
    }

    // A drag with the left button from one point of the main window to
    // another, through a point between; `modifier` held throughout when given.
    void drag(int x0, int y0, int x1, int y1, const std::string& modifier = std::string())
    {
        const std::string w = session_.window();
        auto move = [&](int x, int y) {
            ASSERT_TRUE(session_.xdotool({"mousemove", "--window", w, std::to_string(x), std::to_string(y)}));
        };
        move(x0, y0);
        if (!modifier.empty()) {
            ASSERT_TRUE(session_.xdotool({"keydown", modifier}));
        }
        ASSERT_TRUE(session_.xdotool({"mousedown", "1"}));
        move((x0 + x1) / 2, (y0 + y1) / 2);
        move(x1, y1);
        ASSERT_TRUE(session_.xdotool({"mouseup", "1"}));
        if (!modifier.empty()) {
            ASSERT_TRUE(session_.xdotool({"keyup", modifier}));
        }
    }

    void quit()
    {
        int code = -1;
        ASSERT_TRUE(session_.quit("ctrl+q", &code, "Return")) << "pelox still runs";
        EXPECT_EQ(code, 0);
    }

    GuiSession session_;
    int originX_ = 0, originY_ = 0, width_ = 0, height_ = 0;
};

}  // namespace

TEST_F(SchemeWindowTest, ZoomRectanglesDraggedWithCtrlAndAfterZ)
{
    RgbImage before;
    ASSERT_TRUE(shot(before));
    const int drawnBefore = drawnInView(before);

    // Ctrl + drag over the middle of the network: the view zooms in, so the
    // picture changes, and the program lives on (it aborted while it drew
    // the rectangle's "+" mark).
    drag(VIEW_X + 100, VIEW_Y + 150, VIEW_X + 200, VIEW_Y + 250, "ctrl");
    int drawnAfter = 0;
    EXPECT_TRUE(waitForScreen([&](const RgbImage& image) {
        drawnAfter = drawnInView(image);
        return drawnAfter != drawnBefore || !session_.running();
    })) << "the zoom left the picture as it was: " << drawnBefore << " drawn pixels";
    ASSERT_TRUE(session_.running()) << "pelox ended during the zoom drag";

    // Z, then a plain drag: the same once more.
    ASSERT_TRUE(session_.xdotool({"mousemove", "--window", session_.window(), std::to_string(VIEW_X + 150),
                                  std::to_string(VIEW_Y + 200)}));
    ASSERT_TRUE(session_.sendKeys("z"));
    const int drawnZoomed = drawnAfter;
    drag(VIEW_X + 120, VIEW_Y + 170, VIEW_X + 180, VIEW_Y + 230);
    EXPECT_TRUE(waitForScreen(
        [&](const RgbImage& image) { return drawnInView(image) != drawnZoomed || !session_.running(); }))
        << "the second zoom left the picture as it was";
    ASSERT_TRUE(session_.running()) << "pelox ended during the zoom drag after Z";
    quit();
}

TEST_F(SchemeWindowTest, StatusLineShowsThePositionAndBothScalesInFull)
{
    // The pointer over the scheme writes "X = ... Y = ... Чертеж: М 1:...
    // Елипси: М ... : 1" into the status line, the upper row of the status
    // bar (its lower row holds the project's plan system, zone and height
    // system). The whole text shows: it ends well before the row does.
    ASSERT_TRUE(session_.xdotool({"mousemove", "--window", session_.window(), std::to_string(VIEW_X + 150),
                                  std::to_string(VIEW_Y + 200)}));
    const auto dark = [](int r, int g, int b) { return r + g + b < 200; };
    int rightmost = -1, scaleText = 0;
    ASSERT_TRUE(waitForScreen([&](const RgbImage& image) {
        rightmost = -1;
        for (int x = 0; x < width_; ++x)
            if (count(image, x, height_ - 40, 1, 18, dark) > 0)
                rightmost = x;
        // The scales stand right of the coordinates.
        scaleText = count(image, width_ / 3, height_ - 40, width_ / 3, 18, dark);
        return scaleText > 50;
    })) << "no scales in the status line: " << scaleText << " text pixels";
    EXPECT_LT(rightmost, width_ - 80) << "the status text runs to the end of its row: cut off";
    EXPECT_LT(width_, 900) << "not the default size";
    quit();
}
