// The sectioned key/value text of the project file:
//
//   [Section]
//   KEY=bare
//   OTHER="quoted \xC0\xE1 text\n"
//   <empty line after each section>
//
// Values are cp1251 bytes. A value is escaped byte by byte (\a \b \t \n \v \f
// \r \" \' \\, \xHH for the other control bytes, DEL and every byte from 128
// up) and quoted when anything was escaped or it holds a blank; the escaped
// text is cut at 1995 bytes (an escape is never split). Lines end in CR LF.
//
// The reader takes LF or CR LF, skips blank and comment lines (# or ;) and
// reports each bad line as "<path>:<line>: <what>.\n"; the line is skipped and
// reading goes on. A value longer than the writer keeps is cut as the writer
// would cut it, with a warning, so what is read is what the next save writes. Sections and keys keep the order they first appeared in.
#pragma once

#include "pelox/files/SafeFile.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

constexpr std::size_t SETTINGS_VALUE_CAP = 1995;  // escaping stops once this much is written
constexpr std::size_t SETTINGS_SECTION_NAME_MAX = 200;
constexpr std::size_t SETTINGS_KEY_MAX = 199;

class SettingsText {
public:
    struct Entry {
        std::string key;
        std::string value;
    };
    struct Section {
        std::string name;
        std::vector<Entry> entries;
    };

    // Parses the text of a file; `path` only names the file in the warnings,
    // which are appended to `warnings`.
    static SettingsText parse(std::string_view text, const std::string& path, std::vector<std::string>& warnings);

    // The file text: every section with entries, CR LF line ends.
    std::string serialize() const;

    const Section* section(std::string_view name) const;
    // The value, or null when the section or key is missing.
    const std::string* find(std::string_view section, std::string_view key) const;

    std::string readText(std::string_view section, std::string_view key, std::string_view fallback) const;
    // "0x"/"0X" hexadecimal, else decimal; the fallback when missing or unreadable.
    std::int32_t readInt(std::string_view section, std::string_view key, std::int32_t fallback) const;
    std::uint32_t readUnsigned(std::string_view section, std::string_view key, std::uint32_t fallback) const;

    // Adds the entry or replaces the one of the same key.
    void writeText(std::string_view section, std::string_view key, std::string_view value);
    void writeInt(std::string_view section, std::string_view key, std::int32_t value);
    void writeUnsigned(std::string_view section, std::string_view key, std::uint32_t value);

    const std::vector<Section>& sections() const { return sections_; }

private:
    Section& openSection(std::string_view name);
    std::vector<Section> sections_;
};

// A value as it stands after "=": bare, or escaped between double quotes.
std::string escapeSettingsValue(std::string_view value);
// How many bytes of the value the writer keeps before it cuts the escaped text.
std::size_t settingsValueKept(std::string_view value);

// Reads a settings file. False only when the file cannot be read; syntax
// errors become warnings.
bool loadSettingsFile(const std::string& path, SettingsText& settings, std::vector<std::string>& warnings);

// Writes a settings file safely (temporary file and rename).
WriteStatus saveSettingsFile(const std::string& path, const SettingsText& settings);
