/*
 * Guesses the kind of a file from the shape of its tokens, without converting anything.
 * Coordinates are decided by counting rows over the whole list, measurements by the first telling
 * line found.
 */
#include "impxd/WrongFileHint.h"

#include "impxd/DpiReaders.h"

namespace impxd {

namespace {

constexpr std::size_t ROW_VALUES = 9;

bool coordinateRow(const std::vector<Token>& tokens) {
    if (tokens.size() < ROW_VALUES + 1) return false;
    // The values are counted from the end, so a name containing blanks does not shift them: with
    // 11 tokens, first is 2 and the name takes two.
    const std::size_t first = tokens.size() - ROW_VALUES;
    long whole = 0;
    double value = 0.0;
    for (std::size_t k = 0; k < ROW_VALUES; ++k) {
        const std::string& t = tokens[first + k].text;
        const bool good = (k == 0 || k == 3) ? parseInteger(t, whole)
                          : (k == 1 || k == 2 || k == 4) ? isDottedNumber(t) && parseNumber(t, value)
                                                         : parseNumber(t, value);
        if (!good) return false;
    }
    return true;
}

// A caption of a numeric measurement file: words alone, "NS" or "Nst" first.
bool isMeasureCaption(const std::vector<Token>& tokens) {
    const std::string& first = tokens[0].text;
    // "NS" must stand alone while "Nst" may have more after it: "Nst." passes, "NS1" does not. The
    // caller has already skipped empty lines, so a first token exists.
    if (!startsWithNoCase(first, "NS") || (first.size() != 2 && !startsWithNoCase(first, "Nst"))) return false;
    double v = 0.0;
    for (const Token& t : tokens)
        if (parseNumber(t.text, v)) return false;
    return true;
}

}  // namespace

bool linesLookLikeCoordinates(const std::vector<TextLine>& lines) {
    std::size_t rows = 0, others = 0;
    for (std::size_t n = 0; n < lines.size(); ++n) {
        const std::vector<Token> tokens = splitTokens(lines[n].text);
        if (tokens.empty()) continue;
        const bool row = coordinateRow(tokens);
        // The first line is a row of a list typed without a header, or the object line.
        if (n == 0 && !row) continue;
        ++(row ? rows : others);
    }
    // A tie counts as coordinates: 3 rows against 3 others pass, 2 against 3 do not.
    return rows > 0 && rows >= others;
}

bool linesLookLikeMeasurements(const std::vector<TextLine>& lines) {
    // Also keeps begin() + 1 below within the list when it is empty.
    if (lines.size() < 2) return false;
    // The object line is free text.
    if (isKeywordDpi(std::vector<TextLine>(lines.begin() + 1, lines.end()))) return true;
    for (std::size_t n = 1; n < lines.size(); ++n) {
        const std::vector<Token> tokens = splitTokens(lines[n].text);
        if (tokens.empty()) continue;
        // The "*" may follow other values on its line.
        if (tokens.back().text == "*" || isMeasureCaption(tokens)) return true;
    }
    return false;
}

}  // namespace impxd
