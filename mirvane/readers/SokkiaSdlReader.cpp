/*
 * Converts a digital level's comma-separated file into levelling sights in the DPI file and height
 * rows in the KOR file. The first line fixes the length unit, and that factor scales every
 * distance, reading and elevation of the later records. Each record first asks heightRows_ whether
 * its elevation earns a row, then goes to sights_ as a back or fore reading, or to neither if its
 * code is not a reading. Closing sights_ at the end of input finishes the levelling output, so
 * header, records and close must come in that order.
 */
#include "mirvane/readers/SokkiaSdlReader.h"

#include <cstdint>

#include "mirvane/readers/CoordinateRows.h"
#include "mirvane/readers/LevelHeightRows.h"
#include "mirvane/readers/LevellingSights.h"
#include "mirvane/readers/OutputHeaders.h"
#include "mirvane/readers/ReaderFrame.h"
#include "mirvane/readers/RecordFields.h"
#include "mirvane/readers/TextHelpers.h"
#include "mirvane/readers/UnitFactors.h"

namespace mirvane {
namespace {

// Field numbers of the header line and of the record lines.
constexpr std::size_t kUnitField = 4;
constexpr std::size_t kNameField = 1;
constexpr std::size_t kCodeField = 4;
constexpr std::size_t kDistanceField = 5;
constexpr std::size_t kReadingField = 6;
constexpr std::size_t kElevationField = 7;

// Counted in characters after trimming, not in fields: a line of three characters is skipped, one
// of four goes on to record().
constexpr std::size_t kShortestRecord = 4;

// The fore codes are a range: 3 has no name here but counts as a fore reading like 2 and 4.
enum SdlCode : std::uint16_t { kBackReading = 1, kForeFirst = 2, kForeLast = 4 };

class SdlRules : public RecordRules {
 public:
  explicit SdlRules(ReaderRun& run) : run_(run), sights_(run.dpi()) {}

  void writeHeaders() override {
    const bool numeric = run_.numeric();
    WriteDpiHeader(run_.dpiFile(), DpiObjectLine("SDL"), DpiCaption::Levelling, numeric);
    WriteCoordHeader(run_.korFile(), CoordObjectLine("SDL"), CoordHeader::K1, numeric);
  }

  bool handleLine(const std::string& line) override {
    // The first line is the header whatever its length, so this test stands before the short-line
    // skip. Setting the flag first keeps a second line from being parsed as a header.
    if (!headerRead_) {
      headerRead_ = true;
      return header(line);
    }
    if (TrimmedLength(line) < kShortestRecord) return true;
    return record(line);
  }

  void endOfInput() override { sights_.close(); }

 private:
  // The length unit of the file: 0 (or none given) metres, 1 feet. Any
  // other code stops the conversion: every value would be read in a unit
  // it is not in.
  bool header(const std::string& line) {
    ListFields fields = SplitFieldsKeepEmpty(line, ",");
    const std::string unit = fields.text(kUnitField);
    if (!fields.ok()) return false;
    if (unit.empty() || unit == "0") {
      distanceFactor_ = 1.0;
    } else if (unit == "1") {
      distanceFactor_ = kFeetToMetres;
    } else {
      return run_.refuseLine(kUnknownLengthUnit);
    }
    return true;
  }

  bool record(const std::string& line) {
    ListFields fields = SplitFieldsKeepEmpty(line, ",");
    // Empty fields are kept by the split, so an omitted value does not shift the field numbers
    // after it. The fields are all read first and checked once, before anything is written.
    const std::string name = fields.raw(kNameField);
    const auto code = static_cast<std::uint16_t>(fields.integer(kCodeField));
    const double distance = fields.number(kDistanceField) * distanceFactor_;
    const double reading = fields.number(kReadingField) * distanceFactor_;
    const double elevation = fields.number(kElevationField) * distanceFactor_;
    if (!fields.ok()) return false;

    // A code such as 0 or 5 gives None: the record adds no sight, yet it is still offered to
    // heightRows_ below.
    const StaffReading kind = code == kBackReading                          ? StaffReading::Back
                              : code >= kForeFirst && code <= kForeLast ? StaffReading::Fore
                                                                        : StaffReading::None;
    // Class 0 means no row for this record. The elevation is already in metres here.
    const int heightClass = heightRows_.rowClass(name, kind, false, false);
    if (heightClass != 0) WriteBenchmarkRow(run_.korFile(), name, heightClass, elevation);
    if (code == kBackReading) {
      sights_.backReading(name, reading, distance);
    } else if (code >= kForeFirst && code <= kForeLast) {
      sights_.foreReading(name, reading, distance);
    }
    return true;
  }

  ReaderRun& run_;
  DigitalLevelSights sights_;
  // The level's running elevations are computed; the first back reading's
  // is the benchmark the line starts from.
  LevelHeightRows heightRows_{5, HeightClassOf(PointSource::Measured)};
  bool headerRead_ = false;
  double distanceFactor_ = 1.0;
};

}  // namespace

bool ConvertSokkiaSdl(const std::string& dataPath, const std::string& korPath,
                      const std::string& dpiPath, bool writeCodes, bool numericFlavour) {
  return RunReader<SdlRules>({"Sokkia SDL - error", ErrorText::UnknownCode, true},
                            {dataPath, korPath, dpiPath, writeCodes, numericFlavour});
}

}  // namespace mirvane
