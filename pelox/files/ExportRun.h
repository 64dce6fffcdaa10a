// The file part of the export command, without its dialogs: opens the target
// of the chosen format, hands it to the format's writer, closes it, and runs
// the DOS test pair (a MIK DPI file, then a DOS coordinate file, both in the
// Davrek folder beside the chosen file). The command shows the file dialog
// and, for the drawing formats, the CAD options dialog first, and remembers
// the format when this says so.
#pragma once

#include "pelox/files/ExportHost.h"
#include "pelox/store/ProjectStore.h"

#include <string>

struct ExportRequest {
    int type = 0;             // ExportDataType, 0..7
    // Formats 0..3 and 7: exportTargetName of the chosen file; 4 and 5: the
    // CAD dialog's output file; 6: the chosen file itself. A file-system path.
    std::string target;
    std::string windowTitle;  // the main window's title, cp1251
    int scale = 1000;         // formats 4 and 5: CadDialog::scale
    int cadFlags = 0;         // formats 4 and 5: CadDialog::cadFlags
};

// Files written whole are named to host.exportWritten, once, when the
// writers are done (a writer that declined wrote none).
// True when the command is to remember the format (a writer ran, even one
// that declined after its question, or a DPI flavour refused with a box
// naming the points whose numbers or names it cannot hold, before any file
// was made); false when a file could not be created
// or written (error box " Грешка!"), the DOS test pair found no adjustment
// done (error box "PELOX"), or the type is outside 0..7.
bool runExport(ProjectStore& s, const ExportRequest& request, ExportHost& host);

// The DOS test pair needs a finished plan or levelling adjustment.
bool dosTestPairAllowed(const ProjectStore& s);
