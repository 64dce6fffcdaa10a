#pragma once
// The line forms of the DPI file in both flavours: station and observation
// lines of the three layouts, the dummy station, levelling lines, block
// separators and the end marker.
//
// The numeric flavour is a stream of open lines: a station or observation
// line is ended by the line end that the next observation line, separator or
// end marker writes first. The writer remembers whether the current line is
// open, so that a new block always starts on a line of its own.

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "mirvane/readers/OutText.h"

namespace mirvane {

// Station and observation line forms; they differ in field widths, gaps and
// the block separator ("  *" for A and C, " *" for B).
enum class DpiLayout { A, B, C };

// One observation line. Keyword flavour: the values present, in the order
// R, Z, S, D, h. Numeric flavour: the places R, Z and S up to the last value
// present, all three when a code follows, so that no value and no code can
// take another's place, and at least R among levelling lines, where a
// name and Vs alone would read as a levelling sight: an absent R as
// "-0.0000", an absent Z as 0.0000, the S place holding S, else -D, else
// 0.000; D beside S and h have no place there, and a sighting whose only
// value is h is not written. Names lose their blanks and control characters
// in both flavours; codes their control characters and a last field "*"
// (the numeric block end). Both flavours: a zenith angle that rounds to
// 0.0000 counts as absent; a negative S is a horizontal distance (the
// numeric mark some readers hand over); a D that is not positive is not
// written; a value no survey can have (SurveyRanges.h, as written) is none,
// with a box naming the sighting: a distance or h left out, a Vs or Vi 0.
// The code is written when codes are on and it is not empty.
struct Observation {
  std::string target;
  double vs = 0.0;
  std::optional<double> r;
  std::optional<double> z;
  std::optional<double> s;
  std::optional<double> d;  // horizontal distance
  std::optional<double> h;  // height difference
  std::string code;
};

// Keyword form of the dummy station: "Stn 1 Vi 1" or "Stn 1  Vi 1".
enum class DummyStationStyle { OneBlank, TwoBlanks };

class DpiWriter {
 public:
  DpiWriter(OutText& out, bool numericFlavour, bool writeCodes)
      : out_(out), numeric_(numericFlavour), writeCodes_(writeCodes) {}

  OutText& out() { return out_; }
  bool numeric() const { return numeric_; }
  // Whether a code goes into the file: codes on and the code not empty as
  // written (without control characters and a last field "*").
  bool writesCode(std::string_view code) const;

  // Numeric flavour: the current line holds a station, observation or
  // levelling line that no line end has closed yet. Readers that write their
  // own pieces through out() mark them with markLineOpen().
  bool lineOpen() const { return lineOpen_; }
  void markLineOpen() { lineOpen_ = numeric_; }
  // Numeric flavour: `separator` and a line end when a line is open.
  void closeBlock(std::string_view separator);

  // Station line. Numeric: an open line is closed by the layout's separator
  // first; A: name, "  ", Vi with 3 decimals, "  " code; B: name, " ", Vi
  // with the precision in force, "   " code; C: name, "   ", Vi with 3
  // decimals, "  " code. Keyword: "Stn ", name, " Vi ", Vi (B: as
  // FormatFixedFloat(Vi, 4, 3), else 3 decimals), " Cd " code, line end.
  // A name that is no text as written (blanks and control characters only)
  // takes a stand-in name with a box: the keyword flavour would refuse the
  // station and its sightings, the numeric one read the line apart.
  void station(DpiLayout layout, std::string_view name, double vi, std::string_view code);

  // Observation line of layout A. Numeric: line end, " ", target in 15, " ",
  // Vs in 6 with 3 decimals, " " + the R, Z (4 decimals) and S (3) places in
  // 10, `codeGap` + code. Keyword: " Nt ", target
  // in 15, " Vs ", Vs in 6 with 3, " R ", " Z ", " S ", " D ", " h " values
  // in 10, " Cd " code, line end.
  void observationA(const Observation& obs, std::string_view codeGap = "   ");

  // Layout B. Numeric: line end, target in 10, "   ", Vs with the precision
  // in force, " " + the R, Z, S places in 10, "   " code. Keyword: " Nt  ", target in 10, " Vs ",
  // Vs with 3 decimals, " R ", " Z ", " D ", " S ", " h " values in 10,
  // " Cd " code, line end.
  void observationB(const Observation& obs);

  // Layout C. Numeric: line end, " ", target in 12, then "  " before Vs
  // (`vsDecimals`, or the precision in force when negative) and before each
  // of the R, Z, S places in 10, "  " code. Keyword: `keywordPrefix`, target in 12, " Vs ",
  // Vs, " R ", " Z ", " S ", " D ", " h " values in 10, " Cd " code, line end.
  void observationC(const Observation& obs, int vsDecimals = -1,
                    std::string_view keywordPrefix = "   Nt ");

  // The stand-in station for observations before any station, named
  // standInName() ("1" unless set): numeric name and "   1" (after the
  // layout's separator when a line is open), written with the first
  // sighting line that follows (none when a station or levelling line comes
  // first); keyword "Stn " name " Vi 1" or name "  Vi 1" and a line end.
  void dummyStation(DpiLayout layout, DummyStationStyle keywordStyle);
  const std::string& standInName() const { return standInName_; }
  void setStandInName(std::string name) { standInName_ = std::move(name); }
  // Whether a reader asked for the stand-in (in both flavours alike, also
  // when the numeric one never wrote it).
  bool standInAsked() const { return standInAsked_; }
  // Every stand-in this run gave: the stand-in station's name when asked and
  // those of the stations without a name, each a different point.
  std::vector<std::string> standInsGiven() const;
  // The names the file's points take (learnt from a first run): stand-ins
  // are chosen apart from them.
  void setNamesOfFile(std::set<std::string> names) { namesOfFile_ = std::move(names); }

  // Plain levelling line from `back` to `fore`, dh in metres, distance in
  // metres; none when a name comes out empty or dh is no height difference
  // (levellingSightWritten), without a distance when it is none a survey can
  // have (levellingDistance).
  // Numeric, first sight of a block: " *" and a line end when a line is
  // open, back in 8, " ", fore in 8, " ", dh in 10 with 4, " ", distance
  // in km in 8 with 5; further sights (after the stand-in station when it
  // is pending): line end, five blanks, fore in 12 and the same values. Keyword: "Stn ", back in 8, " Nt " (further sights
  // " Nt " in 10), fore in 10, " h ", dh in 10 with 4, " D ", distance in 9
  // with 3 (0 under 5 mm, as the numeric kilometres give it), line end.
  void levellingLine(std::string_view back, std::string_view fore, double dh, double distance,
                     bool firstOfBlock);

  // Keyword levelling line with station and sight values: first sight "Stn ",
  // back in 8, " Vi 0.000", `join` (the reader's text up to the target, e.g.
  // " Nt ", or a line end and " Nt "); further sights " Nt " in 10; then
  // fore in 10, " Vs 0.000  Z 100.0000  h ", dh in 10 with 4, " D ",
  // distance in 9 with 3, " Cd " code, line end. Numeric flavour: as
  // levellingLine, then "   " code.
  void levellingLineWithSightValues(std::string_view back, std::string_view fore, double dh,
                                    double distance, bool firstOfBlock, std::string_view join,
                                    std::string_view code = {});

  // Keyword flavour: " Cd " and a code on a line of its own (a code record
  // without a sighting); nothing in the numeric flavour, which has no such line.
  void codeAlone(std::string_view code);

  // Numeric flavour: " *" and a line end after the last record.
  void endMarker();

 private:
  void keywordValues(const Observation& obs, bool distanceBeforeSlope);
  // Numeric flavour: a sighting with h as its only value (no place for it).
  bool numericHasNoPlace(const Observation& obs) const;
  // Numeric flavour: the R, Z and S places in use, each after `gap`.
  void numericValues(const Observation& obs, std::string_view gap);

  // A levelling sight whose point, or at the first of a block whose
  // backsight, has no name as written levels nothing that either flavour
  // could name, and one whose height difference no survey can have (a box
  // says so) levels nothing at all: false, and it is left out. When the
  // first of a block is left out, the next sight starts the block
  // (`firstOfBlock` set).
  bool levellingSightWritten(std::string_view back, std::string_view fore, double dh,
                             bool& firstOfBlock);
  // The distance a levelling line carries: 0 (none) under 5 mm and, with a
  // box naming the sight, for one that no survey can have.
  double levellingDistance(std::string_view back, std::string_view fore, double distance) const;
  // Both flavours of a levelling sight that levellingSightWritten let pass.
  void writeLevellingLine(std::string_view back, std::string_view fore, double dh, double distance,
                          bool firstOfBlock);
  // The values of a sighting that a survey can have: a distance or height
  // difference beyond them is none, a target height 0, each with a box
  // naming the sighting.
  Observation surveyValues(const Observation& obs) const;
  // An instrument height no survey can have is 0, with a box.
  double surveyVi(const std::string& station, double vi) const;
  void writePendingDummy();
  // The name as written, noted as one of the file's points.
  std::string noted(std::string_view name);
  // Every name a new stand-in must differ from.
  std::set<std::string> namesTaken() const;
  // The name of a station line: the name as written, or a new stand-in.
  std::string stationName(std::string_view name);

  OutText& out_;
  std::string station_;  // of the sightings that follow, for the boxes
  std::optional<DpiLayout> pendingDummy_;
  bool numeric_;
  bool writeCodes_;
  bool lineOpen_ = false;
  std::string standInName_ = "1";
  bool standInAsked_ = false;
  std::vector<std::string> namelessStations_;  // their stand-ins
  std::set<std::string> namesOfFile_;
  bool levellingStartLeftOut_ = false;
  // Numeric flavour: the block open holds levelling lines.
  bool levellingBlock_ = false;
};

}  // namespace mirvane
