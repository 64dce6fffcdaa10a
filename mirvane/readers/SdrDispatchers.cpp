#include "mirvane/readers/SdrDispatchers.h"

#include <fstream>
#include <string_view>

#include "mirvane/readers/Cp1251.h"
#include "mirvane/readers/ReaderFrame.h"
#include "mirvane/readers/ReaderNotice.h"
#include "mirvane/readers/SdrReaders.h"
#include "mirvane/readers/SokkiaScrRawReader.h"
#include "mirvane/readers/SokkiaSdlReader.h"
#include "mirvane/readers/TextHelpers.h"

namespace mirvane {
namespace {

// Shorter lines cannot hold the version digit in column 7.
constexpr std::size_t kShortestDecidingLine = 7;
constexpr std::size_t kVersionColumn = 7;

enum class SdrFormat { Undecided, Sdr2x, Sdr3x, Sdl, ScrRaw };

// The format a header record (code 00) names by its version digit.
SdrFormat HeaderVersion(const std::string& line) {
  const std::string_view text(line);
  if (ReadInteger(text.substr(0, 2)) != 0) return SdrFormat::Undecided;
  switch (ReadInteger(text.substr(kVersionColumn, 1))) {
    case 3: return SdrFormat::Sdr3x;
    case 2: return SdrFormat::Sdr2x;
    default: return SdrFormat::Undecided;
  }
}

SdrFormat SokkiaFormat(const std::string& line) {
  const SdrFormat version = HeaderVersion(line);
  if (version != SdrFormat::Undecided) return version;
  if (ToUpperCopy(std::string_view(line).substr(0, 3)) == "SDL") return SdrFormat::Sdl;
  if (ToUpperCopy(std::string_view(line).substr(0, 2)) == "A,") return SdrFormat::ScrRaw;
  return SdrFormat::Undecided;
}

// Reads lines until `decide` names a format; `format` keeps what was found
// when the scan fails. False when the file does not open.
template <typename Decide>
bool ScanFormat(const std::string& dataPath, Decide decide, SdrFormat& format,
                const char* failureCaption, const char* failureText) {
  std::ifstream input;
  if (!OpenInput(input, dataPath)) return false;
  std::string line;
  try {
    while (ReadInputLine(input, line)) {
      if (line.size() < kShortestDecidingLine) continue;
      const SdrFormat found = decide(line);
      if (found != SdrFormat::Undecided) {
        format = found;
        break;
      }
    }
  } catch (...) {
    try {
      ShowWarning(failureCaption, Utf8ToCp1251(failureText) + line);
    } catch (...) {
    }
  }
  return true;
}

}  // namespace

bool ConvertKolida(const std::string& dataPath, const std::string& korPath,
                   const std::string& dpiPath, bool writeCodes, bool numericFlavour) {
  SdrFormat format = SdrFormat::Sdr3x;
  if (!ScanFormat(dataPath, HeaderVersion, format, "Kolida SDR ver? - error",
                  "Грешка на ред:\n")) {
    return false;
  }
  if (format == SdrFormat::Sdr2x) {
    return ConvertKolidaSdr2x(dataPath, korPath, dpiPath, writeCodes, numericFlavour);
  }
  return ConvertKolidaSdr3x(dataPath, korPath, dpiPath, writeCodes, numericFlavour);
}

bool ConvertSokkia(const std::string& dataPath, const std::string& korPath,
                   const std::string& dpiPath, bool writeCodes, bool numericFlavour) {
  SdrFormat format = SdrFormat::Undecided;
  if (!ScanFormat(dataPath, SokkiaFormat, format, "Sokkia SDR&SDL - error",
                  "Грешка, неможе да бъде определена версията на SDR или SDL формата\n")) {
    return false;
  }
  // The reader's flag is passed on: a conversion whose output could not be
  // created or written must not come back as a success.
  switch (format) {
    case SdrFormat::ScrRaw:
      return ConvertSokkiaScrRaw(dataPath, korPath, dpiPath, writeCodes, numericFlavour);
    case SdrFormat::Sdr2x:
      return ConvertSokkiaSdr2x(dataPath, korPath, dpiPath, writeCodes, numericFlavour);
    case SdrFormat::Sdl:
      return ConvertSokkiaSdl(dataPath, korPath, dpiPath, writeCodes, numericFlavour);
    default:
      return ConvertSokkiaSdr3x(dataPath, korPath, dpiPath, writeCodes, numericFlavour);
  }
}

}  // namespace mirvane
