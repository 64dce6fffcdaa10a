#include "mirvane/readers/CoordinateRows.h"

#include "mirvane/readers/TextHelpers.h"

namespace mirvane {

void WritePointRow(OutText& kor, const PointRow& row) {
  kor.noteName(TrimBlanks(row.name));
  kor.text(row.name, row.nameWidth).text(" ").text(std::to_string(row.planClass)).text(" ");
  kor.fixed(row.x, 3).text(" ").fixed(row.y, 3);
  kor.text(" ").text(std::to_string(row.heightClass)).text(" ");
  kor.fixed(row.h, row.heightDecimals).text("    0.0    0.0   0.000    0.00").endl();
}

bool HoldsCoordinates(double x, double y, double h) { return x != 0.0 || y != 0.0 || h != 0.0; }

bool HoldsCoordinates(const PointRow& row) { return HoldsCoordinates(row.x, row.y, row.h); }

bool WritesTargetRow(const PointRow& row, bool sightingHasDistance) {
  return sightingHasDistance || HoldsCoordinates(row);
}

void WriteTargetRow(OutText& kor, const PointRow& row, bool sightingHasDistance) {
  if (WritesTargetRow(row, sightingHasDistance)) WritePointRow(kor, row);
}

void WriteBenchmarkRow(OutText& kor, std::string_view name, int heightClass, double h) {
  kor.noteName(TrimBlanks(name));
  kor.text(name, 10).text(" 9 000.00 000.00 ").text(std::to_string(heightClass)).text(" ");
  // As text, so the 4 decimals do not stay in force for the next row.
  kor.text(FormatFixed(h, 8, 4)).text("   0.0    0.0   0.000    0.00").endl();
}

}  // namespace mirvane
