#include "impxd/DpiReaders.h"

namespace impxd {

bool readInstrumentLine(const TextLine& line, const std::vector<Token>& tokens, DpiContext& ctx) {
    // Not indented, and the name quoted: a station named Ins has its Vi after it.
    if (tokens.size() < 2 || tokens[0].text != "Ins" || tokens[0].offset != 0 || tokens[1].text[0] != '"')
        return false;
    const std::string rest = trimBlanks(std::string_view(line.text).substr(tokens[1].offset));
    if (rest.size() < 2 || rest.back() != '"') return false;
    const std::string name = trimBlanks(std::string_view(rest).substr(1, rest.size() - 2));
    if (name.empty()) {
        ctx.report.lineNotTaken(line, "липсва име на инструмента");
        ctx.builder.setInstrument(std::string());
        return true;
    }
    ctx.builder.setInstrument(name);
    return true;
}

}  // namespace impxd
