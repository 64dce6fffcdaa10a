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

void WritePointRow(OutText& kor, const PointRow& row);

// Whether the row holds any coordinate: a station recorded without
// coordinates has X, Y and H all zero, and a row of zeros would put a
// phantom point at the origin of the register.
bool HoldsCoordinates(const PointRow& row);

// A levelling point without plan position: the name in 10, plan class 9 with
// the place holders 000.00, the height class and H in 8 with 4 decimals.
void WriteBenchmarkRow(OutText& kor, std::string_view name, int heightClass, double h);

}  // namespace mirvane
