// Reader of the settings text. Lines may be of any length, so every line the
// writer produces (a key and a value escaped up to 1998 bytes) reads back.
#include "pelox/files/SafeFile.h"
#include "pelox/files/SettingsText.h"
#include "pelox/files/TextChars.h"

namespace {

constexpr std::size_t SETTINGS_FILE_MAX = 64u * 1024u * 1024u;

// The line feed is absent because parse() has already split the text at it.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r'; }
// The cast matters where char is signed: cp1251 letters would be negative there and count as
// control characters. A tab is one, so it is refused inside section names and keys.
bool isControl(char c) { return static_cast<unsigned char>(c) < 32; }
// A bare value is made of printable ASCII other than the blank.
bool isBareValueByte(char c) {
    const auto u = static_cast<unsigned char>(c);
    return u > 32 && u < 127;
}
// Decodes a quoted value that starts after its opening quote at `i`; false
// when the closing quote is missing. `badEscape` is set by a backslash x
// without a hexadecimal digit (read as the letter x).
bool decodeQuoted(std::string_view line, std::size_t i, std::string& out, bool& badEscape) {
    // Returns at the first unescaped quote; the caller ignores whatever follows it on the line.
    while (i < line.size()) {
        const char c = line[i++];
        if (c == '"') return true;
        if (c != '\\') {
            out += c;
            continue;
        }
        if (i >= line.size()) return false;
        const char e = line[i++];
        switch (e) {
        case 'a': out += '\a'; break;
        case 'b': out += '\b'; break;
        case 't': out += '\t'; break;
        case 'n': out += '\n'; break;
        case 'v': out += '\v'; break;
        case 'f': out += '\f'; break;
        case 'r': out += '\r'; break;
        case 'x': {
            // At most two digits are taken: \x414 gives the byte 0x41 ('A') and then a plain 4.
            int v = 0, digits = 0;
            while (digits < 2 && i < line.size() && hexDigitValue(line[i]) >= 0) v = v * 16 + hexDigitValue(line[i++]), ++digits;
            out += digits ? static_cast<char>(v) : 'x';
            badEscape = badEscape || digits == 0;
            break;
        }
        default:
            if (e >= '0' && e <= '7') {
                // Up to three octal digits: \101 is 1*64 + 0*8 + 1 = 65, 'A'. Three digits can
                // reach 511, so the mask below keeps the low byte and \400 becomes a NUL byte.
                int v = e - '0', digits = 1;
                while (digits < 3 && i < line.size() && line[i] >= '0' && line[i] <= '7') v = v * 8 + (line[i++] - '0'), ++digits;
                out += static_cast<char>(v & 0xFF);
            } else {
                out += e;  // \" \' \\ and any other character stand for themselves
            }
        }
    }
    return false;
}

// Turns lines into entries of `settings_`, remembering the current section from one line to the
// next, so lines must arrive in file order. A line that cannot be understood adds one warning and
// is dropped, and parsing goes on. The path and the warning list are held by reference and must
// outlive the parser.
class Parser {
public:
    Parser(SettingsText& settings, const std::string& path, std::vector<std::string>& warnings)
        : settings_(settings), path_(path), warnings_(warnings) {}

    // `terminated`: the line ended with a line feed (not the end of the file).
    void line(std::string_view text, int lineNo, bool terminated) {
        lineNo_ = lineNo;
        std::size_t i = 0;
        while (i < text.size() && isBlank(text[i])) ++i;
        if (i == text.size() || text[i] == '#' || text[i] == ';') return;
        if (text[i] == '[')
            sectionLine(text, i + 1);
        else
            entryLine(text, i, terminated);
    }

private:
    void warn(const char* what) { warnings_.push_back(path_ + ":" + std::to_string(lineNo_) + ": " + what + "\n"); }

    void sectionLine(std::string_view text, std::size_t start) {
        std::size_t i = start;
        for (; i < text.size() && text[i] != ']'; ++i) {
            if (isControl(text[i])) return warn("illegal section name.");
            // Tested before the character is counted, so a name of exactly
            // SETTINGS_SECTION_NAME_MAX characters still passes.
            if (i - start >= SETTINGS_SECTION_NAME_MAX) return warn("section name too long.");
        }
        if (i == text.size()) return warn("illegal section name.");  // the line end is a control character
        // Reached only by a good header: after a refused one, entries keep going to the section
        // before it. Text behind the bracket is ignored.
        section_ = std::string(text.substr(start, i - start));
        haveSection_ = true;
    }

    void entryLine(std::string_view text, std::size_t start, bool terminated) {
        // A flag rather than a test for an empty name, since "[]" opens a section whose name is
        // empty.
        if (!haveSection_) return warn("settings entry should follow a section.");
        std::size_t i = start;
        for (; i < text.size() && text[i] != '='; ++i)
            if (isControl(text[i])) return warn("illegal key name.");
        if (i == text.size()) return warn(terminated ? "illegal key name." : "expected '=' to follow key.");
        // Only spaces need trimming, as the loop above has refused tabs and other control
        // characters. The length limit then applies to the trimmed key.
        std::size_t keyEnd = i;
        while (keyEnd > start && text[keyEnd - 1] == ' ') --keyEnd;
        if (keyEnd - start > SETTINGS_KEY_MAX) return warn("key name too long.");
        const std::string_view key = text.substr(start, keyEnd - start);

        ++i;
        while (i < text.size() && isBlank(text[i])) ++i;
        std::string value;
        if (i < text.size() && text[i] == '"') {
            bool badEscape = false;
            if (!decodeQuoted(text, i + 1, value, badEscape)) return warn("error parsing value.");
            if (badEscape) warn("bad escape \\x without a digit, read as x.");
        } else {
            // A bare value ends at the first blank or non-ASCII byte and the rest of the line is
            // dropped: "ZONE = 3 ; x" stores 3 under ZONE. Nothing after the equals sign stores an
            // empty value.
            const std::size_t from = i;
            while (i < text.size() && isBareValueByte(text[i])) ++i;
            value = std::string(text.substr(from, i - from));
        }
        // Measured on the decoded value, so an escape such as \x41 counts as the one byte it
        // stands for.
        const std::size_t kept = settingsValueKept(value);
        if (kept < value.size()) {
            value.resize(kept);
            warn("value cut at 1995 bytes.");
        }
        settings_.writeText(section_, key, value);
    }

    SettingsText& settings_;
    const std::string& path_;
    std::vector<std::string>& warnings_;
    std::string section_;
    bool haveSection_ = false;
    int lineNo_ = 0;
};

}  // namespace

SettingsText SettingsText::parse(std::string_view text, const std::string& path, std::vector<std::string>& warnings) {
    SettingsText settings;
    Parser parser(settings, path, warnings);
    std::size_t pos = 0;
    int lineNo = 0;
    // A line feed at the very end of the text starts no further line, and only a last line without
    // one is passed on as not terminated.
    while (pos < text.size()) {
        const std::size_t end = text.find('\n', pos);
        const bool terminated = end != std::string_view::npos;
        std::string_view line = text.substr(pos, (terminated ? end : text.size()) - pos);
        pos = terminated ? end + 1 : text.size();
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        parser.line(line, ++lineNo, terminated);
    }
    return settings;
}

bool loadSettingsFile(const std::string& path, SettingsText& settings, std::vector<std::string>& warnings) {
    std::string bytes;
    // `settings` is replaced only after a successful read; a missing, unreadable or too large file
    // leaves it as it was. Bad lines do not make the load fail, they only add warnings.
    if (readFileContents(path, bytes, SETTINGS_FILE_MAX) != ReadStatus::Ok) return false;
    settings = SettingsText::parse(bytes, path, warnings);
    return true;
}
