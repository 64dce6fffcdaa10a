#include "mirvane/readers/NikonRawReader.h"

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "mirvane/readers/CoordinateRows.h"
#include "mirvane/readers/Cp1251.h"
#include "mirvane/readers/OutputHeaders.h"
#include "mirvane/readers/ReaderFrame.h"
#include "mirvane/readers/ReaderNotice.h"
#include "mirvane/readers/SubstituteStation.h"
#include "mirvane/readers/RecordFields.h"
#include "mirvane/readers/Sexagesimal.h"
#include "mirvane/readers/TextHelpers.h"
#include "mirvane/readers/UnitFactors.h"

namespace mirvane {
namespace {

constexpr std::size_t kShortestRecord = 2;
constexpr std::size_t kShortestStationCode = 3;
constexpr double kFullCircle = 400.0;
constexpr double kQuarterCircle = 100.0;
constexpr std::size_t kNoField = 0;
// Skipped records quoted in the box; the rest are counted.
constexpr std::size_t kQuotedSkippedRecords = 10;

// Field positions (counted from 1, as the format counts them) of the
// observation records; kNoField: the record has no code.
struct ObservationFields {
  const char* record;
  std::size_t name, height, slope, direction, zenith, code;
  const char* noStationCaption;
};

constexpr ObservationFields kObservations[] = {
    {"CP", 2, 4, 5, 6, 7, 9, ""},        {"SS", 2, 3, 4, 5, 6, 8, "Nikon - error"},
    {"SO", 2, 4, 5, 6, 7, kNoField, ""}, {"F1", 2, 3, 4, 5, 6, kNoField, ""},
    {"F2", 2, 3, 4, 5, 6, kNoField, ""},
};

// Uploaded, manually entered, calculated, resected and measured points.
bool IsCoordinateRecord(const std::string& record) {
  return record == "UP" || record == "MP" || record == "CC" || record == "RE" || record == "MC";
}

// Uploaded and manually entered points are known; the others the instrument
// computed.
PointSource SourceOfCoordinates(const std::string& record) {
  return record == "UP" || record == "MP" ? PointSource::Known : PointSource::Measured;
}

// Records of the format that carry nothing for these files: job, mode,
// backsight set-up and line.
bool IsUnusedRecord(const std::string& record) {
  return record == "JB" || record == "MO" || record == "BK" || record == "LS";
}

enum class AngleUnit { Gon, Degrees, Sexagesimal, Mils };

// Fields counted from 1; missing ones read as empty.
class NikonFields {
 public:
  explicit NikonFields(const std::string& line) : fields_(SplitFieldsKeepEmpty(line, ",")) {}
  bool ok() const { return fields_.ok(); }
  std::string text(std::size_t field) const { return fields_.optionalText(field - 1); }
  std::string raw(std::size_t field) const { return fields_.optionalRaw(field - 1); }
  double number(std::size_t field) { return fields_.optionalNumber(field - 1); }
  // A reading: none when its field is empty or missing, which is no reading of 0.
  std::optional<double> reading(std::size_t field, double factor = 1.0) {
    if (text(field).empty()) return std::nullopt;
    return number(field) * factor;
  }

 private:
  ListFields fields_;
};

class NikonRules : public RecordRules {
 public:
  explicit NikonRules(ReaderRun& run) : run_(run) {}

  void writeHeaders() override {
    const bool numeric = run_.numeric();
    WriteDpiHeader(run_.dpiFile(), DpiObjectLine("Nikon") + (numeric ? "" : " "), DpiCaption::Short,
                   numeric);
    WriteCoordHeader(run_.korFile(), CoordObjectLine("Nikon"), CoordHeader::K1, numeric);
  }

  bool handleLine(const std::string& line) override {
    if (TrimmedLength(line) < kShortestRecord) return true;
    line_ = &line;
    NikonFields fields(line);
    const std::string record = fields.text(1);
    if (record == "CO") return comment(fields);
    if (record == "ST") return station(fields);
    if (IsCoordinateRecord(record)) return coordinates(fields, record, SourceOfCoordinates(record));
    for (const ObservationFields& layout : kObservations) {
      if (record == layout.record) return observation(fields, layout);
    }
    if (!IsUnusedRecord(record)) run_.lineNotUnderstood(line);
    return true;
  }

  // One box for all records skipped for want of a target name.
  void endOfInput() override {
    if (unnamedCount_ == 0) return;
    std::string text = Utf8ToCp1251("Измервания без име на точката, които не са преобразувани: ") +
                       std::to_string(unnamedCount_);
    for (const std::string& line : unnamed_) text += "\n" + line;
    if (unnamedCount_ > unnamed_.size()) text += "\n...";
    ShowWarning(Utf8ToCp1251("Nikon - липсва име на точка"), text);
  }

 private:
  // Units, the zero of the vertical angle and the coordinate order. A
  // setting the reader knows with a value it does not know stops the
  // conversion: every later value would be read in a unit or place it is
  // not in.
  bool comment(NikonFields& fields) {
    std::vector<std::string> pieces;
    SplitKeepEmpty(fields.raw(2), ":", pieces);
    if (pieces.size() < 2) return true;
    // Upper case: a setting or a unit written in other letters is still that one.
    const std::string setting = ToUpperCopy(TrimBlanks(pieces[0]));
    const std::string unit = ToUpperCopy(TrimBlanks(pieces[1]));
    if (setting == "DIST UNITS") {
      if (unit == "METRES" || unit == "METERS") {
        lengthFactor_ = 1.0;
      } else if (unit == "FEET INTL") {
        lengthFactor_ = kFeetToMetres;
      } else if (unit == "FEET US") {
        lengthFactor_ = kUsSurveyFeetToMetres;
      } else {
        return run_.refuseLine(kUnknownLengthUnit);
      }
    } else if (setting == "ANGLE UNITS") {
      if (unit == "GONS") {
        angleUnit_ = AngleUnit::Gon;
      } else if (unit == "DEGREES") {
        angleUnit_ = AngleUnit::Degrees;
      } else if (unit == "DDDMMSS") {
        angleUnit_ = AngleUnit::Sexagesimal;
      } else if (unit == "MILS") {
        angleUnit_ = AngleUnit::Mils;
      } else {
        return run_.refuseLine(kUnknownAngleUnit);
      }
    } else if (setting == "ZERO VA") {
      if (unit == "ZENITH") {
        zeroAtHorizon_ = false;
      } else if (unit == "HORIZON") {
        zeroAtHorizon_ = true;
      } else {
        return run_.refuseLine(kUnknownZeroDirection);
      }
    } else if (setting == "COORD ORDER") {
      if (unit == "NEZ") {
        eastFirst_ = false;
      } else if (unit == "ENZ") {
        eastFirst_ = true;
      } else {
        return run_.refuseLine(kUnknownCoordinateOrder);
      }
    }
    return true;
  }

  double ToGon(double angle) const {
    switch (angleUnit_) {
      case AngleUnit::Degrees: return angle * kDegreesToGon;
      case AngleUnit::Sexagesimal: return SexagesimalToGon(angle);
      case AngleUnit::Mils: return angle * kMilsToGon;
      default: return angle;
    }
  }

  // A vertical angle counted from the horizon (elevation positive) is the
  // zenith angle 100 gon less it; face two stays beyond 200 gon.
  double ZenithAngle(double verticalGon) const {
    if (!zeroAtHorizon_) return verticalGon;
    const double zenith = kQuarterCircle - verticalGon;
    return zenith < 0.0 ? zenith + kFullCircle : zenith;
  }

  bool station(NikonFields& fields) {
    const std::string name = fields.text(2);
    const std::string code = fields.text(3);
    const auto vi = static_cast<float>(fields.number(6) * lengthFactor_);
    if (!fields.ok()) return false;
    run_.dpi().station(DpiLayout::C, name, vi, code.size() >= kShortestStationCode ? code : "");
    stationSeen_ = true;
    return true;
  }

  bool observation(NikonFields& fields, const ObservationFields& layout) {
    Observation obs;
    obs.target = fields.text(layout.name);
    obs.vs = static_cast<float>(fields.number(layout.height) * lengthFactor_);
    obs.s = fields.reading(layout.slope, lengthFactor_);
    obs.r = fields.reading(layout.direction);
    obs.z = fields.reading(layout.zenith);
    if (obs.r) obs.r = ToGon(*obs.r);
    if (obs.z) obs.z = ZenithAngle(ToGon(*obs.z));
    if (layout.code != kNoField) obs.code = fields.text(layout.code);
    if (!fields.ok()) return false;
    if (obs.target.empty()) {
      // A sighting of no point cannot be imported, and a line without its
      // name would make the import read the next value as the name.
      skipUnnamed();
      return true;
    }
    if (obs.r && *obs.r < 0.0) *obs.r += kFullCircle;
    if (!stationSeen_) {
      stationSeen_ = true;
      run_.dpi().dummyStation(DpiLayout::C, DummyStationStyle::OneBlank);
      ShowWarning(layout.noStationCaption,
                  SubstituteStationText(run_.dpi().standInName(),
                                        "Измервания без инициализиране на станция"));
    }
    run_.dpi().observationC(obs);
    lastSightingName_ = obs.target;
    lastSightingDistance_ = obs.s && *obs.s > 0.0;
    return true;
  }

  void skipUnnamed() {
    if (unnamed_.size() < kQuotedSkippedRecords) unnamed_.push_back(*line_);
    ++unnamedCount_;
  }

  bool coordinates(NikonFields& fields, const std::string& record, PointSource source) {
    PointRow row;
    row.name = fields.text(2);
    row.planClass = PlanClassOf(source);
    // Fields 4 and 5 in the file's coordinate order; the row holds X north.
    const double first = fields.number(4) * lengthFactor_;
    const double second = fields.number(5) * lengthFactor_;
    row.x = eastFirst_ ? second : first;
    row.y = eastFirst_ ? first : second;
    row.heightClass = source == PointSource::Measured ? HeightClassOf(source) : 5;
    row.h = fields.number(6) * lengthFactor_;
    const bool given = !fields.text(4).empty() || !fields.text(5).empty() || !fields.text(6).empty();
    if (!fields.ok()) return false;
    if (!given) return true;  // a point without coordinates
    if (record == "MC") {
      // A measured point: its sighting is the one just before it.
      WriteTargetRow(run_.korFile(), run_.setUpRows(), row,
                     lastSightingDistance_ && lastSightingName_ == row.name);
    } else {
      WritePointRow(run_.korFile(), row);
    }
    return true;
  }

  ReaderRun& run_;
  double lengthFactor_ = 1.0;
  AngleUnit angleUnit_ = AngleUnit::Gon;
  bool eastFirst_ = false;  // "Coord Order: ENZ"; the format's default is NEZ
  bool zeroAtHorizon_ = false;  // "Zero VA: Horizon"; the format's default is the zenith
  bool stationSeen_ = false;
  std::string lastSightingName_;
  bool lastSightingDistance_ = false;
  const std::string* line_ = nullptr;  // the record being read
  std::vector<std::string> unnamed_;   // the first records without a target name
  std::size_t unnamedCount_ = 0;
};

}  // namespace

bool ConvertNikonRaw(const std::string& dataPath, const std::string& korPath,
                     const std::string& dpiPath, bool writeCodes, bool numericFlavour) {
  return RunReader<NikonRules>({"Nikon - error", ErrorText::LineError, false},
                               {dataPath, korPath, dpiPath, writeCodes, numericFlavour});
}

}  // namespace mirvane
