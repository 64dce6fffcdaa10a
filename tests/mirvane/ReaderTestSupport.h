#pragma once
// Helpers of the converter tests: a fresh temporary folder, a notice that
// records what a reader would show, and a runner that converts a fixture
// given as text and returns both output files.

#include <string>
#include <utility>
#include <vector>

#include "mirvane/readers/ReaderNotice.h"
#include "mirvane/readers/Readers.h"

namespace mirvane_test {

// cp1251 bytes of a UTF-8 literal.
std::string Cp(const char* utf8);

std::string Blanks(int count);

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

struct Notice {
  std::string caption;  // cp1251
  std::string text;     // cp1251
  bool information = false;  // an information, not a warning
};

class RecordingNotice final : public mirvane::ReaderNotice {
 public:
  void warning(const std::string& caption, const std::string& text) override {
    notices.push_back({caption, text});
  }
  void information(const std::string& caption, const std::string& text) override {
    notices.push_back({caption, text, true});
  }
  std::vector<Notice> notices;
};

bool WriteFile(const std::string& path, const std::string& bytes);
// The whole file; `exists` tells whether it could be opened.
std::string ReadFile(const std::string& path, bool* exists = nullptr);

struct Conversion {
  bool result = false;
  std::string dpi;
  std::string kor;
  std::vector<Notice> notices;
};

// Writes `input` to a data file in a fresh folder, runs `reader` on it with a
// recording notice and reads back both outputs.
Conversion Convert(mirvane::ReaderFunction reader, const std::string& input, bool numericFlavour,
                   bool writeCodes = true);
// The same in a given folder (its files are overwritten), for long series.
Conversion ConvertIn(const TempDir& dir, mirvane::ReaderFunction reader, const std::string& input,
                     bool numericFlavour, bool writeCodes = true);

// Lines joined with CR LF, the last one ended too.
std::string CrLfLines(const std::vector<std::string>& lines);

// A line of blanks with `text` placed at `column`, padded to `width`.
class ColumnLine {
 public:
  explicit ColumnLine(std::string head) : line_(std::move(head)) {}
  ColumnLine& at(std::size_t column, const std::string& text, std::size_t width);
  operator std::string() const { return line_; }  // NOLINT: reads like a literal line
  const std::string& str() const { return line_; }

 private:
  std::string line_;
};

// A keyword levelling line that begins a set-up's block: "Stn", the back
// point in 8, "Nt", the point in 10, h and D as written (in 10 and in 9).
std::string KeywordLevellingLeg(const std::string& back, const std::string& point,
                                const std::string& dh, const std::string& distance);

// The three header lines of a DPI file and of a coordinate file (K1), cp1251.
std::string NumericDpiHeader(const std::string& make, bool longCaption);
std::string KeywordDpiHeader(const std::string& make);
std::string NumericKorHeader(const std::string& make);
std::string KeywordKorHeader(const std::string& make);

}  // namespace mirvane_test
