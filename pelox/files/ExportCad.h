// The network scheme as a cadastral exchange text in the CAD v2.0 format: a
// header, the layer CADASTER of point, line, text and symbol records, and a
// control block with the record counts.
#pragma once

#include "pelox/files/ExportHost.h"
#include "pelox/platform/Cp1251.h"
#include "pelox/store/ProjectStore.h"

// Writes the drawing at scale 1:`scale` with the options `cadFlags` of the
// CAD options dialog. Without the plan adjustment it asks whether to draw the
// register points instead; false (nothing written) when the user cancels.
// Refills the closed-figure tables and the coded lines as it draws them; the
// closing report goes to an information box. A scale below 1 is drawn at
// 1:1000.
bool exportCad(ProjectStore& s, TextFile& out, int scale, int cadFlags, ExportHost& host);

// Point code of a P record by the type digits of the point number.
int cadPointCode(int type);

// Conventional sign (60..99) of a detail point's code text, 0 for none: the
// last two digits of the leading number, or when they are below 60 the two
// digits above the last three.
int conventionalSign(const char* code);
