// Saving a view's result text (station results, traverse sums, accuracy
// estimates) into a listing file the user picks: an existing file is
// appended to or replaced after a question. The text is cp1251 and written
// as it is, after two empty lines, with CR LF line ends.
#pragma once

#include <fx.h>

#include <string>
#include <string_view>

enum class ResultWrite {
    Ok,
    CannotOpen,    // an existing file could not be opened for appending
    CannotCreate,  // the file could not be created or replaced
};

// Writes "\n\n" and the text to the file: appended when `append`, else as
// its whole new content (the old content stays when that write fails).
ResultWrite writeResultText(const std::string& path, std::string_view cpText, bool append);

// A file name from the toolkit's file dialog of 500 x 300 (any name, so that
// a new file can be given) with the pattern list, the first pattern current,
// preset with `preset`, run at `placement` on the owner. False when cancelled
// or left empty; `pattern` (when given) gets the pattern current at the end.
bool chooseFileToWrite(FX::FXWindow* owner, const FX::FXString& title, const FX::FXString& patterns,
                       const std::string& preset, FX::FXuint placement, std::string& chosen,
                       FX::FXint* pattern = nullptr);

// The file dialog "Запис на резултатите във файл" preset with defaultPath,
// run at `placement` on the owner, then the append/replace question for an
// existing file and the write, with the error box on failure. True when the
// text was written; false when cancelled, refused or failed.
bool saveResultText(FX::FXWindow* owner, const std::string& defaultPath, std::string_view cpText,
                    FX::FXuint placement);
