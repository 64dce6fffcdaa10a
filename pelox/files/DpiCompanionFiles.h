// What a DPI export knows beyond the lines of its layout goes into files of
// their own beside it: a DPI is read by programs that know only its lines,
// and a line of ours among them would stop them. The import reads the files
// back where it finds them. Text, cp1251, CR LF.
//
// The instruments of a file of several (the DPI path + ".ins"), one line per
// change of instrument:
//
//   <line> <station> "<instrument>"
//
// the station line `line` of the DPI file (counted from 1), the station's
// name as that line gives it, and the instrument of that station and of the
// stations after it.
//
// The points of the numeric flavour whose DOS number alone would not give
// them back (the DPI path + ".nam"): a type, which the DOS number names only
// by its place in the prefix table of the project reading it, or a class,
// which it never shows. One line per point:
//
//   <DOS number> <name> <class>
//
// the number as the file writes it, the point's name as the keyword flavour
// writes it (prefix and number) and its class.
#pragma once

#include <string>
#include <vector>

struct DpiInstrumentMark {
    int line = 0;
    std::string station;     // cp1251, as the station line gives it
    std::string instrument;  // cp1251
};
using DpiInstrumentMarks = std::vector<DpiInstrumentMark>;

struct DpiPointName {
    long dosNumber = 0;
    std::string name;  // cp1251, the keyword flavour's
    int pointClass = 0;
};
using DpiPointNames = std::vector<DpiPointName>;

std::string dpiInstrumentsPath(const std::string& dpiPath);
std::string dpiPointNamesPath(const std::string& dpiPath);

// Each writes its file beside the DPI file, or removes one of an earlier
// export where there is nothing to say (a file of one instrument states
// none). False when the file cannot be written or removed.
bool writeDpiInstruments(const std::string& dpiPath, const DpiInstrumentMarks& marks);
bool writeDpiPointNames(const std::string& dpiPath, const DpiPointNames& names);
