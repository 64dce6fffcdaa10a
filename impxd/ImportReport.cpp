/*
 * Builds the import's report as one cp1251 string, recoding UTF-8 literals as they are added, and
 * counts the refused lines. Once a stop line is set, remarks on it and on later lines are dropped,
 * while free text from add still goes in. readImportText ties reading, code page detection and
 * decoding together, so the reading that follows works on cp1251 lines.
 */
#include "impxd/ImportReport.h"

#include "pelox/platform/Cp1251.h"

#include <cstdarg>

namespace impxd {

namespace {
// Long lines are cut in the report; the line number finds the rest.
std::string shownLine(const std::string& text) {
    constexpr std::size_t SHOWN = 100;
    return text.size() <= SHOWN ? text : text.substr(0, SHOWN) + "...";
}
}  // namespace

void ImportReport::lineNotTaken(const TextLine& line, const char* whyUtf8) {
    lineNotTaken(line, whyUtf8, std::string());
}

void ImportReport::lineNotTaken(const TextLine& line, const char* whyUtf8, const std::string& detail) {
    // Tested before the count, so a line left for the next import does not raise rejected_ either.
    if (afterStop(line)) return;
    ++rejected_;
    text_ += cp1251::format("Ред %d не е въведен: %s%s%s\n   %s\n", line.number, cp1251::lit(whyUtf8),
                            detail.empty() ? "" : " ", detail.c_str(), shownLine(line.text).c_str());
}

void ImportReport::lineNote(const TextLine& line, const char* whyUtf8, const std::string& detail) {
    if (afterStop(line)) return;
    text_ += cp1251::format("Ред %d: %s%s%s\n", line.number, cp1251::lit(whyUtf8), detail.empty() ? "" : " ",
                            detail.c_str());
}

void ImportReport::rewind(const Mark& m) {
    // Text is only appended, so cutting to the marked size drops just what came later; the check
    // keeps resize from padding with NULs. The stop line stays set.
    if (m.textSize <= text_.size()) text_.resize(m.textSize);
    rejected_ = m.rejected;
}

void ImportReport::add(const char* utf8Format, ...) {
    va_list args;
    va_start(args, utf8Format);
    text_ += cp1251::vformat(utf8Format, args);
    va_end(args);
}

bool readImportText(const std::string& path, ImportReport& report, std::vector<TextLine>& lines) {
    const std::string shown = cp1251::fromUtf8(path);
    switch (readTextLines(path, lines)) {
    case ReadTextResult::Ok: break;
    case ReadTextResult::CannotOpen: report.add("Файлът %s не може да бъде отворен.\n", shown.c_str()); return false;
    case ReadTextResult::Binary: report.add("Файлът %s не е текстов файл.\n", shown.c_str()); return false;
    case ReadTextResult::TooLarge: report.add("Файлът %s е твърде голям.\n", shown.c_str()); return false;
    }
    report.add("Файл %s\n", shown.c_str());
    // The page must be judged on the raw bytes, before decodeToCp1251 rewrites them.
    const CodePage page = detectCodePage(lines);
    decodeToCp1251(lines, page);
    if (page == CodePage::Mik) report.add("Кодова таблица MIK.\n");
    if (page == CodePage::Oem) report.add("Кодова таблица OEM (866).\n");
    if (page == CodePage::Utf8) report.add("Кодова таблица UTF-8.\n");
    return true;
}

}  // namespace impxd
