#pragma once
// Rows of the coordinate file; the same in both flavours.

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

// The row of a target the instrument computed, unless WritesTargetRow says no.
void WriteTargetRow(OutText& kor, const PointRow& row, bool sightingHasDistance);

// A levelling point without plan position: the name in 10, plan class 9 with
// the place holders 000.00, the height class and H in 8 with 4 decimals.
void WriteBenchmarkRow(OutText& kor, std::string_view name, int heightClass, double h);

}  // namespace mirvane
