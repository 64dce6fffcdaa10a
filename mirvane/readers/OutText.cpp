#include "mirvane/readers/OutText.h"

#include "mirvane/readers/TextHelpers.h"

namespace mirvane {

bool OutText::open(const std::string& path) {
  // Binary: the line ends are written as they stand, "\r\n" on every platform.
  file_.open(path, std::ios::out | std::ios::trunc | std::ios::binary);
  precision_ = kStartPrecision;
  written_ = 0;
  names_.clear();
  failed_ = !file_.is_open();
  return file_.is_open();
}

bool OutText::close() {
  if (!file_.is_open()) return false;
  file_.flush();
  if (!file_.good()) failed_ = true;
  file_.close();
  if (file_.fail()) failed_ = true;
  return !failed_;
}

OutText& OutText::text(std::string_view text) {
  written_ += text.size();
  if (file_.is_open()) file_.write(text.data(), static_cast<std::streamsize>(text.size()));
  return *this;
}

OutText& OutText::text(std::string_view text, int width) {
  // A field (a name) never holds a control character: a NUL would make the
  // whole file unreadable as text, a line end would split its line.
  return this->text(AlignRight(PrintableText(text), width));
}

OutText& OutText::number(double value) {
  return text(FormatFixed(value, 0, static_cast<std::int16_t>(precision_)));
}

OutText& OutText::fixed(double value, int precision) {
  precision_ = precision;
  return number(value);
}

OutText& OutText::fixed(double value, int width, int precision) {
  precision_ = precision;
  return text(FormatFixed(value, static_cast<std::int16_t>(width),
                          static_cast<std::int16_t>(precision)));
}

OutText& OutText::endl() { return text(kLineEnd); }

}  // namespace mirvane
