#include "mirvane/readers/LeicaGsiReader.h"

#include <fstream>
#include <optional>
#include <set>
#include <vector>

#include "mirvane/readers/CoordinateRows.h"
#include "mirvane/readers/Cp1251.h"
#include "mirvane/readers/LevelHeightRows.h"
#include "mirvane/readers/LevelSetUps.h"
#include "mirvane/readers/OutputHeaders.h"
#include "mirvane/readers/ReaderFrame.h"
#include "mirvane/readers/ReaderNotice.h"
#include "mirvane/readers/Sexagesimal.h"
#include "mirvane/readers/SubstituteStation.h"
#include "mirvane/readers/TextHelpers.h"
#include "mirvane/readers/UnitFactors.h"

namespace mirvane {
namespace {

// Positions within a word.
constexpr std::size_t kShortestWord = 7;
constexpr std::size_t kUnitsPosition = 5;
constexpr std::size_t kSignPosition = 6;
constexpr std::size_t kDataPosition = 7;

constexpr const char* kZeroAccuracies = "   0.0    0.0   0.000    0.00";

// Value of one unit of the data digits, by units digit (4 is handled apart):
// mm, 1/1000 ft, 1/100000 gon, 1/100000 degree, -, 1/10000 mil, 1/10 mm,
// 1/10000 ft, 1/100 mm (a digital level's readings); 9 is no unit.
constexpr double kUnitFactors[10] = {0.001,   0.001 * kFeetToMetres,
                                     0.00001, 0.00001 * kDegreesToGon,
                                     1.0,     0.0001 * kMilsToGon,
                                     0.0001,  0.0001 * kFeetToMetres,
                                     0.00001, 1.0};
constexpr long kSexagesimalDegrees = 4;

// Data digits of sexagesimal degrees are DDDMMSSs, the last digit tenths of
// a second: DDD.MMSSs after this division.
constexpr double kSexagesimalDigits = 1e5;

// One word of a data block: its index, units digit, sign and data.
struct Word {
  long index = 0;
  long units = 0;
  char unitsChar = '0';
  double sign = 1.0;
  std::string data;

  // The data as a number times sign and unit; false for a damaged reading.
  bool value(double& out) const {
    double digits = 0.0;
    if (!ReadNumber(data, digits)) return false;
    out = units == kSexagesimalDegrees ? SexagesimalToGon(digits / kSexagesimalDigits) * sign
                                       : digits * sign * kUnitFactors[units];
    return true;
  }
  // An instrument fills the data of a value it has not got with dashes
  // (e.g. a height "00000000000-----"): no value, not 0.
  bool missing() const { return data.find('-') != std::string::npos; }
};

// Whether a word's units digit is one the value can have: an angle in gon,
// degrees or mils, a length in metres or feet; the old code blocks write
// '.' for millimetres. Any other digit would be read in a unit it is not in.
bool UnitsFit(const Word& word) {
  const bool angle = word.index == 21 || word.index == 22;
  const char u = word.unitsChar;
  if (angle) return u >= '2' && u <= '5';
  return u == '0' || u == '1' || u == '6' || u == '7' || u == '8' || u == '.';
}

bool ReadWord(const std::string& text, Word& word) {
  if (text.size() < kShortestWord) return false;
  const bool threeDigits = text[3] == '.';
  word.index = ReadInteger(std::string_view(text).substr(0, threeDigits ? 3 : 2));
  word.unitsChar = text[kUnitsPosition];
  word.units = word.unitsChar >= '0' && word.unitsChar <= '9' ? word.unitsChar - '0' : 0;
  word.sign = text[kSignPosition] == '+' ? 1.0 : -1.0;
  word.data = text.substr(kDataPosition);
  return true;
}

// A code from its zero-filled data; unlike a name, zeros alone are no code.
std::string CodeText(const std::string& data) {
  return TrimBlanks(StripLeadingZeros(TrimBlanks(data)));
}

// The words of one block, '*' of a GSI-16 line dropped; false when a word is
// too short to be one.
bool ReadBlock(const std::string& line, std::vector<Word>& words) {
  std::vector<std::string> texts;
  SplitSkipEmpty(line, " ", texts);
  for (const std::string& text : texts) {
    Word word;
    if (!ReadWord(text, word)) return false;
    words.push_back(word);
  }
  return true;
}

std::string BlockText(const std::string& line) { return line[0] == '*' ? line.substr(1) : line; }

// Every name the file gives a point or a station, read ahead.
std::set<std::string> NamesOfFile(const std::string& path) {
  std::set<std::string> names;
  std::ifstream input;
  if (!OpenInput(input, path)) return names;
  std::string line;
  while (ReadInputLine(input, line)) {
    if (TrimmedLength(line) == 0) continue;
    std::vector<Word> words;
    ReadBlock(BlockText(line), words);
    for (const Word& word : words) {
      if (word.index == 11 || word.index == 16 || word.index == 42) {
        names.insert(ZeroStrippedName(word.data));
      }
    }
  }
  return names;
}

// Code-block codes of current instruments.
bool IsStationCode(const std::string& code) { return code == "2" || code == "21"; }
constexpr const char* kTargetHeightCode = "3";

// Instrument height of a stand-in station when the file gives none.
constexpr float kUnknownInstrumentHeight = 1.0f;

class GsiRules : public RecordRules {
 public:
  explicit GsiRules(ReaderRun& run)
      : run_(run),
        namesOfFile_(NamesOfFile(run.args().dataPath)),
        setUps_([this](const LevelLeg& leg, bool first) { writeLevellingLine(leg, first); }) {}

  void writeHeaders() override {
    const bool numeric = run_.numeric();
    WriteDpiHeader(run_.dpiFile(), DpiObjectLine("Leica GSI"), DpiCaption::Long, numeric);
    WriteCoordHeader(run_.korFile(), CoordObjectLine("Leica GSI"), CoordHeader::K2, numeric);
  }

  bool handleLine(const std::string& line) override {
    if (TrimmedLength(line) == 0) return true;
    line_ = BlockText(line);
    std::vector<Word> words;
    if (!ReadBlock(line_, words)) return false;
    if (!words.empty() && words.front().index == 41) return takeCodeBlock(words);
    LineItems items;
    bool understood = false;
    for (const Word& word : words) {
      if (!takeWord(word, items)) return false;
      understood = understood || IsKnownWord(word.index);
    }
    if (!understood) run_.lineNotUnderstood(line_);
    takeStationSetup(items);
    writeStation(items);
    writeObservation(items);
    writeCoordinateRows(items);
    return true;
  }

  void endOfInput() override { setUps_.close(); }

  std::string quotedLine(const std::string&) const override { return line_; }

 private:
  // Coordinates of one line: words 81, 82, 83 of a point, 84, 85, 86 of a
  // station. The file gives the easting first (81, 84), the row the northing.
  struct CoordinateGroup {
    std::optional<double> east, north, height;
    bool hasPlan() const { return east && north; }
  };

  struct LineItems {
    std::string pointName, stationName, code;
    char planClass = '7';  // of a station row, by the name word: 11 gives 7, 16 gives 6
    float instrumentHeight = 0.0f;
    float targetHeight = 0.0f;
    double direction = 0.0, zenith = 0.0, slope = 0.0, horizontal = 0.0, heightDifference = 0.0;
    bool hasDirection = false, hasZenith = false, hasSlope = false, hasHorizontal = false;
    bool hasTargetHeight = false;
    bool hasHeightDifference = false, isStation = false, hasInstrumentHeight = false;
    bool hasMeasurement = false;  // any angle, distance or levelling reading
    StaffReading reading = StaffReading::None;
    CoordinateGroup point, station;
  };

  // False when a reading is damaged.
  bool takeWord(const Word& word, LineItems& items) {
    switch (word.index) {
      case 11:
      case 16:
        items.pointName = ZeroStrippedName(word.data);
        items.planClass = word.index == 11 ? '7' : '6';
        return true;
      case 41:
      case 71:
        items.code = CodeText(word.data);
        return true;
      case 42:
        items.stationName = ZeroStrippedName(word.data);
        items.isStation = true;
        return true;
      case 45:
      case 46:
      case 47:
      case 48:
        items.code += CodeText(word.data);
        return true;
      case 79:
        items.isStation = true;
        items.stationName = items.pointName;
        return true;
      default:
        break;
    }
    if (!IsValueWord(word.index)) return true;
    if (word.missing()) {
      // A height word without its height still closes a levelling set.
      if (word.index == 83) {
        heightMark_ = true;
        heightKnown_ = false;
      }
      return true;
    }
    if (!UnitsFit(word)) {
      run_.lineFailsBecause(Utf8ToCp1251("Непозната мерна единица (цифра ") + word.unitsChar +
                            Utf8ToCp1251(" на дума ") + std::to_string(word.index) +
                            Utf8ToCp1251("), преобразуването спира на ред:"));
      return false;
    }
    double value = 0.0;
    if (!word.value(value)) return false;
    switch (word.index) {
      case 21:
        items.direction = value;
        items.hasDirection = true;
        break;
      case 22:
        items.zenith = value;
        items.hasZenith = true;
        break;
      case 31:
        items.slope = value;
        items.hasSlope = true;
        break;
      case 32:
        items.horizontal = value;
        items.hasHorizontal = true;
        break;
      case 33:
        items.heightDifference = value;
        items.hasHeightDifference = true;
        break;
      case 81: items.point.east = value; break;
      case 82: items.point.north = value; break;
      case 83:
        items.point.height = value;
        height_ = value;
        heightMark_ = true;
        heightKnown_ = true;
        break;
      case 84: items.station.east = value; break;
      case 85: items.station.north = value; break;
      case 86: items.station.height = value; break;
      case 44:
      case 87:
        items.targetHeight = static_cast<float>(value);
        items.hasTargetHeight = true;
        break;
      case 43:
      case 88:
        // 43 of the old code blocks carries its units digit like 88.
        items.instrumentHeight = static_cast<float>(value);
        items.hasInstrumentHeight = true;
        break;
      case 331:
        items.reading = StaffReading::Back;
        backsight(value, items);
        break;
      case 332:
        items.reading = StaffReading::Fore;
        foresight(value, items);
        break;
      case 333:
        items.reading = StaffReading::Intermediate;
        heightMark_ = false;
        setUps_.intermediate(items.pointName, value, items.horizontal);
        break;
      default:
        break;
    }
    if (IsMeasurementWord(word.index)) items.hasMeasurement = true;
    return true;
  }

  static bool IsKnownWord(long index) {
    return index == 11 || index == 12 || index == 13 || index == 16 || index == 71 ||
           index == 79 || IsMeasurementWord(index) || (index >= 41 && index <= 48) ||
           (index >= 81 && index <= 88);
  }

  static bool IsMeasurementWord(long index) {
    return index == 21 || index == 22 || index == 31 || index == 32 || index == 33 ||
           (index >= 331 && index <= 333);
  }

  static bool IsValueWord(long index) {
    switch (index) {
      case 21:
      case 22:
      case 31:
      case 32:
      case 33:
      case 43:
      case 44:
      case 81:
      case 82:
      case 83:
      case 84:
      case 85:
      case 86:
      case 87:
      case 88:
      case 331:
      case 332:
      case 333:
        return true;
      default:
        return false;
    }
  }

  // A reading's distance is the line's horizontal distance read before it.
  void backsight(double value, const LineItems& items) {
    heightMark_ = false;
    setUps_.back(items.pointName, value, items.horizontal);
  }

  void foresight(double value, const LineItems& items) {
    heightMark_ = false;
    setUps_.fore(items.pointName, value, items.horizontal);
  }

  // A word's value when present: false for a damaged reading, nothing for
  // an absent word or one of dashes.
  static bool OptionalValue(const Word* word, std::optional<double>& out) {
    out.reset();
    if (word == nullptr || word->missing()) return true;
    double value = 0.0;
    if (!word->value(value)) return false;
    out = value;
    return true;
  }

  // A code block (first word 41). Current instruments start a station with
  // code 2 or 21 (42 its name, 43 the instrument height, 44 the target
  // height) and give a new target height with code 3 (in 42); any other code
  // block, such as a digital level's line header, holds the code and the
  // information of the points that follow.
  bool takeCodeBlock(const std::vector<Word>& words) {
    const std::string code = CodeText(words.front().data);
    const auto find = [&words](long index) -> const Word* {
      for (const Word& word : words) {
        if (word.index == index) return &word;
      }
      return nullptr;
    };
    const Word* nameWord = find(42);
    if (IsStationCode(code) && nameWord != nullptr && !nameWord->missing()) {
      std::optional<double> instrumentHeight, targetHeight;
      if (!OptionalValue(find(43), instrumentHeight) || !OptionalValue(find(44), targetHeight)) {
        return false;
      }
      LineItems items;
      items.isStation = true;
      items.stationName = ZeroStrippedName(nameWord->data);
      items.code = code;
      items.instrumentHeight = static_cast<float>(instrumentHeight.value_or(0.0));
      if (targetHeight) targetHeight_ = static_cast<float>(*targetHeight);
      writeStation(items);
      return true;
    }
    if (code == kTargetHeightCode) {
      std::optional<double> targetHeight;
      if (!OptionalValue(nameWord, targetHeight)) return false;
      if (targetHeight) targetHeight_ = static_cast<float>(*targetHeight);
      return true;
    }
    pointCode_ = code;
    for (long index = 45; index <= 48; ++index) {
      if (const Word* word = find(index)) pointCode_ += CodeText(word->data);
    }
    return true;
  }

  // Current instruments record a set-up as a block of its own: the point
  // name (11) and the instrument height (88), with or without the station's
  // coordinates, and no observation.
  static void takeStationSetup(LineItems& items) {
    if (items.isStation || items.hasMeasurement || items.pointName.empty()) return;
    if (!items.hasInstrumentHeight) return;
    items.isStation = true;
    items.stationName = items.pointName;
  }

  void writeStation(const LineItems& items) {
    if (!items.isStation) return;
    setUps_.close();
    blockOpen_ = true;
    pointCode_.clear();
    // A station record without a name of its own stands on its point; one
    // without either takes a name no point of the file has, so that its
    // sightings stay apart from those of any other station.
    std::string name = items.stationName.empty() ? items.pointName : items.stationName;
    if (name.empty()) {
      name = SubstituteStationName(namesOfFile_);
      namesOfFile_.insert(name);
      ShowWarning("Leica error", SubstituteStationText(name, "Станция без име!"));
    }
    run_.dpi().station(DpiLayout::B, name, items.instrumentHeight, items.code);
  }

  void writeObservation(const LineItems& items) {
    if (!items.hasDirection) return;
    setUps_.close();
    if (!blockOpen_) {
      // A file without set-up blocks may give the instrument height on its
      // observation lines.
      const std::string name = SubstituteStationName(namesOfFile_);
      const float vi =
          items.hasInstrumentHeight ? items.instrumentHeight : kUnknownInstrumentHeight;
      run_.dpi().station(DpiLayout::B, name, vi, "");
      ShowWarning("Leica error", SubstituteStationText(name));
    }
    blockOpen_ = true;
    Observation obs;
    obs.target = items.pointName;
    obs.vs = items.hasTargetHeight ? items.targetHeight : targetHeight_;
    obs.r = items.direction;
    if (items.hasZenith) obs.z = items.zenith;
    if (items.hasHorizontal) obs.d = items.horizontal;
    if (items.hasSlope) obs.s = items.slope;
    if (items.hasHeightDifference) obs.h = items.heightDifference;
    obs.code = items.code.empty() ? pointCode_ : items.code;
    run_.dpi().observationB(obs);
  }

  // A set-up starts a block of its own, also after a total-station block;
  // its foresight ends it.
  void writeLevellingLine(const LevelLeg& leg, bool first) {
    const std::string join = std::string(OutText::kLineEnd) + (leg.foresight ? "  Nt " : " Nt ");
    run_.dpi().levellingLineWithSightValues(leg.back, leg.point, leg.dh, leg.distance, first, join);
    blockOpen_ = !leg.foresight;
  }

  // Name, tab, plan class, northing and easting in 13 with 3 decimals, the
  // height class and the height in 8 with 4. A point without height gets
  // height class 0 and 0.0000, which the import takes for no height (a row
  // that stopped after the easting would not be taken at all).
  // A target's row waits for WritesTargetRow; a set-up's or a known point's
  // is written as the file gives it.
  enum class GroupRow { Target, Known, SetUp };

  void writeGroup(const LineItems& items, const CoordinateGroup& group, char planClass,
                  int heightClass, GroupRow kind) {
    const PointRow row{items.pointName, planClass - '0', *group.north, *group.east, heightClass,
                       group.height.value_or(0.0)};
    const bool distance = (items.hasSlope && items.slope > 0.0) || (items.hasHorizontal && items.horizontal > 0.0);
    if (kind == GroupRow::Target &&
        (!WritesTargetRow(row, distance) || !run_.setUpRows().takeTarget(row))) {
      return;
    }
    if (kind == GroupRow::SetUp && !run_.setUpRows().take(row)) return;
    OutText& kor = run_.korFile();
    kor.noteName(TrimBlanks(items.pointName));
    kor.text(items.pointName).text("\t").text(std::string(1, planClass)).text(" ");
    kor.text(" ").text(FormatFixed(*group.north, 13, 3));
    kor.text(" ").text(FormatFixed(*group.east, 13, 3));
    kor.text(" ").text(std::to_string(group.height ? heightClass : 0)).text(" ");
    kor.text(FormatFixed(group.height.value_or(0.0), 8, 4));
    kor.text(kZeroAccuracies).endl();
  }

  void writeCoordinateRows(const LineItems& items) {
    const bool plan = items.point.hasPlan() || items.station.hasPlan();
    // A block of coordinates without an observation is a known point; those
    // on an observation line the instrument computed for the target.
    const PointSource source = items.hasMeasurement ? PointSource::Measured : PointSource::Known;
    if (items.point.hasPlan()) {
      // A known point's height stays given; one the instrument computed is not.
      const bool measured = source == PointSource::Measured;
      writeGroup(items, items.point, static_cast<char>('0' + PlanClassOf(source)),
                 measured ? HeightClassOf(source) : 5, measured ? GroupRow::Target : GroupRow::Known);
    }
    if (items.station.hasPlan()) {
      writeGroup(items, items.station, items.planClass, 4, GroupRow::SetUp);
    }
    if (!plan && heightMark_ && heightKnown_) {
      const int heightClass = heightRows_.rowClass(items.pointName, items.reading, false, false);
      if (heightClass != 0) WriteBenchmarkRow(run_.korFile(), items.pointName, heightClass, height_);
    }
    heightMark_ = false;
  }

  ReaderRun& run_;
  std::set<std::string> namesOfFile_;
  std::string line_;
  // Target height of sightings without their own (87), from a code block.
  float targetHeight_ = 0.0f;
  // Code and information of a code block for the points that follow.
  std::string pointCode_;
  bool blockOpen_ = false;
  bool heightMark_ = false;
  bool heightKnown_ = false;  // the last height word held a height
  double height_ = 0.0;
  LevelSetUps setUps_;
  // A level's heights: entered ones given (class 5, below the Klasv 6 of the
  // header), its running heights computed.
  LevelHeightRows heightRows_{5, HeightClassOf(PointSource::Measured)};
};

}  // namespace

bool ConvertLeicaGsi(const std::string& dataPath, const std::string& korPath,
                     const std::string& dpiPath, bool writeCodes, bool numericFlavour) {
  return RunReader<GsiRules>({"Leica - error", ErrorText::UnknownCode, true},
                             {dataPath, korPath, dpiPath, writeCodes, numericFlavour});
}

}  // namespace mirvane
