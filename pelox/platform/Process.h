// Starting helper programs (the help viewer, a text viewer for a data or
// listing file) as separate processes. The program never waits for them;
// failing to start one is reported to the caller and is never fatal.
#pragma once

#include <string>
#include <vector>

namespace platform {

// Starts argv[0] (looked up in PATH) with the given arguments, without
// waiting. False with a readable reason in *error when it cannot be started.
bool startProcess(const std::vector<std::string>& argv, std::string* error);

// Opens a file in a viewer: $VISUAL when set (the user's own choice), else
// xdg-open, else $EDITOR. A command in $VISUAL or $EDITOR may carry
// arguments separated by blanks. False when none of them could be started.
bool startViewer(const std::string& file, std::string* error);

// Folder of the running program (no trailing slash); "." when unknown.
std::string programDirectory();

}  // namespace platform
