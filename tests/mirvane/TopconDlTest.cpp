// The Topcon DL digital-level reader.

#include <gtest/gtest.h>

#include "mirvane/InstrumentFixtures.h"
#include "mirvane/ReaderTestSupport.h"

namespace mirvane_test {
namespace {

std::string NumericHeader() {
  return LevellingDpiHeader(Cp("Обект: Topcon DL измервания в метри и км"));
}

std::string KeywordHeader() {
  return KeywordDpiHeaderFor(Cp("Обект: Topcon DL измервания в метри"));
}

TEST(TopconDl, FixtureInBothFlavours) {
  const std::string input = CrLfLines(TopconDlFixture());
  // A to B: (15000 - 12000) x 0.1 mm = 0.3 m, (3000 + 2500) cm = 55 m; A to C:
  // 0.5 m, 45 m; C to D: 0.5 m, 25 m. The w record breaks the line.
  const Conversion numeric = Convert(mirvane::ConvertTopconDl, input, true);
  EXPECT_TRUE(numeric.result);
  EXPECT_EQ(numeric.dpi, NumericHeader() + Blanks(7) + "A" + Blanks(8) + "B     0.3000  0.05500" +
                             "\r\n" + Blanks(16) + "C     0.5000  0.04500" + "\r\n *\r\n" +
                             Blanks(7) + "C" + Blanks(8) + "D     0.5000  0.02500 *\r\n");
  EXPECT_EQ(numeric.kor, NumericKorHeader("Topcon DL"));
  EXPECT_TRUE(numeric.notices.empty());

  const Conversion keyword = Convert(mirvane::ConvertTopconDl, input, false);
  EXPECT_EQ(keyword.dpi, KeywordHeader() + "Stn " + Blanks(7) + "A Nt " + Blanks(9) +
                             "B h     0.3000 D    55.000\r\n" + Blanks(6) + " Nt " + Blanks(9) +
                             "C h     0.5000 D    45.000\r\n" + "\r\n" + "Stn " + Blanks(7) +
                             "C Nt " + Blanks(9) + "D h     0.5000 D    25.000\r\n");
  EXPECT_EQ(keyword.kor, KeywordKorHeader("Topcon DL"));

  EXPECT_EQ(Convert(mirvane::ConvertTopconDl, input, true, false).dpi, numeric.dpi);
}

TEST(TopconDl, BackReadingsToDifferentPointsInARow) {
  // Staff 900 and 600 (0.1 mm), distances 500 and 700 cm: dh 0.03 m, D 12 m.
  const std::string input = CrLfLines(
      {"g,1,900,500,x,x,x,A", "g,1,900,500,x,x,x,B", "i,1,600,700,x,x,x,C", "g,1,900,500,x,x,x,D"});
  const Conversion run = Convert(mirvane::ConvertTopconDl, input, false);
  ASSERT_EQ(run.notices.size(), 1u);  // not at D: a fore reading came between
  EXPECT_EQ(run.notices[0].caption, "A B");
  EXPECT_EQ(run.notices[0].text, Cp("Отчети назад към различни точки!"));
  EXPECT_EQ(run.dpi, KeywordHeader() + "Stn " + Blanks(7) + "B Nt " + Blanks(9) +
                         "C h     0.0300 D    12.000\r\n");
  EXPECT_EQ(Convert(mirvane::ConvertTopconDl, input, true).dpi,
            NumericHeader() + Blanks(7) + "B" + Blanks(8) + "C     0.0300  0.01200 *\r\n");
}

TEST(TopconDl, SecondSetUpMeasuredForeFirst) {
  // Alternating order: A back 1.5 @ 20 m, P1 fore 1.2 @ 21 m; then P2 fore
  // 1.6 @ 16 m before P1 back 1.1 @ 15 m. A to P1 0.3 over 41 m; P1 to P2
  // 1.1 - 1.6 = -0.5 over 31 m.
  const std::string input =
      CrLfLines({"g,1,15000,2000,x,x,x,A", "i,1,12000,2100,x,x,x,P1", "i,1,16000,1600,x,x,x,P2",
                 "g,1,11000,1500,x,x,x,P1"});
  EXPECT_EQ(Convert(mirvane::ConvertTopconDl, input, false).dpi,
            KeywordHeader() + "Stn " + Blanks(7) + "A Nt " + Blanks(8) + "P1 h     0.3000 D    41.000\r\n" +
                "Stn " + Blanks(6) + "P1 Nt " + Blanks(8) + "P2 h    -0.5000 D    31.000\r\n");
}

TEST(TopconDl, TwoSetUpsOnOneBenchmarkStayApart) {
  // Readings in 0.1 mm, distances in cm. The level set up twice on B1:
  // B1 -> N1 1.0 - 1.5 = -0.5000, B1 -> N2 2.0 - 0.5 = 1.5000, each over 20 + 20 m.
  const std::string input = CrLfLines({"g,1,10000,2000,x,x,x,B1", "i,1,15000,2000,x,x,x,N1",
                                       "g,1,20000,2000,x,x,x,B1", "i,1,5000,2000,x,x,x,N2"});
  const Conversion keyword = Convert(mirvane::ConvertTopconDl, input, false);
  EXPECT_TRUE(keyword.notices.empty());
  EXPECT_EQ(keyword.dpi, KeywordHeader() + KeywordLevellingLeg("B1", "N1", "-0.5000", "40.000") +
                             KeywordLevellingLeg("B1", "N2", "1.5000", "40.000"));
  EXPECT_EQ(Convert(mirvane::ConvertTopconDl, input, true).dpi,
            NumericHeader() + Blanks(6) + "B1" + Blanks(7) + "N1    -0.5000  0.04000 *\r\n" +
                Blanks(6) + "B1" + Blanks(7) + "N2     1.5000  0.04000 *\r\n");
}

TEST(TopconDl, AlternatingLineGivesNoBox) {
  // aBF, the even set-ups fore first: A -> P1 1.5 - 1.2 over 20 + 21;
  // P1 -> P2 1.1 - 1.6 over 15 + 16; P2 -> P3 1.4 - 1.35 over 30 + 28;
  // P3 -> P4 1.2 - 1.0 over 12 + 10. The back readings to P1 and P2 follow
  // each other but stand in two set-ups.
  const std::string input =
      CrLfLines({"g,1,15000,2000,x,x,x,A", "i,1,12000,2100,x,x,x,P1", "i,1,16000,1600,x,x,x,P2",
                 "g,1,11000,1500,x,x,x,P1", "g,1,14000,3000,x,x,x,P2", "i,1,13500,2800,x,x,x,P3",
                 "i,1,10000,1000,x,x,x,P4", "g,1,12000,1200,x,x,x,P3"});
  const Conversion run = Convert(mirvane::ConvertTopconDl, input, false);
  EXPECT_TRUE(run.notices.empty());
  EXPECT_EQ(run.dpi, KeywordHeader() + KeywordLevellingLeg("A", "P1", "0.3000", "41.000") +
                         KeywordLevellingLeg("P1", "P2", "-0.5000", "31.000") +
                         KeywordLevellingLeg("P2", "P3", "0.0500", "58.000") +
                         KeywordLevellingLeg("P3", "P4", "0.2000", "22.000"));
}

TEST(TopconDl, ReadingWithoutItsNameEndsTheRunWithTheBox) {
  const std::string bad = "i,1,600,700,x,x";
  const Conversion run =
      Convert(mirvane::ConvertTopconDl, CrLfLines({"g,1,900,500,x,x,x,A", bad}), true);
  ASSERT_EQ(run.notices.size(), 1u);
  EXPECT_EQ(run.notices[0].caption, "Topcon DL - error");
  EXPECT_EQ(run.notices[0].text.substr(run.notices[0].text.size() - bad.size() - 1), "\n" + bad);
  EXPECT_EQ(run.dpi, NumericHeader() + " *\r\n");
}

}  // namespace
}  // namespace mirvane_test
