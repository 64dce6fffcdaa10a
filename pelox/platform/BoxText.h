// The text of a message box fitted to the screen. The toolkit's box is as
// wide as its longest line, so a long line or path gave a box wider than the
// screen with its text off the edges: the lines are broken (TextWrap) to the
// room the screen leaves a box, measured in the application's normal font.
#pragma once

#include <fx.h>

#include <string>

// The text with its lines broken to the width the screen leaves a message
// box; at most as many lines as the screen's height holds (the rest counted
// on a last line).
FX::FXString fitToScreen(FX::FXApp* app, const FX::FXString& text);

// A path for a message box: shortened in its middle ("…/") to at most three
// of the box's lines, so that its file name and the text after it show.
FX::FXString pathForBox(FX::FXApp* app, const std::string& path);
