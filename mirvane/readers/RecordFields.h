#pragma once
// Field access for one record line, by column (fixed-width formats) or by
// position in a split list (comma-separated formats). A field the line does
// not have marks the record as failed; every later access of the record gives
// an empty text or 0, so a reader reads its fields, asks ok() once and writes
// nothing for a failed record.

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace mirvane {

class ColumnFields {
 public:
  explicit ColumnFields(std::string_view line) : line_(line) {}

  bool ok() const { return ok_; }

  // Up to `length` characters from column `start` (columns from 0): shorter
  // when the line ends inside the field, empty when it ends at `start`; a
  // line that ends before `start` fails the record.
  std::string raw(std::size_t start, std::size_t length);
  // The field without leading and trailing blanks and tabs.
  std::string text(std::size_t start, std::size_t length);
  // The number at the start of the field (0 when none); a damaged reading
  // fails the record.
  double number(std::size_t start, std::size_t length);
  long integer(std::size_t start, std::size_t length);
  // Whether the field holds more than blanks and tabs.
  bool present(std::size_t start, std::size_t length);

 private:
  std::string_view line_;
  bool ok_ = true;
};

class ListFields {
 public:
  explicit ListFields(std::vector<std::string> fields) : fields_(std::move(fields)) {}

  bool ok() const { return ok_; }
  std::size_t size() const { return fields_.size(); }
  bool has(std::size_t index) const { return index < fields_.size(); }

  // The field as it stands; a field the line does not have fails the record.
  const std::string& raw(std::size_t index);
  std::string text(std::size_t index);
  double number(std::size_t index);
  long integer(std::size_t index);

  // For formats whose records may stop early: a field the line does not
  // have reads as empty text (number 0) without failing the record; a
  // damaged reading still fails it.
  std::string optionalRaw(std::size_t index) const;
  std::string optionalText(std::size_t index) const;
  double optionalNumber(std::size_t index);

 private:
  std::vector<std::string> fields_;
  bool ok_ = true;
};

// The fields of `line` between delimiters, empty ones kept (SplitKeepEmpty).
ListFields SplitFieldsKeepEmpty(std::string_view line, std::string_view delimiters);
// The same with runs of delimiters giving no field (SplitSkipEmpty).
ListFields SplitFieldsSkipEmpty(std::string_view line, std::string_view delimiters);

}  // namespace mirvane
