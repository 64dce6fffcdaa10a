#pragma once
// Text helpers shared by the readers. Texts are cp1251 bytes; only ASCII
// letters, blanks and digits carry meaning here, every other byte passes
// through unchanged.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace mirvane {

// A copy with a to z in upper case; every other byte unchanged.
std::string ToUpperCopy(std::string_view text);

// A copy without leading and trailing blanks and tabs (a carriage return stays).
std::string TrimBlanks(std::string_view text);

// A copy without its leading '0' characters ("000" gives "", "0120" "120").
std::string StripLeadingZeros(std::string_view text);

// A point name from a zero-padded field: blanks and tabs trimmed, then the
// leading zeros stripped; a name of zeros only stays "0".
std::string ZeroStrippedName(std::string_view field);

// Fields between delimiters, runs of delimiters giving no field.
bool SplitSkipEmpty(std::string_view line, std::string_view delimiters,
                    std::vector<std::string>& out);

// Fields between delimiters: a leading delimiter gives an empty first field,
// two adjacent ones an empty field between them, a trailing one nothing.
bool SplitKeepEmpty(std::string_view line, std::string_view delimiters,
                    std::vector<std::string>& out);

// The value in fixed notation with `precision` decimals, right-aligned with
// blanks to `width` characters; a longer number is never cut. "C" locale.
std::string FormatFixed(double value, std::int16_t width, std::int16_t precision);
std::string FormatFixedFloat(float value, std::int16_t width, std::int16_t precision);

// The text right-aligned in `width` characters (never cut).
// `text` with every control character (NUL, line ends, tabs, DEL) as a
// blank: what goes into one line of an output file.
std::string PrintableText(std::string_view text);
std::string AlignRight(std::string_view text, int width);

bool FileExists(const std::string& path);

// Larger readings than this are taken for a damaged file: they would overflow
// the single-precision heights or come out as infinity after a unit factor.
constexpr double kLargestReading = 1e15;

// Reads the number at the start of `text` as atof does in the "C" locale:
// leading white space, an optional sign, digits with an optional decimal
// point and an optional exponent; no number gives 0. False (and 0) when the
// number is beyond kLargestReading.
bool ReadNumber(std::string_view text, double& value);

// The integer at the start of `text` as atoi does (0 when there is none);
// values beyond the range of long saturate.
long ReadInteger(std::string_view text);

// Number of characters that TrimBlanks would keep.
std::size_t TrimmedLength(std::string_view text);

}  // namespace mirvane
