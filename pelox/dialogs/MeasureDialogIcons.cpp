#include "pelox/dialogs/MeasureDialogIcons.h"

namespace {

constexpr int SIZE = 11;
const FXColor CLEAR = FXRGB(192, 192, 192);

// An empty square: a dark frame around a white inside.
FXIcon* boxIcon(FXApp* app)
{
    FXIcon* icon = new FXIcon(app, nullptr, CLEAR, IMAGE_OWNED | IMAGE_KEEP | IMAGE_ALPHACOLOR, SIZE, SIZE);
    for (int y = 0; y < SIZE; ++y)
        for (int x = 0; x < SIZE; ++x) {
            const bool frame = x == 0 || y == 0 || x == SIZE - 1 || y == SIZE - 1;
            icon->setPixel(x, y, frame ? FXRGB(64, 64, 64) : FXRGB(255, 255, 255));
        }
    return icon;
}

}  // namespace

FXIcon* makeStationBlankIcon(FXApp* app)
{
    return boxIcon(app);
}

FXIcon* makeStationTickIcon(FXApp* app)
{
    FXIcon* icon = boxIcon(app);
    const FXColor black = FXRGB(0, 0, 0);
    // Short arm down from (2, 5) to (4, 7), long arm up to (8, 3), two pixels thick.
    for (int x = 2; x <= 8; ++x) {
        const int y = x <= 4 ? 3 + x : 11 - x;
        icon->setPixel(x, y, black);
        icon->setPixel(x, y + 1, black);
    }
    return icon;
}
