// The instruments of a DPI export of several, in a file of their own beside
// it (the DPI path + ".ins"): a DPI is read by programs that know only its
// lines, and a line of ours among them would stop them. The import reads the
// file back where it finds it. One line per change of instrument, cp1251,
// CR LF:
//
//   <line> <station> "<instrument>"
//
// the station line `line` of the DPI file (counted from 1), the station's
// name as that line gives it, and the instrument of that station and of the
// stations after it.
#pragma once

#include <string>
#include <vector>

struct DpiInstrumentMark {
    int line = 0;
    std::string station;     // cp1251, as the station line gives it
    std::string instrument;  // cp1251
};
using DpiInstrumentMarks = std::vector<DpiInstrumentMark>;

std::string dpiInstrumentsPath(const std::string& dpiPath);

// Writes the marks beside the DPI file, or removes a file of an earlier
// export where there are none (a file of one instrument states none). False
// when the file cannot be written or removed.
bool writeDpiInstruments(const std::string& dpiPath, const DpiInstrumentMarks& marks);
