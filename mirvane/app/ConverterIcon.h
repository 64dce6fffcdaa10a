#pragma once
// The converter's icon, shown by the main dialog's window and the about box.

#include <fx.h>

namespace mirvane {

enum class IconSize { Large, Small };  // 32 and 16 pixels

// A new icon that the caller owns.
FX::FXIcon* MakeConverterIcon(FX::FXApp* app, IconSize size);

}  // namespace mirvane
