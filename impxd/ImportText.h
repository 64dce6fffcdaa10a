// Text handling shared by the measurement and coordinate readers: the file as
// numbered lines, the DOS code pages, blank-separated tokens and strict
// "C"-locale numbers.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace impxd {

struct TextLine {
    int number = 0;           // 1-based line number in the file
    std::string text;         // without the line end (LF or CR LF)
    bool terminated = true;   // false for a last line without a line end
};

enum class ReadTextResult { Ok, CannotOpen, Binary, TooLarge };

// Reads the whole file as lines. A file that holds NUL bytes is not text
// (the binary point file shares the ".kor" extension) and is refused.
ReadTextResult readTextLines(const std::string& path, std::vector<TextLine>& lines);

// Files written for the DOS programs hold names in the MIK code page (cp1251
// letters lowered by 0x40) or in the OEM code page. The first line (object
// name) is left out of that decision, since the DOS coordinate file writes it
// in the OEM page while the rest is MIK. A file saved again by a text editor
// of this platform may come back in UTF-8. Every line is recoded to cp1251.
enum class CodePage { Cp1251, Mik, Oem, Utf8 };
CodePage detectCodePage(const std::vector<TextLine>& lines);
void decodeToCp1251(std::vector<TextLine>& lines, CodePage page);

struct Token {
    std::string text;
    std::size_t offset = 0;   // position of its first byte in the line
};

// Blank- and tab-separated tokens with their positions.
std::vector<Token> splitTokens(std::string_view line);

std::string trimBlanks(std::string_view s);

// Tokens from..to-1 joined by one blank.
std::string joinTokens(const std::vector<Token>& tokens, std::size_t from, std::size_t to);

// A decimal number as the writers print it: optional sign, digits, optional
// point and digits. No exponent, no "nan" or "inf"; magnitude below 1e9, so
// that every value also fits the records' float fields.
bool parseNumber(std::string_view text, double& value);
// parseNumber and the text holds a decimal point.
bool isDottedNumber(std::string_view text);
// Digits after the decimal point (0 when there is none).
int decimalsOf(std::string_view text);
// Optional sign and digits only, within the int range.
bool parseInteger(std::string_view text, long& value);

// ASCII and cp1251 letters, compared without regard to case.
bool startsWithNoCase(std::string_view text, std::string_view prefix);
bool isLetter(unsigned char c);

}  // namespace impxd
