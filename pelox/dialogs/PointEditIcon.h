// The point editor's window icon, drawn in code: a survey mark (a triangle
// over a centre point), 16 x 16 pixels. The caller owns the icon.
#pragma once

#include <fx.h>

FX::FXIcon* makePointEditIcon(FX::FXApp* app);
