/*
 * Draws a tick and a cross pixel by pixel into blank icons with a transparent background, and
 * builds the button row that takes such icons.
 */
#include "pelox/dialogs/DialogButtons.h"

#include <fx.h>

namespace {

constexpr int SIZE = 16;
const FXColor CLEAR = FXRGB(255, 0, 255);  // shown as transparent

FXIcon* blankIcon(FXApp* app)
{
    // IMAGE_OWNED without pixel data makes the icon allocate its own buffer, which setPixel()
    // needs; IMAGE_KEEP keeps that buffer after create().
    FXIcon* icon = new FXIcon(app, nullptr, CLEAR, IMAGE_OWNED | IMAGE_KEEP | IMAGE_ALPHACOLOR, SIZE, SIZE);
    for (int y = 0; y < SIZE; ++y)
        for (int x = 0; x < SIZE; ++x)
            icon->setPixel(x, y, CLEAR);
    return icon;
}

// A stroke two pixels wide from (x0, y0) towards x1 with slope dy per step.
void stroke(FXIcon* icon, int x0, int y0, int x1, int dy, FXColor colour)
{
    // Rows outside the icon are skipped, but columns are not checked, so x0..x1 must lie within
    // 0..15.
    for (int x = x0, y = y0; x <= x1; ++x, y += dy)
        for (int t = 0; t < 2; ++t)
            if (y + t >= 0 && y + t < SIZE)
                icon->setPixel(x, y + t, colour);
}

}  // namespace

FXIcon* makeAcceptIcon(FXApp* app)
{
    FXIcon* icon = blankIcon(app);
    const FXColor green = FXRGB(0, 140, 0);
    stroke(icon, 2, 7, 6, 1, green);    // short arm down to (6, 11)
    stroke(icon, 7, 10, 13, -1, green); // long arm up to (13, 4)
    return icon;
}

FXIcon* makeCancelIcon(FXApp* app)
{
    FXIcon* icon = blankIcon(app);
    const FXColor red = FXRGB(200, 0, 0);
    // The arms run from (3, 3) down to (12, 12) and from (3, 12) up to (12, 3).
    stroke(icon, 3, 3, 12, 1, red);
    stroke(icon, 3, 12, 12, -1, red);
    return icon;
}

FXHorizontalFrame* addSaveCancelRow(FXDialogBox* dialog, FXSelector saveId, FXIcon* saveIcon, FXIcon* cancelIcon)
{
    FXHorizontalFrame* buttons = new FXHorizontalFrame(dialog, LAYOUT_SIDE_BOTTOM | LAYOUT_FILL_X | PACK_UNIFORM_WIDTH);
    // LAYOUT_RIGHT places children from the right edge inwards, so the button created first ends
    // up rightmost.
    new FXButton(buttons, "Отказ", cancelIcon, dialog, FXDialogBox::ID_CANCEL,
                 BUTTON_NORMAL | ICON_BEFORE_TEXT | LAYOUT_RIGHT, 0, 0, 0, 0, 15, 15, 2, 2);
    new FXButton(buttons, "Запис", saveIcon, dialog, saveId,
                 BUTTON_NORMAL | BUTTON_DEFAULT | BUTTON_INITIAL | ICON_BEFORE_TEXT | LAYOUT_RIGHT,
                 0, 0, 0, 0, 15, 15, 2, 2);
    return buttons;
}
