/*
 * Fits the size before the position, because the range left for x and y depends on the fitted
 * width and height.
 */
#include "pelox/frame/WindowGeometry.h"

#include <algorithm>

namespace {

int clampInt(int value, int low, int high)
{
    return std::max(low, std::min(value, high));
}

}  // namespace

WindowGeometry clampToScreen(WindowGeometry g, int screenWidth, int screenHeight)
{
    if (screenWidth <= 0 || screenHeight <= 0)
        return g;
    // On a screen 160 wide the minimum falls from 200 to 160, so low never exceeds high.
    g.width = clampInt(g.width, std::min(MIN_WINDOW_WIDTH, screenWidth), screenWidth);
    g.height = clampInt(g.height, std::min(MIN_WINDOW_HEIGHT, screenHeight), screenHeight);
    g.x = clampInt(g.x, 0, screenWidth - g.width);
    g.y = clampInt(g.y, 0, screenHeight - g.height);
    return g;
}

int clampPanelWidth(int width, int screenWidth)
{
    if (screenWidth <= 0)
        return std::max(width, MIN_PANEL_WIDTH);
    // At 1200 pixels a width of 900 becomes 600.
    return clampInt(width, MIN_PANEL_WIDTH, std::max(MIN_PANEL_WIDTH, screenWidth / 2));
}
