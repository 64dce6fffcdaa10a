#include "mirvane/readers/RecordFields.h"

#include "mirvane/readers/TextHelpers.h"

namespace mirvane {

std::string ColumnFields::raw(std::size_t start, std::size_t length) {
  if (!ok_) return std::string();
  if (start > line_.size()) {
    ok_ = false;
    return std::string();
  }
  return std::string(line_.substr(start, length));
}

std::string ColumnFields::text(std::size_t start, std::size_t length) {
  return TrimBlanks(raw(start, length));
}

double ColumnFields::number(std::size_t start, std::size_t length) {
  const std::string field = raw(start, length);
  double value = 0.0;
  if (!ReadNumber(field, value)) ok_ = false;
  return ok_ ? value : 0.0;
}

long ColumnFields::integer(std::size_t start, std::size_t length) {
  return ReadInteger(raw(start, length));
}

bool ColumnFields::present(std::size_t start, std::size_t length) {
  return TrimmedLength(raw(start, length)) > 0;
}

const std::string& ListFields::raw(std::size_t index) {
  static const std::string empty;
  if (!ok_) return empty;
  if (index >= fields_.size()) {
    ok_ = false;
    return empty;
  }
  return fields_[index];
}

std::string ListFields::text(std::size_t index) { return TrimBlanks(raw(index)); }

double ListFields::number(std::size_t index) {
  double value = 0.0;
  if (!ReadNumber(raw(index), value)) ok_ = false;
  return ok_ ? value : 0.0;
}

long ListFields::integer(std::size_t index) { return ReadInteger(raw(index)); }

std::string ListFields::optionalRaw(std::size_t index) const {
  return ok_ && index < fields_.size() ? fields_[index] : std::string();
}

std::string ListFields::optionalText(std::size_t index) const {
  return TrimBlanks(optionalRaw(index));
}

double ListFields::optionalNumber(std::size_t index) {
  double value = 0.0;
  if (!ReadNumber(optionalRaw(index), value)) ok_ = false;
  return ok_ ? value : 0.0;
}

ListFields SplitFieldsSkipEmpty(std::string_view line, std::string_view delimiters) {
  std::vector<std::string> fields;
  SplitSkipEmpty(line, delimiters, fields);
  return ListFields(std::move(fields));
}

ListFields SplitFieldsKeepEmpty(std::string_view line, std::string_view delimiters) {
  std::vector<std::string> fields;
  SplitKeepEmpty(line, delimiters, fields);
  return ListFields(std::move(fields));
}

}  // namespace mirvane
