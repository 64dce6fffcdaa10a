#include "pelox/platform/Desktop.h"

#include <fx.h>

namespace platform {

ScreenSize desktopSize(FX::FXApp* app)
{
    ScreenSize size;
    if (!app || !app->isInitialized())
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
