/*
 * Turns a file's bytes into numbered lines, brings them to cp1251 and cuts them into tokens and
 * numbers. The order matters: readTextLines, then detectCodePage on the raw bytes, then
 * decodeToCp1251, and only then the letter and prefix tests, which expect cp1251. The number
 * parsers accept a text only as a whole and write their output only on success, so a caller's
 * default survives a bad field.
 */
#include "impxd/ImportText.h"

#include "pelox/platform/Cp1251.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace impxd {

namespace {
// No measurement or coordinate file of the system comes near this size; a
// larger file is not one of ours.
constexpr long MAX_FILE_BYTES = 64L * 1024 * 1024;
}  // namespace

ReadTextResult readTextLines(const std::string& path, std::vector<TextLine>& lines) {
    lines.clear();
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return ReadTextResult::CannotOpen;
    std::string data;
    char buffer[65536];
    std::size_t got = 0;
    ReadTextResult result = ReadTextResult::Ok;
    while ((got = std::fread(buffer, 1, sizeof buffer, f)) > 0) {
        // Checked before the append, so data never grows past the limit; a file of exactly 64 MiB
        // still passes.
        if (static_cast<long>(data.size() + got) > MAX_FILE_BYTES) {
            result = ReadTextResult::TooLarge;
            break;
        }
        data.append(buffer, got);
    }
    std::fclose(f);
    if (result != ReadTextResult::Ok) return result;
    if (data.find('\0') != std::string::npos) return ReadTextResult::Binary;

    std::size_t start = 0;
    int number = 1;
    while (start < data.size()) {
        const std::size_t end = data.find('\n', start);
        TextLine line;
        line.number = number++;
        if (end == std::string::npos) {
            line.text = data.substr(start);
            line.terminated = false;
            start = data.size();
        } else {
            line.text = data.substr(start, end - start);
            start = end + 1;
        }
        if (!line.text.empty() && line.text.back() == '\r') line.text.pop_back();
        lines.push_back(std::move(line));
    }
    return ReadTextResult::Ok;
}

namespace {
// True when the text is valid UTF-8 with at least one multibyte character
// (cp1251 letters never form one: a lead byte needs continuation bytes).
bool isMultibyteUtf8(const std::vector<TextLine>& lines) {
    bool multibyte = false;
    for (const TextLine& line : lines) {
        const std::string& t = line.text;
        for (std::size_t i = 0; i < t.size();) {
            const unsigned char c = static_cast<unsigned char>(t[i]);
            std::size_t len = 1;
            if (c >= 0x80) {
                // 0xC0, 0xC1 and bytes above 0xF4 never begin a valid UTF-8 character, so one of
                // them settles that the text is in another page.
                if (c >= 0xC2 && c <= 0xDF) len = 2;
                else if (c >= 0xE0 && c <= 0xEF) len = 3;
                else if (c >= 0xF0 && c <= 0xF4) len = 4;
                else return false;
                if (i + len > t.size()) return false;
                for (std::size_t k = 1; k < len; ++k)
                    if ((static_cast<unsigned char>(t[i + k]) & 0xC0) != 0x80) return false;
                multibyte = true;
            }
            i += len;
        }
    }
    // Pure ASCII ends up false here and is left to the byte counts in detectCodePage.
    return multibyte;
}
}  // namespace

CodePage detectCodePage(const std::vector<TextLine>& lines) {
    // Must come first: UTF-8 continuation bytes lie in 0x80..0xBF and would otherwise be counted
    // as MIK or OEM letters.
    if (isMultibyteUtf8(lines)) return CodePage::Utf8;
    // The converter writes cp1251 only, and says so in its object line
    // ("... измервания в метри ...", "Zeiss - метри и гради", "... координати
    // на станции"): signs such as "±" in its codes are no MIK letters.
    static const std::string kConverterWords[] = {cp1251::lit("метри"), cp1251::lit("координати")};
    if (!lines.empty())
        for (const std::string& word : kConverterWords)
            if (lines[0].text.find(word) != std::string::npos) return CodePage::Cp1251;
    long mid = 0;        // 0x80..0xBF: MIK or OEM letters, rare signs in cp1251
    long high = 0;       // 0xC0..0xFF: cp1251 letters
    long highOem = 0;    // of those, 0xE0..0xF1: OEM р..я, Ё, ё
    for (std::size_t i = 1; i < lines.size(); ++i) {
        for (const char ch : lines[i].text) {
            const unsigned char c = static_cast<unsigned char>(ch);
            if (c >= 0x80 && c <= 0xBF) ++mid;
            if (c >= 0xC0) {
                ++high;
                if (c >= 0xE0 && c <= 0xF1) ++highOem;
            }
        }
    }
    // Without bytes in 0x80..0xBF the text is cp1251, or plain ASCII, which needs no decoding.
    // Bytes in that range alone mean MIK; joined only by 0xE0..0xF1 they mean OEM. So 0x8F 0xE0
    // counts mid 1, high 1, highOem 1 and gives Oem, while 0xB9 0xC0 has highOem 0 and stays
    // Cp1251.
    if (mid == 0) return CodePage::Cp1251;
    if (high == 0) return CodePage::Mik;
    if (high == highOem) return CodePage::Oem;
    return CodePage::Cp1251;
}

// Recodes in place, so a second call would take cp1251 bytes for the old page. Token offsets must
// be taken afterwards, since a UTF-8 line gets shorter here.
void decodeToCp1251(std::vector<TextLine>& lines, CodePage page) {
    if (page == CodePage::Cp1251) return;
    for (TextLine& line : lines) {
        if (page == CodePage::Mik) line.text = cp1251::fromMik(line.text);
        else if (page == CodePage::Oem) line.text = cp1251::fromOem(line.text);
        else line.text = cp1251::fromUtf8(line.text);
    }
}

std::vector<Token> splitTokens(std::string_view line) {
    std::vector<Token> tokens;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        if (i >= line.size()) break;
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        // The offset counts bytes, a tab as one, so fixed columns can be checked against it.
        tokens.push_back(Token{std::string(line.substr(start, i - start)), start});
    }
    return tokens;
}

std::string trimBlanks(std::string_view s) {
    std::size_t b = 0;
    std::size_t e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t')) --e;
    return std::string(s.substr(b, e - b));
}

// Runs of blanks between tokens shrink to one. A `to` past the end is cut to the token count, and
// an empty range gives an empty string.
std::string joinTokens(const std::vector<Token>& tokens, std::size_t from, std::size_t to) {
    std::string out;
    for (std::size_t i = from; i < to && i < tokens.size(); ++i) {
        if (!out.empty()) out += ' ';
        out += tokens[i].text;
    }
    return out;
}

// The form is checked by hand first because from_chars alone would also take exponents, "inf" and
// "nan".
bool parseNumber(std::string_view text, double& value) {
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t digits = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') { ++i; ++digits; }
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') { ++i; ++digits; }
    }
    // Digits on both sides of the point share one count, so "5." and ".5" pass while "." and "-"
    // fail.
    if (digits == 0 || i != text.size()) return false;
    std::string_view body = text;
    // from_chars takes a leading minus but no plus.
    if (!body.empty() && body[0] == '+') body.remove_prefix(1);
    double v = 0.0;
    const auto res = std::from_chars(body.data(), body.data() + body.size(), v);
    if (res.ec != std::errc() || res.ptr != body.data() + body.size()) return false;
    if (!std::isfinite(v) || std::fabs(v) >= 1e9) return false;
    value = v == 0.0 ? 0.0 : v;  // "-0.000" gives no negative zero
    return true;
}

bool isDottedNumber(std::string_view text) {
    double v = 0.0;
    return text.find('.') != std::string_view::npos && parseNumber(text, v);
}

// Trailing zeros count, so this is the precision as written: "12.340" has 6 characters with the
// point at 2, which gives 3. The text is not checked to be a number.
int decimalsOf(std::string_view text) {
    const std::size_t dot = text.find('.');
    return dot == std::string_view::npos ? 0 : static_cast<int>(text.size() - dot - 1);
}

bool parseInteger(std::string_view text, long& value) {
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    if (i == text.size()) return false;
    for (std::size_t k = i; k < text.size(); ++k)
        if (text[k] < '0' || text[k] > '9') return false;
    // Nine digits reach at most 999999999, which fits an int. Leading zeros count as well, so
    // "0000000001" is refused.
    if (text.size() - i > 9) return false;
    std::string_view body = text;
    if (body[0] == '+') body.remove_prefix(1);
    long v = 0;
    const auto res = std::from_chars(body.data(), body.data() + body.size(), v);
    if (res.ec != std::errc()) return false;
    value = v;
    return true;
}

bool isLetter(unsigned char c) {
    // From 0xC0 up cp1251 holds only letters; Ё (0xA8) and ё (0xB8) lie apart from them.
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c >= 0xC0 || c == 0xA8 || c == 0xB8;
}

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    // An empty prefix matches nothing, so an unset keyword cannot match every text.
    if (prefix.empty() || text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (cp1251::toUpper(text[i]) != cp1251::toUpper(prefix[i])) return false;
    return true;
}

}  // namespace impxd
