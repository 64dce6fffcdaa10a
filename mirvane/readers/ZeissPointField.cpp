#include "mirvane/readers/ZeissPointField.h"

#include <cstdlib>
#include <vector>

#include "mirvane/readers/TextHelpers.h"

namespace mirvane {
namespace {

constexpr std::size_t kSevenCodeLength = 3;
constexpr std::size_t kM5FieldLength = 27;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool AllDigits(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text) {
    if (!IsDigit(c)) return false;
  }
  return true;
}

std::vector<std::string> Words(std::string_view text) {
  std::vector<std::string> words;
  std::size_t at = 0;
  while (at < text.size()) {
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
    const std::size_t from = at;
    while (at < text.size() && text[at] != ' ' && text[at] != '\t') ++at;
    if (at > from) words.emplace_back(text.substr(from, at - from));
  }
  return words;
}

std::string Part(std::string_view field, std::size_t from, std::size_t to) {
  if (from >= field.size() || to <= from) return {};
  return TrimBlanks(field.substr(from, to - from));
}

bool IsBlank(std::string_view text) { return TrimBlanks(text).empty(); }

// An Elta's M5 export: the number right-aligned in the field's columns 16-19
// (line columns 36-39), the code in 20-24, which may begin with digits
// ("11020067R": 1102 and 0067R) or stand a blank apart ("1174 0305"), and
// blanks before and after them. Its R4 export of the same job gives these
// numbers and codes apart (67R1102). A number that runs on to the field's
// end, or begins before column 16, is another layout.
constexpr std::size_t kEltaNumberAt = 15;
constexpr std::size_t kEltaCodeAt = 19;
constexpr std::size_t kEltaCodeEnd = 24;

bool EltaColumns(std::string_view field, ZeissPointId& id) {
  if (field.size() < kEltaCodeAt || !IsBlank(field.substr(0, kEltaNumberAt))) return false;
  if (field.size() > kEltaCodeEnd && !IsBlank(field.substr(kEltaCodeEnd))) return false;
  const std::string_view numberColumns = field.substr(kEltaNumberAt, kEltaCodeAt - kEltaNumberAt);
  const std::string number = TrimBlanks(numberColumns);
  if (!IsDigit(numberColumns.back()) || !AllDigits(number)) return false;
  id = {number, Part(field, kEltaCodeAt, kEltaCodeEnd)};
  return true;
}

// The identifier and column of one "id column" item of an information line.
bool ReadItem(std::string_view item, long& id, long& column) {
  const std::vector<std::string> words = Words(item);
  if (words.size() != 2 || !AllDigits(words[0]) || !AllDigits(words[1])) return false;
  id = std::atol(words[0].c_str());
  column = std::atol(words[1].c_str());
  return true;
}

}  // namespace

ZeissPointId SplitSevenCharacterField(std::string_view field) {
  const std::string code = Part(field, 0, kSevenCodeLength);
  const std::string number = Part(field, kSevenCodeLength, field.size());
  if (AllDigits(number)) return {number, code};
  return {TrimBlanks(field), {}};
}

bool M5PointColumns::takeInformation(std::string_view line) {
  // Items are split by "|", which also closes the record's own fields.
  long numberAt = 0, codeAt = 0;
  std::size_t at = 0;
  while (at <= line.size()) {
    std::size_t end = line.find('|', at);
    if (end == std::string_view::npos) end = line.size();
    long id = 0, column = 0;
    if (ReadItem(line.substr(at, end - at), id, column) && column >= 1 &&
        column <= static_cast<long>(kM5FieldLength)) {
      if (id == 21) numberAt = column;
      if (id == 22) codeAt = column;
    }
    at = end + 1;
  }
  if (numberAt == 0 || codeAt == 0 || numberAt == codeAt) return false;
  numberAt_ = static_cast<std::size_t>(numberAt);
  codeAt_ = static_cast<std::size_t>(codeAt);
  return true;
}

ZeissPointId M5PointColumns::split(std::string_view field) const {
  if (numberAt_ != 0) {
    // Each column runs to the next one stated or to the end of the field.
    const std::size_t number = numberAt_ - 1, code = codeAt_ - 1;
    const std::size_t numberEnd = code > number ? code : kM5FieldLength;
    const std::size_t codeEnd = number > code ? number : kM5FieldLength;
    const std::string numberText = Part(field, number, numberEnd);
    std::size_t digits = numberText.size();
    while (digits > 0 && IsDigit(numberText[digits - 1])) --digits;
    if (digits < numberText.size()) {
      return {numberText.substr(digits), Part(field, code, codeEnd)};
    }
  }
  ZeissPointId elta;
  if (EltaColumns(field, elta)) return elta;
  const std::vector<std::string> words = Words(field);
  if (words.empty()) return {};
  const std::string& last = words.back();
  if (AllDigits(last)) {
    const std::string trimmed = TrimBlanks(field);
    return {last, TrimBlanks(std::string_view(trimmed).substr(0, trimmed.size() - last.size()))};
  }
  if (words.size() >= 2) {
    const std::string& before = words[words.size() - 2];
    std::size_t digits = before.size();
    while (digits > 0 && IsDigit(before[digits - 1])) --digits;
    if (digits < before.size()) return {before.substr(digits), last};
  }
  if (words.size() == 1) {
    std::size_t digits = 0;
    while (digits < last.size() && IsDigit(last[digits])) ++digits;
    if (digits > 0) return {last.substr(0, digits), last.substr(digits)};
  }
  return {TrimBlanks(field), {}};
}

}  // namespace mirvane
