#pragma once
// Opening a file in the user's text viewer, as a separate process that the
// converter never waits for. A viewer that cannot be started is reported to
// the caller; it is never fatal.

#include <string>

namespace mirvane {

// Tries $VISUAL, then xdg-open, then $EDITOR (a command in those variables
// may carry its own arguments, separated by blanks), each with `file` as the
// last argument. False with the reasons in `error` when none could start.
bool StartTextViewer(const std::string& file, std::string& error);

}  // namespace mirvane
