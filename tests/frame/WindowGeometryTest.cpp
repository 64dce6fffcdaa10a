// Window geometry from the settings is kept on the screen.
#include "pelox/frame/WindowGeometry.h"

#include <gtest/gtest.h>

namespace {

TEST(WindowGeometry, KeptOnTheScreen)
{
    struct Case {
        WindowGeometry in;
        int screenWidth, screenHeight;
        WindowGeometry out;
    };
    const Case cases[] = {
        {{5, 5, 750, 610}, 1280, 1024, {5, 5, 750, 610}},           // defaults fit
        {{0, 0, 1280, 1024}, 1280, 1024, {0, 0, 1280, 1024}},       // exactly the screen
        {{-300, 99999, 99999, -5}, 1280, 1024, {0, 874, 1280, 150}},  // 1024 - 150 = 874
        {{1000, 900, 750, 610}, 1280, 1024, {530, 414, 750, 610}},  // pushed back: 1280-750, 1024-610
        {{10, 10, 20, 20}, 1280, 1024, {10, 10, 200, 150}},         // grown to the usable minimum
        {{10, 10, 750, 610}, 160, 120, {0, 0, 160, 120}},           // screen below the minimum
        {{-7, 3000, 5000, 5000}, 0, 0, {-7, 3000, 5000, 5000}},     // unknown screen: untouched
    };
    for (const Case& c : cases) {
        const WindowGeometry g = clampToScreen(c.in, c.screenWidth, c.screenHeight);
        EXPECT_EQ(g.x, c.out.x);
        EXPECT_EQ(g.y, c.out.y);
        EXPECT_EQ(g.width, c.out.width);
        EXPECT_EQ(g.height, c.out.height);
    }
}

TEST(WindowGeometry, PanelWidthBetweenMinimumAndHalfTheScreen)
{
    EXPECT_EQ(clampPanelWidth(200, 1280), 200);
    EXPECT_EQ(clampPanelWidth(-40, 1280), 50);
    EXPECT_EQ(clampPanelWidth(0, 1280), 50);
    EXPECT_EQ(clampPanelWidth(5000, 1280), 640);
    EXPECT_EQ(clampPanelWidth(300, 0), 300);   // unknown screen
    EXPECT_EQ(clampPanelWidth(300, 60), 50);   // tiny screen: the minimum holds
}

}  // namespace
