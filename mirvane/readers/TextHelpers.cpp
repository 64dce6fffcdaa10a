/*
 * Holds the small text and number routines on which the readers build their field handling.
 * Splitting and trimming work on plain bytes, and numbers are parsed and printed without the
 * locale, so a decimal comma setting cannot change a file. The number readers take the longest
 * number at the start of a text and ignore what follows it. Formatting goes through FormatFixed
 * and then AlignRight, which pads but does not cut.
 */
#include "mirvane/readers/TextHelpers.h"

#include <sys/stat.h>

#include <charconv>
#include <climits>
#include <cmath>

namespace mirvane {
namespace {

// Narrower than IsCSpace: a carriage return is not trimmed, so one left at the end of a line
// counts as a character in TrimmedLength, while the number readers skip it as leading space.
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// White space as the C library's number conversions skip it.
bool IsCSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

std::size_t SkipSpace(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && IsCSpace(text[i])) ++i;
  return i;
}

std::string_view TrimmedView(std::string_view text) {
  std::size_t first = 0;
  std::size_t last = text.size();
  while (first < last && IsBlank(text[first])) ++first;
  while (last > first && IsBlank(text[last - 1])) --last;
  return text.substr(first, last - first);
}

int ClampPrecision(std::int16_t precision) {
  // Beyond 40 decimals a double shows only zeros; the cap keeps the buffer small.
  if (precision < 0) return 0;
  return precision > 40 ? 40 : precision;
}

}  // namespace

std::string ToUpperCopy(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

std::string TrimBlanks(std::string_view text) { return std::string(TrimmedView(text)); }

std::size_t TrimmedLength(std::string_view text) { return TrimmedView(text).size(); }

std::string StripLeadingZeros(std::string_view text) {
  std::size_t first = 0;
  while (first < text.size() && text[first] == '0') ++first;
  return std::string(text.substr(first));
}

// Testing the trimmed text as well keeps two cases apart: " 00 " is the name "0", while a field of
// blanks stays empty and so remains no name.
std::string ZeroStrippedName(std::string_view field) {
  const std::string trimmed = TrimBlanks(field);
  const std::string stripped = StripLeadingZeros(trimmed);
  if (stripped.empty() && !trimmed.empty()) return "0";
  return stripped;
}

bool SplitSkipEmpty(std::string_view line, std::string_view delimiters,
                    std::vector<std::string>& out) {
  out.clear();
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && delimiters.find(line[i]) != std::string_view::npos) ++i;
    const std::size_t start = i;
    while (i < line.size() && delimiters.find(line[i]) == std::string_view::npos) ++i;
    if (i > start) out.emplace_back(line.substr(start, i - start));
  }
  return true;
}

// "a,,b," gives "a", "" and "b": after "b" the start moves to 5, the length of the line, and the
// loop ends without a fourth field. An empty line gives no fields at all.
bool SplitKeepEmpty(std::string_view line, std::string_view delimiters,
                    std::vector<std::string>& out) {
  out.clear();
  std::size_t start = 0;
  while (start < line.size()) {
    std::size_t end = start;
    while (end < line.size() && delimiters.find(line[end]) == std::string_view::npos) ++end;
    out.emplace_back(line.substr(start, end - start));
    start = end + 1;  // past the delimiter; a trailing one ends the loop
  }
  return true;
}

std::string FormatFixed(double value, std::int16_t width, std::int16_t precision) {
  if (!std::isfinite(value)) value = 0.0;  // never print nan or inf
  // Large enough for the longest result: a sign, 309 digits before the point for the largest
  // double, the point and at most 40 decimals make 351 characters.
  char buffer[400];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value,
                                    std::chars_format::fixed, ClampPrecision(precision));
  const std::string_view digits(buffer, result.ec == std::errc() ? result.ptr - buffer : 0);
  return AlignRight(digits, width);
}

std::string FormatFixedFloat(float value, std::int16_t width, std::int16_t precision) {
  return FormatFixed(static_cast<double>(value), width, precision);
}

std::string PrintableText(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    // Without the unsigned cast, bytes from 0x80 up, the Cyrillic letters of cp1251, would be
    // negative where char is signed, fall below 0x20 and turn into blanks.
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) c = ' ';
  }
  return out;
}

std::string AlignRight(std::string_view text, int width) {
  std::string out;
  // The sign is tested before the cast, since a negative width would become a huge unsigned one.
  if (width > 0 && static_cast<std::size_t>(width) > text.size()) {
    out.assign(static_cast<std::size_t>(width) - text.size(), ' ');
  }
  out.append(text);
  return out;
}

// True for whatever stat can reach, a directory included; false also when the path cannot be
// searched.
bool FileExists(const std::string& path) {
  struct stat status;
  return ::stat(path.c_str(), &status) == 0;
}

// Measures the number by hand and passes only that span to from_chars, which accepts neither
// leading white space nor a plus sign. The minus is put back at the end: " -12.5e2m" gives the
// span "12.5e2" and the value -1250.
bool ReadNumber(std::string_view text, double& value) {
  value = 0.0;
  std::size_t i = SkipSpace(text);
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  const std::size_t mantissa = i;
  std::size_t digits = 0;
  while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
  }
  if (digits == 0) return true;  // no number: 0
  // An exponent counts only if a digit follows it; otherwise the number ends before the letter, so
  // "5e" and "5e+m" both read as 5.
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    std::size_t k = i + 1;
    if (k < text.size() && (text[k] == '+' || text[k] == '-')) ++k;
    if (k < text.size() && IsDigit(text[k])) {
      while (k < text.size() && IsDigit(text[k])) ++k;
      i = k;
    }
  }
  const std::string_view number = text.substr(mantissa, i - mantissa);
  double magnitude = 0.0;
  const auto result = std::from_chars(number.data(), number.data() + number.size(), magnitude);
  if (result.ec == std::errc::result_out_of_range) {
    // Too small to hold is 0; too large is a damaged reading.
    const std::size_t e = number.find_first_of("eE");
    // The sign of the exponent tells the two apart: 1e-400 succeeds with value still 0 from the
    // start, 1e400 fails.
    const bool tiny = e != std::string_view::npos && e + 1 < number.size() && number[e + 1] == '-';
    return tiny;
  }
  // The limit itself is accepted. value is assigned only after this check, so a refused number
  // leaves it 0.
  if (result.ec != std::errc() || !(std::fabs(magnitude) <= kLargestReading)) return false;
  value = negative ? -magnitude : magnitude;
  return true;
}

long ReadInteger(std::string_view text) {
  std::size_t i = SkipSpace(text);
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  long value = 0;
  for (; i < text.size() && IsDigit(text[i]); ++i) {
    const int digit = text[i] - '0';
    // Tested before multiplying, because signed overflow is undefined. With a 32-bit long,
    // 2147483648 saturates at its last digit: 214748364 is above (2147483647 - 8) / 10 =
    // 214748363.
    if (value > (LONG_MAX - digit) / 10) return negative ? LONG_MIN : LONG_MAX;
    value = value * 10 + digit;
  }
  return negative ? -value : value;
}

}  // namespace mirvane
