/*
 * Chooses among three Topcon readers by the first words in the data file, then passes the paths
 * and flags on unchanged. A first pass counts GTS-7 keywords and DL codes; any GTS-7 hit selects
 * that reader, otherwise any DL hit selects the DL one, and a file with neither goes to the GTS-6
 * reader. The result is false only when the data file cannot be opened; what the chosen reader
 * returns is not passed on.
 */
#include <fstream>
#include <string_view>

#include "mirvane/readers/Cp1251.h"
#include "mirvane/readers/ReaderFrame.h"
#include "mirvane/readers/ReaderNotice.h"
#include "mirvane/readers/TextHelpers.h"
#include "mirvane/readers/TopconReaders.h"

namespace mirvane {
namespace {

// Enough hits of one kind to decide.
constexpr unsigned kDecidingHits = 11;
// The DL codes have two characters and the keywords at least two, so a shorter word can match
// neither table.
constexpr std::size_t kShortestWord = 2;

constexpr std::string_view kGts7Keywords[] = {"JOB",  "NAME", "INST", "UNITS", "SCALE", "DATE",
                                              "TEMP", "STN",  "HV",   "SD",    "HD"};
constexpr std::string_view kDlCodes[] = {"a,", "b,", "c,", "d,", "f,", "g,",
                                         "i,", "k,", "t,", "u,", "w,"};

bool IsWordSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

std::string FirstWord(const std::string& line) {
  std::size_t start = 0;
  while (start < line.size() && IsWordSpace(line[start])) ++start;
  std::size_t end = start;
  while (end < line.size() && !IsWordSpace(line[end])) ++end;
  return line.substr(start, end - start);
}

template <std::size_t N>
bool IsOneOf(std::string_view word, const std::string_view (&table)[N]) {
  for (std::string_view entry : table) {
    if (word == entry) return true;
  }
  return false;
}

struct Hits {
  unsigned gts7 = 0;
  unsigned dl = 0;
};

// Counts the lines whose first word is a GTS-7 keyword or begins with a DL
// code, up to the eleventh hit of either kind.
void ScanFirstWords(std::istream& input, Hits& hits) {
  std::string line;
  std::string word;
  try {
    while (ReadInputLine(input, line)) {
      word = FirstWord(line);
      if (TrimmedLength(word) < kShortestWord) continue;
      // A keyword must be the whole word, a DL code only its start: "b,12" is a DL hit, "SD12" is
      // no hit.
      if (IsOneOf(word, kGts7Keywords)) {
        if (++hits.gts7 == kDecidingHits) return;
      } else if (IsOneOf(std::string_view(word).substr(0, 2), kDlCodes)) {
        if (++hits.dl == kDecidingHits) return;
      }
    }
  } catch (...) {
    // Showing the warning may throw too, and nothing may leave this function: the hits counted so
    // far still choose the reader.
    try {
      ShowWarning("Topcon - error", LineErrorText(word));
    } catch (...) {
    }
  }
}

}  // namespace

bool ConvertTopcon(const std::string& dataPath, const std::string& korPath,
                   const std::string& dpiPath, bool writeCodes, bool numericFlavour) {
  Hits hits;
  {
    // This scope closes the file before the chosen reader opens it again by its path.
    std::ifstream input;
    if (!OpenInput(input, dataPath)) return false;
    ScanFirstWords(input, hits);
  }
  try {
    if (hits.gts7 > 0) {
      // One hit of each kind is enough for the warning, but the scan stops at the eleventh of
      // either, so a DL line after that point goes unnoticed.
      if (hits.dl > 0) {
        ShowWarning("Topcon - error",
                    Utf8ToCp1251("Внимание, формата неможе да бъде определен точно!"));
      }
      ConvertTopconGts7(dataPath, korPath, dpiPath, writeCodes, numericFlavour);
    } else if (hits.dl > 0) {
      ConvertTopconDl(dataPath, korPath, dpiPath, writeCodes, numericFlavour);
    } else {
      ConvertTopconGts6(dataPath, korPath, dpiPath, writeCodes, numericFlavour);
    }
  } catch (...) {
    // The readers catch their own failures; only the notice can get here.
  }
  return true;
}

}  // namespace mirvane
