// The program's message boxes. The toolkit's box is as wide as its longest
// line, so a long path gave a box wider than the screen with its text off
// the edges. Here the lines are broken first (TextWrap) to the room the
// screen leaves, then the toolkit's box of the same kind is shown.
#pragma once

#include <fx.h>

#include <string>

class FittedMessageBox {
public:
    static FX::FXuint error(FX::FXWindow* owner, FX::FXuint opts, const char* caption, const char* message, ...)
        __attribute__((format(printf, 4, 5)));
    static FX::FXuint warning(FX::FXWindow* owner, FX::FXuint opts, const char* caption, const char* message, ...)
        __attribute__((format(printf, 4, 5)));
    static FX::FXuint question(FX::FXWindow* owner, FX::FXuint opts, const char* caption, const char* message, ...)
        __attribute__((format(printf, 4, 5)));
    static FX::FXuint information(FX::FXWindow* owner, FX::FXuint opts, const char* caption, const char* message,
                                  ...) __attribute__((format(printf, 4, 5)));
};

// The text with its lines broken to the width the screen leaves a message
// box, measured in the application's normal font; at most as many lines as
// the screen's height holds (the rest counted on a last line).
FX::FXString fitToScreen(FX::FXApp* app, const FX::FXString& text);

// A path for a message box: shortened in its middle ("…/") to at most three
// of the box's lines, so that its file name and the text after it show.
FX::FXString pathForBox(FX::FXApp* app, const std::string& path);

// The line that says why a file could not be read or written ("\nПричина:
// ..."), asked of the file system now; a general cause where it names none.
FX::FXString fileReasonLine(const std::string& path, bool writing);
