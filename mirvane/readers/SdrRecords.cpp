#include "mirvane/readers/SdrRecords.h"

#include "mirvane/readers/CoordinateRows.h"
#include "mirvane/readers/Cp1251.h"
#include "mirvane/readers/ReaderNotice.h"
#include "mirvane/readers/RecordFields.h"
#include "mirvane/readers/SubstituteStation.h"
#include "mirvane/readers/TextHelpers.h"
#include "mirvane/readers/UnitFactors.h"

namespace mirvane {

const SdrLayout kSdr3xLayout = {
    {4, 16}, {20, 16}, {36, 16}, {52, 16}, {68, 16}, {84, 16},  // 02
    {4, 16},                                                    // 03
    {4, 16}, {20, 16}, {36, 16}, {52, 16}, {68, 16},            // 08
    {4, 16}, {20, 16}, {36, 16}, {52, 16}, {68, 16}, {84, 16},  // 09
    {4, 16}, {36, 16},                                          // 61
    {9, 16},                                                    // 62
    {4, 16}, {20, 16}, {36, 16}, {52, 16},                      // 63
};

const SdrLayout kSdr2xLayout = {
    {4, 4}, {8, 10}, {18, 10}, {28, 10}, {38, 10}, {48, 16},  // 02
    {4, 10},                                                  // 03
    {4, 4}, {8, 10}, {18, 10}, {28, 10}, {38, 16},            // 08
    {4, 4}, {8, 4}, {12, 10}, {22, 10}, {32, 10}, {42, 16},   // 09
    {4, 4}, {24, 10},                                         // 61
    {9, 4},                                                   // 62
    {4, 4}, {8, 10}, {18, 10}, {28, 16},                      // 63
};

namespace {

// Lines shorter than this (blanks and tabs aside) hold no record.
constexpr std::size_t kShortestRecord = 5;

enum SdrCode : long {
  kHeader = 0,
  kStation = 2,
  kSignalHeight = 3,
  kCoordinates = 8,
  kObservation = 9,
  kBenchmark = 61,
  kSetup = 62,
  kSighting = 63,
};

std::string Text(ColumnFields& fields, SdrField field) {
  return fields.text(field.start, field.length);
}

// Whether a record gives a point's coordinates: blank columns give none,
// zeros give the origin.
bool CoordinatesGiven(ColumnFields& fields, SdrField first, SdrField second, SdrField h) {
  return !Text(fields, first).empty() || !Text(fields, second).empty() || !Text(fields, h).empty();
}

double Number(ColumnFields& fields, SdrField field) {
  return fields.number(field.start, field.length);
}

bool Present(ColumnFields& fields, SdrField field) {
  return fields.present(field.start, field.length);
}

std::string ZeroStripped(ColumnFields& fields, SdrField field) {
  return ZeroStrippedName(fields.raw(field.start, field.length));
}

// A height read as single precision and scaled.
float Height(ColumnFields& fields, SdrField field, double factor) {
  const auto read = static_cast<float>(Number(fields, field));
  return static_cast<float>(read * factor);
}

// The ETX of a download and its checksum, e.g. "\x03" "1234"; some capture
// programs show the ETX as the two characters "^C".
bool IsTransmissionTrailer(const std::string& line) {
  return (!line.empty() && line[0] == '\x03') || line.compare(0, 2, "^C") == 0;
}

bool IsWrittenSubtype(const std::string& subtype) {
  return subtype == "F1" || subtype == "F2" || subtype == "MD" || subtype == "MC";
}

}  // namespace

SdrRules::SdrRules(ReaderRun& run, const SdrMember& member)
    : run_(run),
      member_(member),
      setUps_([this](const LevelLeg& leg, bool first) { writeLevellingLine(leg, first); }) {}

void SdrRules::writeHeaders() {
  const bool numeric = run_.numeric();
  WriteDpiHeader(run_.dpiFile(), DpiObjectLine(member_.make), member_.caption, numeric);
  WriteCoordHeader(run_.korFile(), CoordObjectLine(member_.make), CoordHeader::K1, numeric);
}

bool SdrRules::handleLine(const std::string& line) {
  if (TrimmedLength(line) < kShortestRecord || IsTransmissionTrailer(line)) return true;
  switch (ReadInteger(std::string_view(line).substr(0, 2))) {
    case kHeader: return header(line);
    case kStation: return station(line);
    case kSignalHeight: return signalHeight(line);
    case kCoordinates: return coordinates(line);
    case kObservation: return observation(line);
    case kBenchmark: return benchmark(line);
    case kSetup: return setup(line);
    case kSighting: return sighting(line);
    default:
      run_.lineNotUnderstood(line);
      return true;
  }
}

// Name and position of a station or coordinate record, scaled to metres,
// with X the northing whatever order the file keeps.
PointRow SdrRules::readPoint(ColumnFields& fields, SdrField name, SdrField first, SdrField second,
                             SdrField h) const {
  PointRow row;
  row.name = Text(fields, name);
  const double firstValue = Number(fields, first) * distanceFactor_;
  const double secondValue = Number(fields, second) * distanceFactor_;
  row.x = eastFirst_ ? secondValue : firstValue;
  row.y = eastFirst_ ? firstValue : secondValue;
  row.h = Number(fields, h) * distanceFactor_;
  return row;
}

// The coordinate order option: 1 north first, 2 east first. A header too
// short to hold it, or blank there, keeps the order; any other character
// stops the conversion, since every later position would change places.
bool SdrRules::coordinateOrder(const std::string& line) {
  if (line.size() <= member_.coordinateOrderColumn) return true;
  const char order = line[member_.coordinateOrderColumn];
  if (order == '1') {
    eastFirst_ = false;
  } else if (order == '2') {
    eastFirst_ = true;
  } else if (order != ' ') {
    return run_.refuseLine(kUnknownCoordinateOrder);
  }
  return true;
}

namespace {

// A unit digit of the header: a blank reads as 0 like the record code, a
// character that is no digit as no code at all.
bool IsBlankField(const std::string& field) { return TrimBlanks(field).empty(); }

long UnitCode(const std::string& field) {
  if (IsBlankField(field)) return 0;
  return field[0] >= '0' && field[0] <= '9' ? field[0] - '0' : -1;
}

}  // namespace

// Each header's units hold from its line on, a later one in metres or gon
// as well. A code the reader does not know stops the conversion: every
// later value would be read in a unit it is not in. A header that ends at
// its blank Sokkia field states no unit there and keeps the one in force.
bool SdrRules::header(const std::string& line) {
  // Field by field: a short header may set its angle unit before it fails.
  ColumnFields fields(line);
  const std::string angleField = fields.raw(member_.angleUnitColumn, 1);
  if (!fields.ok()) return false;
  const long angleUnit = UnitCode(angleField);
  if (angleUnit == member_.degreesCode) {
    angleFactor_ = kDegreesToGon;
    ShowWarning(Utf8ToCp1251(member_.degreesCaption), Utf8ToCp1251(kDegreesWarning));
  } else if (angleUnit == member_.gonCode) {
    angleFactor_ = 1.0;
  } else if (angleUnit == member_.milsCode) {
    angleFactor_ = kMilsToGon;
    ShowWarning(Utf8ToCp1251(member_.milsCaption), Utf8ToCp1251(kMilsWarning));
  } else if (!IsBlankField(angleField)) {
    return run_.refuseLine(kUnknownAngleUnit);
  }
  const std::string distanceField = fields.raw(member_.distanceUnitColumn, 1);
  if (!fields.ok()) return false;
  const long distanceUnit = UnitCode(distanceField);
  if (distanceUnit == member_.feetCode) {
    distanceFactor_ = kFeetToMetres;
    ShowWarning(Utf8ToCp1251(member_.feetCaption), Utf8ToCp1251(member_.feetText));
  } else if (distanceUnit == member_.metresCode) {
    distanceFactor_ = 1.0;
  } else if (!IsBlankField(distanceField)) {
    return run_.refuseLine(kUnknownLengthUnit);
  }
  return coordinateOrder(line);
}

bool SdrRules::station(const std::string& line) {
  setUps_.close();
  const SdrLayout& layout = *member_.layout;
  ColumnFields fields(line);
  PointRow row =
      readPoint(fields, layout.stationName, layout.stationX, layout.stationY, layout.stationH);
  const bool given = CoordinatesGiven(fields, layout.stationX, layout.stationY, layout.stationH);
  const float vi = Height(fields, layout.stationVi, distanceFactor_);
  const std::string code = Text(fields, layout.stationCode);
  if (!fields.ok()) return false;

  run_.dpi().station(DpiLayout::A, row.name, vi, code);
  blockOpen_ = true;
  row.planClass = 5;
  row.heightClass = 3;
  if (given) WriteSetUpRow(run_.korFile(), run_.setUpRows(), row);
  return true;
}

bool SdrRules::signalHeight(const std::string& line) {
  ColumnFields fields(line);
  const float vs = Height(fields, member_.layout->signalHeight, distanceFactor_);
  if (!fields.ok()) return false;
  signalHeight_ = vs;
  return true;
}

bool SdrRules::coordinates(const std::string& line) {
  const SdrLayout& layout = *member_.layout;
  ColumnFields fields(line);
  PointRow row = readPoint(fields, layout.pointName, layout.pointX, layout.pointY, layout.pointH);
  const bool given = CoordinatesGiven(fields, layout.pointX, layout.pointY, layout.pointH);
  fields.raw(layout.pointCode.start, layout.pointCode.length);  // read, not used
  if (!fields.ok()) return false;
  row.planClass = PlanClassOf(PointSource::Known);
  row.heightClass = 4;
  if (given) WritePointRow(run_.korFile(), row);
  return true;
}

bool SdrRules::observation(const std::string& line) {
  setUps_.close();
  if (!blockOpen_) {
    run_.dpi().dummyStation(DpiLayout::A, DummyStationStyle::OneBlank);
    ShowWarning(Utf8ToCp1251(member_.noStationCaption),
                SubstituteStationText(run_.dpi().standInName()));
  }
  blockOpen_ = true;
  if (!IsWrittenSubtype(line.substr(2, 2))) return true;

  const SdrLayout& layout = *member_.layout;
  ColumnFields fields(line);
  Text(fields, layout.fromName);  // read, not written
  Observation obs;
  obs.target = Text(fields, layout.targetName);
  obs.vs = signalHeight_;
  if (Present(fields, layout.slope)) obs.s = Number(fields, layout.slope) * distanceFactor_;
  if (Present(fields, layout.zenith)) obs.z = Number(fields, layout.zenith) * angleFactor_;
  if (Present(fields, layout.direction)) obs.r = Number(fields, layout.direction) * angleFactor_;
  obs.code = Text(fields, layout.targetCode);
  if (!fields.ok()) return false;
  run_.dpi().observationA(obs);
  return true;
}

bool SdrRules::benchmark(const std::string& line) {
  const SdrLayout& layout = *member_.layout;
  ColumnFields fields(line);
  const std::string name = ZeroStripped(fields, layout.benchmarkName);
  const double h = Number(fields, layout.benchmarkH) * distanceFactor_;
  if (!fields.ok()) return false;
  WriteBenchmarkRow(run_.korFile(), name, 5, h);
  return true;
}

// The record names the set-up's back point; its backsight names it again.
bool SdrRules::setup(const std::string& line) {
  ColumnFields fields(line);
  Text(fields, member_.layout->setupBacksight);  // read, not used
  if (!fields.ok()) return false;
  setUps_.beginSetUp();
  return true;
}

bool SdrRules::sighting(const std::string& line) {
  const SdrLayout& layout = *member_.layout;
  ColumnFields fields(line);
  const std::string name = ZeroStripped(fields, layout.sightName);
  const double distance = Number(fields, layout.sightDistance) * distanceFactor_;
  const double reading = Number(fields, layout.sightReading) * distanceFactor_;
  const std::string type = Text(fields, layout.sightType);
  if (!fields.ok()) return false;
  // A staff sight without a point name levels nothing: no line of either
  // flavour could name its point.
  if (name.empty()) {
    run_.lineNotUnderstood(line);
    return true;
  }

  if (type == "BS") {
    blockOpen_ = false;
    setUps_.back(name, reading, distance);
    return true;
  }
  if (type == "FS") {
    setUps_.fore(name, reading, distance);
  } else if (member_.writesIntermediateSights && (type == "IS" || type == "FIX")) {
    setUps_.intermediate(name, reading, distance);
  }
  return true;
}

void SdrRules::writeLevellingLine(const LevelLeg& leg, bool first) {
  run_.dpi().levellingLine(leg.back, leg.point, leg.dh, leg.distance, first);
  blockOpen_ = true;
}

bool RunSdrReader(const SdrMember& member, const std::string& dataPath,
                  const std::string& korPath, const std::string& dpiPath, bool writeCodes,
                  bool numericFlavour) {
  ReaderIdentity identity;
  identity.errorCaption = Utf8ToCp1251(member.errorCaption);
  identity.errorText = member.errorText;
  identity.endMarker = member.endMarker;
  return RunWithFreeStandIn({dataPath, korPath, dpiPath, writeCodes, numericFlavour}, identity,
                            [&member](ReaderRun& run) {
                              SdrRules rules(run, member);
                              return run.execute(rules);
                            });
}

}  // namespace mirvane
