// The program's message boxes. The toolkit's box is as wide as its longest
// line, so a long path gave a box wider than the screen with its text off
// the edges. Here the lines are broken first (TextWrap) to the room the
// screen leaves, then the toolkit's box of the same kind is shown.
#pragma once

#include "pelox/platform/BoxText.h"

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

// The line that says why a file could not be read or written ("\nПричина:
// ..."), asked of the file system now; a general cause where it names none.
FX::FXString fileReasonLine(const std::string& path, bool writing);
