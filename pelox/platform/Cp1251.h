// Code page 1251 is the system's one text encoding: the store, every file and
// every listing hold cp1251 bytes, one byte a character, so printf widths count
// characters. UTF-8 appears only in the source literals and at the widget
// boundary (FOX 1.6 widgets take UTF-8).
#pragma once

#include <cstdarg>
#include <cstdio>
#include <string>
#include <string_view>

namespace cp1251 {

// UTF-8 -> cp1251. A character that cp1251 lacks becomes '?'; malformed
// UTF-8 bytes are taken as they are (so cp1251 text passes through unchanged
// when it is not valid UTF-8 and has no multibyte look-alikes).
std::string fromUtf8(std::string_view utf8);

// cp1251 -> UTF-8 (every byte maps; the unassigned 0x98 becomes U+FFFD).
std::string toUtf8(std::string_view cp);

// A UTF-8 source literal in cp1251, converted once and cached:
// the pointer lit("Точки") returns stays valid for the life of the program.
const char* lit(const char* utf8Literal);

// printf into a std::string. The format is a UTF-8 literal, converted to
// cp1251 first; %s arguments must already be cp1251. Widths count bytes.
std::string format(const char* utf8Format, ...) __attribute__((format(printf, 1, 2)));
std::string vformat(const char* utf8Format, va_list args);

// The same, but the format is already cp1251 (formats built at run time).
std::string formatRaw(const char* cpFormat, ...) __attribute__((format(printf, 1, 2)));
std::string vformatRaw(const char* cpFormat, va_list args);

// The OEM code page (cp866) of the DOS exports: cp1251 -> cp866 and back.
std::string toOem(std::string_view cp);
std::string fromOem(std::string_view oem);

// The MIK code page of the old DOS programs: cp1251 letters 0xC0..0xFF are
// 0x80..0xBF there; every other byte is the same.
std::string toMik(std::string_view cp);
std::string fromMik(std::string_view mik);

// Case-insensitive comparison of cp1251 text (Latin and Cyrillic letters).
int compareNoCase(std::string_view a, std::string_view b);
char toUpper(char c);
char toLower(char c);

}  // namespace cp1251

// Text written in the platform's text mode: every '\n' becomes "\r\n".
// Listings and text exports all go through this one writer.
class TextFile {
public:
    TextFile() = default;
    ~TextFile();
    TextFile(const TextFile&) = delete;
    TextFile& operator=(const TextFile&) = delete;

    // Opens for writing ("w") or appending ("a"); false when it cannot.
    bool open(const std::string& path, bool append = false);
    // Opens a temporary file beside `path` (beside the file a link points
    // to) that close() renames over it only when every byte was written, so
    // a failed write (a full disk) leaves the old file as it was and no
    // temporary behind. A path that is no regular file (a device) is written
    // in place. False when nothing can be created there.
    bool openReplacing(const std::string& path);
    bool isOpen() const { return file_ != nullptr; }
    // Closes; false when any write or the close failed.
    bool close();
    // Closes without putting the new text in place: a replacing write leaves
    // the old file as it was.
    void discard();
    // Bytes written so far, the buffer flushed; -1 when not open.
    long size();
    // errno of the first failure since the last open (0: none), for the message.
    int error() const { return error_; }

    // Format is a UTF-8 literal (converted to cp1251); %s arguments are cp1251.
    void printf(const char* utf8Format, ...) __attribute__((format(printf, 2, 3)));
    // cp1251 text as it is, with the line ends translated.
    void write(std::string_view cpText);
    bool failed() const { return failed_; }

private:
    void fail();

    FILE* file_ = nullptr;
    bool failed_ = false;
    int error_ = 0;
    std::string target_;     // what a replacing close renames over
    std::string temporary_;  // empty unless replacing
};

// Why a file could not be made or written, for the user (cp1251): "дискът е
// пълен" for a full disk, and so on; "системна грешка N" for a rare error.
std::string writeErrorText(int error);
