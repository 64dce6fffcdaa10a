// The plan scheme after "Всичко" at 1024 x 768, the smallest screen the
// program is made for: every point and its label lie inside the drawing
// area, also after "a" (show all), none under a scroll bar or an edge.
#include "gui/GuiSteps.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

using namespace guisteps;
namespace fs = std::filesystem;

namespace {

bool black(int r, int g, int b) { return r < 16 && g < 16 && b < 16; }

// The drawing area: the black rectangle in the main window's right half
// (the scheme's background, tiled there), and what is drawn on it.
struct SchemeArea {
    int left = 0, right = -1, top = 0, bottom = -1;
    int drawnLeft = 1 << 20, drawnRight = -1, drawnTop = 1 << 20, drawnBottom = -1;

    bool find(const RgbImage& image, int fromX, int toX, int fromY, int toY)
    {
        // A column or row belongs to the area when most of its pixels are
        // black; the area is the longest run of such columns, then of such
        // rows within them (frame lines of the window are black, but thin).
        auto mostlyBlack = [&](int x0, int x1, int y0, int y1) {
            int n = 0;
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x) {
                    const std::size_t i = (static_cast<std::size_t>(y) * image.width + x) * 3;
                    n += black(image.rgb[i], image.rgb[i + 1], image.rgb[i + 2]);
                }
            return n * 2 > (x1 - x0) * (y1 - y0);
        };
        int run = 0;
        for (int x = fromX; x < toX && x < image.width; ++x) {
            run = mostlyBlack(x, x + 1, fromY, toY) ? run + 1 : 0;
            if (run > right - left + 1) {
                left = x - run + 1;
                right = x;
            }
        }
        if (right < left)
            return false;
        run = 0;
        for (int y = fromY; y < toY && y < image.height; ++y) {
            run = mostlyBlack(left, right + 1, y, y + 1) ? run + 1 : 0;
            if (run > bottom - top + 1) {
                top = y - run + 1;
                bottom = y;
            }
        }
        for (int y = top; y <= bottom; ++y)
            for (int x = left; x <= right; ++x) {
                const std::size_t i = (static_cast<std::size_t>(y) * image.width + x) * 3;
                if (black(image.rgb[i], image.rgb[i + 1], image.rgb[i + 2]))
                    continue;
                drawnLeft = std::min(drawnLeft, x);
                drawnRight = std::max(drawnRight, x);
                drawnTop = std::min(drawnTop, y);
                drawnBottom = std::max(drawnBottom, y);
            }
        return drawnRight >= drawnLeft;
    }
};

class SchemeFitTest : public SmallScreenTest {};

TEST_F(SchemeFitTest, EveryPointAndLabelIsInsideTheDrawingArea)
{
    const std::string plx = copyExample(session);
    ASSERT_TRUE(session.start({plx}));
    ASSERT_TRUE(session.waitForTitle(EXAMPLE_TITLE_PATTERN)) << session.windowName();
    ASSERT_TRUE(session.sendKeys("F7"));
    int x = 0, y = 0, width = 0, height = 0;
    ASSERT_TRUE(session.windowGeometry(x, y, width, height));
    const std::string path = session.home() + "/scheme.png";

    for (const char* step : {"F7", "a"}) {
        SCOPED_TRACE(step);
        if (std::string(step) == "a") {
            // The scheme has the focus after the calculation's tiling;
            // "a" shows all again.
            ASSERT_TRUE(session.sendKeys("a"));
        }
        SchemeArea area;
        bool found = false;
        for (int tries = 0; tries < 100 && !found; ++tries) {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            RgbImage image;
            found = session.screenshot(path) && image.load(path) && area.find(image, x + width / 2, x + width, y, y + height) &&
                    area.right - area.left > 100;
        }
        ASSERT_TRUE(found) << "no plan scheme on the screen";
        // What is drawn keeps clear of every edge of the area.
        EXPECT_GT(area.drawnLeft, area.left + 2);
        EXPECT_LT(area.drawnRight, area.right - 2);
        EXPECT_GT(area.drawnTop, area.top + 2);
        EXPECT_LT(area.drawnBottom, area.bottom - 2);
    }
    int code = -1;
    ASSERT_TRUE(session.quit("ctrl+q", &code, "Return"));
}

// Key Q of the scheme: the font dialog as large as its Bulgarian rows want
// (its old fixed 600 x 380 cut the last check box), on the small screen.
TEST_F(SchemeFitTest, TheFontDialogOfKeyQIsWholeOnTheScreen)
{
    const std::string plx = copyExample(session);
    ASSERT_TRUE(session.start({plx}));
    ASSERT_TRUE(session.waitForTitle(EXAMPLE_TITLE_PATTERN)) << session.windowName();
    ASSERT_TRUE(session.sendKeys("F7"));
    ASSERT_TRUE(waitForFile(fs::path(plx).parent_path() / "Primer/Results/Geosn.lis"));
    // The plan scheme opens tiled at the right once the calculation is done:
    // a click there gives it the keys (until then it is clicked again).
    int x = 0, y = 0, width = 0, height = 0;
    ASSERT_TRUE(session.windowGeometry(x, y, width, height));
    std::string dialog;
    for (int tries = 0; tries < 60 && dialog.empty(); ++tries) {
        ASSERT_TRUE(session.clickAt(width * 3 / 4, height / 2));
        ASSERT_TRUE(session.sendKeys("q"));
        session.waitForDialog("^Смяна на шрифта\\.\\.\\.$", dialog, 1000);
    }
    ASSERT_FALSE(dialog.empty()) << "no font dialog";
    Placement p;
    ASSERT_NO_FATAL_FAILURE(expectWithinScreen(session, dialog, &p));
    EXPECT_GT(p.width, 600);
    const std::string shot = session.home() + "/font-dialog.png";
    EXPECT_TRUE(session.screenshot(shot));
    if (const char* keep = std::getenv("PELOX_SCREENSHOT_DIR"); keep && *keep) {
        std::error_code ec;
        fs::copy_file(shot, std::string(keep) + "/font-dialog.png", fs::copy_options::overwrite_existing, ec);
    }
    ASSERT_TRUE(session.focus(dialog));
    ASSERT_TRUE(session.sendKeys("Escape"));
    ASSERT_TRUE(session.waitForClosed(dialog));
    int code = -1;
    ASSERT_TRUE(session.quit("ctrl+q", &code, "Return"));
}

}  // namespace
