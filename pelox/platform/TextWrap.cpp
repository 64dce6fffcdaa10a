#include "pelox/platform/TextWrap.h"

namespace {

bool continuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The end of the longest start of `text` that fits, at a character boundary;
// at least one character, so that every piece makes progress.
std::size_t fittingEnd(std::string_view text, int room, const std::function<int(std::string_view)>& measure) {
    std::size_t fit = 0;
    for (std::size_t i = 1; i <= text.size(); ++i) {
        if (i < text.size() && continuationByte(text[i])) continue;
        if (measure(text.substr(0, i)) > room) break;
        fit = i;
    }
    if (fit == 0) {  // not even one character: take it all the same
        fit = 1;
        while (fit < text.size() && continuationByte(text[fit])) ++fit;
    }
    return fit;
}

// Where to break a line that does not fit: after the last blank, else after
// the last '/', of the part that fits; else where the fitting part ends.
std::size_t breakAt(std::string_view line, int room, const std::function<int(std::string_view)>& measure) {
    const std::size_t fit = fittingEnd(line, room, measure);
    if (fit < line.size() && line[fit] == ' ') return fit + 1;
    for (char mark : {' ', '/'}) {
        const std::size_t at = line.substr(0, fit).rfind(mark);
        if (at != std::string_view::npos && at > 0) return at + 1;
    }
    return fit;
}

}  // namespace

std::string wrapText(std::string_view utf8, int room, const std::function<int(std::string_view)>& measure) {
    std::string out;
    std::size_t pos = 0;
    while (pos <= utf8.size()) {
        std::size_t end = utf8.find('\n', pos);
        if (end == std::string_view::npos) end = utf8.size();
        std::string_view line = utf8.substr(pos, end - pos);
        while (measure(line) > room) {
            const std::size_t cut = breakAt(line, room, measure);
            if (cut >= line.size()) break;  // one character wider than the room
            out.append(line.substr(0, cut));
            out += '\n';
            line.remove_prefix(cut);
        }
        out.append(line);
        if (end == utf8.size()) break;
        out += '\n';
        pos = end + 1;
    }
    return out;
}

std::string fitTail(std::string_view utf8, int room, const std::function<int(std::string_view)>& measure) {
    if (measure(utf8) <= room) return std::string(utf8);
    static constexpr std::string_view ELLIPSIS = "…";
    std::size_t from = utf8.size();
    for (std::size_t i = utf8.size(); i-- > 0;) {
        if (continuationByte(utf8[i])) continue;
        if (measure(std::string(ELLIPSIS) + std::string(utf8.substr(i))) > room) break;
        from = i;
    }
    return std::string(ELLIPSIS) + std::string(utf8.substr(from));
}

std::string shortenPathMiddle(std::string_view utf8, int room, const std::function<int(std::string_view)>& measure) {
    if (measure(utf8) <= room) return std::string(utf8);
    static constexpr std::string_view MIDDLE = "…/";
    const std::size_t slash = utf8.rfind('/');
    if (slash == std::string_view::npos) return fitTail(utf8, room, measure);
    const std::string tail = std::string(MIDDLE) + std::string(utf8.substr(slash + 1));
    if (measure(tail) > room) return fitTail(utf8.substr(slash + 1), room, measure);
    // The longest start that leaves room for the tail, ended after a '/'
    // where it holds one, so that no folder name is cut.
    // A longer start is never narrower: halve the range of lengths.
    const auto fits = [&](std::size_t n) { return measure(std::string(utf8.substr(0, n)) + tail) <= room; };
    std::size_t keep = 0, over = slash + 1;  // fits(keep), and no length from `over` on fits
    while (over - keep > 1) {
        std::size_t mid = keep + (over - keep) / 2;
        while (mid < over && continuationByte(utf8[mid])) ++mid;  // a character's first byte
        if (mid == over) {
            mid = keep + (over - keep) / 2;
            while (mid > keep && continuationByte(utf8[mid])) --mid;
            if (mid == keep) break;
        }
        if (fits(mid)) keep = mid;
        else over = mid;
    }
    const std::size_t folder = utf8.substr(0, keep).rfind('/');
    if (folder != std::string_view::npos) keep = folder + 1;
    return std::string(utf8.substr(0, keep)) + tail;
}
