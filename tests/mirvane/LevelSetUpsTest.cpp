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
std::vector<std::string> Legs(const std::vector<Reading>& readings,
                              std::vector<Notice>* notices = nullptr) {
  std::vector<std::string> legs;
  RecordingNotice recorder;
  {
    mirvane::ScopedReaderNotice scope(recorder);
    mirvane::LevelSetUps setUps([&legs](const mirvane::LevelLeg& leg, bool first) {
      char text[96];
      std::snprintf(text, sizeof text, "%s%s %s %.4f %.2f%s", first ? "*" : "", leg.back.c_str(),
                    leg.point.c_str(), leg.dh, leg.distance, leg.foresight ? "" : " I");
      legs.push_back(text);
    });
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
    EXPECT_EQ(Legs(c.readings, &notices), c.legs);
    EXPECT_TRUE(notices.empty());
  }
}

// The readings of a set-up in one measuring order: BF, BFFB, aBF or aBFFB,
// the even set-ups of the alternating orders fore first. Measured twice, the
// second back reading is 0.4 mm and the second fore reading 0.2 mm higher,
// their distances 0.2 m longer and shorter: dh + 0.1 mm, the same length.
struct SetUpSights {
  const char *back, *fore;
  double backReading, backDistance, foreReading, foreDistance;
};

std::vector<Reading> InOrder(const std::vector<SetUpSights>& setUps, bool twice, bool alternating) {
  std::vector<Reading> readings;
  for (std::size_t i = 0; i < setUps.size(); ++i) {
    const SetUpSights& u = setUps[i];
    const Reading b1{'B', u.back, u.backReading, u.backDistance},
        f1{'F', u.fore, u.foreReading, u.foreDistance},
        b2{'B', u.back, u.backReading + 0.0004, u.backDistance + 0.2},
        f2{'F', u.fore, u.foreReading + 0.0002, u.foreDistance - 0.2};
    const bool foreFirst = alternating && i % 2 == 1;
    for (const Reading& r :
         foreFirst ? std::vector<Reading>{f1, b1} : std::vector<Reading>{b1, f1}) {
      readings.push_back(r);
    }
    if (twice) {
      readings.push_back(foreFirst ? b2 : f2);
      readings.push_back(foreFirst ? f2 : b2);
    }
  }
  return readings;
}

TEST(LevelSetUps, SetUpsOnOneBackPointStayApartInEveryOrder) {
  // The level set up three times on BM, the staff on BM at another height
  // each time: BM -> N1 1.0 - 1.5 = -0.5000 over 20 + 21; BM -> N2 2.0 -
  // 0.5 = 1.5000 over 18 + 19; BM -> N3 1.3 - 1.1 = 0.2000 over 10 + 12.
  const std::vector<SetUpSights> radial = {{"BM", "N1", 1.0, 20, 1.5, 21},
                                           {"BM", "N2", 2.0, 18, 0.5, 19},
                                           {"BM", "N3", 1.3, 10, 1.1, 12}};
  for (const bool twice : {false, true}) {
    for (const bool alternating : {false, true}) {
      SCOPED_TRACE(std::string(alternating ? "a" : "") + (twice ? "BFFB" : "BF"));
      std::vector<Notice> notices;
      EXPECT_EQ(Legs(InOrder(radial, twice, alternating), &notices),
                twice ? (std::vector<std::string>{"*BM N1 -0.4999 41.00", "*BM N2 1.5001 37.00",
                                                  "*BM N3 0.2001 22.00"})
                      : (std::vector<std::string>{"*BM N1 -0.5000 41.00", "*BM N2 1.5000 37.00",
                                                  "*BM N3 0.2000 22.00"}));
      EXPECT_TRUE(notices.empty());
    }
  }
}

TEST(LevelSetUps, ASetUpRepeatedOnTheSamePointsInReverseOrderIsOneSetUpMeasuredTwice) {
  // BM -> N1 from two set-ups: 1.0 - 1.5 over 20 + 21 and 2.0 - 2.5 over
  // 22 + 23, both -0.5000; then N1 -> N2 1.1 - 1.6 = -0.5000 over 15 + 16.
  // Where the second set-up's readings repeat the first's in reverse order
  // (BF FB, BFFB BFFB: the back reading that measured the first through
  // begins the second) they are one set-up: -0.5000 over the mean length,
  // (20 + 22) / 2 + (21 + 23) / 2 = 43. Twice: dh + 0.1 mm.
  const std::vector<SetUpSights> repeated = {{"BM", "N1", 1.0, 20, 1.5, 21},
                                             {"BM", "N1", 2.0, 22, 2.5, 23},
                                             {"N1", "N2", 1.1, 15, 1.6, 16}};
  struct Case {
    const char* order;
    bool twice, alternating;
    std::vector<std::string> legs;
  };
  const Case cases[] = {
      {"BF",
       false,
       false,
       {"*BM N1 -0.5000 41.00", "*BM N1 -0.5000 45.00", "*N1 N2 -0.5000 31.00"}},
      {"BFFB", true, false, {"*BM N1 -0.4999 43.00", "*N1 N2 -0.4999 31.00"}},
      {"aBF", false, true, {"*BM N1 -0.5000 43.00", "*N1 N2 -0.5000 31.00"}},
      {"aBFFB",
       true,
       true,
       {"*BM N1 -0.4999 41.00", "*BM N1 -0.4999 45.00", "*N1 N2 -0.4999 31.00"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.order);
    std::vector<Notice> notices;
    EXPECT_EQ(Legs(InOrder(repeated, c.twice, c.alternating), &notices), c.legs);
    EXPECT_TRUE(notices.empty());
  }
}

TEST(LevelSetUps, ARepeatedBackReadingThatNothingFollowsLevelsNothing) {
  // Fore first, P 1.2 @ 21 and A 1.5 @ 20, then A again: the end of the
  // file, a back reading of its own and an intermediate sight leave the
  // set-up's leg A -> P 0.3000 over 41 as it was.
  const Reading p{'F', "P", 1.2, 21}, a{'B', "A", 1.5, 20}, again{'B', "A", 1.7, 25};
  EXPECT_EQ(Legs({p, a, again}), (std::vector<std::string>{"*A P 0.3000 41.00"}));
  EXPECT_EQ(Legs({p, a, again, {'I', "S", 1.0, 5}}),
            (std::vector<std::string>{"*A P 0.3000 41.00", "*A S 0.7000 30.00 I"}));
  EXPECT_EQ(Legs({p, a, again, {'F', "Q", 1.0, 5}}),
            (std::vector<std::string>{"*A P 0.3000 41.00", "*A Q 0.7000 30.00"}));
}

TEST(LevelSetUps, FurtherForesightsAndIntermediateSightsOfOneSetUp) {
  // From A (back 1.5 @ 20): B 1.2 @ 25, C 1.0 @ 25, D 1.4 @ 15; then from D
  // (back 1.3 @ 11) E 1.1 @ 11: the foresights to C and D are A's, since no
  // back reading to a third point follows them.
  EXPECT_EQ(Legs({{'B', "A", 1.5, 20},
                  {'F', "B", 1.2, 25},
                  {'F', "C", 1.0, 25},
                  {'F', "D", 1.4, 15},
                  {'B', "D", 1.3, 11},
                  {'F', "E", 1.1, 11}}),
            (std::vector<std::string>{"*A B 0.3000 45.00", "A C 0.5000 45.00", "A D 0.1000 35.00",
                                      "*D E 0.2000 22.00"}));
  // An intermediate sight in the order measured, against the set-up's back.
  EXPECT_EQ(Legs({{'B', "A", 1.5, 20}, {'I', "S", 0.9, 10}, {'F', "P1", 1.2, 21}}),
            (std::vector<std::string>{"*A S 0.6000 30.00 I", "A P1 0.3000 41.00"}));
}

TEST(LevelSetUps, BackReadingsWithoutForeReadings) {
  // A back reading to another point replaces one with no fore reading after it, with the box.
  std::vector<Notice> notices;
  EXPECT_EQ(Legs({{'B', "A", 1.0, 5}, {'B', "B", 2.0, 6}, {'F', "C", 0.5, 7}}, &notices),
            (std::vector<std::string>{"*B C 1.5000 13.00"}));
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0].caption, "A B");
  // A foresight without a back reading is no height difference.
  EXPECT_TRUE(Legs({{'F', "X", 1.2, 10}}).empty());
}

}  // namespace
}  // namespace mirvane_test
