#include "mirvane/readers/SokkiaScrRawReader.h"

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

// What a record's unit flags may switch.
struct FlagRules {
  bool readsLength;
  char degreesFlag;  // 0: the record has no degrees flag
  bool readsMils;
};

constexpr FlagRules kKnownPointFlags = {true, 0, false};
constexpr FlagRules kDistanceObservationFlags = {true, '1', true};
constexpr FlagRules kAngleObservationFlags = {false, '1', true};
constexpr FlagRules kCoordinateObservationFlags = {true, '0', true};

bool StartsWithDigit(const std::string& text) {
  return !text.empty() && text[0] >= '0' && text[0] <= '9';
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
    // A numbered line carries its key in field 1; the other fields keep their places.
    std::string key;
    if (fields.has(0)) key = fields.raw(0);
    if (StartsWithDigit(key)) key = fields.has(1) ? fields.raw(1) : std::string();
    key = ToUpperCopy(TrimBlanks(key));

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

  // Length flag first, then the angle flags; each warning comes once per run.
  void applyFlags(const std::string& flags, const FlagRules& rules) {
    if (rules.readsLength && !flags.empty() && flags[0] == '1') {
      distanceFactor_ = kFeetToMetres;
      warnOnce(feetShown_, "Sokkia SCR-Raw - футове", kFeetWarning);
    }
    if (flags.size() < 2) return;
    if (rules.degreesFlag != 0 && flags[1] == rules.degreesFlag) {
      angleFactor_ = kDegreesToGon;
      warnOnce(degreesShown_, "Sokkia SCR-Raw - градуси°", kDegreesWarning);
    } else if (rules.readsMils && flags[1] == '2') {
      angleFactor_ = kMilsToGon;
      warnOnce(milsShown_, "Sokkia SCR-Raw - хилядни", kMilsWarning);
    }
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
    WritePointRow(run_.korFile(), {stationName_, 6, x, y, 4, h});
    run_.dpi().station(DpiLayout::C, stationName_, vi, code);
    pendingCode_.clear();
    return true;
  }

  bool knownPoint(ListFields& fields) {
    const std::string name = fields.text(0);
    const std::string flags = fields.raw(2);
    pendingCode_ = fields.raw(3);
    applyFlags(flags, kKnownPointFlags);
    const double x = fields.number(6) * distanceFactor_;
    const double y = fields.number(7) * distanceFactor_;
    const double h = fields.number(8) * distanceFactor_;
    if (!fields.ok()) return false;
    WritePointRow(run_.korFile(), {name, 6, x, y, 4, h});
    return true;
  }

  bool observation(ListFields& fields, ObservationKind kind) {
    const bool coordinates = kind == ObservationKind::Coordinates;
    const std::string flags = fields.raw(2);
    targetName_ = fields.text(coordinates ? 0 : 3);
    if (coordinates) pendingCode_ = fields.raw(3);
    applyFlags(flags, kind == ObservationKind::Distance ? kDistanceObservationFlags
                      : kind == ObservationKind::Angles ? kAngleObservationFlags
                                                        : kCoordinateObservationFlags);
    Observation obs;
    obs.target = targetName_;
    obs.vs = height(fields, 4);
    double x = 0.0, y = 0.0, h = 0.0;
    switch (kind) {
      case ObservationKind::Distance:
        obs.s = fields.number(6) * distanceFactor_;
        obs.z = fields.number(7) * angleFactor_;
        obs.r = fields.number(8) * angleFactor_;
        break;
      case ObservationKind::Angles:
        obs.z = fields.number(6) * angleFactor_;
        obs.r = fields.number(7) * angleFactor_;
        break;
      case ObservationKind::Coordinates:
        x = fields.number(6) * distanceFactor_;
        y = fields.number(7) * distanceFactor_;
        h = fields.number(8) * distanceFactor_;
        obs.s = fields.number(9) * distanceFactor_;
        obs.z = fields.number(10) * angleFactor_;
        obs.r = fields.number(11) * angleFactor_;
        break;
    }
    if (!fields.ok()) return false;
    if (*obs.r < 0.0) *obs.r += kFullCircle;
    if (coordinates) WritePointRow(run_.korFile(), {targetName_, 7, x, y, 5, h});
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
  double angleFactor_ = 1.0;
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
