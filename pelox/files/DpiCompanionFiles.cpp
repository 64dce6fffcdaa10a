/*
 * Turns the marks and point names of an export into text lines and stores each list in its own
 * file next to the DPI. Both writers build the full text first and leave the rest to one shared
 * helper.
 */
#include "pelox/files/DpiCompanionFiles.h"

#include "pelox/files/SafeFile.h"
#include "pelox/platform/Cp1251.h"

#include <cstdio>

namespace {

// The text in place, or no file where there is none.
bool writeOrRemove(const std::string& path, const std::string& text) {
    // An empty list yields an empty text, which removes the old file; having none to remove also
    // counts as success.
    if (text.empty()) return !fileExists(path) || std::remove(path.c_str()) == 0;
    return replaceFileContents(path, text);
}

}  // namespace

std::string dpiInstrumentsPath(const std::string& dpiPath) { return dpiPath + ".ins"; }

std::string dpiPointNamesPath(const std::string& dpiPath) { return dpiPath + ".nam"; }

bool writeDpiInstruments(const std::string& dpiPath, const DpiInstrumentMarks& marks) {
    std::string text;
    for (const DpiInstrumentMark& m : marks)
        text += cp1251::format("%d %s \"%s\"\r\n", m.line, m.station.c_str(), m.instrument.c_str());
    return writeOrRemove(dpiInstrumentsPath(dpiPath), text);
}

bool writeDpiPointNames(const std::string& dpiPath, const DpiPointNames& names) {
    std::string text;
    for (const DpiPointName& n : names)
        text += cp1251::format("%ld %s %d\r\n", n.dosNumber, n.name.c_str(), n.pointClass);
    return writeOrRemove(dpiPointNamesPath(dpiPath), text);
}
