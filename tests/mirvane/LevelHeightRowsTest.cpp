// The height classes of a level file's heights: entered ones given, the
// level's running heights computed, in the order a file gives them.

#include <gtest/gtest.h>

#include "mirvane/readers/LevelHeightRows.h"

namespace mirvane_test {
namespace {

using mirvane::StaffReading;

TEST(LevelHeightRows, EnteredHeightsAreGivenTheLevelsAreNot) {
  struct Case {
    const char* name;
    StaffReading reading;
    bool entered, computed;
    int heightClass;  // 4 given, 6 computed, 0 no row
  };
  const Case file[] = {
      {"BM", StaffReading::None, false, false, 4},   // the start benchmark on a line of its own
      {"BM", StaffReading::Back, false, false, 0},   // the level's height of it: no second row
      {"TP1", StaffReading::Fore, false, false, 6},  // running height with the fore reading
      {"TP1", StaffReading::None, false, true, 6},   // with the line sums
      {"TP1", StaffReading::Back, false, false, 6},  // carried on to the next set-up
      {"S", StaffReading::Intermediate, false, false, 6},
      {"X", StaffReading::Back, false, false, 4},    // a line that starts on its back reading
      {"K", StaffReading::Fore, true, false, 4},     // a known point the file marks entered
      {"K", StaffReading::Fore, false, false, 0},
  };
  mirvane::LevelHeightRows rows(4, 6);
  for (const Case& c : file) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(rows.rowClass(c.name, c.reading, c.entered, c.computed), c.heightClass);
  }
}

}  // namespace
}  // namespace mirvane_test
