// The size of the desktop: the toolkit's root window, which covers the whole
// screen once the display is open.
#pragma once

namespace FX { class FXApp; }

namespace platform {

struct ScreenSize {
    int width = 0;
    int height = 0;
};

// Width and height of the screen in pixels; 0 x 0 while the display is not
// open (callers then leave their geometry alone).
ScreenSize desktopSize(FX::FXApp* app);

}  // namespace platform
