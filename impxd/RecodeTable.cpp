/*
 * Reads the user's code pairs from a text file into a list searched from front to back. Each line
 * is skipped, refused with a reason in the report, or added once it has passed the checks in turn;
 * refused lines do not stop the reading or change its result.
 */
#include "impxd/RecodeTable.h"

#include "impxd/PointNames.h"
#include "pelox/platform/Cp1251.h"

namespace impxd {

// The match is exact, case included. The pointer leads into the list, so it holds only until the
// next add, which may move the entries.
const std::string* RecodeTable::find(const std::string& userCode) const {
    for (const auto& entry : entries_)
        if (entry.first == userCode) return &entry.second;
    return nullptr;
}

void RecodeTable::add(std::string userCode, std::string definedCode) {
    entries_.emplace_back(std::move(userCode), std::move(definedCode));
}

bool readRecodeTable(const std::string& path, const char (*codeTable)[3], RecodeTable& table,
                     ImportReport& report) {
    if (path.empty()) return true;
    std::vector<TextLine> lines;
    if (readTextLines(path, lines) != ReadTextResult::Ok) {
        report.add("Прекодиращият файл %s не може да бъде прочетен.\n", cp1251::fromUtf8(path).c_str());
        return false;
    }
    bool headed = false;
    // Written before the first refused line only, so a file without refusals leaves no heading in
    // the report.
    auto heading = [&] {
        if (!headed) report.add("Прекодиращ файл %s:\n", cp1251::fromUtf8(path).c_str());
        headed = true;
    };
    for (const TextLine& line : lines) {
        if (!line.text.empty() && line.text[0] == ';') continue;
        if (line.text.empty() || line.text[0] != 'A') {
            // A blank line is passed over silently only when it is unterminated; a terminated one
            // is reported.
            if (!line.terminated && trimBlanks(line.text).empty()) continue;
            heading();
            report.lineNotTaken(line, "очаква се \"A <код> <код>\" или коментар \";\"");
            continue;
        }
        // Only the leading "A" is cut off, so "ATB1- T" reads like "A TB1- T". Words after the
        // second are ignored.
        const std::vector<Token> words = splitTokens(std::string_view(line.text).substr(1));
        if (words.size() < 2) {
            heading();
            report.lineNotTaken(line, "очакват се два кода");
            continue;
        }
        if (findCode(codeTable, words[1].text) < 0) {
            heading();
            report.lineNotTaken(line, "не е намерен кода", words[1].text);
            continue;
        }
        const char last = words[0].text.back();
        if (last >= '0' && last <= '9') {
            heading();
            report.lineNotTaken(line, "кодът завършва с цифра, а цифрите в края на името са номерът", words[0].text);
            continue;
        }
        // The first association of a code wins, even when the second names the same prefix.
        if (table.find(words[0].text)) {
            heading();
            report.lineNotTaken(line, "повторен потребителски код", words[0].text);
            continue;
        }
        table.add(words[0].text, words[1].text);
    }
    return true;
}

}  // namespace impxd
