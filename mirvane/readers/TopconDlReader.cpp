/*
 * Converts the records of a digital level into levelling sights in the DPI file; the KOR file gets
 * a header but no rows from the rules here. The first letter of a record decides its path: g is a
 * back reading, i and k are fore readings, w ends a line in the DPI file, and other letters are
 * passed over. Readings are scaled to metres and handed to sights_ in file order, and sights_ is
 * closed at the end of input.
 */
#include "mirvane/readers/Cp1251.h"
#include "mirvane/readers/LevellingSights.h"
#include "mirvane/readers/OutputHeaders.h"
#include "mirvane/readers/ReaderFrame.h"
#include "mirvane/readers/RecordFields.h"
#include "mirvane/readers/TextHelpers.h"
#include "mirvane/readers/TopconReaders.h"

namespace mirvane {
namespace {

// Fields of a back or fore reading.
constexpr std::size_t kReadingField = 2;   // staff reading, 0.1 mm
constexpr std::size_t kDistanceField = 3;  // instrument to staff, cm
constexpr std::size_t kNameField = 7;

// This limit counts characters of the trimmed line, the next one comma-separated fields. Both only
// screen out other lines: a g line of five fields passes them and then fails in reading(), which
// needs field 7.
constexpr std::size_t kShortestRecord = 4;
constexpr std::size_t kFewestFields = 4;
// The file holds whole numbers: a staff reading of 14523 becomes 1.4523 m, a distance of 3250
// becomes 32.5 m.
constexpr double kMetresPerReadingUnit = 0.0001;
constexpr double kMetresPerDistanceUnit = 0.01;

class DlRules : public RecordRules {
 public:
  explicit DlRules(ReaderRun& run) : run_(run), sights_(run.dpi()) {}

  void writeHeaders() override {
    const bool numeric = run_.numeric();
    const std::string object = Utf8ToCp1251(numeric ? "Обект: Topcon DL измервания в метри и км"
                                                    : "Обект: Topcon DL измервания в метри");
    WriteDpiHeader(run_.dpiFile(), object, DpiCaption::Levelling, numeric);
    WriteCoordHeader(run_.korFile(), CoordObjectLine("Topcon DL"), CoordHeader::K1, numeric);
  }

  bool handleLine(const std::string& line) override {
    if (TrimmedLength(line) < kShortestRecord) return true;
    ListFields fields = SplitFieldsKeepEmpty(line, ",");
    if (fields.size() < kFewestFields) return true;
    const std::string& letterField = fields.raw(0);
    // A line that begins with a comma has an empty first field; the zero character sends it to the
    // default case instead of indexing an empty string.
    const char letter = letterField.empty() ? '\0' : letterField[0];
    switch (letter) {
      case 'g':
        return reading(fields, true);
      case 'i':
      case 'k':
        return reading(fields, false);
      case 'w':
        run_.dpiFile().endl();
        return true;
      default:
        return true;
    }
  }

  void endOfInput() override { sights_.close(); }

 private:
  bool reading(ListFields& fields, bool back) {
    const double staff = static_cast<double>(fields.integer(kReadingField)) * kMetresPerReadingUnit;
    const double distance =
        static_cast<double>(fields.integer(kDistanceField)) * kMetresPerDistanceUnit;
    const std::string name = fields.raw(kNameField);  // fails a reading without its name
    // One check covers all three fields and comes before the sight is passed on, so a partly read
    // record never reaches sights_.
    if (!fields.ok()) return false;
    if (back) {
      sights_.backReading(name, staff, distance);
    } else {
      sights_.foreReading(name, staff, distance);
    }
    return true;
  }

  ReaderRun& run_;
  DigitalLevelSights sights_;
};

}  // namespace

bool ConvertTopconDl(const std::string& dataPath, const std::string& korPath,
                     const std::string& dpiPath, bool writeCodes, bool numericFlavour) {
  return RunReader<DlRules>({"Topcon DL - error", ErrorText::UnknownCode, true},
                            {dataPath, korPath, dpiPath, writeCodes, numericFlavour});
}

}  // namespace mirvane
