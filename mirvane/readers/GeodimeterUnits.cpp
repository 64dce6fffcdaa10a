/*
 * Works out whether angles without a stated unit are gon or degrees, by testing which unit makes
 * the two face readings of a target agree. Lines are split into label and value, and the readings
 * of one target are held until a label that begins another, a unit label or the end of the file
 * closes it. Each closing pairs the faces, counts the units that fit and empties the held
 * readings. The unit and both message texts are derived from those two counts, so they are
 * meaningful only after the readings have been taken.
 */
#include "mirvane/readers/GeodimeterUnits.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <fstream>
#include <vector>

#include "mirvane/readers/Cp1251.h"
#include "mirvane/readers/ReaderFrame.h"
#include "mirvane/readers/TextHelpers.h"

namespace mirvane {
namespace {

constexpr double kHalfCircle = 200.0;
constexpr double kFullCircle = 400.0;
// How far a face pair may miss the half circle (directions) or the full one
// (zenith angles) and still close: twice the collimation and the pointing
// errors stay within milligon, while a pair read in the other unit misses by
// some 20 gon (180 degrees are 200 gon).
constexpr double kFacePairTolerance = 0.1;

constexpr std::uint16_t kUnitLabel = 23;

}  // namespace

// Empty fields are skipped, so "7=" fails like a line without "=", and anything after a second "="
// is ignored.
bool ReadGeodimeterLine(std::string_view line, std::uint16_t& label, std::string& value) {
  std::vector<std::string> fields;
  SplitSkipEmpty(line, "=", fields);
  if (fields.size() < 2) return false;
  label = static_cast<std::uint16_t>(ReadInteger(fields[0]));
  value = TrimBlanks(fields[1]);
  return true;
}

bool IsGeodimeterMeasure(std::uint16_t label) {
  // Heights, angles, distances, height differences and coordinates.
  static constexpr std::uint16_t kMeasures[] = {3,  6,  7,  8,  9,  10, 11, 17,  18,  21,
                                                24, 25, 37, 38, 39, 49, 110, 111, 112};
  return std::find(std::begin(kMeasures), std::end(kMeasures), label) != std::end(kMeasures);
}

void UnstatedAngleUnit::take(std::uint16_t label, std::string_view text) {
  if (stated_) return;
  Reading* reading = nullptr;
  switch (label) {
    // The target still held was read before the unit label, so it is counted before further labels
    // are shut out.
    case kUnitLabel:
      closeTarget();
      stated_ = true;
      return;
    // These labels come ahead of a target's readings, so what is held here belongs to the previous
    // target.
    case 2:
    case 5:
    case 62:
      closeTarget();
      return;
    case 7: reading = &direction_; break;
    case 8: reading = &zenith_; break;
    case 24: reading = &faceOneDirection_; break;
    case 25: reading = &faceOneZenith_; break;
    case 17: reading = &faceTwoDirection_; break;
    case 18: reading = &faceTwoZenith_; break;
    default: return;
  }
  double value = 0.0;
  // A repeated label replaces the held reading; text that is no number leaves it as it was.
  if (ReadNumber(text, value)) *reading = {value, true};
}

void UnstatedAngleUnit::readFile(const std::string& dataPath) {
  std::ifstream input;
  if (!OpenInput(input, dataPath)) return;
  std::string line;
  std::uint16_t label = 0;
  std::string value;
  while (!stated_ && ReadInputLine(input, line)) {
    if (ReadGeodimeterLine(line, label, value)) take(label, value);
  }
  closeTarget();
}

void UnstatedAngleUnit::closeTarget() {
  const Reading& oneDirection = faceOneDirection_.read ? faceOneDirection_ : direction_;
  const Reading& oneZenith = faceOneZenith_.read ? faceOneZenith_ : zenith_;
  if (oneDirection.read && faceTwoDirection_.read) countPair(oneDirection.value, faceTwoDirection_.value, true);
  if (oneZenith.read && faceTwoZenith_.read) countPair(oneZenith.value, faceTwoZenith_.value, false);
  direction_ = zenith_ = faceOneDirection_ = faceOneZenith_ = faceTwoDirection_ = faceTwoZenith_ = Reading{};
}

// Directions of a face pair lie a half circle apart, zenith angles add up to
// a full one.
void UnstatedAngleUnit::countPair(double a, double b, bool directions) {
  // For example, directions 10.3000 and 190.3000 are 180 degrees, or 200 gon, apart as DDD.MMSS
  // and close; taken as gon they are 180 apart and miss by 20.
  const auto closes = [&](AngleUnit unit) {
    double one = 0.0, two = 0.0;
    if (!AngleInGon(a, unit, one) || !AngleInGon(b, unit, two)) return false;
    if (!directions) return std::fabs(one + two - kFullCircle) <= kFacePairTolerance;
    // The inner remainder can be negative; adding a full circle brings it into 0 to 400, so 210
    // then 10 gives -200 and then 200.
    const double apart = std::fmod(std::fmod(two - one, kFullCircle) + kFullCircle, kFullCircle);
    return std::fabs(apart - kHalfCircle) <= kFacePairTolerance;
  };
  if (closes(AngleUnit::Gon)) ++closedInGon_;
  if (closes(AngleUnit::Sexagesimal)) ++closedInDegrees_;
}

AngleUnit UnstatedAngleUnit::unit() const {
  // One pair that closes in gon is enough to keep gon, however many close in degrees.
  return closedInDegrees_ > 0 && closedInGon_ == 0 ? AngleUnit::Sexagesimal : AngleUnit::Gon;
}

std::string UnstatedAngleUnit::caption() const {
  return Utf8ToCp1251(unit() == AngleUnit::Sexagesimal ? "Geodimeter - градуси°'" : "Geodimeter - гради");
}

std::string UnstatedAngleUnit::text() const {
  const char* angles =
      unit() == AngleUnit::Sexagesimal
          ? "двойките отчети в двете положения на тръбата се затварят в градуси (DDD.MMSS), а в гради "
            "не: ъглите са четени в градуси"
      : closedInGon_ > 0 && closedInDegrees_ == 0 ? "ъглите са четени в гради, в които се затварят двойките отчети в двете "
                           "положения на тръбата"
                         : "ъглите са четени в гради";
  return Utf8ToCp1251(std::string("Файлът не посочва мерните единици (код 23): ") + angles +
                      ", дължините в метри.");
}

}  // namespace mirvane
