#pragma once
// The height classes of the rows that a level file's heights give. Only a
// height the surveyor entered is a given benchmark; the level's running
// heights are computed, with a class the adjustment does not hold fixed.

#include <set>
#include <string>

#include "mirvane/readers/LevelSetUps.h"

namespace mirvane {

class LevelHeightRows {
 public:
  LevelHeightRows(int givenClass, int computedClass)
      : givenClass_(givenClass), computedClass_(computedClass) {}

  // The height class of a row for a height of `name` given on a line with
  // `reading`, or 0 for no row. Entered: a line the file marks so
  // (`entered`), a line without a staff reading, or the back reading line of
  // a point without a height yet (the start of a line). Computed: a line
  // the file marks so (`computed`), heights with fore and intermediate
  // readings and a back point's height carried on. The level's height of a
  // given benchmark gets no row beside the given one.
  int rowClass(const std::string& name, StaffReading reading, bool entered, bool computed);

 private:
  int givenClass_, computedClass_;
  std::set<std::string> given_;  // points with an entered height
  std::set<std::string> rows_;   // points with any height row
};

}  // namespace mirvane
