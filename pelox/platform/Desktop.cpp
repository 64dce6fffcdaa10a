#include "pelox/platform/Desktop.h"

#include <fx.h>

namespace platform {

ScreenSize desktopSize(FX::FXApp* app)
{
    ScreenSize size;
    // A display opened after init (without connecting there) counts too.
    if (!app || (!app->isInitialized() && !app->getDisplay()))
        return size;
    FX::FXRootWindow* root = app->getRootWindow();
    if (!root)
        return size;
    size.width = root->getDefaultWidth();
    size.height = root->getDefaultHeight();
    if (size.width <= 0 || size.height <= 0)
        size = ScreenSize{};
    return size;
}

}  // namespace platform
