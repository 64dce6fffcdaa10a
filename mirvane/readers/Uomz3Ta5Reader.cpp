#include "mirvane/readers/Uomz3Ta5Reader.h"

#include <string_view>

#include "mirvane/readers/CoordinateRows.h"
#include "mirvane/readers/OutputHeaders.h"
#include "mirvane/readers/ReaderFrame.h"
#include "mirvane/readers/RecordFields.h"
#include "mirvane/readers/TextHelpers.h"

namespace mirvane {
namespace {

constexpr std::size_t kShortestRecord = 3;

// Columns of the records: start and length.
struct Columns {
  std::size_t start;
  std::size_t length;
};
constexpr Columns kName = {11, 12};
constexpr Columns kCode = {23, 12};
constexpr Columns kX = {35, 12};
constexpr Columns kY = {47, 12};
constexpr Columns kH = {59, 12};
constexpr Columns kHeight = {71, 12};  // Vi of a station, Vs of an observation
// An observation's readings: the slope distance right-aligned in 36-51 and the
// zenith angle in 52-67 (gon), then the target height in 71-82 under the
// station's Vi. A horizontal direction has no column of its own there: the
// 68-83 it might take would share 71-82 with the target height, so anything
// in 68-70 or after 82 is a reading the reader cannot place.
constexpr Columns kSlopeDistance = {36, 16};
constexpr Columns kZenith = {52, 16};
constexpr Columns kBeforeHeight = {68, 3};
constexpr std::size_t kAfterHeight = 83;

constexpr const char* kReadingWithoutColumn =
    "Наблюдението има отчет извън колоните на наклоненото разстояние, зенитния ъгъл и "
    "височината на сигнала, преобразуването спира на ред:";

enum RecordType : long { kStation = 0, kPoint = 1, kTarget = 2 };
enum TargetKind : long { kObservation = 0, kTargetCoordinates = 1, kUnused = 3 };

class Uomz3Ta5Rules : public RecordRules {
 public:
  explicit Uomz3Ta5Rules(ReaderRun& run) : run_(run) {}

  void writeHeaders() override {
    const bool numeric = run_.numeric();
    WriteDpiHeader(run_.dpiFile(), DpiObjectLine("3Ta5") + (numeric ? "" : " "), DpiCaption::Short,
                   numeric);
    WriteCoordHeader(run_.korFile(), CoordObjectLine("3Ta5"), CoordHeader::K1, numeric);
  }

  bool handleLine(const std::string& line) override {
    if (TrimmedLength(line) < kShortestRecord) return true;
    ColumnFields fields(line);
    switch (fields.integer(0, 1)) {
      case kStation:
        return station(fields);
      case kPoint:
        return point(fields, 5);
      case kTarget:
        return target(fields, line);
      default:
        return true;
    }
  }

 private:
  static std::string text(ColumnFields& fields, Columns columns) {
    return fields.text(columns.start, columns.length);
  }
  static double number(ColumnFields& fields, Columns columns) {
    return fields.number(columns.start, columns.length);
  }

  bool station(ColumnFields& fields) {
    const std::string name = text(fields, kName);
    const std::string code = text(fields, kCode);
    const auto vi = static_cast<float>(number(fields, kHeight));
    if (!fields.ok()) return false;
    // Observations written before the first station end their block with
    // "  *" like any other, so the station line never runs on at the end of
    // their last line.
    run_.dpi().station(DpiLayout::A, name, vi, code);
    return true;
  }

  bool point(ColumnFields& fields, int planClass) {
    PointRow row;
    row.name = text(fields, kName);
    row.planClass = planClass;
    row.x = number(fields, kX);
    row.y = number(fields, kY);
    const bool measured = planClass == PlanClassOf(PointSource::Measured);
    row.heightClass = measured ? HeightClassOf(PointSource::Measured) : 3;
    row.h = number(fields, kH);
    if (!fields.ok()) return false;
    // A computed target's record carries no distance of its own: one at X =
    // Y = H = 0 is taken for a failed shot.
    if (measured) {
      WriteTargetRow(run_.korFile(), run_.setUpRows(), row, false);
    } else {
      WritePointRow(run_.korFile(), row);
    }
    return true;
  }

  bool target(ColumnFields& fields, std::string_view line) {
    const long kind = fields.integer(1, 1);
    const std::string name = text(fields, kName);
    const std::string code = text(fields, kCode);
    if (!fields.ok()) return false;
    if (kind == kTargetCoordinates) return point(fields, PlanClassOf(PointSource::Measured));
    if (kind != kObservation) return true;
    Observation obs;
    obs.target = name;
    obs.vs = static_cast<float>(number(fields, kHeight));
    obs.code = code;
    if (fields.present(kSlopeDistance.start, kSlopeDistance.length)) {
      obs.s = number(fields, kSlopeDistance);
    }
    if (fields.present(kZenith.start, kZenith.length)) obs.z = number(fields, kZenith);
    if (!fields.ok()) return false;
    const bool afterHeight = line.size() > kAfterHeight && TrimmedLength(line.substr(kAfterHeight)) > 0;
    if (fields.present(kBeforeHeight.start, kBeforeHeight.length) || afterHeight) {
      return run_.refuseLine(kReadingWithoutColumn);
    }
    // Written as it comes: the format has no stand-in for a missing station.
    run_.dpi().observationA(obs);
    return true;
  }

  ReaderRun& run_;
};

}  // namespace

bool Convert3Ta5(const std::string& dataPath, const std::string& korPath,
                 const std::string& dpiPath, bool writeCodes, bool numericFlavour) {
  return RunReader<Uomz3Ta5Rules>({"3Ta5 - error", ErrorText::LineError, false},
                                  {dataPath, korPath, dpiPath, writeCodes, numericFlavour});
}

}  // namespace mirvane
