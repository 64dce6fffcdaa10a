#include "mirvane/readers/ZeissReader.h"

#include <string_view>
#include <vector>

#include "mirvane/readers/AngleUnits.h"
#include "mirvane/readers/CoordinateRows.h"
#include "mirvane/readers/Cp1251.h"
#include "mirvane/readers/LevelHeightRows.h"
#include "mirvane/readers/LevelSetUps.h"
#include "mirvane/readers/OutputHeaders.h"
#include "mirvane/readers/ReaderFrame.h"
#include "mirvane/readers/ReaderNotice.h"
#include "mirvane/readers/SubstituteStation.h"
#include "mirvane/readers/RecordFields.h"
#include "mirvane/readers/TextHelpers.h"
#include "mirvane/readers/UnitFactors.h"
#include "mirvane/readers/ZeissPointField.h"

namespace mirvane {
namespace {

constexpr std::size_t kShortestRecord = 3;
constexpr std::size_t kPrefixLength = 6;

struct Field {
  std::size_t start;
  std::size_t length;  // 0: the format has no such field
};

struct Block {
  Field key, value, unit;
};

// How a point field holds code and number apart.
enum class PointSplit {
  M5Identification,  // number and code in columns of the 27 (ZeissPointField.h)
  SevenCharacters,   // code of up to 3, number of 4
};

// Column layout of one record format.
struct ZeissFormat {
  const char* prefix;     // the first six characters, upper-cased; nullptr: Rec500
  const char* altPrefix;  // the same with an underscore
  Field type;             // the line's type identifier (PI, TI, KD, ...)
  Field point;            // point field: code and number
  PointSplit split;
  const char* pointType;  // the type of the lines with a point field; nullptr: all lines
  Field name, code;       // columns of number and code in the other lines
  Field text;             // a name in words where the number column is blank; 0: none
  Block blocks[3];
};

// Rec500: the point number in columns 22-26, the code after it, a text such
// as the input values' name before it. M5: type 17, the point field of 27 at
// 21 in PI lines. R5: type 16, point field of 7 at 19. R4: type 7, point
// field of 7 at 10.
constexpr ZeissFormat kFormats[] = {
    {nullptr,
     nullptr,
     {0, 0},
     {0, 0},
     PointSplit::M5Identification,
     nullptr,
     {22, 5},
     {27, 9},
     {8, 14},
     {{{36, 2}, {38, 12}, {0, 0}}, {{51, 2}, {53, 13}, {0, 0}}, {{67, 2}, {69, 9}, {0, 0}}}},
    {"FOR M5",
     "FOR_M5",
     {17, 3},
     {21, 27},
     PointSplit::M5Identification,
     "PI",
     {21, 14},
     {35, 13},
     {0, 0},
     {{{49, 2}, {52, 14}, {67, 4}}, {{72, 2}, {75, 14}, {90, 4}}, {{95, 2}, {98, 14}, {113, 4}}}},
    {"FOR R5",
     "FOR_R5",
     {16, 2},
     {19, 7},
     PointSplit::SevenCharacters,
     nullptr,
     {0, 0},
     {0, 0},
     {0, 0},
     {{{27, 2}, {30, 11}, {42, 4}}, {{47, 2}, {50, 11}, {62, 4}}, {{67, 2}, {70, 11}, {82, 4}}}},
    {"FOR R4",
     "FOR_R4",
     {7, 2},
     {10, 7},
     PointSplit::SevenCharacters,
     nullptr,
     {0, 0},
     {0, 0},
     {0, 0},
     {{{18, 2}, {21, 11}, {33, 4}}, {{38, 2}, {41, 11}, {53, 4}}, {{58, 2}, {61, 11}, {73, 4}}}},
};

bool StartsWith(const std::string& text, const char* start) { return text.rfind(start, 0) == 0; }

bool IsBlankOrTab(char c) { return c == ' ' || c == '\t'; }

const ZeissFormat* FormatOf(const std::string& line) {
  if (line.size() >= 3 && IsBlankOrTab(line[0]) && IsBlankOrTab(line[1]) && IsBlankOrTab(line[2])) {
    return &kFormats[0];
  }
  const std::string prefix =
      ToUpperCopy(TrimBlanks(std::string_view(line).substr(0, kPrefixLength)));
  for (const ZeissFormat& format : kFormats) {
    if (format.prefix != nullptr && (prefix == format.prefix || prefix == format.altPrefix)) {
      return &format;
    }
  }
  return nullptr;
}

// Angle units that set the running angle unit; a block without a unit
// leaves it. A vertical angle in "%" is a grade, no angle the converter could
// write as one without knowing its zero: it is refused as unknown.
struct AngleUnitName {
  const char* unit;
  AngleUnit angleUnit;
};
constexpr AngleUnitName kAngleUnits[] = {
    {"GON", AngleUnit::Gon},  {"DEG", AngleUnit::Degrees}, {"DMS", AngleUnit::Sexagesimal},
    {"MIL", AngleUnit::Mils}, {"GRAD", AngleUnit::Gon}};

const AngleUnitName* FindAngleUnit(const std::string& unit) {
  for (const AngleUnitName& name : kAngleUnits) {
    if (unit == name.unit) return &name;
  }
  return nullptr;
}

// Length units: metres, also where a block states none, and feet.
constexpr const char* kMetresUnit = "M";
constexpr const char* kFeetUnit = "FT";

// The keys whose values the reader takes as angles or as lengths.
bool IsAngleKey(const std::string& key) { return key == "HZ" || key == "V1" || key == "V2"; }

bool IsLengthKey(const std::string& key) {
  static const char* const kLengthKeys[] = {"IH", "TH", "SD", "D",  "HD", "E",  "H",  "X",
                                            "Y",  "Z",  "RB", "LR", "RF", "LV", "RZ", "LZ"};
  for (const char* length : kLengthKeys) {
    if (key == length) return true;
  }
  return false;
}

// Point names of the records that only set values, not stations.
bool IsInputValuesRecord(const std::string& name) {
  return name == "EINGABEWERTE" || name == "INPUT VALUES" || name == "INPUT";
}

// The code of a point record that sets the instrument up on the point.
constexpr const char* kSetUpCode = "S";
// The code of the backsight's records. An Elta writes its orientation record
// with it under the station's number, with the backsight's coordinates
// (Rec500) or zeros (R4, R5): a direction to the backsight, no position of
// the station.
constexpr const char* kBacksightCode = "A";
// The text line that begins the set-up on a known point; its backsight
// comes before the set-up record.
constexpr const char* kStationAnnouncement = "KN STAT";

class ZeissRules : public RecordRules {
 public:
  explicit ZeissRules(ReaderRun& run)
      : run_(run),
        setUps_([this](const LevelLeg& leg, bool first) { writeLevellingLine(leg, first); }) {}

  void writeHeaders() override {
    const bool numeric = run_.numeric();
    const char* dpiObject =
        numeric ? "Обект: Zeiss - измервания в метри и гради" : "Обект: Zeiss - метри и гради ";
    const char* korObject =
        numeric ? "Обект: Zeiss - координати на станции" : "Обект: Zeiss -  координати на станции";
    WriteDpiHeader(run_.dpiFile(), Utf8ToCp1251(dpiObject), DpiCaption::Long, numeric);
    WriteCoordHeader(run_.korFile(), Utf8ToCp1251(korObject), CoordHeader::K3, numeric);
  }

  bool handleLine(const std::string& line) override {
    if (TrimmedLength(line) < kShortestRecord) return true;
    const ZeissFormat* format = FormatOf(line);
    if (format == nullptr) return true;
    ColumnFields fields(line);
    const std::string type =
        format->type.length > 0 ? ToUpperCopy(fields.text(format->type.start, format->type.length))
                                : std::string();
    const bool textLine = StartsWith(type, "TI") || StartsWith(type, "TO");
    if (textLine && format->split == PointSplit::M5Identification &&
        m5Columns_.takeInformation(line)) {
      return true;
    }
    std::string name;
    std::string code;
    bool inputValues = false;
    if (format->point.length > 0 &&
        (format->pointType == nullptr || StartsWith(type, format->pointType))) {
      const std::string field = fields.raw(format->point.start, format->point.length);
      const ZeissPointId point = format->split == PointSplit::SevenCharacters
                                     ? SplitSevenCharacterField(field)
                                     : m5Columns_.split(field);
      name = point.number;
      code = point.code;
      inputValues = IsInputValuesRecord(TrimBlanks(field));
    } else {
      name = fields.text(format->name.start, format->name.length);
      code = fields.text(format->code.start, format->code.length);
      if (name.empty() && format->text.length > 0) {
        name = fields.text(format->text.start, format->text.length);
      }
      inputValues = IsInputValuesRecord(name);
    }
    // A text line (TI) carries input values too, such as the instrument height.
    inputValues = inputValues || StartsWith(type, "TI");
    RawBlock blocks[3];
    for (int i = 0; i < 3; ++i) {
      const Block& block = format->blocks[i];
      blocks[i].key = ToUpperCopy(fields.text(block.key.start, block.key.length));
      blocks[i].value = fields.number(block.value.start, block.value.length);
      if (block.unit.length > 0) {
        blocks[i].unit = ToUpperCopy(fields.text(block.unit.start, block.unit.length));
      }
    }
    if (!fields.ok()) return false;

    marks_ = Marks();
    reading_ = StaffReading::None;
    type_ = type;
    code_ = code;
    pointName_ = name;
    inputValues_ = inputValues;
    for (const RawBlock& block : blocks) {
      if (!takeBlock(block)) return false;
    }
    if (StartsWith(type, "TI") && name == kStationAnnouncement) {
      writePendingSetUp();
      releaseHeldSightings();
      announced_ = true;
    }
    writeDpi();
    writeCoordinateRow();
    sightedBefore_ = sightedNow_ ? pointName_ : std::string();
    sightedBeforeDistance_ = sightedNow_ && measuredDistance();
    sightedNow_ = false;
    return true;
  }

  void endOfInput() override {
    setUps_.close();
    writePendingSetUp();
    releaseHeldSightings();
  }

 private:
  struct RawBlock {
    std::string key;
    double value = 0.0;
    std::string unit;
  };

  struct Marks {
    bool station = false, direction = false, zenith = false, slope = false, horizontal = false;
    bool heightDifference = false, x = false, z = false;
    bool heightSum = false;  // the level's sums at the end of a line (Sh, dz)
  };


  // False for a reading that the angle unit cannot have.
  bool angle(const RawBlock& block, double& gon) {
    if (const AngleUnitName* unit = FindAngleUnit(block.unit)) angleUnit_ = unit->angleUnit;
    return AngleInGon(block.value, angleUnit_, gon);
  }

  static double length(const RawBlock& block) {
    return block.value * (block.unit == kFeetUnit ? kFeetToMetres : 1.0);
  }

  // An angle or length in a unit the reader does not know stops the
  // conversion: every later value would be read in a unit it is not in.
  bool unitKnown(const RawBlock& block) {
    if (block.unit.empty()) return true;
    if (IsAngleKey(block.key) && FindAngleUnit(block.unit) == nullptr) {
      return run_.refuseLine(kUnknownAngleUnit);
    }
    if (IsLengthKey(block.key) && block.unit != kMetresUnit && block.unit != kFeetUnit) {
      return run_.refuseLine(kUnknownLengthUnit);
    }
    return true;
  }

  bool takeBlock(const RawBlock& block) {
    if (!unitKnown(block)) return false;
    const std::string& key = block.key;
    if (key == "IH") {
      if (!inputValues_) {
        writePendingSetUp();  // with its own height
        marks_.station = true;
        stationName_ = pointName_;
      }
      instrumentHeight_ = static_cast<float>(length(block));
    } else if (key == "TH") {
      targetHeight_ = static_cast<float>(length(block));
      heldTargetHeight_ = true;
    } else if (key == "HZ") {
      if (!angle(block, direction_)) return false;
      marks_.direction = true;
    } else if (key == "V1" || key == "V2") {
      if (!angle(block, zenith_)) return false;
      marks_.zenith = true;
    } else if (key == "SD" || key == "D") {
      slope_ = length(block);
      marks_.slope = true;
    } else if (key == "HD" || key == "E") {
      horizontal_ = length(block);
      marks_.horizontal = true;
    } else if (key == "H") {
      heightDifference_ = length(block);
      marks_.heightDifference = true;
    } else if (key == "X") {
      x_ = length(block);
      marks_.x = true;
    } else if (key == "Y") {
      y_ = length(block);
    } else if (key == "Z") {
      z_ = length(block);
      marks_.z = true;
    } else if (key == "SH" || key == "DZ") {
      marks_.heightSum = true;
    } else if (key == "RB" || key == "LR") {
      takeReading(StaffReading::Back, block);
    } else if (key == "RF" || key == "LV") {
      takeReading(StaffReading::Fore, block);
    } else if (key == "RZ" || key == "LZ") {
      takeReading(StaffReading::Intermediate, block);
    }
    return true;
  }

  // The staff reading of a line, taken with the line's distance once all its
  // blocks are read.
  void takeReading(StaffReading kind, const RawBlock& block) {
    reading_ = kind;
    staffReading_ = length(block);
    levelling_ = true;
  }

  // The line's staff reading goes to its set-up, with the distance read on
  // the same line.
  void passReading() {
    const double distance = marks_.horizontal ? horizontal_ : 0.0;
    switch (reading_) {
      case StaffReading::Back:
        setUps_.back(pointName_, staffReading_, distance, code_);
        break;
      case StaffReading::Fore:
        setUps_.fore(pointName_, staffReading_, distance, code_);
        break;
      case StaffReading::Intermediate:
        setUps_.intermediate(pointName_, staffReading_, distance, code_);
        break;
      case StaffReading::None:
        break;
    }
  }

  void writeStation(const std::string& stationName, const std::string& code) {
    setUps_.close();
    releaseHeldSightings();
    const std::string& name = run_.numeric() || !stationName.empty() ? stationName : pointName_;
    run_.dpi().station(DpiLayout::B, name, instrumentHeight_, code);
    blockOpen_ = true;
  }

  // Current instruments record a set-up as a point record coded S, with the
  // station's number and coordinates, and the instrument height on the input
  // values that follow it: its station line waits for the first sighting,
  // the next station or the end of the file. Sightings between the
  // announcement of a known station (TI KN STAT) and its set-up record are
  // the station's own, its backsight first: they follow its station line,
  // with the target height of its input values when these give one.
  void writePendingSetUp() {
    if (!setUpPending_) return;
    setUpPending_ = false;
    std::vector<Observation> own;
    own.swap(held_);
    writeStation(setUpName_, "");
    for (Observation& obs : own) {
      if (heldTargetHeight_) obs.vs = targetHeight_;
      writeSighting(obs);
    }
  }

  bool isSetUp(bool measured) const {
    return code_ == kSetUpCode && !pointName_.empty() && !measured && !marks_.station &&
           !inputValues_ && reading_ == StaffReading::None;
  }

  void writeDpi() {
    const bool measured = marks_.slope || marks_.horizontal || marks_.direction || marks_.zenith ||
                          marks_.heightDifference;
    if (marks_.station) {
      writeStation(stationName_, code_);
    } else if (isSetUp(measured)) {
      writePendingSetUp();
      setUpName_ = pointName_;
      setUpPending_ = true;
      announced_ = false;
    }
    // From a level's first staff reading on, the file is a levelling line:
    // distances without a reading are its sums, no sightings.
    if (levelling_) {
      passReading();
    } else if (measured) {
      writeObservation();
    }
  }

  // Writes a sighting under the open station, or a stand-in when none is.
  void writeSighting(const Observation& obs) {
    if (!blockOpen_) {
      run_.dpi().dummyStation(DpiLayout::B, DummyStationStyle::TwoBlanks);
      ShowWarning("Zeiss error", SubstituteStationText(run_.dpi().standInName()));
    }
    blockOpen_ = true;
    run_.dpi().observationB(obs);
  }

  // Sightings held for an announced station that never came.
  void releaseHeldSightings() {
    announced_ = false;
    std::vector<Observation> held;
    held.swap(held_);
    for (const Observation& obs : held) writeSighting(obs);
  }

  void writeObservation() {
    setUps_.close();
    writePendingSetUp();
    Observation obs;
    obs.target = pointName_;
    obs.vs = targetHeight_;
    if (marks_.direction) obs.r = direction_;
    if (marks_.zenith) obs.z = zenith_;
    if (marks_.horizontal) obs.d = horizontal_;
    if (marks_.slope) obs.s = slope_;
    if (marks_.heightDifference) obs.h = heightDifference_;
    obs.code = code_;
    sightedNow_ = true;
    if (announced_) {
      held_.push_back(obs);
      heldTargetHeight_ = false;
    } else {
      writeSighting(obs);
    }
  }

  // A set-up starts a block of its own, also after a total-station block;
  // its foresight ends it.
  void writeLevellingLine(const LevelLeg& leg, bool first) {
    run_.dpi().levellingLineWithSightValues(leg.back, leg.point, leg.dh, leg.distance, first,
                                            leg.foresight ? "  Nt " : " Nt ", leg.code);
    blockOpen_ = !leg.foresight;
  }

  // A row of coordinates that the instrument computed for the point it has
  // just sighted (on the line before, or on this one) is approximate and
  // stays at Klasp; any other is a known point.
  PointSource planSource() const {
    const bool measured = marks_.slope || marks_.horizontal || marks_.direction || marks_.zenith;
    return measured || sightedJustBefore() ? PointSource::Measured : PointSource::Known;
  }

  bool namesTheStation() const {
    return !pointName_.empty() && (pointName_ == stationName_ || pointName_ == setUpName_);
  }

  bool sightedJustBefore() const { return !sightedBefore_.empty() && sightedBefore_ == pointName_; }

  // A failed shot may record its distance as 0.
  bool measuredDistance() const {
    return (marks_.slope && slope_ > 0.0) || (marks_.horizontal && horizontal_ > 0.0);
  }

  // Whether the sighting a computed row comes from measured a distance.
  bool sightingHasDistance() const {
    return measuredDistance() || (sightedJustBefore() && sightedBeforeDistance_);
  }

  // An input values record (its name says so) only sets values: no point.
  void writeCoordinateRow() {
    if (IsInputValuesRecord(pointName_)) return;
    if (marks_.x) {
      marks_.z = false;
      const PointSource source = planSource();
      PointRow row{pointName_, PlanClassOf(source), x_, y_, HeightClassOf(source), z_};
      row.nameWidth = 7;
      row.heightDecimals = 4;
      if (source == PointSource::Measured) {
        WriteTargetRow(run_.korFile(), run_.setUpRows(), row, sightingHasDistance());
      } else if (code_ == kSetUpCode) {
        WriteSetUpRow(run_.korFile(), run_.setUpRows(), row);
      } else if (code_ == kBacksightCode) {
        // A row of zeros is no position; one under the name of a station,
        // set up before or after, gives way to it.
        if (!namesTheStation()) WriteTargetRow(run_.korFile(), run_.setUpRows(), row, false);
      } else {
        WritePointRow(run_.korFile(), row);
      }
    } else if (marks_.z) {
      // Input values and KD2 records give a known point's height; the line
      // sums (Sh, dz) come with the level's own.
      const int heightClass = heightRows_.rowClass(pointName_, reading_,
                                                   inputValues_ || type_ == "KD2", marks_.heightSum);
      if (heightClass != 0) WriteBenchmarkRow(run_.korFile(), pointName_, heightClass, z_);
    }
  }

  ReaderRun& run_;
  Marks marks_;
  std::string code_;
  std::string pointName_;
  std::string stationName_;
  float instrumentHeight_ = 0.0f;
  float targetHeight_ = 0.0f;
  double direction_ = 0.0, zenith_ = 0.0, slope_ = 0.0, horizontal_ = 0.0;
  double heightDifference_ = 0.0, x_ = 0.0, y_ = 0.0, z_ = 0.0;
  AngleUnit angleUnit_ = AngleUnit::Gon;
  bool inputValues_ = false;  // the line only sets values, it is no station
  bool setUpPending_ = false;  // the station line of setUpName_ is still to be written
  std::string setUpName_;
  M5PointColumns m5Columns_;
  bool announced_ = false;         // a known station is announced, its set-up record to come
  std::vector<Observation> held_;  // its sightings before that record
  bool heldTargetHeight_ = false;  // a target height was read after them
  std::string type_;           // the line's type identifier
  std::string sightedBefore_;  // the point sighted on the line before
  bool sightedBeforeDistance_ = false;  // with a distance
  bool sightedNow_ = false;    // this line wrote a sighting
  LevelHeightRows heightRows_{HeightClassOf(PointSource::Known),
                              HeightClassOf(PointSource::Measured)};
  StaffReading reading_ = StaffReading::None;
  double staffReading_ = 0.0;
  bool levelling_ = false;  // a staff reading has been read
  LevelSetUps setUps_;
  bool blockOpen_ = false;
};

}  // namespace

bool ConvertZeiss(const std::string& dataPath, const std::string& korPath,
                  const std::string& dpiPath, bool writeCodes, bool numericFlavour) {
  return RunReader<ZeissRules>({"Zeiss - error", ErrorText::LineError, true},
                               {dataPath, korPath, dpiPath, writeCodes, numericFlavour});
}

}  // namespace mirvane
