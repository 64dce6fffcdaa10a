#include "mirvane/readers/GeodimeterReader.h"

#include <cstdint>
#include <vector>

#include "mirvane/readers/AngleUnits.h"
#include "mirvane/readers/CoordinateRows.h"
#include "mirvane/readers/Cp1251.h"
#include "mirvane/readers/GeodimeterUnits.h"
#include "mirvane/readers/OutputHeaders.h"
#include "mirvane/readers/ReaderFrame.h"
#include "mirvane/readers/ReaderNotice.h"
#include "mirvane/readers/SubstituteStation.h"
#include "mirvane/readers/TextHelpers.h"
#include "mirvane/readers/UnitFactors.h"

namespace mirvane {
namespace {

// Positions of the length and angle digits in the value of the unit label.
constexpr std::size_t kLengthUnitAt = 2;
constexpr std::size_t kAngleUnitAt = 3;
constexpr std::size_t kFaceOne = 0;
constexpr std::size_t kFaceTwo = 1;
constexpr double kHalfCircle = 200.0;
constexpr double kFullCircle = 400.0;
// Half the last written decimal of a direction: a value this close under the
// full circle would be written as 400.0000.
constexpr double kWrittenFullCircle = kFullCircle - 0.00005;

// A face-two direction turned to face one: R - 200 gon within [0, 400).
double FaceOneDirection(double faceTwo) {
  double turned = faceTwo >= kHalfCircle ? faceTwo - kHalfCircle : faceTwo + kHalfCircle;
  if (turned >= kWrittenFullCircle) turned = 0.0;
  return turned;
}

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
  // A job whose values come before any unit label is read in the unit its
  // face pairs close in (gon when they do not tell), with a box.
  explicit GeodimeterRules(ReaderRun& run) : run_(run) {
    unstated_.readFile(run.args().dataPath);
    angleUnit_ = unstated_.unit();
  }

  void writeHeaders() override {
    const bool numeric = run_.numeric();
    WriteDpiHeader(run_.dpiFile(), DpiObjectLine("Geodimeter"), DpiCaption::Short, numeric);
    WriteCoordHeader(run_.korFile(), CoordObjectLine("Geodimeter"), CoordHeader::K2, numeric);
  }

  bool handleLine(const std::string& line) override {
    std::uint16_t label = 0;
    std::string value;
    if (!ReadGeodimeterLine(line, label, value)) return true;  // no label and value
    if (label == 23) {
      unitStated_ = true;
    } else if (!unitStated_ && !unstatedShown_ && IsGeodimeterMeasure(label)) {
      unstatedShown_ = true;
      ShowWarning(unstated_.caption(), unstated_.text());
    }
    return takeLabel(label, value);
  }

  void endOfInput() override {
    closeRecord();
    if (stationPending_) writeStation();
  }

 private:
  // A station (label 2) or a point (target 5, reference object 62) opens a
  // record; the labels up to the next record belong to it, its coordinates
  // included. A station's line waits until its block is complete, so that
  // an instrument height given after the station name counts; a station
  // without targets is replaced by the next one.
  void startStation(const std::string& name) {
    closeRecord();
    stationName_ = name;
    stationPending_ = true;
    recordName_ = name;
    stationRecord_ = true;
  }

  // The first target completes the station block; a reference object
  // belongs to it.
  void startPoint(const std::string& name, bool target) {
    closeRecord();
    targetName_ = name;
    targetPending_ = true;
    referenceObject_ = !target;
    recordName_ = name;
    stationRecord_ = false;
    if (target && stationPending_) writeStation();
  }

  void closeRecord() {
    // An area file may give a point without height: a row without height.
    if (x_.marked && y_.marked) writeCoordinateRow();
    x_.marked = y_.marked = height_.marked = false;
    if (targetPending_) writeTarget();
  }

  bool number(const std::string& value, double factor, double& out) {
    double read = 0.0;
    if (!ReadNumber(value, read)) return false;
    out = read * factor;
    return true;
  }

  bool setLength(const std::string& value, Marked& target) {
    double read = 0.0;
    if (!number(value, lengthFactor_, read)) return false;
    target.set(read);
    return true;
  }

  bool setAngle(const std::string& value, Marked& target) {
    double read = 0.0;
    double gon = 0.0;
    if (!ReadNumber(value, read) || !AngleInGon(read, angleUnit_, gon)) return false;
    target.set(gon);
    return true;
  }

  // A distance belongs to the face whose angles come before it: an
  // instrument measures it in one face and records it after that face's
  // angles.
  bool setFaceAngle(const std::string& value, Marked& target, std::size_t face) {
    face_ = face;
    return setAngle(value, target);
  }

  bool setHeight(const std::string& value, float& target) {
    double read = 0.0;
    if (!number(value, lengthFactor_, read)) return false;
    target = static_cast<float>(read);
    return true;
  }

  bool setCoordinate(const std::string& value, Marked& target) {
    if (!setLength(value, target)) return false;
    if (x_.marked && y_.marked && height_.marked) {
      writeCoordinateRow();
      x_.marked = y_.marked = height_.marked = false;
    }
    return true;
  }

  bool takeLabel(std::uint16_t label, const std::string& value) {
    switch (label) {
      case 2:
        startStation(value);
        return true;
      case 3:
        return setHeight(value, instrumentHeight_);
      case 4:
        code_ = value;
        return true;
      case 5:
        startPoint(value, true);
        return true;
      case 62:  // reference object of the station
        startPoint(value, false);
        return true;
      case 6:
        return setHeight(value, targetHeight_);
      case 7:
        return setFaceAngle(value, direction_, kFaceOne);
      case 8:
        return setFaceAngle(value, zenith_, kFaceOne);
      case 9:
        return setLength(value, distances_[face_].slope);
      case 10:
      case 49:
        return setLength(value, distances_[face_].heightDifference);
      case 11:
        return setLength(value, distances_[face_].horizontal);
      case 17:
        return setFaceAngle(value, faceTwoDirection_, kFaceTwo);
      case 18:
        return setFaceAngle(value, faceTwoZenith_, kFaceTwo);
      case 21:  // the circle reading set on the reference object
        return setFaceAngle(value, referenceDirection_, kFaceOne);
      case 23:
        return units(value);
      case 24:
        return setFaceAngle(value, faceOneDirection_, kFaceOne);
      case 25:
        return setFaceAngle(value, faceOneZenith_, kFaceOne);
      case 37:
      case 110:
        return setCoordinate(value, x_);
      case 38:
      case 111:
        return setCoordinate(value, y_);
      case 39:
      case 112:
        return setCoordinate(value, height_);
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

  // The unit code: third digit length (1 metres, 2 feet), fourth digit angle
  // (1 gon, 2 degrees as DDD.MMSS, 3 decimal degrees, 4 mils); the first two
  // (pressure and temperature) change no value the reader reads. Each code
  // holds from its line on, a later metre or gon code as well. A code the
  // reader does not know stops the conversion: every later value would be
  // read in a unit it is not in. What was read before that line is written.
  bool units(const std::string& value) {
    const char lengthDigit = value.size() > kLengthUnitAt ? value[kLengthUnitAt] : ' ';
    const char angleDigit = value.size() > kAngleUnitAt ? value[kAngleUnitAt] : ' ';
    if (lengthDigit != '1' && lengthDigit != '2') {
      return refuse(kUnknownLengthUnit);
    }
    if (angleDigit < '1' || angleDigit > '4') {
      return refuse(kUnknownAngleUnit);
    }
    switch (angleDigit) {
      case '1':
        angleUnit_ = AngleUnit::Gon;
        break;
      case '2':
        angleUnit_ = AngleUnit::Sexagesimal;
        warnOnce(degreesShown_, "Geodimeter - градуси°'", kDegreesWarning);
        break;
      case '3':
        angleUnit_ = AngleUnit::Degrees;
        warnOnce(degreesShown_, "Geodimeter - градуси°", kDegreesWarning);
        break;
      default:
        angleUnit_ = AngleUnit::Mils;
        warnOnce(milsShown_, "Geodimeter - хилядни", kMilsWarning);
        break;
    }
    if (lengthDigit == '1') {
      lengthFactor_ = 1.0;
    } else {
      lengthFactor_ = kFeetToMetres;
      warnOnce(feetShown_, "Geodimeter - футове", "Внимание, ъгловите единици са футове!");
    }
    return true;
  }

  bool refuse(const char* reasonUtf8) {
    endOfInput();
    return run_.refuseLine(reasonUtf8);
  }

  // A station without a name takes a stand-in that is no point of the file,
  // with the box, in both flavours: the last target's name would set the
  // instrument up on that point without a word.
  void writeStation() {
    run_.dpi().station(DpiLayout::B, stationName_, instrumentHeight_, code_);
    blockOpen_ = true;
    stationPending_ = false;
  }

  void writeCoordinateRow() {
    // Coordinates read with a target's observations the instrument computed.
    const bool measured = targetPending_ && (direction_.marked || zenith_.marked || anyDistance() ||
                                             faceOneDirection_.marked || faceTwoDirection_.marked);
    const PointSource source = measured ? PointSource::Measured : PointSource::Known;
    PointRow row{recordName_, PlanClassOf(source), x_.value, y_.value, HeightClassOf(source),
                 height_.value};
    if (!height_.marked) {
      // Height class 0 with height 0 is a point without height.
      row.heightClass = 0;
      row.h = 0.0;
    }
    row.nameWidth = 7;
    row.heightDecimals = 4;
    if (measured) {
      WriteTargetRow(run_.korFile(), run_.setUpRows(), row,
                     distances_[kFaceOne].measured() || distances_[kFaceTwo].measured());
    } else if (stationRecord_) {
      WriteSetUpRow(run_.korFile(), run_.setUpRows(), row);
    } else {
      WritePointRow(run_.korFile(), row);
    }
  }

  // The distances of one face, and whether it has any.
  struct FaceDistances {
    Marked slope, horizontal, heightDifference;
    bool any() const { return slope.marked || horizontal.marked || heightDifference.marked; }
    bool measured() const { return slope.marked || horizontal.marked; }
  };

  bool anyDistance() const { return distances_[kFaceOne].any() || distances_[kFaceTwo].any(); }

  Observation observation(const Marked& direction, const Marked& zenith,
                          const FaceDistances& distances) const {
    Observation obs;
    obs.target = targetName_;
    obs.vs = targetHeight_;
    if (direction.marked) obs.r = direction.value;
    if (zenith.marked) obs.z = zenith.value;
    if (distances.horizontal.marked) obs.d = distances.horizontal.value;
    if (distances.slope.marked) obs.s = distances.slope.value;
    if (distances.heightDifference.marked) obs.h = distances.heightDifference.value;
    return obs;
  }

  // One line per face that has a direction or zenith angle of its own
  // (24/25 face one, 17/18 face two); labels 7 and 8 stand in for face one,
  // and a reference object's circle reading (21) for its direction. A
  // face-two line with its zenith angle keeps its reading, the import tells
  // the face by the zenith angle; without one nothing would mark it as face
  // two, so its direction is turned to face one here, and the two lines of
  // the target average to the right direction. A point without any measured
  // value (a coordinate record) writes no line.
  void writeTarget() {
    const Marked& taken = faceOneDirection_.marked ? faceOneDirection_ : direction_;
    const bool byReference = !taken.marked && referenceObject_ && referenceDirection_.marked;
    const Marked& oneDirection = byReference ? referenceDirection_ : taken;
    const Marked& oneZenith = faceOneZenith_.marked ? faceOneZenith_ : zenith_;
    const bool faceTwo = faceTwoDirection_.marked || faceTwoZenith_.marked;
    const bool faceOne = oneDirection.marked || oneZenith.marked;
    // A height difference alone has no place in the numeric flavour; the
    // writer leaves its line out there but notes the point, so that both
    // flavours give the same stand-in station the same name.
    const bool oneLine = faceOne || (!faceTwo && anyDistance());
    // Each distance goes on the line of its face, so that one measured once
    // counts once; where its face has no line, on the line there is.
    const FaceDistances& faceOneDistances =
        faceTwo ? distances_[kFaceOne] : distances_[distances_[kFaceOne].any() ? kFaceOne : kFaceTwo];
    const FaceDistances& faceTwoDistances =
        oneLine ? distances_[kFaceTwo] : distances_[distances_[kFaceTwo].any() ? kFaceTwo : kFaceOne];
    std::vector<Observation> lines;
    if (oneLine) lines.push_back(observation(oneDirection, oneZenith, faceOneDistances));
    if (faceTwo) {
      Observation faceTwoLine = observation(faceTwoDirection_, faceTwoZenith_, faceTwoDistances);
      if (faceTwoLine.r && !faceTwoZenith_.marked) faceTwoLine.r = FaceOneDirection(*faceTwoLine.r);
      lines.push_back(faceTwoLine);
    }
    if (!lines.empty()) {
      if (stationPending_) writeStation();
      DpiWriter& dpi = run_.dpi();
      if (!blockOpen_) {
        dpi.dummyStation(DpiLayout::B, DummyStationStyle::TwoBlanks);
        ShowWarning("Geodimeter error", SubstituteStationText(dpi.standInName()));
      }
      blockOpen_ = true;
      lines.back().code = code_;
      for (const Observation& obs : lines) dpi.observationB(obs);
    }
    targetPending_ = false;
    for (Marked* mark : {&direction_, &zenith_, &faceOneDirection_, &faceOneZenith_, &faceTwoDirection_,
                         &faceTwoZenith_, &referenceDirection_}) {
      mark->marked = false;
    }
    distances_[kFaceOne] = distances_[kFaceTwo] = FaceDistances{};
    face_ = kFaceOne;
  }

  ReaderRun& run_;
  std::string stationName_, targetName_, code_;
  bool stationRecord_ = false;  // the record open is a station's
  std::string recordName_;  // the station or point whose coordinates are read
  float instrumentHeight_ = 0.0f;
  float targetHeight_ = 0.0f;
  Marked direction_, zenith_;
  Marked faceOneDirection_, faceOneZenith_, faceTwoDirection_, faceTwoZenith_;
  FaceDistances distances_[2];
  std::size_t face_ = kFaceOne;  // of the angles read last
  Marked referenceDirection_;
  bool referenceObject_ = false;  // the open point record is a reference object (62)
  Marked x_, y_, height_;
  AngleUnit angleUnit_ = AngleUnit::Gon;
  double lengthFactor_ = 1.0;
  bool stationPending_ = false;
  bool targetPending_ = false;
  bool blockOpen_ = false;
  bool degreesShown_ = false, milsShown_ = false, feetShown_ = false;
  UnstatedAngleUnit unstated_;  // of the values before the first unit label
  bool unitStated_ = false;
  bool unstatedShown_ = false;
};

}  // namespace

bool ConvertGeodimeter(const std::string& dataPath, const std::string& korPath,
                       const std::string& dpiPath, bool writeCodes, bool numericFlavour) {
  return RunReader<GeodimeterRules>({"Geodimeter - error", ErrorText::UnknownCode, true},
                                    {dataPath, korPath, dpiPath, writeCodes, numericFlavour});
}

}  // namespace mirvane
