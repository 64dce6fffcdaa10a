/*
 * Converts text between cp1251 and UTF-8, cp866 and MIK, and formats and compares cp1251 text. Two
 * tables give the Unicode value of each high byte; a table is indexed to decode and searched to
 * encode, so recoding between code pages passes through Unicode, while MIK needs only a shift of
 * the byte. The formatting functions all end in vformatRaw, and those taking a UTF-8 format first
 * convert it through the cache in lit, which is shared between threads under a mutex.
 */
#include "pelox/platform/Cp1251.h"

#include <cstring>
#include <unordered_map>
#include <mutex>

namespace cp1251 {
namespace {

// Unicode of the bytes 0x80..0xFF of cp1251.
const char16_t kHigh1251[128] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039,
    0x040A, 0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0xFFFD, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408,
    0x00A4, 0x0490, 0x00A6, 0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB,
    0x0458, 0x0405, 0x0455, 0x0457,
    // 0xC0..0xFF: А..я in alphabetical order
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417, 0x0418, 0x0419, 0x041A, 0x041B,
    0x041C, 0x041D, 0x041E, 0x041F, 0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F, 0x0430, 0x0431, 0x0432, 0x0433,
    0x0434, 0x0435, 0x0436, 0x0437, 0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447, 0x0448, 0x0449, 0x044A, 0x044B,
    0x044C, 0x044D, 0x044E, 0x044F};

// Unicode of the bytes 0x80..0xFF of cp866, the OEM code page.
const char16_t kHigh866[128] = {
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417, 0x0418, 0x0419, 0x041A, 0x041B,
    0x041C, 0x041D, 0x041E, 0x041F, 0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F, 0x0430, 0x0431, 0x0432, 0x0433,
    0x0434, 0x0435, 0x0436, 0x0437, 0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557,
    0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559,
    0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447, 0x0448, 0x0449, 0x044A, 0x044B,
    0x044C, 0x044D, 0x044E, 0x044F, 0x0401, 0x0451, 0x0404, 0x0454, 0x0407, 0x0457, 0x040E, 0x045E,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x2116, 0x00A4, 0x25A0, 0x00A0};

// Byte of a code point in a code page whose high half is `high`; 0 when absent.
unsigned char byteOf(const char16_t* high, char32_t cp) {
    if (cp < 0x80) return static_cast<unsigned char>(cp);
    // U+0410 stands at index 64 of kHigh1251 and so gives 0xC0, but at index 0 of kHigh866, which
    // gives 0x80. U+FFFD only marks an unassigned byte in the table, so it is never matched and
    // counts as absent.
    for (int i = 0; i < 128; ++i)
        if (high[i] == cp && cp != 0xFFFD) return static_cast<unsigned char>(0x80 + i);
    return 0;
}

// Decodes one UTF-8 sequence at s[i]; returns its length, 0 when malformed.
size_t decodeUtf8(std::string_view s, size_t i, char32_t& cp) {
    // On a return of 0 cp may hold a partial value, so the caller must test the length before
    // using it.
    const unsigned char c = static_cast<unsigned char>(s[i]);
    size_t len = 0;
    if (c < 0x80) { cp = c; return 1; }
    // The high bits of the first byte give the length and its low bits the start of the code
    // point. A continuation byte standing alone fits none of the patterns and returns 0.
    if ((c & 0xE0) == 0xC0) { len = 2; cp = c & 0x1F; }
    else if ((c & 0xF0) == 0xE0) { len = 3; cp = c & 0x0F; }
    else if ((c & 0xF8) == 0xF0) { len = 4; cp = c & 0x07; }
    else return 0;
    // A sequence cut off by the end of the text is malformed; testing this first keeps the loop
    // below inside the view.
    if (i + len > s.size()) return 0;
    for (size_t k = 1; k < len; ++k) {
        const unsigned char d = static_cast<unsigned char>(s[i + k]);
        if ((d & 0xC0) != 0x80) return 0;
        // Each further byte adds six bits: D0 90 starts with 0x10 and becomes (0x10 << 6) | 0x10 =
        // 0x410.
        cp = (cp << 6) | (d & 0x3F);
    }
    return len;
}

void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        // Three bytes are enough here, since the values passed in are ASCII or 16-bit table
        // entries.
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::string recode(std::string_view in, const char16_t* from, const char16_t* to) {
    std::string out;
    out.reserve(in.size());
    for (char ch : in) {
        const unsigned char c = static_cast<unsigned char>(ch);
        if (c < 0x80) { out += ch; continue; }
        // Byte 0xC0 of cp1251 becomes U+0410 and then 0x80 in cp866. The quotation mark 0xAB has
        // no place in cp866 and becomes '?', so such a character does not come back on the return
        // trip.
        const unsigned char b = byteOf(to, from[c - 0x80]);
        out += b ? static_cast<char>(b) : '?';
    }
    return out;
}

}  // namespace

std::string fromUtf8(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    // The step depends on what was decoded: a whole sequence is passed at once, a malformed byte
    // alone, so that decoding can resume at the very next byte.
    for (size_t i = 0; i < utf8.size();) {
        char32_t cp = 0;
        const size_t len = decodeUtf8(utf8, i, cp);
        if (len == 0) {  // not UTF-8: keep the byte as it is
            out += utf8[i++];
            continue;
        }
        const unsigned char b = byteOf(kHigh1251, cp);
        out += b ? static_cast<char>(b) : '?';
        i += len;
    }
    return out;
}

std::string toUtf8(std::string_view cp) {
    std::string out;
    // Cyrillic letters take two bytes each; a sign such as U+20AC takes three, and the string then
    // grows by itself if needed.
    out.reserve(cp.size() * 2);
    for (char ch : cp) {
        const unsigned char c = static_cast<unsigned char>(ch);
        appendUtf8(out, c < 0x80 ? c : kHigh1251[c - 0x80]);
    }
    return out;
}

const char* lit(const char* utf8Literal) {
    // Keyed by content, not address: a format built at run time must never
    // meet the conversion of another string that lived at the same address.
    static std::mutex guard;
    static std::unordered_map<std::string, std::string> cache;
    std::lock_guard<std::mutex> lock(guard);
    auto it = cache.find(utf8Literal);
    if (it == cache.end()) it = cache.emplace(utf8Literal, fromUtf8(utf8Literal)).first;
    // The pointer outlives the lock because a map entry does not move on rehashing, and entries
    // here are never changed or erased.
    return it->second.c_str();
}

std::string vformatRaw(const char* cpFormat, va_list args) {
    va_list copy;
    // The first pass uses up its argument list, so it works on a copy and leaves args for the
    // second pass.
    va_copy(copy, args);
    char small[512];
    const int n = std::vsnprintf(small, sizeof small, cpFormat, copy);
    va_end(copy);
    if (n < 0) return std::string();
    // n leaves out the terminator: 511 characters still fit the buffer, 512 need the second pass.
    if (static_cast<size_t>(n) < sizeof small) return std::string(small, static_cast<size_t>(n));
    // The extra byte holds the terminator that vsnprintf writes; the resize below removes it.
    std::string out(static_cast<size_t>(n) + 1, '\0');
    std::vsnprintf(&out[0], out.size(), cpFormat, args);
    out.resize(static_cast<size_t>(n));
    return out;
}

std::string vformat(const char* utf8Format, va_list args) {
    return vformatRaw(lit(utf8Format), args);
}

std::string format(const char* utf8Format, ...) {
    va_list args;
    va_start(args, utf8Format);
    std::string out = vformat(utf8Format, args);
    va_end(args);
    return out;
}

std::string formatRaw(const char* cpFormat, ...) {
    va_list args;
    va_start(args, cpFormat);
    std::string out = vformatRaw(cpFormat, args);
    va_end(args);
    return out;
}

std::string toOem(std::string_view cp) { return recode(cp, kHigh1251, kHigh866); }
std::string fromOem(std::string_view oem) { return recode(oem, kHigh866, kHigh1251); }

std::string toMik(std::string_view cp) {
    std::string out(cp);
    for (char& ch : out) {
        const unsigned char c = static_cast<unsigned char>(ch);
        // 0xC0 becomes 0x80 and 0xFF becomes 0xBF. Bytes 0x80..0xBF stay as they are and then
        // share codes with the letters, so only ASCII and the letters А..я survive a trip through
        // toMik and fromMik.
        if (c >= 0xC0) ch = static_cast<char>(c - 0x40);
    }
    return out;
}

std::string fromMik(std::string_view mik) {
    std::string out(mik);
    for (char& ch : out) {
        const unsigned char c = static_cast<unsigned char>(ch);
        if (c >= 0x80 && c <= 0xBF) ch = static_cast<char>(c + 0x40);
    }
    return out;
}

char toUpper(char ch) {
    const unsigned char c = static_cast<unsigned char>(ch);
    if (c >= 'a' && c <= 'z') return static_cast<char>(c - 32);
    // The small letters lie 32 above the capitals, so 0xE0 becomes 0xC0.
    if (c >= 0xE0) return static_cast<char>(c - 32);  // а..я -> А..Я
    // This pair lies outside the alphabetical block and only 16 apart, so it needs its own case.
    if (c == 0xB8) return static_cast<char>(0xA8);    // ё -> Ё
    return ch;
}

char toLower(char ch) {
    const unsigned char c = static_cast<unsigned char>(ch);
    if (c >= 'A' && c <= 'Z') return static_cast<char>(c + 32);
    if (c >= 0xC0 && c <= 0xDF) return static_cast<char>(c + 32);
    if (c == 0xA8) return static_cast<char>(0xB8);
    return ch;
}

int compareNoCase(std::string_view a, std::string_view b) {
    const size_t n = a.size() < b.size() ? a.size() : b.size();
    for (size_t i = 0; i < n; ++i) {
        // Compared as unsigned values, since a signed char would put Cyrillic before Latin. The
        // order is that of the capital's byte, so Ё (0xA8) sorts before А (0xC0).
        const unsigned char x = static_cast<unsigned char>(toUpper(a[i]));
        const unsigned char y = static_cast<unsigned char>(toUpper(b[i]));
        if (x != y) return x < y ? -1 : 1;
    }
    // When one text begins the other, the shorter comes first.
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

}  // namespace cp1251
