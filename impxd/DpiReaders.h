// The two DPI flavours, read line by line into a MeasureBuilder.
#pragma once

#include "impxd/MeasureBuilder.h"

#include <map>
#include <string>
#include <vector>

namespace impxd {

struct DpiContext {
    MeasureBuilder& builder;
    ImportReport& report;
    const MeasureOptions& options;
    NetworkParams& params;
    bool& paramsFound;
};

// True when the text uses the keyword flavour ("Parm", "Stn", "Nt" lines).
bool isKeywordDpi(const std::vector<TextLine>& lines);

// Keyword flavour (also the MIK variant once decoded): values located by
// their keywords, names with blanks, the converter's station-and-sight lines.
void readKeywordDpi(const std::vector<TextLine>& lines, DpiContext& ctx);

// Numeric flavour: blocks closed by "*", DOS point numbers, the system's own
// fixed columns and the converter's layouts A, B, C and levelling lines.
void readNumericDpi(const std::vector<TextLine>& lines, DpiContext& ctx);

// An instrument line, the same in both flavours: "Ins" and the instrument's
// name in double quotes ("Ins \"day1.dpi, day2.dpi\""). The stations after it
// are that instrument's. False when the line is no such line; a line of the
// form with an empty name is reported and taken as none.
bool readInstrumentLine(const TextLine& line, const std::vector<Token>& tokens, DpiContext& ctx);

// The instruments of the file beside a DPI file (its path + ".ins"; one
// mark a line, "<line> <station> \"<instrument>\"": the station line and
// the stations after it are that instrument's), by the line they begin at.
// None where there is no such file; a file whose marks do not name station
// lines of `lines` is reported and gives none.
std::map<int, std::string> readInstrumentMarks(const std::string& dpiPath, const std::vector<TextLine>& lines,
                                               ImportReport& report);

// The names of the points of a numeric DPI file whose DOS number alone does
// not give them back, from the file beside it (its path + ".nam"; a line
// "<DOS number> <name> <class>"), by the number as the DPI writes it. None
// where there is no such file; a file with a line of another form is
// reported and gives none.
std::map<std::string, DosPointName> readDosPointNames(const std::string& dpiPath, ImportReport& report);

// Class tags among `tokens[from..]`: sets `pointClass` from the first tag when
// the class check is on; returns the remaining tokens joined by one blank
// (the point code). A tag without a valid class is reported through `bad`.
std::string takeClassTags(const std::vector<Token>& tokens, std::size_t from, const MeasureOptions& options,
                          int& pointClass, bool& bad);

}  // namespace impxd
