/*
 * Handles instrument names and DOS point names that accompany a DPI file. One function takes an
 * instrument line met while the measurements are being read and hands the name to the builder in
 * the shared context. The other two read side files found by adding a suffix to the DPI path. Each
 * side file is taken whole or not at all: the first bad row is reported and an empty map returned,
 * while a file that cannot be read gives an empty map without a report.
 */
#include "impxd/DpiReaders.h"

#include <algorithm>

namespace impxd {

bool readInstrumentLine(const TextLine& line, const std::vector<Token>& tokens, DpiContext& ctx) {
    // Not indented, and the name quoted: a station named Ins has its Vi after it.
    if (tokens.size() < 2 || tokens[0].text != "Ins" || tokens[0].offset != 0 || tokens[1].text[0] != '"')
        return false;
    // Cut from the raw line, not from the tokens, so blanks inside the quotes survive: Ins "T 2"
    // gives T 2.
    const std::string rest = trimBlanks(std::string_view(line.text).substr(tokens[1].offset));
    // A lone quote is both first and last character; the size test keeps size() - 2 below from
    // wrapping around.
    if (rest.size() < 2 || rest.back() != '"') return false;
    const std::string name = trimBlanks(std::string_view(rest).substr(1, rest.size() - 2));
    if (name.empty()) {
        ctx.report.lineNotTaken(line, "липсва име на инструмента");
        ctx.builder.setInstrument(std::string());
        // True even without a name: the line is used up, so the callers do not go on to read it as
        // a station or sighting.
        return true;
    }
    ctx.builder.setInstrument(name);
    return true;
}

namespace {

// "<line> <station> \"<instrument>\"": false when the line is no such mark.
bool parseMark(const std::string& text, int& line, std::string& station, std::string& instrument) {
    const std::size_t open = text.find('"');
    const std::size_t close = text.rfind('"');
    // With a single quote both searches stop at the same place, so close equals open.
    if (open == std::string::npos || close <= open) return false;
    const std::vector<Token> head = splitTokens(std::string_view(text).substr(0, open));
    long number = 0;
    if (head.size() != 2 || !parseInteger(head[0].text, number) || number < 1 || !trimBlanks(text.substr(close + 1)).empty())
        return false;
    line = static_cast<int>(number);
    station = head[1].text;
    instrument = trimBlanks(std::string_view(text).substr(open + 1, close - open - 1));
    return !instrument.empty();
}

// The line `number` of the DPI file begins the station `station`, in either flavour.
bool stationLineOf(const std::vector<TextLine>& lines, int number, const std::string& station) {
    // Matched by the stored line number, not by position in the vector.
    const auto at = std::find_if(lines.begin(), lines.end(), [number](const TextLine& l) { return l.number == number; });
    if (at == lines.end()) return false;
    const std::vector<Token> tokens = splitTokens(at->text);
    return (!tokens.empty() && tokens[0].text == station) ||
           (tokens.size() > 1 && tokens[0].text == "Stn" && tokens[1].text == station);
}

}  // namespace

std::map<int, std::string> readInstrumentMarks(const std::string& dpiPath, const std::vector<TextLine>& lines,
                                               ImportReport& report) {
    std::map<int, std::string> marks;
    const std::string path = dpiPath + ".ins";
    std::vector<TextLine> markLines;
    if (readTextLines(path, markLines) != ReadTextResult::Ok) return marks;
    for (const TextLine& m : markLines) {
        if (trimBlanks(m.text).empty()) continue;
        int line = 0;
        std::string station, instrument;
        // parseMark must run first, as it fills the line and station that stationLineOf checks.
        if (!parseMark(m.text, line, station, instrument) || !stationLineOf(lines, line, station)) {
            // Written for another file, or this one edited since: no guess.
            report.add("Инструментите във файла %s не отговарят на редовете на файла (ред %d): не са взети.\n",
                       path.c_str(), m.number);
            return {};
        }
        marks[line] = instrument;
    }
    return marks;
}

std::map<std::string, DosPointName> readDosPointNames(const std::string& dpiPath, ImportReport& report) {
    std::map<std::string, DosPointName> names;
    const std::string path = dpiPath + ".nam";
    std::vector<TextLine> lines;
    if (readTextLines(path, lines) != ReadTextResult::Ok) return names;
    for (const TextLine& line : lines) {
        const std::vector<Token> tokens = splitTokens(line.text);
        if (tokens.empty()) continue;
        long number = 0, pointClass = 0;
        // The size test guards the indexing after it; a repeated number counts as an error like a
        // class outside 0 to 99.
        if (tokens.size() != 3 || !parseInteger(tokens[0].text, number) || number < 0 ||
            !parseInteger(tokens[2].text, pointClass) || pointClass < 0 || pointClass > 99 ||
            names.count(tokens[0].text)) {
            report.add("Ред %d на файла %s с имената на точките е грешен: имената не са взети.\n", line.number,
                       path.c_str());
            return {};
        }
        names[tokens[0].text] = DosPointName{tokens[1].text, static_cast<int>(pointClass)};
    }
    return names;
}

}  // namespace impxd
