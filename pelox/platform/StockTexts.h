// The program speaks Bulgarian, also where the toolkit brings texts of its
// own (the status line's "Ready.", the buttons of message boxes, the file
// dialogs) and where a reader reports a line of the project file in English.
// One table holds every such text; the widgets' UTF-8 is used throughout.
#pragma once

#include <string>

// The Bulgarian text for a toolkit text of `context` (the toolkit's class
// name, e.g. "FXMessageBox"), or null when the table has none.
const char* stockTextBulgarian(const char* context, const char* message);

// A warning about a line of the project file ("<path>:<line>: <what>") with
// the reader's English <what> put into Bulgarian; the path and numbers stay.
std::string projectWarningBulgarian(const std::string& warning);
