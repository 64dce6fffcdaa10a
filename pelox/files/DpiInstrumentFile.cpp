/*
 * Writes the instrument changes of an export as lines of text beside the DPI file; an empty list
 * deletes the existing file instead, and succeeds too when there is none.
 */
#include "pelox/files/DpiInstrumentFile.h"

#include "pelox/files/SafeFile.h"
#include "pelox/platform/Cp1251.h"

#include <cstdio>

std::string dpiInstrumentsPath(const std::string& dpiPath) { return dpiPath + ".ins"; }

bool writeDpiInstruments(const std::string& dpiPath, const DpiInstrumentMarks& marks) {
    const std::string path = dpiInstrumentsPath(dpiPath);
    if (marks.empty()) return !fileExists(path) || std::remove(path.c_str()) == 0;
    std::string text;
    for (const DpiInstrumentMark& m : marks)
        text += cp1251::format("%d %s \"%s\"\r\n", m.line, m.station.c_str(), m.instrument.c_str());
    return replaceFileContents(path, text);
}
