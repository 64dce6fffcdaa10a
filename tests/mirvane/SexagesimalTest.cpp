/*
 * Checks the conversion of angles packed as DDD.MMSS into gon against hand-worked values, and the
 * predicate that tells whether a number is such an angle at all.
 */
#include "mirvane/readers/Sexagesimal.h"

#include <gtest/gtest.h>

namespace mirvane {
namespace {

// Expected gon worked by hand: (D + M/60 + S/3600) * 400/360.
TEST(Sexagesimal, TableOfAnglesAsGon) {
  struct Case {
    double dddMmss, gon;
  } const cases[] = {
      {0.0, 0.0},
      {359.5959, (359.0 + 59.0 / 60.0 + 59.0 / 3600.0) * 400.0 / 360.0},  // 399.999969...
      {74.3901, (74.0 + 39.0 / 60.0 + 1.0 / 3600.0) * 400.0 / 360.0},     // 82.944753...
      {90.0, 100.0},
      {123.30450, 137.236111111},  // 123 deg 30' 45.0"
      {12.595990, (12.0 + 59.0 / 60.0 + 59.9 / 3600.0) * 400.0 / 360.0},  // 59' 59.9"
      {90.3, 100.555555556},  // 90 deg 30', not 90 deg 29' 99.99"
      {-45.3, -50.555555556},
  };
  // The constants typed with nine decimals are off by less than 1e-9, well inside the 1e-8
  // allowed; the streamed input identifies a failing row.
  for (const Case& c : cases) EXPECT_NEAR(SexagesimalToGon(c.dddMmss), c.gon, 1e-8) << c.dddMmss;
}

TEST(Sexagesimal, MinutesOrSecondsOfSixtyAreNoAngle) {
  EXPECT_TRUE(IsSexagesimal(359.5959));
  EXPECT_TRUE(IsSexagesimal(0.0));
  EXPECT_FALSE(IsSexagesimal(10.6000));
  EXPECT_FALSE(IsSexagesimal(10.0060));
}

}  // namespace
}  // namespace mirvane
