#include "mirvane/readers/SokkiaScrRawReader.h"

#include <optional>

#include "mirvane/readers/AngleUnits.h"
#include "mirvane/readers/CoordinateRows.h"
#include "mirvane/readers/Cp1251.h"
#include "mirvane/readers/OutputHeaders.h"
#include "mirvane/readers/ReaderFrame.h"
#include "mirvane/readers/ReaderNotice.h"
#include "mirvane/readers/RecordFields.h"
#include "mirvane/readers/TextHelpers.h"
#include "mirvane/readers/UnitFactors.h"

namespace mirvane {
namespace {

constexpr std::size_t kShortestRecord = 3;
constexpr double kFullCircle = 400.0;

// What a record's unit flags may switch. The first character is the length
// flag ('1' feet), the second the angle flag ('0' degrees as DDD.MMSS, '1'
// gon, '2' mils).
struct FlagRules {
  bool readsLength;
  bool readsAngle;
};

constexpr FlagRules kKnownPointFlags = {true, false};
constexpr FlagRules kDistanceObservationFlags = {true, true};
constexpr FlagRules kAngleObservationFlags = {false, true};
constexpr FlagRules kCoordinateObservationFlags = {true, true};

bool StartsWithDigit(const std::string& text) {
  return !text.empty() && text[0] >= '0' && text[0] <= '9';
}

// Records whose first field may hold a point number in place of the key.
bool IsPointRecordKey(const std::string& key) {
  return key == "FD" || key == "EA" || key == "EE" || key == "EH";
}

bool IsRecordKey(const std::string& key) {
  return key == "A" || key == "M" || key == "N" || IsPointRecordKey(key);
}

class ScrRawRules : public RecordRules {
 public:
  explicit ScrRawRules(ReaderRun& run) : run_(run) {}

  void writeHeaders() override {
    const bool numeric = run_.numeric();
    WriteDpiHeader(run_.dpiFile(), DpiObjectLine("SCR-Raw"), DpiCaption::Long, numeric);
    WriteCoordHeader(run_.korFile(), CoordObjectLine("SCR-Raw"), CoordHeader::K1, numeric);
  }

  bool handleLine(const std::string& line) override {
    if (TrimmedLength(line) < kShortestRecord) return true;
    ListFields fields = SplitFieldsKeepEmpty(line, ",");
    // A numbered line carries its key in field 1; the other fields keep their
    // places. The SET layout begins a point record with its point number,
    // which may hold letters too.
    const std::string first = fields.has(0) ? ToUpperCopy(TrimBlanks(fields.raw(0))) : "";
    const std::string second = fields.has(1) ? ToUpperCopy(TrimBlanks(fields.raw(1))) : "";
    numbered_ = StartsWithDigit(first) || (!IsRecordKey(first) && IsPointRecordKey(second));
    const std::string key = numbered_ ? second : first;

    // A known record without all its fields is a damaged line.
    if (key == "A") return true;
    if (key == "M") return fields.size() >= 10 && station(fields);
    if (key == "FD") return fields.size() >= 9 && knownPoint(fields);
    if (key == "EA") return fields.size() >= 9 && observation(fields, ObservationKind::Distance);
    if (key == "EE") return fields.size() >= 8 && observation(fields, ObservationKind::Angles);
    if (key == "EH") return fields.size() >= 12 && observation(fields, ObservationKind::Coordinates);
    if (key == "N") return fields.size() >= 2 && pointCode(fields);
    return true;
  }

 private:
  enum class ObservationKind { Distance, Angles, Coordinates };

  void warnOnce(bool& shown, const char* caption, const char* text) {
    if (shown) return;
    shown = true;
    ShowWarning(Utf8ToCp1251(caption), Utf8ToCp1251(text));
  }

  // Length flag first, then the angle flag; each warning comes once per run.
  // A record's flags hold from it on, a later metre or gon flag as well; a
  // blank flag keeps the unit in force. A flag the reader does not know
  // stops the conversion: every later value would be read in a unit it is
  // not in.
  bool applyFlags(const std::string& flags, const FlagRules& rules) {
    const char length = !flags.empty() ? flags[0] : ' ';
    if (rules.readsLength) {
      if (length == '1') {
        distanceFactor_ = kFeetToMetres;
        warnOnce(feetShown_, "Sokkia SCR-Raw - футове", kFeetWarning);
      } else if (length == '0') {
        distanceFactor_ = 1.0;
      } else if (length != ' ') {
        return run_.refuseLine(kUnknownLengthUnit);
      }
    }
    if (!rules.readsAngle) return true;
    const char angle = flags.size() >= 2 ? flags[1] : ' ';
    if (angle == '0') {
      angleUnit_ = AngleUnit::Sexagesimal;
      warnOnce(degreesShown_, "Sokkia SCR-Raw - градуси°", kDegreesWarning);
    } else if (angle == '1') {
      angleUnit_ = AngleUnit::Gon;
    } else if (angle == '2') {
      angleUnit_ = AngleUnit::Mils;
      warnOnce(milsShown_, "Sokkia SCR-Raw - хилядни", kMilsWarning);
    } else if (angle != ' ') {
      return run_.refuseLine(kUnknownAngleUnit);
    }
    return true;
  }

  // An angle field in the record's unit; false for a reading the unit cannot have.
  bool angle(ListFields& fields, std::size_t index, std::optional<double>& gon) const {
    double value = 0.0;
    if (!AngleInGon(fields.number(index), angleUnit_, value)) return false;
    gon = value;
    return true;
  }

  float height(ListFields& fields, std::size_t index) const {
    const auto read = static_cast<float>(fields.number(index));
    return static_cast<float>(read * distanceFactor_);
  }

  bool station(ListFields& fields) {
    const std::string name = fields.text(2);
    const std::string code = fields.raw(3);
    const float vi = height(fields, 4);
    const double x = fields.number(7) * distanceFactor_;
    const double y = fields.number(8) * distanceFactor_;
    const double h = fields.number(9) * distanceFactor_;
    if (!fields.ok()) return false;
    stationName_ = name;
    WriteSetUpRow(run_.korFile(), run_.setUpRows(), {stationName_, 6, x, y, 4, h});
    run_.dpi().station(DpiLayout::C, stationName_, vi, code);
    pendingCode_.clear();
    return true;
  }

  bool knownPoint(ListFields& fields) {
    const std::string name = fields.text(0);
    const std::string flags = fields.raw(2);
    pendingCode_ = fields.raw(3);
    if (!applyFlags(flags, kKnownPointFlags)) return false;
    const double x = fields.number(6) * distanceFactor_;
    const double y = fields.number(7) * distanceFactor_;
    const double h = fields.number(8) * distanceFactor_;
    if (!fields.ok()) return false;
    WritePointRow(run_.korFile(), {name, PlanClassOf(PointSource::Known), x, y, 4, h});
    return true;
  }

  bool observation(ListFields& fields, ObservationKind kind) {
    const bool coordinates = kind == ObservationKind::Coordinates;
    const std::string flags = fields.raw(2);
    // In the SET layout the number leads the record and field 3 holds a
    // point mark ("?"), not a name.
    targetName_ = fields.text(coordinates || numbered_ ? 0 : 3);
    if (coordinates) pendingCode_ = fields.raw(3);
    if (!applyFlags(flags, kind == ObservationKind::Distance ? kDistanceObservationFlags
                      : kind == ObservationKind::Angles ? kAngleObservationFlags
                                                        : kCoordinateObservationFlags)) {
      return false;
    }
    Observation obs;
    obs.target = targetName_;
    obs.vs = height(fields, 4);
    double x = 0.0, y = 0.0, h = 0.0;
    bool anglesRead = false;
    switch (kind) {
      case ObservationKind::Distance:
        obs.s = fields.number(6) * distanceFactor_;
        anglesRead = angle(fields, 7, obs.z) && angle(fields, 8, obs.r);
        break;
      case ObservationKind::Angles:
        anglesRead = angle(fields, 6, obs.z) && angle(fields, 7, obs.r);
        break;
      case ObservationKind::Coordinates:
        x = fields.number(6) * distanceFactor_;
        y = fields.number(7) * distanceFactor_;
        h = fields.number(8) * distanceFactor_;
        obs.s = fields.number(9) * distanceFactor_;
        anglesRead = angle(fields, 10, obs.z) && angle(fields, 11, obs.r);
        break;
    }
    if (!fields.ok() || !anglesRead) return false;
    if (*obs.r < 0.0) *obs.r += kFullCircle;
    if (coordinates) {
      WriteTargetRow(run_.korFile(), run_.setUpRows(),
                     {targetName_, PlanClassOf(PointSource::Measured), x, y,
                      HeightClassOf(PointSource::Measured), h},
                     *obs.s > 0.0);
    }
    obs.code = pendingCode_;
    run_.dpi().observationC(obs, 3);
    pendingCode_.clear();
    return true;
  }

  bool pointCode(ListFields& fields) {
    pendingCode_ = fields.raw(1);
    return true;
  }

  ReaderRun& run_;
  double distanceFactor_ = 1.0;
  AngleUnit angleUnit_ = AngleUnit::Gon;
  bool numbered_ = false;  // the current record begins with a point number
  std::string stationName_;
  std::string targetName_;
  std::string pendingCode_;
  bool feetShown_ = false;
  bool degreesShown_ = false;
  bool milsShown_ = false;
};

}  // namespace

bool ConvertSokkiaScrRaw(const std::string& dataPath, const std::string& korPath,
                         const std::string& dpiPath, bool writeCodes, bool numericFlavour) {
  return RunReader<ScrRawRules>({"Sokkia SCR Raw - error", ErrorText::UnknownCode, true},
                               {dataPath, korPath, dpiPath, writeCodes, numericFlavour});
}

}  // namespace mirvane
