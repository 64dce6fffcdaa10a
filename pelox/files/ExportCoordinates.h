// Point-list exports: the coordinate file (the coordinate exchange format,
// with its DOS flavour for the DOS test pair), the coordinate register of the
// adjusted network and the SDR33 coordinate list of the register.
#pragma once

#include "pelox/files/ExportHost.h"
#include "pelox/platform/Cp1251.h"
#include "pelox/store/ProjectStore.h"

#include <string>

// Coordinate file. With both adjustments done it lists the network points,
// otherwise it asks whether to list the register instead; false (nothing
// written) when the user cancels. `dos` writes the DOS flavour: object line in
// the OEM code page, caption and names in MIK, names in 6 columns. A field
// wider than its column keeps a blank before it, and coordinates stay below
// 10^8 m as printed, so the import reads every row back.
bool exportKor(const ProjectStore& s, TextFile& out, bool dos, ExportHost& host);

// Coordinate register of the network points with their errors. Without both
// adjustments it first says that the register cannot be given; false
// (nothing written) when the user cancels, else the network table is written
// as it stands. `windowTitle` is the main window's title (cp1251).
bool exportRegister(const ProjectStore& s, TextFile& out, const std::string& windowTitle, ExportHost& host);

// SDR33 list of the register in register order. Returns true.
bool exportSdr(const ProjectStore& s, TextFile& out);

// Origin of the coordinate file: the smallest X and Y of the network points,
// truncated and cut down to whole 10 km; 10000000 each without points.
struct KorOrigin {
    long Xo = 10000000;
    long Yo = 10000000;
};
KorOrigin korOrigin(const ProjectStore& s);

// Mean errors of a network point from its cofactors and the plan Me of row 0
// of Np; each 0 when it cannot be computed (a negative cofactor).
struct NetworkPointErrors {
    double mx = 0.0, my = 0.0, ms = 0.0, rxy = 0.0;
};
NetworkPointErrors networkPointErrors(const ProjectStore& s, int row);
