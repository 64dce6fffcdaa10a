/*
 * Decides which point rows are written and lays them out. WriteSetUpRow and WriteTargetRow ask
 * SetUpRows first, which notes the names as the rows pass. On a first reading it can judge only by
 * the rows so far; after learnFrom it also knows the whole file, so its answers no longer depend
 * on the order of the rows.
 */
#include "mirvane/readers/CoordinateRows.h"

#include "mirvane/readers/Cp1251.h"
#include "mirvane/readers/TextHelpers.h"

namespace mirvane {

void WritePointRow(OutText& kor, const PointRow& row) {
  kor.noteName(TrimBlanks(row.name));
  kor.text(row.name, row.nameWidth).text(" ").text(std::to_string(row.planClass)).text(" ");
  kor.fixed(row.x, 3).text(" ").fixed(row.y, 3);
  kor.text(" ").text(std::to_string(row.heightClass)).text(" ");
  kor.fixed(row.h, row.heightDecimals).text("    0.0    0.0   0.000    0.00").endl();
}

// The comparison is exact: x = 0.0004 counts as a coordinate although its row shows 0.000.
bool HoldsCoordinates(double x, double y, double h) { return x != 0.0 || y != 0.0 || h != 0.0; }

bool HoldsCoordinates(const PointRow& row) { return HoldsCoordinates(row.x, row.y, row.h); }

bool WritesTargetRow(const PointRow& row, bool sightingHasDistance) {
  return sightingHasDistance || HoldsCoordinates(row);
}

bool SetUpRows::take(const PointRow& row) {
  const std::string name = TrimBlanks(row.name);
  const bool origin = !HoldsCoordinates(row);
  const bool locatedElsewhere = (learned_ ? locatedOfFile_ : located_).count(name) > 0;
  // The row of zeros has already been let through, so only another reading can leave it out.
  if (!origin && origins_.count(name) > 0) originBeforeLocated_ = true;
  (origin ? origins_ : located_).insert(name);
  // The name is noted above even when its row is refused, so it still counts in origins_.size().
  if (origin && (placeholders_.count(name) > 0 || locatedElsewhere)) return false;
  if (targets_.count(name) > 0) targetBeforeSetUp_ = true;
  return true;
}

std::set<std::string> SetUpRows::unlocatedOrigins() const {
  std::set<std::string> names;
  for (const std::string& name : origins_) {
    if (located_.count(name) == 0) names.insert(name);
  }
  return names;
}

bool SetUpRows::takeTarget(const PointRow& row) {
  const std::string name = TrimBlanks(row.name);
  // After learning, setUps_ lacks the placeholders, so a computed target row can still give such a
  // point its position.
  const bool setUp = learned_ ? setUps_.count(name) > 0
                              : origins_.count(name) > 0 || located_.count(name) > 0;
  if (setUp) return false;
  targets_.insert(name);
  return true;
}

bool SetUpRows::needsSecondReading() const {
  // learned_ limits this to one repetition. With two origins the first one's row was let through
  // before the second was seen.
  return !learned_ && (origins_.size() > 1 || targetBeforeSetUp_ || originBeforeLocated_);
}

void SetUpRows::learnFrom(const SetUpRows& firstReading) {
  learned_ = true;
  const std::set<std::string> origins = firstReading.unlocatedOrigins();
  // All origins count, but only unlocated ones become placeholders: with A at zeros and later at
  // 100, 200, 5, and B only at zeros, B alone is one.
  if (firstReading.origins_.size() > 1) placeholders_ = origins;
  setUps_ = firstReading.located_;
  locatedOfFile_ = firstReading.located_;
  // A lone origin keeps its row, so it must also hold back target rows of its name.
  if (placeholders_.empty()) setUps_.insert(origins.begin(), origins.end());
}

void WriteTargetRow(OutText& kor, SetUpRows& setUps, const PointRow& row, bool sightingHasDistance) {
  // takeTarget notes the name as written, so it must run only for a row that passes the first
  // test.
  if (WritesTargetRow(row, sightingHasDistance) && setUps.takeTarget(row)) WritePointRow(kor, row);
}

void WriteSetUpRow(OutText& kor, SetUpRows& setUps, const PointRow& row) {
  if (setUps.take(row)) WritePointRow(kor, row);
}

std::string PlaceholderSetUpsText(const std::set<std::string>& names) {
  std::string list;
  for (const std::string& name : names) list += (list.empty() ? "" : ", ") + name;
  // The names are cp1251 already; only the literals are converted.
  return Utf8ToCp1251("Станциите ") + list +
         Utf8ToCp1251(" са записани с координати X = Y = H = 0: няколко станции в една точка "
                      "не са начало на местна система, а станции без въведени координати.\n"
                      "Редове с нули за тях не са записани в координатния файл.");
}

void WriteBenchmarkRow(OutText& kor, std::string_view name, int heightClass, double h) {
  kor.noteName(TrimBlanks(name));
  kor.text(name, 10).text(" 9 000.00 000.00 ").text(std::to_string(heightClass)).text(" ");
  // As text, so the 4 decimals do not stay in force for the next row.
  kor.text(FormatFixed(h, 8, 4)).text("   0.0    0.0   0.000    0.00").endl();
}

}  // namespace mirvane
