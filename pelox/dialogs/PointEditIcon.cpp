/*
 * Draws a 16 by 16 icon pixel by pixel, a blue triangle with a red centre mark, and hands
 * ownership to the caller.
 */
#include "pelox/dialogs/PointEditIcon.h"

#include <cstdlib>

FXIcon* makePointEditIcon(FXApp* app)
{
    constexpr int SIZE = 16;
    const FXColor clear = FXRGB(255, 0, 255);  // shown as transparent
    const FXColor line = FXRGB(0, 0, 160);
    const FXColor mark = FXRGB(200, 0, 0);
    FXIcon* icon = new FXIcon(app, nullptr, clear, IMAGE_OWNED | IMAGE_KEEP | IMAGE_ALPHACOLOR, SIZE, SIZE);
    for (int y = 0; y < SIZE; ++y)
        for (int x = 0; x < SIZE; ++x) {
            // Triangle with its apex at (7, 1) and base on row 13.
            const bool base = y == 13 && x >= 1 && x <= 13;
            // Integer division widens the triangle every second row: offset 0 at y = 1, 6 at y =
            // 13, meeting the base ends at x = 1 and 13.
            const bool side = y >= 1 && y <= 13 && std::abs(x - 7) == (y - 1) / 2;
            const bool centre = x >= 6 && x <= 8 && y >= 8 && y <= 10;
            icon->setPixel(x, y, centre ? mark : (base || side) ? line : clear);
        }
    return icon;
}
