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

// Whether a point holds any coordinate. Instruments record a station or a
// point without coordinates as X = Y = H = 0, and a row of zeros would put a
// phantom point at the origin of the register: such a row is never written.
bool HoldsCoordinates(double x, double y, double h);
bool HoldsCoordinates(const PointRow& row);

// The row, unless it holds no coordinates.
void WritePointRow(OutText& kor, const PointRow& row);

// A levelling point without plan position: the name in 10, plan class 9 with
// the place holders 000.00, the height class and H in 8 with 4 decimals.
void WriteBenchmarkRow(OutText& kor, std::string_view name, int heightClass, double h);

}  // namespace mirvane
