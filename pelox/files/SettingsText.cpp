/*
 * Keeps sections of key/value entries in memory, reads them back as text or numbers, and builds
 * the escaped text that is saved. Values are stored as given; escaping and cutting happen only
 * when serialize builds the file text. Numbers are stored as decimal text and parsed again on each
 * read. Sections and entries are found by a linear scan for the exact name, and the first match
 * wins.
 */
#include "pelox/files/SettingsText.h"
#include "pelox/files/TextChars.h"

#include "pelox/files/SafeFile.h"

#include <cstdio>

namespace {

// Escape of one byte, or null when it is written as it is.
const char* namedEscape(unsigned char c) {
    // Each of these takes two characters in the file. settingsValueKept counts on that width, so
    // an escape of another length must be matched there.
    switch (c) {
    case 7: return "\\a";
    case 8: return "\\b";
    case 9: return "\\t";
    case 10: return "\\n";
    case 11: return "\\v";
    case 12: return "\\f";
    case 13: return "\\r";
    case '"': return "\\\"";
    case '\'': return "\\'";
    case '\\': return "\\\\";
    default: return nullptr;
    }
}

// DEL is escaped too: the reader ends a bare value at any byte that is not
// printable, so the writer must never leave one unescaped.
bool needsHexEscape(unsigned char c) { return c < 32 || c >= 127; }

// The number text of an entry: "0x" hexadecimal (at most 32 bits) or decimal
// with an optional sign; digits must follow, trailing text is ignored.
bool parseNumber(const std::string& text, bool isUnsigned, std::int64_t& out) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    // The prefix settles the base: "0x" without a digit after it is refused below, not read as
    // decimal 0. A sign before it leads to the decimal branch, where "-0x10" stops at the x and
    // gives 0.
    if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        i += 2;
        std::uint64_t v = 0;
        std::size_t digits = 0;
        for (; i < text.size() && hexDigitValue(text[i]) >= 0; ++i, ++digits) {
            v = v * 16 + static_cast<std::uint64_t>(hexDigitValue(text[i]));
            // Tested after each digit, so the 64-bit sum cannot overflow however long the run of
            // digits is.
            if (v > 0xFFFFFFFFull) return false;
        }
        if (digits == 0) return false;
        // The 32 bits are taken as they stand: 0xFFFFFFFF reads as 4294967295 unsigned and as -1
        // signed.
        out = isUnsigned ? static_cast<std::int64_t>(v)
                         : static_cast<std::int64_t>(static_cast<std::int32_t>(static_cast<std::uint32_t>(v)));
        return true;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    std::int64_t v = 0;
    std::size_t digits = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++digits) {
        v = v * 10 + (text[i] - '0');
        // Bounds the magnitude before the sign is applied. The narrower signed range is tested
        // further down, where -2147483648 passes and 2147483648 does not.
        if (v > 0xFFFFFFFFll) return false;
    }
    if (digits == 0) return false;
    if (negative) v = -v;
    if (isUnsigned) {
        // As "%u" takes it: a minus sign wraps around.
        out = static_cast<std::int64_t>(static_cast<std::uint32_t>(v));
        return true;
    }
    if (v < INT32_MIN || v > INT32_MAX) return false;
    out = v;
    return true;
}

}  // namespace

// Repeats the loop of escapeSettingsValue with widths in place of text, so the two must change
// together. The limit is tested before each byte, so the last one may pass it: with 1994 written,
// a byte that needs four characters still goes in and makes 1998.
std::size_t settingsValueKept(std::string_view value) {
    std::size_t written = 0, kept = 0;
    for (; kept < value.size() && written < SETTINGS_VALUE_CAP; ++kept) {
        const auto c = static_cast<unsigned char>(value[kept]);
        written += namedEscape(c) ? 2 : needsHexEscape(c) ? 4 : 1;
    }
    return kept;
}

std::string escapeSettingsValue(std::string_view value) {
    std::string out;
    bool escaped = false;
    for (char ch : value) {
        if (out.size() >= SETTINGS_VALUE_CAP) break;
        // Plain char may be negative; the cast keeps bytes from 128 up in the range the escape
        // tests and the two hex digits expect.
        const auto c = static_cast<unsigned char>(ch);
        if (const char* e = namedEscape(c)) {
            out += e;
            escaped = true;
        } else if (needsHexEscape(c)) {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
            escaped = true;
        } else {
            out += ch;
        }
    }
    // The quotes are added on top of the limit. A blank alone forces them, while an empty value
    // stays bare.
    if (escaped || out.find(' ') != std::string::npos) return "\"" + out + "\"";
    return out;
}

// The reference points into the vector and holds only until another section is added.
SettingsText::Section& SettingsText::openSection(std::string_view name) {
    for (Section& s : sections_)
        if (s.name == name) return s;
    sections_.push_back(Section{std::string(name), {}});
    return sections_.back();
}

const SettingsText::Section* SettingsText::section(std::string_view name) const {
    for (const Section& s : sections_)
        if (s.name == name) return &s;
    return nullptr;
}

// The pointer leads to the stored value itself; adding a section or an entry can leave it
// dangling, so copy the text before writing.
const std::string* SettingsText::find(std::string_view sectionName, std::string_view key) const {
    const Section* s = section(sectionName);
    if (!s) return nullptr;
    for (const Entry& e : s->entries)
        if (e.key == key) return &e.value;
    return nullptr;
}

std::string SettingsText::readText(std::string_view sectionName, std::string_view key,
                                   std::string_view fallback) const {
    const std::string* v = find(sectionName, key);
    return v ? *v : std::string(fallback);
}

std::int32_t SettingsText::readInt(std::string_view sectionName, std::string_view key,
                                   std::int32_t fallback) const {
    const std::string* v = find(sectionName, key);
    std::int64_t n = 0;
    if (!v || !parseNumber(*v, false, n)) return fallback;
    return static_cast<std::int32_t>(n);
}

std::uint32_t SettingsText::readUnsigned(std::string_view sectionName, std::string_view key,
                                         std::uint32_t fallback) const {
    const std::string* v = find(sectionName, key);
    std::int64_t n = 0;
    if (!v || !parseNumber(*v, true, n)) return fallback;
    return static_cast<std::uint32_t>(n);
}

void SettingsText::writeText(std::string_view sectionName, std::string_view key, std::string_view value) {
    Section& s = openSection(sectionName);
    for (Entry& e : s.entries) {
        if (e.key == key) {
            e.value = std::string(value);
            return;
        }
    }
    s.entries.push_back(Entry{std::string(key), std::string(value)});
}

void SettingsText::writeInt(std::string_view sectionName, std::string_view key, std::int32_t value) {
    writeText(sectionName, key, std::to_string(value));
}

void SettingsText::writeUnsigned(std::string_view sectionName, std::string_view key, std::uint32_t value) {
    writeText(sectionName, key, std::to_string(value));
}

std::string SettingsText::serialize() const {
    std::string out;
    for (const Section& s : sections_) {
        // A section without entries gets no header, so it does not survive a save.
        if (s.entries.empty()) continue;
        out += "[" + s.name + "]\r\n";
        for (const Entry& e : s.entries) out += e.key + "=" + escapeSettingsValue(e.value) + "\r\n";
        out += "\r\n";
    }
    return out;
}

WriteStatus saveSettingsFile(const std::string& path, const SettingsText& settings) {
    return writeFileContents(path, settings.serialize());
}
