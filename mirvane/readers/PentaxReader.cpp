/*
 * Converts a file with one keyword and value per line into DPI lines and coordinate rows. A line
 * mostly just fills members: names, heights, code and readings collect until the next target or
 * station keyword, the end of the input or an unknown unit makes writePending() put them out. This
 * delay is needed because the values of a station or target follow its name. Values are turned
 * into metres and gon as they are read, so a later change of units leaves the collected ones
 * alone.
 */
#include "mirvane/readers/PentaxReader.h"

#include <optional>
#include <vector>

#include "mirvane/readers/CoordinateRows.h"
#include "mirvane/readers/Cp1251.h"
#include "mirvane/readers/OutputHeaders.h"
#include "mirvane/readers/ReaderFrame.h"
#include "mirvane/readers/ReaderNotice.h"
#include "mirvane/readers/SubstituteStation.h"
#include "mirvane/readers/TextHelpers.h"
#include "mirvane/readers/UnitFactors.h"

namespace mirvane {
namespace {

constexpr std::size_t kKeywordLength = 3;
// One separator of whatever kind stands between keyword and value: "STA,101" gives STA and 101.
constexpr std::size_t kValueStart = 4;
constexpr std::size_t kPointFields = 4;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

class PentaxRules : public RecordRules {
 public:
  explicit PentaxRules(ReaderRun& run) : run_(run) {}

  void writeHeaders() override {
    const bool numeric = run_.numeric();
    WriteDpiHeader(run_.dpiFile(), DpiObjectLine("Pentax") + (numeric ? "" : " "),
                   DpiCaption::Short, numeric);
    WriteCoordHeader(run_.korFile(), CoordObjectLine("Pentax"), CoordHeader::K1, numeric);
  }

  bool handleLine(const std::string& line) override {
    if (TrimmedLength(line) < kKeywordLength) return true;
    const std::string keyword = TrimBlanks(ToUpperCopy(line.substr(0, kKeywordLength)));
    // Also keeps the substr below within the line: starting at 4 in a line of 3 characters would
    // throw.
    if (line.size() < kValueStart) return false;  // a keyword without separator and value
    const std::string value = TrimBlanks(line.substr(kValueStart));
    // Must come before the new name is stored, or the finished target would be written under it.
    // It also comes before the test for an empty value, so a PPT without a name still ends the
    // target before it.
    if ((keyword == "PPT" || keyword == "STA") && (targetPending_ || pointPending_)) {
      writePending();
    }
    if (value.empty()) return true;
    // The whole line goes on, since the point's name starts in the keyword columns:
    // "12:100.0:200.0:50.0" is point 12.
    if (!keyword.empty() && IsDigit(keyword[0])) return pointRecord(line);
    if (keyword == "UNI") return units(line);
    // STS and PPD name a station or target only when none is waiting. After "PPT,101" a PPD
    // changes nothing; after a PPT with an empty value it supplies the name.
    if (keyword == "STA" || (keyword == "STS" && !stationPending_)) {
      pointName_ = value;
      stationPending_ = true;
    } else if (keyword == "PPT" || (keyword == "PPD" && !targetPending_)) {
      targetName_ = value;
      targetPending_ = true;
    } else if (keyword == "STC" || keyword == "PPC") {
      code_ = value;
    } else if (keyword == "INH") {
      return height(value, vi_);
    } else if (keyword == "PFH" || keyword == "PPH") {
      return height(value, vs_);
    } else if (keyword == "RTH") {
      return reading(value, angleFactor_, r_);
    } else if (keyword == "RTV") {
      return reading(value, angleFactor_, z_);
    } else if (keyword == "RTD") {
      return reading(value, lengthFactor_, s_);
    }
    return true;
  }

  void endOfInput() override { writePending(); }

 private:
  bool height(const std::string& value, float& out) {
    double read = 0.0;
    if (!ReadNumber(value, read)) return false;
    out = static_cast<float>(read * lengthFactor_);
    return true;
  }

  // Sets `out` only when the number can be read, so an empty optional means no reading, while 0 is
  // a reading like others.
  static bool reading(const std::string& value, double factor, std::optional<double>& out) {
    double read = 0.0;
    if (!ReadNumber(value, read)) return false;
    out = read * factor;
    return true;
  }

  // "UNITS" followed by letters: F feet, M metres, D degrees, G gon. Each
  // holds from its record on. A letter the reader does not know stops the
  // conversion: every later value would be read in a unit it is not in.
  // What was read before that line is written.
  bool units(const std::string& line) {
    const std::string upper = ToUpperCopy(line);
    if (upper.compare(0, 5, "UNITS") != 0) return true;
    std::vector<std::string> letters;
    // "UNITS,M,D" gives the letters M and D, which set the length and the angle factor
    // independently of each other.
    SplitSkipEmpty(upper.substr(5), " \t,;:=", letters);
    for (const std::string& letter : letters) {
      if (letter == "F") {
        lengthFactor_ = kFeetToMetres;
      } else if (letter == "M") {
        lengthFactor_ = 1.0;
      } else if (letter == "G") {
        angleFactor_ = 1.0;
      } else if (letter == "D") {
        // 90 degrees become 100 gon.
        angleFactor_ = kDegreesToGon;
        if (!degreesShown_) {
          degreesShown_ = true;
          ShowWarning(Utf8ToCp1251("Pentax - градуси°"), Utf8ToCp1251(kDegreesWarning));
        }
      } else {
        // The values waiting are in metres and gon already, so the unknown unit does not touch
        // them. Writing clears the pending flags, so another call finds nothing left to write.
        writePending();
        return run_.refuseLine("Непозната мерна единица, преобразуването спира на ред:");
      }
    }
    return true;
  }

  bool pointRecord(const std::string& line) {
    std::vector<std::string> fields;
    // Empty fields are dropped, not counted: "12::200.0:50.0" leaves three and is passed over as
    // no point record.
    SplitSkipEmpty(line, ":", fields);
    if (fields.size() < kPointFields) return true;
    double x = 0.0, y = 0.0, h = 0.0;
    if (!ReadNumber(TrimBlanks(fields[1]), x) || !ReadNumber(TrimBlanks(fields[2]), y) ||
        !ReadNumber(TrimBlanks(fields[3]), h)) {
      return false;
    }
    // Its own name: a point record between a station and its first target
    // must not rename the station.
    coordName_ = TrimBlanks(fields[0]);
    x_ = x * lengthFactor_;
    y_ = y * lengthFactor_;
    h_ = h * lengthFactor_;
    pointPending_ = true;
    return true;
  }

  // The station goes first because the target's line belongs under it. Each part clears its own
  // flag, so calling this with nothing pending writes nothing.
  void writePending() {
    DpiWriter& dpi = run_.dpi();
    if (stationPending_) {
      const std::string& name = dpi.numeric() || !pointName_.empty() ? pointName_ : targetName_;
      dpi.station(DpiLayout::B, name, vi_, code_);
      stationWritten_ = true;
      stationPending_ = false;
    }
    if (targetPending_) writeTarget();
    if (pointPending_) {
      PointRow row{coordName_, 6, x_, y_, 4, h_};
      row.nameWidth = 7;
      row.heightDecimals = 4;
      WritePointRow(run_.korFile(), row);
      pointPending_ = false;
    }
  }

  void writeTarget() {
    DpiWriter& dpi = run_.dpi();
    if (!stationWritten_) {
      dpi.dummyStation(DpiLayout::B, DummyStationStyle::TwoBlanks);
      ShowWarning("Pentax error", SubstituteStationText(dpi.standInName()));
      stationWritten_ = true;
    }
    if (r_ || z_ || s_) {
      Observation obs;
      obs.target = targetName_;
      obs.vs = vs_;
      obs.r = r_;
      obs.z = z_;
      obs.s = s_;
      obs.code = code_;
      dpi.observationB(obs);
    } else {
      // Not appended to the open numeric line: it would become the code of
      // another point.
      dpi.codeAlone(code_);
    }
    targetPending_ = false;
    // Without this a target lacking, say, a distance would take over the one of the target before.
    // vs_ is kept, so a height given once holds for the targets after it.
    r_.reset();
    z_.reset();
    s_.reset();
  }

  ReaderRun& run_;
  std::string pointName_, targetName_, code_;
  std::string coordName_;
  float vi_ = 0.0f;
  float vs_ = 0.0f;
  // In gon, gon and metres; empty until the current target has the reading.
  std::optional<double> r_, z_, s_;
  double x_ = 0.0, y_ = 0.0, h_ = 0.0;
  // Metres and gon hold until a UNITS line says otherwise.
  double lengthFactor_ = 1.0;
  double angleFactor_ = 1.0;
  bool stationPending_ = false, targetPending_ = false, pointPending_ = false;
  bool stationWritten_ = false;
  bool degreesShown_ = false;
};

}  // namespace

bool ConvertPentax(const std::string& dataPath, const std::string& korPath,
                   const std::string& dpiPath, bool writeCodes, bool numericFlavour) {
  return RunReader<PentaxRules>({"Pentax - error", ErrorText::LineError, false},
                                {dataPath, korPath, dpiPath, writeCodes, numericFlavour});
}

}  // namespace mirvane
