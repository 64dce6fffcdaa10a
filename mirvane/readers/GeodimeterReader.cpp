#include "mirvane/readers/GeodimeterReader.h"

#include <cstdint>
#include <vector>

#include "mirvane/readers/CoordinateRows.h"
#include "mirvane/readers/Cp1251.h"
#include "mirvane/readers/OutputHeaders.h"
#include "mirvane/readers/ReaderFrame.h"
#include "mirvane/readers/ReaderNotice.h"
#include "mirvane/readers/TextHelpers.h"
#include "mirvane/readers/UnitFactors.h"

namespace mirvane {
namespace {

constexpr std::size_t kShortestUnitValue = 3;

struct Marked {
  double value = 0.0;
  bool marked = false;

  void set(double v) {
    value = v;
    marked = true;
  }
};

class GeodimeterRules : public RecordRules {
 public:
  explicit GeodimeterRules(ReaderRun& run) : run_(run) {}

  void writeHeaders() override {
    const bool numeric = run_.numeric();
    WriteDpiHeader(run_.dpiFile(), DpiObjectLine("Geodimeter"), DpiCaption::Short, numeric);
    WriteCoordHeader(run_.korFile(), CoordObjectLine("Geodimeter"), CoordHeader::K2, numeric);
  }

  bool handleLine(const std::string& line) override {
    if (TrimmedLength(line) == 0) return true;
    std::vector<std::string> fields;
    SplitSkipEmpty(line, "=", fields);
    if (fields.size() < 2) return true;  // no label and value
    const auto label = static_cast<std::uint16_t>(ReadInteger(fields[0]));
    const std::string value = TrimBlanks(fields[1]);
    // A new target or station, or a complete coordinate record, first writes
    // what is pending; the line then starts the next record.
    if (((label == 5 || label == 2) && targetPending_) || coordinatesComplete()) writePending();
    return takeLabel(label, value);
  }

  void endOfInput() override { writePending(); }

 private:
  bool coordinatesComplete() const { return x_.marked && y_.marked && height_.marked; }

  bool number(const std::string& value, double factor, double& out) {
    double read = 0.0;
    if (!ReadNumber(value, read)) return false;
    out = read * factor;
    return true;
  }

  bool setMarked(const std::string& value, double factor, Marked& target) {
    double read = 0.0;
    if (!number(value, factor, read)) return false;
    target.set(read);
    return true;
  }

  bool setHeight(const std::string& value, float& target) {
    double read = 0.0;
    if (!number(value, lengthFactor_, read)) return false;
    target = static_cast<float>(read);
    return true;
  }

  bool takeLabel(std::uint16_t label, const std::string& value) {
    switch (label) {
      case 2:
        stationName_ = value;
        stationPending_ = true;
        return true;
      case 3:
        return setHeight(value, instrumentHeight_);
      case 4:
        code_ = value;
        return true;
      case 5:
        targetName_ = value;
        targetPending_ = true;
        return true;
      case 6:
        return setHeight(value, targetHeight_);
      case 7:
        return setMarked(value, angleFactor_, direction_);
      case 8:
        return setMarked(value, angleFactor_, zenith_);
      case 9:
        return setMarked(value, lengthFactor_, slope_);
      case 10:
      case 49:
        return setMarked(value, lengthFactor_, heightDifference_);
      case 11:
        return setMarked(value, lengthFactor_, horizontal_);
      case 17:
        return setMarked(value, angleFactor_, pairDirection2_);
      case 18:
        return setMarked(value, angleFactor_, pairZenith2_);
      case 23:
        return units(value);
      case 24:
        return setMarked(value, angleFactor_, pairDirection1_);
      case 25:
        return setMarked(value, angleFactor_, pairZenith1_);
      case 37:
      case 110:
        return setMarked(value, lengthFactor_, x_);
      case 38:
      case 111:
        return setMarked(value, lengthFactor_, y_);
      case 39:
      case 112:
        return setMarked(value, lengthFactor_, height_);
      case 113:
        ShowInformation("Geodimeter",
                    Utf8ToCp1251(std::string("Наличие на Географски координати, моля изпрате "
                                             "файла с данни на адрес: ") +
                                 kSupportAddress + ", за бъде коригирана програмата."));
        return true;
      default:
        return true;
    }
  }

  // Each unit warning comes once per run.
  void warnOnce(bool& shown, const char* caption, const char* text) {
    if (shown) return;
    shown = true;
    ShowWarning(Utf8ToCp1251(caption), Utf8ToCp1251(text));
  }

  bool units(const std::string& value) {
    if (value.size() < kShortestUnitValue) return false;
    const long angleUnit = ReadInteger(std::string_view(value).substr(3, 1));
    const long lengthUnit = ReadInteger(std::string_view(value).substr(2, 1));
    if (angleUnit == 2) {
      angleFactor_ = kDegreesToGon;
      warnOnce(degreesShown_, "Geodimeter - градуси°'", kDegreesWarning);
    }
    if (angleUnit == 3) {
      angleFactor_ = kDegreesToGon;
      warnOnce(degreesShown_, "Geodimeter - градуси°", kDegreesWarning);
    }
    if (angleUnit == 4) {
      angleFactor_ = kMilsToGon;
      warnOnce(milsShown_, "Geodimeter - хилядни", kMilsWarning);
    }
    if (lengthUnit == 2) {
      lengthFactor_ = kFeetToMetres;
      warnOnce(feetShown_, "Geodimeter - футове", "Внимание, ъгловите единици са футове!");
    }
    return true;
  }

  void writePending() {
    if (stationPending_) {
      const std::string& name =
          run_.numeric() || !stationName_.empty() ? stationName_ : targetName_;
      run_.dpi().station(DpiLayout::B, name, instrumentHeight_, code_);
      blockOpen_ = true;
      stationPending_ = false;
    }
    if (targetPending_) writeTarget();
    if (coordinatesComplete()) {
      x_.marked = y_.marked = height_.marked = false;
      PointRow row{targetName_, 6, x_.value, y_.value, 4, height_.value};
      row.nameWidth = 7;
      row.heightDecimals = 4;
      WritePointRow(run_.korFile(), row);
    }
  }

  Observation observation(const Marked& direction, const Marked& zenith) const {
    Observation obs;
    obs.target = targetName_;
    obs.vs = targetHeight_;
    if (direction.marked) obs.r = direction.value;
    if (zenith.marked) obs.z = zenith.value;
    if (horizontal_.marked) obs.d = horizontal_.value;
    if (slope_.marked) obs.s = slope_.value;
    if (heightDifference_.marked) obs.h = heightDifference_.value;
    return obs;
  }

  void writeTarget() {
    DpiWriter& dpi = run_.dpi();
    if (!blockOpen_) {
      dpi.dummyStation(DpiLayout::B, DummyStationStyle::TwoBlanks);
      ShowWarning("Geodimeter error", Utf8ToCp1251("Има измервания без да е дефинирана станция!"));
    }
    blockOpen_ = true;
    const bool facePairs = pairDirection1_.marked && pairZenith1_.marked &&
                           pairDirection2_.marked && pairZenith2_.marked;
    if (facePairs) {
      dpi.observationB(observation(pairDirection1_, pairZenith1_));
      Observation second = observation(pairDirection2_, pairZenith2_);
      second.code = code_;
      dpi.observationB(second);
    } else if (direction_.marked || zenith_.marked || horizontal_.marked || slope_.marked) {
      Observation obs = observation(direction_, zenith_);
      obs.code = code_;
      dpi.observationB(obs);
    } else {
      // No observation line: the code (and in the keyword flavour the height
      // difference) alone.
      OutText& out = dpi.out();
      if (dpi.numeric()) {
        if (dpi.writesCode(code_)) out.text("   ").text(code_);
      } else {
        if (heightDifference_.marked) out.text(" h ").fixed(heightDifference_.value, 10, 3);
        if (dpi.writesCode(code_)) out.text(" Cd ").text(code_);
        out.endl();
      }
    }
    targetPending_ = false;
    for (Marked* mark : {&direction_, &zenith_, &horizontal_, &slope_, &heightDifference_,
                         &pairDirection1_, &pairZenith1_, &pairDirection2_, &pairZenith2_}) {
      mark->marked = false;
    }
  }

  ReaderRun& run_;
  std::string stationName_, targetName_, code_;
  float instrumentHeight_ = 0.0f;
  float targetHeight_ = 0.0f;
  Marked direction_, zenith_, slope_, horizontal_, heightDifference_;
  Marked pairDirection1_, pairZenith1_, pairDirection2_, pairZenith2_;
  Marked x_, y_, height_;
  double angleFactor_ = 1.0;
  double lengthFactor_ = 1.0;
  bool stationPending_ = false;
  bool targetPending_ = false;
  bool blockOpen_ = false;
  bool degreesShown_ = false, milsShown_ = false, feetShown_ = false;
};

}  // namespace

bool ConvertGeodimeter(const std::string& dataPath, const std::string& korPath,
                       const std::string& dpiPath, bool writeCodes, bool numericFlavour) {
  return RunReader<GeodimeterRules>({"Geodimeter - error", ErrorText::UnknownCode, true},
                                    {dataPath, korPath, dpiPath, writeCodes, numericFlavour});
}

}  // namespace mirvane
