/*
 * Builds the inputs and expected bytes for the converter tests and runs a reader between them.
 * Text is turned into a data file in a temporary folder, the reader writes two outputs beside it,
 * and these come back as strings with the recorded notices. The header and line builders produce
 * cp1251 text that tests compare byte for byte, so every blank and line end in them counts.
 */
#include "mirvane/ReaderTestSupport.h"

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "mirvane/readers/Cp1251.h"

namespace mirvane_test {

std::string Cp(const char* utf8) { return mirvane::Utf8ToCp1251(utf8); }

// The count must not be negative: the cast would turn it into a huge size and the string
// constructor would throw.
std::string Blanks(int count) { return std::string(static_cast<std::size_t>(count), ' '); }

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "mirvane-XXXXXX").string();
  // mkdtemp replaces the X's inside the buffer itself, so the pattern holds the real name only
  // after success; on failure path_ stays empty.
  if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ignored;
  // The error_code overload reports a failed removal without throwing out of the destructor.
  if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}

bool WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

std::string ReadFile(const std::string& path, bool* exists) {
  std::ifstream in(path, std::ios::binary);
  // Taken before reading, this lets a caller tell a missing file from an empty one, since both
  // return an empty string.
  if (exists != nullptr) *exists = in.is_open();
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

Conversion Convert(mirvane::ReaderFunction reader, const std::string& input, bool numericFlavour,
                   bool writeCodes) {
  TempDir dir;
  // The result owns its strings, so the folder can vanish on return.
  return ConvertIn(dir, reader, input, numericFlavour, writeCodes);
}

Conversion ConvertIn(const TempDir& dir, mirvane::ReaderFunction reader, const std::string& input,
                     bool numericFlavour, bool writeCodes) {
  // New files rather than truncated ones: truncating a written file makes
  // some file systems flush it on close, which slows long series a lot.
  for (const char* name : {"data.txt", "out.kor", "out.dpi"}) std::remove(dir.file(name).c_str());
  const std::string data = dir.file("data.txt");
  WriteFile(data, input);
  RecordingNotice notice;
  Conversion conversion;
  {
    mirvane::ScopedReaderNotice scoped(notice);
    // The reader takes writeCodes before numericFlavour, the reverse of this function; swapping
    // two bools would still compile.
    conversion.result =
        reader(data, dir.file("out.kor"), dir.file("out.dpi"), writeCodes, numericFlavour);
  }
  // As old outputs were removed above, one the reader did not create reads as empty, not as the
  // previous run's text.
  conversion.dpi = ReadFile(dir.file("out.dpi"));
  conversion.kor = ReadFile(dir.file("out.kor"));
  conversion.notices = notice.notices;
  return conversion;
}

std::string CrLfLines(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines) out += line + "\r\n";
  return out;
}

ColumnLine& ColumnLine::at(std::size_t column, const std::string& text, std::size_t width) {
  if (line_.size() < column) line_.resize(column, ' ');
  std::string field = text;
  field.resize(width, ' ');
  // The resize above guarantees column <= size, so the subtraction cannot wrap. Width 5 at column
  // 8 of a 10-character line replaces 2 characters and grows it to 13.
  line_.replace(column, std::min(width, line_.size() - column), field);
  return *this;
}

std::string NumericDpiHeader(const std::string& make, bool longCaption) {
  std::string caption = "NS   I      NT   T        R         Z          S";
  if (longCaption) {
    caption += Cp(" (за нивелация   6  10  1 (клас, ср.кв.гр. за 1 тежест и дължината)");
  }
  return Cp("Обект: ") + make + Cp(" измервания в метри и гради") + "\r\n" +
         "7  25   3   3    0   1  5  0  6  50   5   5\r\n" + caption + "\r\n";
}

std::string KeywordDpiHeader(const std::string& make) {
  return Cp("Обект: ") + make + Cp(" измервания в метри и гради") + "\r\n" +
         "Parm Klasp 7 Mr 25.0 a 3.0 b 3.0 c 0.0 tci 1.0 tcs 5.0\r\n"
         "Parm Klasv 6 Mz 50.0 tvi 5.0 tvs 5.0\r\n";
}

std::string NumericKorHeader(const std::string& make) {
  return Cp("Обект: ") + make + Cp(" координати на станции") + "\r\n" +
         Cp("Номер Клас      X           Y    Клас   H         Mx     My    Ms       Mh") +
         "\r\n" +
         " 1970  9 0000000.000 0000000.000  0    0.0000    0.0    0.0   0.000    0.00\r\n";
}

std::string KeywordKorHeader(const std::string& make) {
  return Cp("Обект: ") + make + Cp(" координати на станции") + "\r\n" +
         " Par Xo 000000.000 Yo 000000.000\r\n" +
         Cp(" Номер Клас      X           Y    Клас   H         Mx     My    Rxy      Mh") +
         "\r\n";
}

std::string KeywordLevellingLeg(const std::string& back, const std::string& point,
                                const std::string& dh, const std::string& distance) {
  const auto padded = [](const std::string& text, std::size_t width) {
    // Right-justifies: "B1" in 8 gets six blanks. Longer text stays whole, and the test keeps the
    // unsigned difference from wrapping.
    return std::string(width > text.size() ? width - text.size() : 0, ' ') + text;
  };
  return "Stn " + padded(back, 8) + " Nt " + padded(point, 10) + " h " + padded(dh, 10) + " D " +
         padded(distance, 9) + "\r\n";
}

}  // namespace mirvane_test
