#include "gui/CyrillicKeys.h"

#include <X11/Xlib.h>

#include <algorithm>
#include <vector>

namespace {

// The letters by need: д and н first (the hotkeys of "Да" and "Не" in the
// program's boxes), then the rest of the alphabet as free keys last.
// Lower case; the capital lies 0x20 above.
constexpr KeySym LETTERS[] = {
    0x6c4 /* д */, 0x6ce /* н */, 0x6c1, 0x6c2, 0x6c3, 0x6c5, 0x6c6, 0x6c7, 0x6c8, 0x6c9, 0x6ca, 0x6cb,
    0x6cc, 0x6cd, 0x6cf, 0x6d0, 0x6d1, 0x6d2, 0x6d3, 0x6d4, 0x6d5, 0x6d6, 0x6d7, 0x6d8, 0x6d9, 0x6da,
    0x6db, 0x6dc, 0x6dd, 0x6de, 0x6df, 0x6c0,
};
constexpr KeySym UPPER_OFFSET = 0x20;
// Free keys left for xdotool's own use (characters without a key).
constexpr int KEPT_FREE = 2;
constexpr int NEEDED = 2;

}  // namespace

bool bindCyrillicKeys(const std::string& display)
{
    Display* d = XOpenDisplay(display.c_str());
    if (!d)
        return false;
    int minCode = 0, maxCode = 0;
    XDisplayKeycodes(d, &minCode, &maxCode);
    int perCode = 0;
    KeySym* map = XGetKeyboardMapping(d, static_cast<KeyCode>(minCode), maxCode - minCode + 1, &perCode);
    std::vector<int> free;
    for (int code = minCode; map && code <= maxCode; ++code) {
        bool empty = true;
        for (int k = 0; k < perCode; ++k)
            empty = empty && map[(code - minCode) * perCode + k] == NoSymbol;
        if (empty)
            free.push_back(code);
    }
    if (map)
        XFree(map);
    const int letters = static_cast<int>(sizeof LETTERS / sizeof LETTERS[0]);
    const int bound = std::min(letters, static_cast<int>(free.size()) - KEPT_FREE);
    for (int i = 0; i < bound; ++i) {
        KeySym pair[2] = {LETTERS[i], LETTERS[i] + UPPER_OFFSET};
        XChangeKeyboardMapping(d, free[i], 2, pair, 1);
    }
    XSync(d, False);
    XCloseDisplay(d);
    return bound >= NEEDED;
}
