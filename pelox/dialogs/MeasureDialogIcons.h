// The measurement editor's station-list icons, drawn in code, 11 x 11 pixels
// on light grey (192, 192, 192), which shows as transparent. The caller owns
// each icon it gets.
#pragma once

#include <fx.h>

FX::FXIcon* makeStationTickIcon(FX::FXApp* app);   // a box with a check mark: the station takes part
FX::FXIcon* makeStationBlankIcon(FX::FXApp* app);  // an empty box: it does not
