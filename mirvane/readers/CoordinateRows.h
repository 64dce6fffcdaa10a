#pragma once
// Rows of the coordinate file; the same in both flavours.

#include <set>
#include <string>
#include <string_view>

#include "mirvane/readers/OutText.h"

namespace mirvane {

// A point with plan position: name, plan class, X (north), Y (east), height
// class, H and the zero accuracies. X and Y have 3 decimals, H `heightDecimals`.
struct PointRow {
  std::string name;
  int planClass = 5;
  double x = 0.0;
  double y = 0.0;
  int heightClass = 3;
  double h = 0.0;
  int nameWidth = 0;  // 0: the name unpadded
  int heightDecimals = 3;
};

// Plan classes by where a point's coordinates come from, against the Klasp 7
// that the DPI header of every reader gives: a known point (uploaded to the
// instrument, typed in, a coordinate record of its own) is a given point, so
// its class lies below Klasp; coordinates the instrument computed for a
// measured target are only approximate and stay at Klasp, for the
// adjustment to move.
enum class PointSource { Known, Measured };
constexpr int PlanClassOf(PointSource source) { return source == PointSource::Known ? 6 : 7; }
// Height classes likewise against the Klasv 6 of the DPI header: an
// entered height is a given benchmark, one the instrument computed stays at
// Klasv.
constexpr int HeightClassOf(PointSource source) { return source == PointSource::Known ? 4 : 6; }

// Whether a point holds any coordinate other than X = Y = H = 0.
bool HoldsCoordinates(double x, double y, double h);
bool HoldsCoordinates(const PointRow& row);

// A set-up's or a known point's row, written as the file gives it: a local
// origin at X = Y = H = 0 is a point like any other, and the rows of the
// targets measured from it are computed from it.
void WritePointRow(OutText& kor, const PointRow& row);

// Whether the row of a target the instrument computed from a sighting is
// written: an instrument records a sighting that measured no distance (a
// failed shot) with its target at X = Y = H = 0, which is no position, so
// only such a row is left out; a target at the origin with a distance is one.
bool WritesTargetRow(const PointRow& row, bool sightingHasDistance);

// The set-ups of one file and what their rows say about it, gathered by a
// first reading of the file and applied by the second (see ReaderRun):
//  - a single set-up at X = Y = H = 0 is a local origin; several distinct
//    set-ups all at exactly 0, 0, 0 are coordinates the instrument had not
//    been given (new stations written with zeros), so none of those rows is
//    written, and a box names them;
//  - a set-up at 0, 0, 0 of a point that is set up elsewhere in the file
//    too is the set-up before its coordinates were entered: no row (it
//    still counts among the set-ups at 0, 0, 0, but no box names it);
//  - a point set up in the file has one row, the set-up's: a row the
//    instrument computed for it as a sighted target, or an orientation
//    record's under the station's name, before or after, is left out.
class SetUpRows {
 public:
  // Notes a set-up's row; false when it is not to be written.
  bool take(const PointRow& row);
  // Notes a row that gives way to a set-up of its point (a computed
  // target's); false when it is not to be written.
  bool takeTarget(const PointRow& row);

  // Whether the file is to be read again with what this reading found.
  bool needsSecondReading() const;
  void learnFrom(const SetUpRows& firstReading);
  // The set-ups on the origin whose rows are left out.
  const std::set<std::string>& placeholders() const { return placeholders_; }

 private:
  // The set-ups at 0, 0, 0 of points set up nowhere else.
  std::set<std::string> unlocatedOrigins() const;

  bool learned_ = false;
  std::set<std::string> origins_;       // set-ups at 0, 0, 0
  std::set<std::string> located_;       // set-ups elsewhere
  std::set<std::string> targets_;       // computed target rows written
  bool targetBeforeSetUp_ = false;      // one of them before its point's set-up
  bool originBeforeLocated_ = false;    // a set-up at 0, 0, 0 before one elsewhere
  std::set<std::string> placeholders_;  // learned: origin rows left out
  std::set<std::string> setUps_;        // learned: set-ups with a row
  std::set<std::string> locatedOfFile_;  // learned: the set-ups elsewhere
};

// The row of a target the instrument computed, unless WritesTargetRow or
// `setUps` says no.
void WriteTargetRow(OutText& kor, SetUpRows& setUps, const PointRow& row, bool sightingHasDistance);

// A set-up's row, unless `setUps` says no.
void WriteSetUpRow(OutText& kor, SetUpRows& setUps, const PointRow& row);

// The box for set-ups whose rows of zeros were left out (cp1251).
std::string PlaceholderSetUpsText(const std::set<std::string>& names);

// A levelling point without plan position: the name in 10, plan class 9 with
// the place holders 000.00, the height class and H in 8 with 4 decimals.
void WriteBenchmarkRow(OutText& kor, std::string_view name, int heightClass, double h);

}  // namespace mirvane
