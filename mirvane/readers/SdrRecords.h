#pragma once
// The SDR record rules shared by the four SDR readers; the members differ
// only in an SdrMember.

#include <cstddef>
#include <string>

#include "mirvane/readers/CoordinateRows.h"
#include "mirvane/readers/LevelSetUps.h"
#include "mirvane/readers/OutputHeaders.h"
#include "mirvane/readers/RecordFields.h"
#include "mirvane/readers/ReaderFrame.h"

namespace mirvane {

struct SdrField {
  std::size_t start;
  std::size_t length;
};

// Columns of the records; SDR3x has fields of 16 characters, SDR2x narrow ones.
struct SdrLayout {
  // X and Y as the fields of a north-first file (coordinate order 1).
  SdrField stationName, stationX, stationY, stationH, stationVi, stationCode;  // 02
  SdrField signalHeight;                                                     // 03
  SdrField pointName, pointX, pointY, pointH, pointCode;                     // 08
  SdrField fromName, targetName, slope, zenith, direction, targetCode;       // 09
  SdrField benchmarkName, benchmarkH;                                        // 61
  SdrField setupBacksight;                                                   // 62
  SdrField sightName, sightDistance, sightReading, sightType;                // 63
};

extern const SdrLayout kSdr3xLayout;
extern const SdrLayout kSdr2xLayout;

// Texts are UTF-8 here; the reader converts them.
struct SdrMember {
  const SdrLayout* layout;
  const char* make;  // in the object lines
  DpiCaption caption;
  std::size_t angleUnitColumn;
  std::size_t distanceUnitColumn;
  std::size_t coordinateOrderColumn;  // 1 north first, 2 east first
  long degreesCode, gonCode, milsCode, metresCode, feetCode;
  const char* degreesCaption;
  const char* milsCaption;
  const char* feetCaption;
  const char* feetText;
  const char* noStationCaption;
  const char* errorCaption;
  ErrorText errorText;
  bool endMarker;
  bool writesIntermediateSights;  // "IS" and "FIX" as well as "FS"
};

class SdrRules : public RecordRules {
 public:
  SdrRules(ReaderRun& run, const SdrMember& member);

  void writeHeaders() override;
  bool handleLine(const std::string& line) override;
  void endOfInput() override { setUps_.close(); }

 private:
  bool header(const std::string& line);
  bool coordinateOrder(const std::string& line);
  PointRow readPoint(ColumnFields& fields, SdrField name, SdrField first, SdrField second,
                     SdrField h) const;
  bool station(const std::string& line);
  bool signalHeight(const std::string& line);
  bool coordinates(const std::string& line);
  bool observation(const std::string& line);
  bool benchmark(const std::string& line);
  bool setup(const std::string& line);
  bool sighting(const std::string& line);
  void writeLevellingLine(const LevelLeg& leg, bool first);

  ReaderRun& run_;
  const SdrMember& member_;
  double angleFactor_ = 1.0;
  double distanceFactor_ = 1.0;
  float signalHeight_ = 0.0f;
  bool blockOpen_ = false;
  bool eastFirst_ = false;  // records 02 and 08 give the easting first
  // Levelling: the sightings by set-up, which the set-up records (62) begin
  // where the file has them.
  LevelSetUps setUps_;
};

bool RunSdrReader(const SdrMember& member, const std::string& dataPath,
                  const std::string& korPath, const std::string& dpiPath, bool writeCodes,
                  bool numericFlavour);

}  // namespace mirvane
