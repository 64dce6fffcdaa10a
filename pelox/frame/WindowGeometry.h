// Window geometry read from the settings is kept on the screen: a registry
// written on a larger screen, or edited by hand, must not put the window out
// of reach or make it larger than the screen.
#pragma once

struct WindowGeometry {
    int x = 5;
    int y = 5;
    int width = 750;
    int height = 610;
};

constexpr int MIN_WINDOW_WIDTH = 200;
constexpr int MIN_WINDOW_HEIGHT = 150;
constexpr int MIN_PANEL_WIDTH = 50;

// Size limited to the screen (and to a usable minimum), position such that
// the whole window lies on the screen. A screen of unknown size (0 or less)
// leaves the geometry as it is.
WindowGeometry clampToScreen(WindowGeometry g, int screenWidth, int screenHeight);

// Width of the project panel: at least MIN_PANEL_WIDTH, at most half the
// screen, so that the document area keeps room.
int clampPanelWidth(int width, int screenWidth);
