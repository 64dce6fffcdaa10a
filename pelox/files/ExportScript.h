// The network scheme as an AutoCAD command script: set-up and point blocks,
// the map-sheet grid, points with their numbers, links, closed-figure
// numbers, survey points and, on request, a frame with a title block.
#pragma once

#include "pelox/files/ExportHost.h"
#include "pelox/platform/Cp1251.h"
#include "pelox/store/ProjectStore.h"

// Writes the script at scale 1:`scale` with the options `cadFlags` of the
// CAD options dialog. Without the plan adjustment it asks whether to draw the
// register points instead; false (nothing written) when the user cancels.
// The frame size and the closing report go to information boxes. A scale
// below 1 is drawn at 1:1000.
bool exportScript(ProjectStore& s, TextFile& out, int scale, int cadFlags, ExportHost& host);
