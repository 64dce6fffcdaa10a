// The DPI file, the measurement exchange format, written from the loaded data
// file's raw stations and measurements (only those that take part, in row
// order): the numeric flavour for the old DOS program and the keyword
// flavour, whose MIK variant is the first file of the DOS test pair. Every
// value is written so that the import reads it back as printed
// (ExportFields.h).
#pragma once

#include "pelox/files/DpiCompanionFiles.h"
#include "pelox/platform/Cp1251.h"
#include "pelox/store/ProjectStore.h"

#include <cstdint>
#include <string>
#include <vector>

// Numeric flavour. `windowTitle` is the main window's title (cp1251), which
// the first line repeats. A number the flavour cannot hold would come back as
// another point: then nothing is written and the result is false
// (dosUnwritablePoints names them). Where the stations written are of more
// than one instrument, `marks` (when given) gets them for the file beside
// the DPI (DpiCompanionFiles.h); `names` gets the points whose DOS number
// alone would not give them back, with their type or class, for the other
// file beside it. The DPI itself holds only the lines its readers know.
bool exportDpiDos(const ProjectStore& s, TextFile& out, const std::string& windowTitle,
                  DpiInstrumentMarks* marks = nullptr, DpiPointNames* names = nullptr);

// The station and target numbers, each once in the order of the file, that
// the numeric flavour cannot hold, so that the import (with the project's
// prefix table) would read them as other points, and the points that share
// their DOS number with another that differs by its class alone.
std::vector<std::int32_t> dosUnwritablePoints(const ProjectStore& s);
// The box text (cp1251) that names them.
std::string dosUnwritableText(const std::vector<std::int32_t>& numbers);

// Keyword flavour; `mik` writes the MIK variant (object line and point names
// in the MIK code page, station names unpadded). A point whose type has no
// prefix in the project's table would come back as another point: then
// nothing is written and the result is false (keywordUnwritablePoints names
// them). `marks` as in exportDpiDos.
bool exportDpi(const ProjectStore& s, TextFile& out, bool mik, DpiInstrumentMarks* marks = nullptr);

// The station and target numbers, each once in the order of the file, whose
// names the keyword flavour cannot write: their type has no prefix among the
// first `usedCodes` entries of the table (codeCount()).
bool keywordNameHolds(std::int32_t number, int usedCodes);
std::vector<std::int32_t> keywordUnwritablePoints(const ProjectStore& s);
// The box text (cp1251) that names them, with their types.
std::string keywordUnwritableText(const std::vector<std::int32_t>& numbers);

// The point number of the numeric flavour: the serial cut to four digits when
// it has five or more, plus 10000 * (type + 9) for a typed point (type 5 gives
// 20). Targets below 10^6 stay as they are.
long dosStationNumber(std::int32_t number);
long dosTargetNumber(std::int32_t number);
// The number the numeric flavour writes reads back as `number` (its type and
// serial; the class never shows) with the first `usedCodes` prefixes.
bool dosNumberHolds(std::int32_t number, bool station, int usedCodes);
