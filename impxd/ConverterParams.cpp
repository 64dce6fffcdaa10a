#include "impxd/ConverterParams.h"

#include "pelox/platform/Cp1251.h"

#include <algorithm>

namespace impxd {

namespace {

// The constant lines, blanks collapsed: the numeric flavour's before both
// flavours wrote one set, with the levelling class of the Part and of the
// converter, the keyword flavour's, the one set, and the levelling line.
const char* const CONSTANT_LINES[] = {
    "7 40 5 5 0 1 2 0 5 60 3 5",
    "7 40 5 5 0 1 2 0 6 60 3 5",
    "Parm Klasp 7 Mr 25.0 a 3.0 b 3.0 c 0.0 tci 1.0 tcs 5.0",
    "Parm Klasv 5 Mz 50.0 tvi 5.0 tvs 5.0",
    "Parm Klasv 6 Mz 50.0 tvi 5.0 tvs 5.0",
    "7 25 3 3 0 1 5 0 6 50 5 5",
    "6 10 1 (клас, ср.кв.гр. за 1 тежест и дължината)",
};

std::string collapsed(const std::string& text) {
    const std::vector<Token> tokens = splitTokens(text);
    return joinTokens(tokens, 0, tokens.size());
}

bool isConstantLine(const std::string& text) {
    const std::string line = collapsed(text);
    return std::any_of(std::begin(CONSTANT_LINES), std::end(CONSTANT_LINES),
                       [&](const char* c) { return line == cp1251::lit(c); });
}

bool isConverterObjectLine(const std::string& text) {
    return text.rfind(cp1251::lit("Обект: "), 0) == 0 && text.find(cp1251::lit(" измервания в метри")) != std::string::npos;
}

}  // namespace

bool paramsAreConverterConstants(const std::vector<TextLine>& lines) {
    std::vector<const TextLine*> filled;
    for (const TextLine& line : lines)
        if (!trimBlanks(line.text).empty()) filled.push_back(&line);
    if (filled.size() < 2 || !isConverterObjectLine(filled[0]->text)) return false;
    // The numeric flavour's line follows the object line; the keyword
    // flavour's "Parm" lines may stand anywhere.
    bool keyword = false;
    for (const TextLine* line : filled) {
        const std::vector<Token> tokens = splitTokens(line->text);
        if (tokens.empty() || tokens[0].text != "Parm") continue;
        keyword = true;
        if (!isConstantLine(line->text)) return false;
    }
    return keyword || isConstantLine(filled[1]->text);
}

void keepCurrentErrors(NetworkParams& params, const NetworkParams& current) {
    params.Mr = current.Mr;
    params.a = current.a;
    params.b = current.b;
    params.c = current.c;
    params.tci = current.tci;
    params.tcs = current.tcs;
    params.Mz = current.Mz;
    params.tvi = current.tvi;
    params.tvs = current.tvs;
    params.mdh = current.mdh;
}

}  // namespace impxd
