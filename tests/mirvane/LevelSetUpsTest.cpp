// The staff readings of a level grouped by set-up, whatever the measuring
// order, as every reader of level data hands them on.

#include <gtest/gtest.h>

#include <cstdio>

#include "mirvane/ReaderTestSupport.h"
#include "mirvane/readers/LevelSetUps.h"

namespace mirvane_test {
namespace {

struct Reading {
  char kind;  // 'B' back, 'F' fore, 'I' intermediate, 'P' preset back point
  const char* name;
  double reading, distance;
};

// Each leg as "first back point dh D" (dh with 4 decimals, D with 2); '*' marks a set-up's first.
std::vector<std::string> Legs(const std::vector<Reading>& readings, mirvane::LevelSetUps::Rules rules,
                              std::vector<Notice>* notices = nullptr) {
  std::vector<std::string> legs;
  RecordingNotice recorder;
  {
    mirvane::ScopedReaderNotice scope(recorder);
    mirvane::LevelSetUps setUps(
        [&legs](const mirvane::LevelLeg& leg, bool first) {
          char text[96];
          std::snprintf(text, sizeof text, "%s%s %s %.4f %.2f%s", first ? "*" : "", leg.back.c_str(),
                        leg.point.c_str(), leg.dh, leg.distance, leg.foresight ? "" : " I");
          legs.push_back(text);
        },
        rules);
    for (const Reading& r : readings) {
      switch (r.kind) {
        case 'B': setUps.back(r.name, r.reading, r.distance); break;
        case 'F': setUps.fore(r.name, r.reading, r.distance); break;
        default: setUps.intermediate(r.name, r.reading, r.distance); break;
      }
    }
    setUps.close();
  }
  if (notices != nullptr) *notices = recorder.notices;
  return legs;
}

TEST(LevelSetUps, ReadingsGoToTheSetUpTheyWereMeasuredFrom) {
  // A -> P1: back 1.5 @ 20, fore 1.2 @ 21: 0.3000 over 41;
  // P1 -> P2: back 1.1 @ 15, fore 1.6 @ 16: -0.5000 over 31.
  // Twice: second back +0.4 mm @ +0.2 m, second fore +0.2 mm @ -0.2 m: dh + 0.1 mm, D the same.
  const Reading a1{'B', "A", 1.5, 20}, p1{'F', "P1", 1.2, 21}, a2{'B', "A", 1.5004, 20.2},
      p1b{'F', "P1", 1.2002, 20.8}, q1{'B', "P1", 1.1, 15}, p2{'F', "P2", 1.6, 16},
      q2{'B', "P1", 1.1004, 15.2}, p2b{'F', "P2", 1.6002, 15.8};
  const std::vector<std::string> once = {"*A P1 0.3000 41.00", "*P1 P2 -0.5000 31.00"};
  const std::vector<std::string> twice = {"*A P1 0.3001 41.00", "*P1 P2 -0.4999 31.00"};
  struct Case {
    const char* order;
    std::vector<Reading> readings;
    const std::vector<std::string>& legs;
  };
  const Case cases[] = {
      {"BF", {a1, p1, q1, p2}, once},
      {"aBF", {a1, p1, p2, q1}, once},
      {"BFFB", {a1, p1, p1b, a2, q1, p2, p2b, q2}, twice},
      {"aBFFB", {a1, p1, p1b, a2, p2, q1, q2, p2b}, twice},
      {"BBFF", {a1, a2, p1, p1b, q1, q2, p2, p2b}, twice},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.order);
    std::vector<Notice> notices;
    EXPECT_EQ(Legs(c.readings, {}, &notices), c.legs);
    EXPECT_TRUE(notices.empty());
  }
}

TEST(LevelSetUps, FurtherForesightsAndIntermediateSightsOfOneSetUp) {
  // From A (back 1.5 @ 20): B 1.2 @ 25, C 1.0 @ 25, D 1.4 @ 15; then from D
  // (back 1.3 @ 11) E 1.1 @ 11: the foresights to C and D are A's, since no
  // back reading to a third point follows them.
  EXPECT_EQ(Legs({{'B', "A", 1.5, 20}, {'F', "B", 1.2, 25}, {'F', "C", 1.0, 25}, {'F', "D", 1.4, 15},
                  {'B', "D", 1.3, 11}, {'F', "E", 1.1, 11}},
                 {}),
            (std::vector<std::string>{"*A B 0.3000 45.00", "A C 0.5000 45.00", "A D 0.1000 35.00",
                                      "*D E 0.2000 22.00"}));
  // An intermediate sight in the order measured, against the set-up's back.
  EXPECT_EQ(Legs({{'B', "A", 1.5, 20}, {'I', "S", 0.9, 10}, {'F', "P1", 1.2, 21}}, {}),
            (std::vector<std::string>{"*A S 0.6000 30.00 I", "A P1 0.3000 41.00"}));
}

TEST(LevelSetUps, BackReadingsWithoutForeReadings) {
  // A back reading to another point replaces one with no fore reading after it, with the box.
  std::vector<Notice> notices;
  EXPECT_EQ(Legs({{'B', "A", 1.0, 5}, {'B', "B", 2.0, 6}, {'F', "C", 0.5, 7}}, {}, &notices),
            (std::vector<std::string>{"*B C 1.5000 13.00"}));
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0].caption, "A B");
  // A foresight without a back reading is no height difference.
  EXPECT_TRUE(Legs({{'F', "X", 1.2, 10}}, {}).empty());
}

}  // namespace
}  // namespace mirvane_test
