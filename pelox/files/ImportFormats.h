// The formats the import plug-in reads, as its pattern list gives them, and
// the format of the other kind that a read under the wrong one proposes.
// Texts are cp1251.
#pragma once

#include <string>

struct ImportFormats {
    std::string patterns;  // entries separated by "\n": a description with its patterns in parentheses
    int measures = 0;      // formats 0..measures-1 read measurements
    int points = 0;        // the next ones read coordinates

    bool readsMeasures(int k) const { return k >= 0 && k < measures; }
    bool readsPoints(int k) const { return k >= measures && k < measures + points; }
    // The entry of format k without its patterns ("DPI файл"); "" outside the list.
    std::string description(int k) const;
};

// A read that took nothing from a file of the other kind says so in its
// report, naming the format to choose (изберете "<description>"). The first
// format of the other kind with that description, or -1 when the report
// names none.
int proposedFormat(const ImportFormats& formats, const std::string& report, bool readAsMeasures);
