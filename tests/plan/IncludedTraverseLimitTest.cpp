// The sum of included traverses stops at its limit with one box that says
// what the number is and what the surveyor may do; Popm goes on.
#include "plan/PlanNetwork.h"

#include "pelox/compute/plan/Popm.h"
#include "pelox/platform/Cp1251.h"
#include "pelox/platform/TextWrap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace popmtest;

namespace {

// G given points on a ring of 1 km round one new point N, each linked to its
// neighbours on the ring (its orientation) and to N. From every given point
// N is the second level and every other given point the third, so each pair
// of given points is one included traverse G-N-G: G (G - 1) / 2 of them.
struct GivenRing {
  static constexpr int G =
      92; // 92 * 91 / 2 = 4186 pairs, past the limit of 4000
  PlanNetwork net;
  int N = 0;
  int given[G]{};
  GivenRing() {
    const double pi = 3.14159265358979323846;
    for (int k = 0; k < G; ++k)
      given[k] = net.addGiven(5000.0 + 1000.0 * std::cos(2 * pi * k / G),
                              5000.0 + 1000.0 * std::sin(2 * pi * k / G));
    N = net.addNew(5000.0, 5000.0);
    for (int k = 0; k < G; ++k) {
      net.link(given[k], given[(k + 1) % G]);
      net.link(given[k], N);
    }
  }
};

size_t codePoints(std::string_view utf8) {
  return static_cast<size_t>(std::count_if(
      utf8.begin(), utf8.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

} // namespace

TEST(IncludedTraverses,
     TheLimitGivesOneBoxThatSaysWhatTheNumberIsAndPopmGoesOn) {
  GivenRing ring;
  ProjectStore &s = ring.net.build();
  RecordingHost host;
  EXPECT_EQ(Popm(s, host), POPM_DONE);
  EXPECT_EQ(s.planStage, 2);
  EXPECT_NEAR(s.Stn[ring.N].X, 5000.0, 0.001);
  EXPECT_NEAR(s.Stn[ring.N].Y, 5000.0, 0.001);

  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.kinds[0], ComputeHost::MessageKind::Information);
  EXPECT_EQ(host.messages[0].first,
            cp1251::lit("Голям брой включени полигони"));
  const std::string text = cp1251::toUtf8(host.messages[0].second);
  // The sum goes past the limit of 4000 by one traverse; at the next one
  // the box names the 4001 found.
  EXPECT_EQ(text.rfind("4001\n", 0), 0u) << text;
  EXPECT_NE(text.find("Толкова включени полигона"), std::string::npos) << text;
  EXPECT_NE(text.find("границата от 4000"), std::string::npos) << text;
  EXPECT_NE(text.find("изчислете мрежата на части, с по-малко дадени точки"),
            std::string::npos)
      << text;

  // It fits a 1024 x 768 screen as the boxes are fitted: the room across
  // is 1024 - 140 = 884 px; at 10 px a character (wider than the normal
  // font's average) no line needs a break. Down: (768 - 160) / 16 px = 38
  // lines at the most.
  const std::string fitted =
      wrapText(text, 1024 - 140, [](std::string_view piece) {
        return 10 * static_cast<int>(codePoints(piece));
      });
  EXPECT_EQ(fitted, text);
  EXPECT_LE(std::count(text.begin(), text.end(), '\n') + 1, (768 - 160) / 16);

  // The sum stopped after traverse 4001, said so once, and the stage went
  // on to the closed traverses and the approximate coordinates.
  EXPECT_EQ(countOf(s.protocolText,
                    "Много включени полигони.  Сумирането е прекратено !"),
            1);
  const std::string listing = ring.net.readListing("Popm.lis");
  EXPECT_EQ(countOf(listing, "Включен  полигон № 4001"), 1);
  EXPECT_EQ(countOf(listing, "Включен  полигон № 4002"), 0);
  for (const char *section : {"VII. Сумиране на затворени полигони",
                              "VIII.Приблизителни координати на точките",
                              "IX. Абрис на всички точки:"})
    EXPECT_EQ(countOf(listing, section), 1) << section;
}
