/*
 * Tells encodings apart by walking the bytes one UTF-8 sequence at a time, and converts UTF-8 to
 * cp1251 with a check for loss. Both drop or recognise a byte-order mark at the start only.
 */
#include "pelox/platform/TextEncoding.h"

#include "pelox/platform/Cp1251.h"

namespace {

constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";

// The length of the well-made UTF-8 sequence at i (shortest form, no
// surrogates, at most U+10FFFF), or 0.
std::size_t sequenceLength(std::string_view s, std::size_t i) {
    const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char lead = b(i);
    std::size_t n = 0;
    // Narrower bounds here are enough to refuse long forms, surrogates and values past U+10FFFF:
    // E0 9F BF would be U+07FF, which fits in two bytes, so after E0 the lowest is A0.
    unsigned lowest = 0, highest = 0xBF;  // bounds of the first continuation byte
    if (lead >= 0xC2 && lead <= 0xDF) n = 2, lowest = 0x80;
    else if (lead == 0xE0) n = 3, lowest = 0xA0;
    else if (lead == 0xED) n = 3, lowest = 0x80, highest = 0x9F;
    else if (lead >= 0xE1 && lead <= 0xEF) n = 3, lowest = 0x80;
    else if (lead == 0xF0) n = 4, lowest = 0x90;
    else if (lead == 0xF4) n = 4, lowest = 0x80, highest = 0x8F;
    else if (lead >= 0xF1 && lead <= 0xF3) n = 4, lowest = 0x80;
    else return 0;
    // The size is tested first, so a sequence cut off by the end of the text gives 0 and is not
    // read past it.
    if (i + n > s.size() || b(i + 1) < lowest || b(i + 1) > highest) return 0;
    for (std::size_t k = 2; k < n; ++k)
        if (b(i + k) < 0x80 || b(i + k) > 0xBF) return 0;
    return n;
}

}  // namespace

TextEncoding detectTextEncoding(std::string_view bytes) {
    if (bytes.substr(0, BYTE_ORDER_MARK.size()) == BYTE_ORDER_MARK) return TextEncoding::Utf8;
    bool high = false;
    for (std::size_t i = 0; i < bytes.size();) {
        if (static_cast<unsigned char>(bytes[i]) < 0x80) {
            ++i;
            continue;
        }
        const std::size_t n = sequenceLength(bytes, i);
        // One malformed sequence decides for the whole text, however much good UTF-8 came before
        // it.
        if (n == 0) return TextEncoding::Cp1251;
        high = true;
        i += n;
    }
    return high ? TextEncoding::Utf8 : TextEncoding::Ascii;
}

bool utf8ToCp1251Exactly(std::string_view utf8, std::string& cp) {
    if (utf8.substr(0, BYTE_ORDER_MARK.size()) == BYTE_ORDER_MARK) utf8.remove_prefix(BYTE_ORDER_MARK.size());
    cp = cp1251::fromUtf8(utf8);
    // Converting back shows the loss: a letter replaced by '?' returns as '?' and differs from the
    // source, while a real '?' compares equal.
    return cp1251::toUtf8(cp) == utf8;
}
