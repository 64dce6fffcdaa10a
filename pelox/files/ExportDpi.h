// The DPI file, the measurement exchange format, written from the loaded data
// file's raw stations and measurements (only those that take part, in row
// order): the numeric flavour for the old DOS program and the keyword
// flavour, whose MIK variant is the first file of the DOS test pair. Every
// value is written so that the import reads it back as printed
// (ExportFields.h).
#pragma once

#include "pelox/platform/Cp1251.h"
#include "pelox/store/ProjectStore.h"

#include <cstdint>
#include <string>

// Numeric flavour. `windowTitle` is the main window's title (cp1251), which
// the first line repeats. Returns true.
bool exportDpiDos(const ProjectStore& s, TextFile& out, const std::string& windowTitle);

// Keyword flavour; `mik` writes the MIK variant (object line and point names
// in the MIK code page, station names unpadded). Returns true.
bool exportDpi(const ProjectStore& s, TextFile& out, bool mik);

// The point number of the numeric flavour: the serial cut to four digits when
// it has five or more, plus 10000 * (type + 9) for a typed point (type 5 gives
// 20). Targets below 10^6 stay as they are.
long dosStationNumber(std::int32_t number);
long dosTargetNumber(std::int32_t number);
