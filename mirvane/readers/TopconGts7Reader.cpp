/*
 * Turns a file of keyword lines with comma-separated fields into coordinate rows and blocks of
 * sightings, one line at a time. Little is complete on its own line, so the rules object carries
 * state forward: units scale later values, a station opens a block, and a target record stores the
 * name, height and code that the following sightings use. The order of records therefore decides
 * the meaning, above all for coordinates, which belong either to the station just opened or to the
 * current target. A handler checks its fields before it writes output, so a line that fails leaves
 * no partial record.
 */
#include <string_view>

#include "mirvane/readers/CoordinateRows.h"
#include "mirvane/readers/Cp1251.h"
#include "mirvane/readers/OutputHeaders.h"
#include "mirvane/readers/ReaderFrame.h"
#include "mirvane/readers/ReaderNotice.h"
#include "mirvane/readers/SubstituteStation.h"
#include "mirvane/readers/RecordFields.h"
#include "mirvane/readers/Sexagesimal.h"
#include "mirvane/readers/TextHelpers.h"
#include "mirvane/readers/TopconReaders.h"
#include "mirvane/readers/UnitFactors.h"

namespace mirvane {
namespace {

// In gon, so it may only be added to a direction that angle() has already converted.
constexpr double kFullCircle = 400.0;
constexpr std::size_t kShortestRest = 2;
constexpr std::size_t kShortestKeyword = 2;

bool IsWordSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The keyword of a line and the text after it. Words shorter than two
// characters are passed over, so the next word of the line is the keyword.
void SplitKeyword(const std::string& line, std::string& keyword, std::string& rest) {
  std::size_t i = 0;
  keyword.clear();
  rest.clear();
  while (i < line.size()) {
    while (i < line.size() && IsWordSpace(line[i])) ++i;
    const std::size_t start = i;
    while (i < line.size() && !IsWordSpace(line[i])) ++i;
    if (i - start >= kShortestKeyword) {
      keyword = line.substr(start, i - start);
      // The rest keeps its leading separator: "STN P1,1.500" gives "STN" and " P1,1.500". A line
      // without a long enough word leaves both results empty.
      rest = line.substr(i);
      return;
    }
  }
}

// Tells what follows the horizontal direction in a record: HV has a zenith angle, SD a zenith
// angle and a slope distance, HD a horizontal distance and a height difference.
enum class ObservationKind { HV, SD, HD };

// Records of the format that carry nothing for the converter.
bool IsIgnoredKeyword(const std::string& keyword) {
  for (const char* ignored : {"JOB", "NAME", "INST", "SCALE", "DATE", "TEMP", "CTL", "RES_OBS",
                              "OFFSET", "PTL_OFF", "NOTE"}) {
    if (keyword == ignored) return true;
  }
  return false;
}

class Gts7Rules : public RecordRules {
 public:
  explicit Gts7Rules(ReaderRun& run) : run_(run) {}

  void writeHeaders() override {
    const bool numeric = run_.numeric();
    if (numeric) {
      WriteDpiHeader(run_.dpiFile(), DpiObjectLine("Topcon GTS7"), DpiCaption::Short, true);
      WriteCoordHeader(run_.korFile(), CoordObjectLine("Topcon GTS7"), CoordHeader::K1, true);
    } else {
      WriteDpiHeader(run_.dpiFile(), DpiObjectLine("Topcon GTS-7") + " ", DpiCaption::Short, false);
      WriteCoordHeader(run_.korFile(), CoordObjectLine("Topcon GTS-7"), CoordHeader::K1, false);
    }
  }

  bool handleLine(const std::string& line) override {
    std::string keyword;
    // The rest goes into a member, not a local, because quotedLine() has to return it after a
    // handler has refused the line.
    SplitKeyword(line, keyword, rest_);
    if (keyword.empty() || TrimmedLength(rest_) < kShortestRest) return true;
    ListFields fields = SplitFieldsSkipEmpty(rest_, ",");
    if (keyword == "UNITS") return units(fields);
    if (keyword == "STN") return station(fields);
    // BKB keeps both the signal height and the point code in force, BS brings a new height but
    // keeps the code, and FS and SS replace both.
    if (keyword == "BKB") return target(fields, false, false);
    if (keyword == "BS") return target(fields, true, false);
    if (keyword == "FS" || keyword == "SS") return target(fields, true, true);
    if (keyword == "XYZ") return coordinates(fields);
    if (keyword == "HV") return observation(fields, ObservationKind::HV);
    if (keyword == "SD") return observation(fields, ObservationKind::SD);
    if (keyword == "HD") return observation(fields, ObservationKind::HD);
    // An unlisted keyword is reported, yet the result is still true, unlike a refused unit or an
    // unreadable field.
    if (!IsIgnoredKeyword(keyword)) run_.lineNotUnderstood(line);
    return true;
  }

  // The box quotes what followed the keyword.
  std::string quotedLine(const std::string&) const override { return rest_; }

 private:
  // Length F feet or M metres, angle D degrees or G gon; each holds from
  // its record on, and an empty field keeps the unit in force. A letter the
  // reader does not know stops the conversion: every later value would be
  // read in a unit it is not in.
  bool units(ListFields& fields) {
    const std::string length = fields.optionalText(0);
    const std::string angle = fields.optionalText(1);
    if (length == "F") {
      distanceFactor_ = kFeetToMetres;
    } else if (length == "M") {
      distanceFactor_ = 1.0;
    } else if (!length.empty()) {
      return run_.refuseLine(kUnknownLengthUnit);
    }
    if (angle == "D") {
      // Degrees as the instrument records them, DDD.MMSS.
      sexagesimal_ = true;
      // A file may repeat its UNITS record; the warning appears for the first one in degrees only.
      if (!degreesShown_) {
        degreesShown_ = true;
        ShowWarning(Utf8ToCp1251("Topcon GTS-7 - градуси°"), Utf8ToCp1251(kDegreesWarning));
      }
    } else if (angle == "G") {
      sexagesimal_ = false;
    } else if (!angle.empty()) {
      return run_.refuseLine(kUnknownAngleUnit);
    }
    return true;
  }

  // Scaled when read, so a height already stored stays right if a later UNITS record changes the
  // factor: 5 in feet is held as 1.524.
  float height(ListFields& fields, std::size_t index) {
    return static_cast<float>(fields.optionalNumber(index) * distanceFactor_);
  }

  // With degrees in force 90.3000 means 90°30', which is 90.5 × 400 / 360 = 100.5556 gon.
  double angle(double value) const { return sexagesimal_ ? SexagesimalToGon(value) : value; }

  bool station(ListFields& fields) {
    const std::string name = fields.optionalText(0);
    const float vi = height(fields, 1);
    const bool hasCode = fields.has(2);
    const std::string code = fields.optionalText(2);
    if (!fields.ok()) return false;
    DpiWriter& dpi = run_.dpi();
    if (!run_.writeCodes() || !hasCode) {
      dpi.station(DpiLayout::C, name, vi, "");
    } else if (!code.empty()) {
      dpi.station(DpiLayout::C, name, vi, code);
    } else {
      dpi.station(DpiLayout::C, name, vi, "");
      if (dpi.numeric()) dpi.out().text("  ");  // the gap of an empty code stays
    }
    // A code from the previous station's targets must not reach this one's sightings. The signal
    // height is kept, and a BKB record relies on it.
    pointCode_.clear();
    blockOpen_ = true;
    stationName_ = name;
    stationCoordinatesNext_ = true;
    return true;
  }

  // Writes nothing: the values wait for the sightings and coordinates that follow.
  bool target(ListFields& fields, bool withHeight, bool withCode) {
    const std::string name = fields.optionalRaw(0);
    const float vs = withHeight ? height(fields, 1) : signalHeight_;
    if (!fields.ok()) return false;
    targetName_ = name;
    // Distances measured to the previous target say nothing about this one.
    targetDistance_ = false;
    signalHeight_ = vs;
    stationCoordinatesNext_ = false;
    if (withCode) pointCode_ = fields.optionalText(2);
    return true;
  }

  bool coordinates(ListFields& fields) {
    PointRow row;
    // The XYZ record that follows STN gives the station's own coordinates.
    const bool ofStation = stationCoordinatesNext_;
    // Cleared at once, so a second XYZ record in a row is taken for the target's.
    stationCoordinatesNext_ = false;
    row.name = ofStation ? stationName_ : TrimBlanks(targetName_);
    row.planClass = 7;
    row.heightClass = ofStation ? 5 : HeightClassOf(PointSource::Measured);
    // The file gives easting, northing, height.
    row.y = fields.optionalNumber(0) * distanceFactor_;
    row.x = fields.optionalNumber(1) * distanceFactor_;
    row.h = fields.optionalNumber(2) * distanceFactor_;
    if (!fields.ok()) return false;
    if (ofStation) {
      WriteSetUpRow(run_.korFile(), run_.setUpRows(), row);
    } else {
      // The flag tells the row writer whether a sighting since the target record measured a
      // distance.
      WriteTargetRow(run_.korFile(), run_.setUpRows(), row, targetDistance_);
    }
    return true;
  }

  void substituteStation(ObservationKind kind) {
    if (blockOpen_) return;
    blockOpen_ = true;
    run_.dpi().dummyStation(DpiLayout::C, DummyStationStyle::OneBlank);
    const char* caption = kind == ObservationKind::HV   ? "Topcon - error"
                          : kind == ObservationKind::SD ? "Topcon"
                                                        : "";
    ShowWarning(caption, SubstituteStationText(run_.dpi().standInName(),
                                               "Измервания без инициализиране на станция"));
  }

  bool observation(ListFields& fields, ObservationKind kind) {
    double hz = angle(fields.optionalNumber(0));
    const double second = fields.optionalNumber(1);
    const double third = fields.optionalNumber(2);
    if (!fields.ok()) return false;
    // A direction of -10 gon becomes 390.
    if (hz < 0.0) hz += kFullCircle;
    substituteStation(kind);
    // Once something has been sighted, the next XYZ record describes the target, even if the
    // station's own never came.
    stationCoordinatesNext_ = false;

    Observation obs;
    obs.target = TrimBlanks(targetName_);
    obs.vs = signalHeight_;  // with the precision in force
    obs.r = hz;
    // Passed on whatever writeCodes() says; in this class only station() tests that setting.
    obs.code = pointCode_;
    switch (kind) {
      case ObservationKind::HV:
        obs.z = angle(second);
        break;
      case ObservationKind::SD:
        obs.z = angle(second);
        obs.s = third * distanceFactor_;
        // Once true it stays true until the next target record, so a later sighting with distance
        // 0 does not undo an earlier measured one.
        targetDistance_ = targetDistance_ || third > 0.0;
        break;
      case ObservationKind::HD:
        // A horizontal distance and a height difference, no zenith angle.
        obs.d = second * distanceFactor_;
        obs.h = third * distanceFactor_;
        targetDistance_ = targetDistance_ || second > 0.0;
        break;
    }
    run_.dpi().observationC(obs);
    return true;
  }

  ReaderRun& run_;
  std::string rest_;
  double distanceFactor_ = 1.0;
  bool sexagesimal_ = false;  // UNITS with the angle unit D
  bool blockOpen_ = false;
  std::string stationName_;
  bool stationCoordinatesNext_ = false;
  bool degreesShown_ = false;
  // Stored as read; blanks are trimmed where the name is used.
  std::string targetName_;
  bool targetDistance_ = false;  // a sighting of the target measured a distance
  // In metres, whatever unit the file uses.
  float signalHeight_ = 0.0f;
  std::string pointCode_;
};

}  // namespace

bool ConvertTopconGts7(const std::string& dataPath, const std::string& korPath,
                       const std::string& dpiPath, bool writeCodes, bool numericFlavour) {
  return RunReader<Gts7Rules>({"Topcon GTS7 - error", ErrorText::LineError, false},
                              {dataPath, korPath, dpiPath, writeCodes, numericFlavour});
}

}  // namespace mirvane
