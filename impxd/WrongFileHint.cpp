#include "impxd/WrongFileHint.h"

#include "impxd/DpiReaders.h"

namespace impxd {

namespace {

constexpr std::size_t ROW_VALUES = 9;
constexpr std::size_t PARAMETER_NUMBERS = 10;
constexpr std::size_t PARAMETER_LINES_SEARCHED = 5;

bool coordinateRow(const std::vector<Token>& tokens) {
    if (tokens.size() < ROW_VALUES + 1) return false;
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

bool parameterLine(const std::vector<Token>& tokens) {
    if (tokens.size() < PARAMETER_NUMBERS) return false;
    long whole = 0;
    for (const Token& t : tokens)
        if (!parseInteger(t.text, whole)) return false;
    return true;
}

}  // namespace

bool linesLookLikeCoordinates(const std::vector<TextLine>& lines) {
    std::size_t rows = 0, others = 0;
    for (std::size_t n = 1; n < lines.size(); ++n) {
        const std::vector<Token> tokens = splitTokens(lines[n].text);
        if (tokens.empty()) continue;
        ++(coordinateRow(tokens) ? rows : others);
    }
    return rows > 0 && rows >= others;
}

bool linesLookLikeMeasurements(const std::vector<TextLine>& lines) {
    if (isKeywordDpi(lines)) return true;
    for (std::size_t n = 0; n < lines.size() && n < PARAMETER_LINES_SEARCHED; ++n)
        if (parameterLine(splitTokens(lines[n].text))) return true;
    return false;
}

}  // namespace impxd
