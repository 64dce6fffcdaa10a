#include <algorithm>
#include <fstream>
#include <set>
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

constexpr double kFullCircle = 400.0;
constexpr double kInchesToMetres = 0.0254000000001016;
constexpr double kAngleMilsToGon = 0.00625;

// A piece of a measurement record: start and length in the record text.
struct Piece {
  std::size_t start;
  std::size_t length;
};

constexpr std::size_t kNone = static_cast<std::size_t>(-1);

// One measurement mark: where its values and unit letters stand and their
// scales. Absent pieces have length 0.
struct MeasurementLayout {
  char mark;
  Piece s, v, hz, d, h, x, y, z;
  double lengthScale;
  double angleScale;
  std::size_t lengthUnitAt;  // kNone: no length letter
  std::size_t angleUnitAt;   // kNone: no angle letter
  bool writesRowAtOnce;
};

constexpr Piece kNo = {0, 0};

// clang-format off
constexpr MeasurementLayout kMeasurements[] = {
//        S        V        Hz       D         h        X         Y         Z         length  angle    letters    row
    {'?', {0, 9},  {10, 7}, {17, 8}, {26, 9},  kNo,     kNo,      kNo,      kNo,      0.001,  0.0001,  9,  25,    false},
    {'R', kNo,     {10, 7}, {17, 8}, {0, 9},   {26, 9}, kNo,      kNo,      kNo,      0.001,  0.0001,  9,  25,    false},
    {'<', kNo,     {0, 7},  {7, 8},  kNo,      kNo,     kNo,      kNo,      kNo,      0.001,  0.0001,  kNone, 20, false},
    {'U', kNo,     kNo,     kNo,     kNo,      kNo,     {0, 9},   {9, 9},   {18, 9},  0.001,  0.0001,  27, kNone, false},
    {'(', {0, 10}, {11, 8}, {19, 9}, {29, 10}, kNo,     kNo,      kNo,      kNo,      0.0001, 0.00001, 10, 28,    false},
    {'*', kNo,     {11, 8}, {19, 9}, {0, 10},  {29, 9}, kNo,      kNo,      kNo,      0.0001, 0.00001, 10, 28,    false},
    {'\'', kNo,    {0, 8},  {8, 9},  kNo,      kNo,     kNo,      kNo,      kNo,      0.0001, 0.00001, kNone, 22, false},
    {'/', kNo,     kNo,     kNo,     kNo,      kNo,     {0, 11},  {11, 11}, {22, 11}, 0.0001, 0.00001, 33, kNone, false},
    {'W', {0, 10}, {11, 8}, {19, 9}, kNo,      kNo,     {29, 11}, {40, 11}, {51, 11}, 0.0001, 0.00001, 10, 28,    true},
};
// clang-format on

const MeasurementLayout* MeasurementOf(char mark) {
  for (const MeasurementLayout& layout : kMeasurements) {
    if (layout.mark == mark) return &layout;
  }
  return nullptr;
}

bool IsPointMark(char mark) {
  return std::string_view("'()+*,").find(mark) != std::string_view::npos;
}

constexpr char kStx = '\x02';
constexpr char kEtx = '\x03';
constexpr std::size_t kChecksumLength = 4;

// A GTS-2xx download sends the data in blocks: STX, data, a checksum of four
// characters and ETX, then a line end. A block may end anywhere, inside a
// record as well, so the data of the blocks form one stream. The frame
// holds no underscore, so removing it from each record gives the records of
// that stream: STX, the checksum with its ETX and what stands between ETX
// and the next STX are dropped, the data on both sides join.
std::string Unframed(const std::string& record) {
  if (record.find(kEtx) == std::string::npos && record.find(kStx) == std::string::npos) {
    return record;
  }
  std::string data;
  std::size_t blockData = 0;  // where the data of the current block begin in `data`
  bool betweenBlocks = false;
  for (char c : record) {
    if (c == kStx) {
      betweenBlocks = false;
      blockData = data.size();
    } else if (c == kEtx) {
      data.resize(data.size() - std::min(kChecksumLength, data.size() - blockData));
      betweenBlocks = true;
      blockData = data.size();
    } else if (!betweenBlocks) {
      data += c;
    }
  }
  return data;
}

// A record's text: frames removed and line ends dropped. Line ends are no
// part of the data: a download wraps its records at arbitrary places, and a
// name that kept one would break the DPI line.
std::string RecordText(const std::string& record) {
  std::string text;
  for (char c : Unframed(record)) {
    if (c != '\r' && c != '\n') text += c;
  }
  return text;
}

// Every name the file gives a station or a target, read ahead.
std::set<std::string> NamesOfFile(const std::string& path) {
  std::set<std::string> names;
  std::ifstream input;
  if (!OpenInput(input, path)) return names;
  std::string record;
  while (ReadInputLine(input, record, '_')) {
    const std::string text = RecordText(record);
    if (!text.empty() && (text[0] == '\'' || text[0] == '+')) names.insert(TrimBlanks(text.substr(1)));
  }
  return names;
}

enum class AngleUnit { Gon, Sexagesimal, Mils };

struct Value {
  double value = 0.0;
  bool present = false;
};

class Gts6Rules : public RecordRules {
 public:
  explicit Gts6Rules(ReaderRun& run) : run_(run), namesOfFile_(NamesOfFile(run.args().dataPath)) {}

  void writeHeaders() override {
    const bool numeric = run_.numeric();
    if (numeric) {
      WriteDpiHeader(run_.dpiFile(), DpiObjectLine("Topcon GTS6"), DpiCaption::Short, true);
      WriteCoordHeader(run_.korFile(), CoordObjectLine("Topcon GTS6"), CoordHeader::K1, true);
    } else {
      WriteDpiHeader(run_.dpiFile(), DpiObjectLine("Topcon GTS-6") + " ", DpiCaption::Short, false);
      WriteCoordHeader(run_.korFile(), CoordObjectLine("Topcon GTS-6"), CoordHeader::K1, false);
    }
  }

  // One record between underscores.
  bool handleLine(const std::string& record) override {
    text_ = RecordText(record);
    if (text_.empty()) return true;
    const char first = text_[0];
    bool done = true;
    if (IsPointMark(first)) {
      done = pointRecord(first, text_.substr(1));
    } else if (first == ' ') {
      if (text_.size() < 2) return false;  // a blank without its mark
      const char mark = text_[1];
      text_.erase(0, 2);
      if (const MeasurementLayout* layout = MeasurementOf(mark)) done = measurement(*layout);
    } else if (const MeasurementLayout* layout = MeasurementOf(first)) {
      done = measurement(*layout);
    } else {
      run_.lineNotUnderstood(text_);
    }
    if (!done) return false;
    if (coordinatesPresent_) {
      coordinatesPresent_ = false;
      writeRow();
    }
    return true;
  }

  std::string quotedLine(const std::string&) const override { return text_; }

 private:
  bool pointRecord(char mark, const std::string& text) {
    switch (mark) {
      case '\'':
        stationName_ = text;
        stationPending_ = true;
        targetPending_ = false;
        return true;
      case '(':
        stationCode_ = TrimBlanks(text);
        return true;
      case ')':
        return readHeight(text, instrumentHeight_);
      case '+':
        if (stationPending_) writeStation();
        stationPending_ = false;
        targetPending_ = true;
        targetName_ = text;
        return true;
      case '*':
        targetCode_ = TrimBlanks(text);
        return true;
      case ',':
        if (!readHeight(text, signalHeight_)) return false;
        if (targetPending_) writeObservation();
        return true;
      default:
        return true;
    }
  }

  static bool readHeight(const std::string& text, float& height) {
    double value = 0.0;
    if (!ReadNumber(text, value)) return false;
    height = static_cast<float>(value);
    return true;
  }

  bool measurement(const MeasurementLayout& layout) {
    ColumnFields fields(text_);
    struct Read {
      Piece piece;
      Value* target;
      bool angle;
    };
    const Read reads[] = {{layout.s, &s_, false}, {layout.v, &v_, true},  {layout.hz, &hz_, true},
                          {layout.d, &d_, false}, {layout.h, &h_, false}, {layout.x, &x_, false},
                          {layout.y, &y_, false}, {layout.z, &z_, false}};
    double raw[8] = {};
    for (std::size_t i = 0; i < 8; ++i) {
      if (reads[i].piece.length > 0) {
        raw[i] = fields.number(reads[i].piece.start, reads[i].piece.length);
      }
    }
    std::string lengthLetter;
    std::string angleLetter;
    if (layout.lengthUnitAt != kNone) lengthLetter = fields.raw(layout.lengthUnitAt, 1);
    if (layout.angleUnitAt != kNone) angleLetter = fields.raw(layout.angleUnitAt, 1);
    if (!fields.ok()) return false;
    if (!lengthUnit(lengthLetter)) return run_.refuseLine(kUnknownLengthUnit);
    if (!angleUnit(angleLetter)) return run_.refuseLine(kUnknownAngleUnit);
    for (std::size_t i = 0; i < 8; ++i) {
      if (reads[i].piece.length == 0) continue;
      reads[i].target->value = reads[i].angle ? angle(raw[i] * layout.angleScale)
                                              : raw[i] * distanceFactor_ * layout.lengthScale;
      reads[i].target->present = true;
    }
    if (layout.x.length > 0) {
      x_.present = y_.present = z_.present = false;
      if (layout.writesRowAtOnce) {
        writeRow();
      } else {
        coordinatesPresent_ = true;
      }
    }
    return true;
  }

  // Each record's letters hold from it on; a blank states no unit and keeps
  // the one in force. A letter the reader does not know stops the
  // conversion: every later value would be read in a unit it is not in.
  bool lengthUnit(const std::string& letter) {
    if (letter == "m") {
      distanceFactor_ = 1.0;
    } else if (letter == "f") {
      distanceFactor_ = kFeetToMetres;
    } else if (letter == "i") {
      distanceFactor_ = kInchesToMetres;
    } else if (TrimmedLength(letter) != 0) {
      return false;
    }
    return true;
  }

  bool angleUnit(const std::string& letter) {
    if (letter == "g") {
      angleUnit_ = AngleUnit::Gon;
    } else if (letter == "d") {
      angleUnit_ = AngleUnit::Sexagesimal;
    } else if (letter == "i") {
      angleUnit_ = AngleUnit::Mils;
    } else if (TrimmedLength(letter) != 0) {
      return false;
    }
    return true;
  }

  // The letter d marks degrees as the instrument records them, DDD.MMSS.
  double angle(double value) const {
    switch (angleUnit_) {
      case AngleUnit::Sexagesimal: return SexagesimalToGon(value);
      case AngleUnit::Mils: return value * kAngleMilsToGon;
      default: return value;
    }
  }

  void writeStation() {
    // A download may set up without a station name: the import would refuse
    // the station and every sighting under it, so it takes a name that no
    // point of the file has, and its sightings stay apart from any other
    // station's.
    std::string name = TrimBlanks(stationName_);
    if (name.empty()) {
      name = SubstituteStationName(namesOfFile_);
      namesOfFile_.insert(name);
      ShowWarning("", SubstituteStationText(name, "Станция без име!"));
    }
    run_.dpi().station(DpiLayout::A, name, instrumentHeight_, stationCode_);
    blockOpen_ = true;
  }

  void writeObservation() {
    if (!blockOpen_) {
      blockOpen_ = true;
      run_.dpi().dummyStation(DpiLayout::A, DummyStationStyle::OneBlank);
      namesOfFile_.insert(run_.dpi().standInName());
      ShowWarning("", SubstituteStationText(run_.dpi().standInName(),
                                            "Измервания без инициализиране на станция"));
    }
    if (hz_.present && hz_.value < 0.0) hz_.value += kFullCircle;
    Observation obs;
    obs.target = targetName_;
    obs.vs = signalHeight_;
    if (hz_.present) obs.r = hz_.value;
    if (v_.present) obs.z = v_.value;
    if (s_.present) obs.s = s_.value;
    if (d_.present) obs.d = d_.value;
    if (h_.present) obs.h = h_.value;
    obs.code = targetCode_;
    run_.dpi().observationA(obs, " ");
    hz_.present = v_.present = s_.present = d_.present = h_.present = false;
    targetPending_ = false;
  }

  void writeRow() {
    const bool distance = (s_.present && s_.value > 0.0) || (d_.present && d_.value > 0.0);
    WriteTargetRow(run_.korFile(), run_.setUpRows(),
                   {targetName_, PlanClassOf(PointSource::Measured), x_.value, y_.value,
                    HeightClassOf(PointSource::Measured), z_.value},
                   distance);
  }

  ReaderRun& run_;
  std::set<std::string> namesOfFile_;  // and the stand-ins given so far
  std::string text_;
  double distanceFactor_ = 1.0;
  AngleUnit angleUnit_ = AngleUnit::Gon;
  bool blockOpen_ = false;
  bool stationPending_ = false;
  bool targetPending_ = false;
  std::string stationName_;
  std::string stationCode_;
  float instrumentHeight_ = 0.0f;
  std::string targetName_;
  std::string targetCode_;
  float signalHeight_ = 0.0f;
  Value hz_, v_, s_, d_, h_, x_, y_, z_;
  bool coordinatesPresent_ = false;
};

}  // namespace

bool ConvertTopconGts6(const std::string& dataPath, const std::string& korPath,
                       const std::string& dpiPath, bool writeCodes, bool numericFlavour) {
  ReaderIdentity identity{"Topcon GTS6 - error", ErrorText::LineError, false, '_'};
  return RunReader<Gts6Rules>(identity, {dataPath, korPath, dpiPath, writeCodes, numericFlavour});
}

}  // namespace mirvane
