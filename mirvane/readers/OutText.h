#pragma once
// One output file of a conversion (DPI file or coordinate file). Numbers are
// fixed notation in the "C" locale; a precision given with a number stays in
// force for the numbers after it on the same file, as the files have always
// been written (a number without its own precision takes the last one, 3 at
// the start). Widths apply to one item and never cut it. Lines end in CR LF.

#include <cstdint>
#include <fstream>
#include <set>
#include <string>
#include <string_view>

namespace mirvane {

class OutText {
 public:
  static constexpr std::string_view kLineEnd = "\r\n";
  static constexpr int kStartPrecision = 3;

  // Creates (or empties) the file; false when it cannot be created.
  bool open(const std::string& path);
  bool isOpen() const { return file_.is_open(); }
  // Flushes and closes; false when any write to the file failed.
  bool close();

  OutText& text(std::string_view text);
  // `text` right-aligned in `width` characters, control characters as blanks.
  OutText& text(std::string_view text, int width);
  // A number with the precision in force.
  OutText& number(double value);
  // A number with `precision` decimals, which stays in force.
  OutText& fixed(double value, int precision);
  // A number with `precision` decimals (in force from now on), right-aligned in `width`.
  OutText& fixed(double value, int width, int precision);
  OutText& endl();

  int precision() const { return precision_; }
  // Bytes written since the file was opened (also when it could not be).
  std::uint64_t written() const { return written_; }

  // The names of points the file holds, as their rows and lines give them;
  // a stand-in name must be none of them.
  void noteName(std::string_view name) { names_.insert(std::string(name)); }
  const std::set<std::string>& names() const { return names_; }

 private:
  std::ofstream file_;
  int precision_ = kStartPrecision;
  bool failed_ = false;
  std::uint64_t written_ = 0;
  std::set<std::string> names_;
};

}  // namespace mirvane
