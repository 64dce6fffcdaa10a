// SDR levelling records beyond the plain run: the warnings, names, benchmark
// rows and levelling mixed with total-station records.

#include <gtest/gtest.h>

#include "mirvane/ReaderTestSupport.h"
#include "mirvane/ReaderFixtures.h"

namespace mirvane_test {
namespace {

const SdrMemberCase& Sokkia3x() { return SdrMembers()[0]; }
const SdrMemberCase& Kolida2x() { return SdrMembers()[3]; }

TEST(SdrLevelling, BacksightsToDifferentPointsWarnUntilTheNextSetup) {
  const SdrLines sdr(Sokkia3x());
  const std::string input = CrLfLines({
      sdr.setup("A"),
      sdr.sight("A", "10", "1", "BS"),
      sdr.sight("A", "10", "1", "BS"),  // same point: no box
      sdr.sight("B", "10", "1", "BS"),  // box "A B"
      sdr.setup("C"),
      sdr.sight("C", "10", "1", "BS"),  // new set-up: no box
      sdr.sight("D", "10", "1", "FS"),
      sdr.sight("E", "10", "1", "BS"),  // a foresight between does not matter: box "C E"
  });
  const Conversion run = Convert(Sokkia3x().reader, input, true);
  ASSERT_EQ(run.notices.size(), 2u);
  EXPECT_EQ(run.notices[0].caption, "A B");
  EXPECT_EQ(run.notices[0].text, Cp("Отчети назад към различни точки!"));
  EXPECT_EQ(run.notices[1].caption, "C E");
}

TEST(SdrLevelling, ForesightBeforeAnyBacksightIsNoHeightDifference) {
  // A staff reading alone levels nothing: the file has no line of levelling.
  const SdrLines sdr(Sokkia3x());
  const std::string input = CrLfLines({sdr.sight("7", "12.5", "1.234", "FS")});
  EXPECT_EQ(Convert(Sokkia3x().reader, input, true).dpi, NumericDpiHeader("SDR3x", true) + " *\r\n");
  EXPECT_EQ(Convert(Sokkia3x().reader, input, false).dpi, KeywordDpiHeader("SDR3x"));
}

TEST(SdrLevelling, StaffSightWithoutAPointNameIsLeftOut) {
  // The blank foresight names no point: B's line is the block's first.
  const SdrLines sdr(Sokkia3x());
  const std::string input = CrLfLines({
      sdr.sight("A", "10", "1.5", "BS"),
      sdr.sight("", "10", "1.0", "FS"),
      sdr.sight("B", "10", "1.0", "FS"),
  });
  EXPECT_EQ(Convert(Sokkia3x().reader, input, false).dpi,
            KeywordDpiHeader("SDR3x") + "Stn " + Blanks(7) + "A Nt " + Blanks(9) + "B h " + Blanks(4) +
                "0.5000 D " + Blanks(3) + "20.000\r\n");
}

TEST(SdrLevelling, APointNamedLikeANumberWithDecimalsIsLeftOutWithABox) {
  // On a numeric levelling line "A 1.3 h D" the name would stand where a
  // station's Vi stands, and the import numbers no such name: the sight to
  // 1.3 is left out in both flavours, with a box; B's line starts the block
  // (A -> B: 1.5 - 1.0 = 0.5 over 10 + 10 m).
  const SdrLines sdr(Sokkia3x());
  const std::string input = CrLfLines({
      sdr.sight("A", "10", "1.5", "BS"),
      sdr.sight("1.3", "10", "1.0", "FS"),
      sdr.sight("B", "10", "1.0", "FS"),
  });
  const Conversion keyword = Convert(Sokkia3x().reader, input, false);
  EXPECT_EQ(keyword.dpi, KeywordDpiHeader("SDR3x") + "Stn " + Blanks(7) + "A Nt " + Blanks(9) + "B h " +
                             Blanks(4) + "0.5000 D " + Blanks(3) + "20.000\r\n");
  ASSERT_EQ(keyword.notices.size(), 1u);
  EXPECT_NE(keyword.notices[0].text.find("1.3"), std::string::npos);
  const Conversion numeric = Convert(Sokkia3x().reader, input, true);
  EXPECT_EQ(numeric.dpi.find("1.3"), std::string::npos) << numeric.dpi;
  EXPECT_NE(numeric.dpi.find("0.5000"), std::string::npos) << numeric.dpi;
  EXPECT_EQ(numeric.notices.size(), 1u);
}

TEST(SdrLevelling, BenchmarkGivesAHeightRowButNoBacksight) {
  const SdrLines sdr(Kolida2x());
  const std::string input = CrLfLines({
      sdr.header(),
      sdr.benchmark("0000", "5"),  // zeros only: the name stays "0"
      sdr.sight("0012", "40", "0.5", "FS"),  // no backsight read: no height difference
      sdr.sight("0013", "40", "0.5", "IS"),  // Kolida writes foresights only
  });
  const Conversion run = Convert(Kolida2x().reader, input, false);
  EXPECT_EQ(run.kor, KeywordKorHeader("KolidaSDR2x") + Blanks(9) +
                         "0 9 000.00 000.00 5   5.0000   0.0    0.0   0.000    0.00\r\n");
  EXPECT_EQ(run.dpi, KeywordDpiHeader("KolidaSDR2x"));
}

TEST(SdrLevelling, NamesLoseTheirPaddingOnBothSides) {
  const SdrLines sdr(Sokkia3x());
  const std::string input = CrLfLines({
      sdr.sight("A1", "1", "1", "BS"),             // left-justified, blanks after
      sdr.sight("           00042", "1", "1", "FS"),  // blanks, then zeros
  });
  const Conversion run = Convert(Sokkia3x().reader, input, false);
  EXPECT_EQ(run.dpi, KeywordDpiHeader("SDR3x") + "Stn " + Blanks(6) + "A1 Nt " + Blanks(8) +
                         "42 h     0.0000 D     2.000\r\n");
}

TEST(SdrLevelling, LevellingAfterStationRecordsStartsOnItsOwnLine) {
  const SdrLines sdr(Sokkia3x());
  const std::string input = CrLfLines({
      sdr.header(),
      sdr.station("ST1", "0", "0", "0", "1.5", ""),
      sdr.observation("F1", "P1", "10.000", "100.0000", "0.0000", ""),
      sdr.setup("101"),
      sdr.sight(sdr.padded("101"), "25.000", "1.500", "BS"),
      sdr.sight(sdr.padded("102"), "30.000", "1.250", "FS"),
      sdr.setup("102"),
      sdr.sight(sdr.padded("102"), "25.000", "1.500", "BS"),
      sdr.station("ST2", "0", "0", "0", "1.5", ""),
  });
  const Conversion run = Convert(Sokkia3x().reader, input, true);
  EXPECT_EQ(run.dpi, NumericDpiHeader("SDR3x", true) + "ST1  1.500\r\n" + Blanks(14) +
                         "P1  0.000     0.0000   100.0000     10.000 *\r\n" + Blanks(5) + "101" +
                         Blanks(6) + "102     0.2500  0.05500  *\r\nST2  1.500 *\r\n");
}

TEST(SdrLevelling, SecondSetupClosesTheFirstBlock) {
  const SdrLines sdr(Sokkia3x());
  const std::string input = CrLfLines({
      sdr.sight("1", "10", "2", "BS"),
      sdr.sight("2", "10", "1", "FS"),
      sdr.sight("3", "10", "1.5", "FIX"),
      sdr.sight("2", "10", "2", "BS"),
      sdr.sight("4", "10", "1", "FS"),
  });
  const Conversion run = Convert(Sokkia3x().reader, input, true);
  EXPECT_EQ(run.dpi, NumericDpiHeader("SDR3x", true) + Blanks(7) + "1" + Blanks(8) +
                         "2     1.0000  0.02000\r\n" + Blanks(16) + "3     0.5000  0.02000 *\r\n" +
                         Blanks(7) + "2" + Blanks(8) + "4     1.0000  0.02000 *\r\n");
  // Without set-up records the back reading to 2 begins the next set-up: no box.
  EXPECT_TRUE(run.notices.empty());
}

TEST(SdrLevelling, TwoSetUpsOnOneBenchmarkStayApart) {
  // The level set up twice on B1: B1 -> N1 1.0 - 1.5 = -0.5000, B1 -> N2
  // 2.0 - 0.5 = 1.5000, each over 20 + 20 m; with and without the set-up
  // records (62).
  const SdrLines sdr(Sokkia3x());
  for (const bool setupRecords : {false, true}) {
    SCOPED_TRACE(setupRecords ? "with 62" : "without 62");
    std::vector<std::string> lines;
    if (setupRecords) lines.push_back(sdr.setup("B1"));
    lines.push_back(sdr.sight("B1", "20.000", "1.0000", "BS"));
    lines.push_back(sdr.sight("N1", "20.000", "1.5000", "FS"));
    if (setupRecords) lines.push_back(sdr.setup("B1"));
    lines.push_back(sdr.sight("B1", "20.000", "2.0000", "BS"));
    lines.push_back(sdr.sight("N2", "20.000", "0.5000", "FS"));
    const Conversion keyword = Convert(Sokkia3x().reader, CrLfLines(lines), false);
    EXPECT_TRUE(keyword.notices.empty());
    EXPECT_EQ(keyword.dpi, KeywordDpiHeader("SDR3x") +
                               KeywordLevellingLeg("B1", "N1", "-0.5000", "40.000") +
                               KeywordLevellingLeg("B1", "N2", "1.5000", "40.000"));
    const Conversion numeric = Convert(Sokkia3x().reader, CrLfLines(lines), true);
    EXPECT_TRUE(numeric.notices.empty());
    EXPECT_EQ(numeric.dpi, NumericDpiHeader("SDR3x", true) + Blanks(6) + "B1" + Blanks(7) +
                               "N1    -0.5000  0.04000 *\r\n" + Blanks(6) + "B1" + Blanks(7) +
                               "N2     1.5000  0.04000 *\r\n");
  }
}

TEST(SdrLevelling, BacksightsAreComparedWithinTheSetUpTheReadingsMake) {
  // Without set-up records the readings say where a set-up ends: a line in
  // BFFB (A -> P1 -> P2) gives no box, a backsight to B replacing one to A
  // with nothing read between them does.
  const SdrLines sdr(Sokkia3x());
  const Conversion line =
      Convert(Sokkia3x().reader,
              CrLfLines({sdr.sight("A", "10", "1.5", "BS"), sdr.sight("P1", "10", "1.2", "FS"),
                         sdr.sight("P1", "10", "1.2", "FS"), sdr.sight("A", "10", "1.5", "BS"),
                         sdr.sight("P1", "10", "1.1", "BS"), sdr.sight("P2", "10", "1.6", "FS"),
                         sdr.sight("P2", "10", "1.6", "FS"), sdr.sight("P1", "10", "1.1", "BS")}),
              false);
  EXPECT_TRUE(line.notices.empty());
  const Conversion replaced =
      Convert(Sokkia3x().reader,
              CrLfLines({sdr.sight("A", "10", "1.5", "BS"), sdr.sight("B", "10", "1.5", "BS"),
                         sdr.sight("C", "10", "1", "FS")}),
              false);
  ASSERT_EQ(replaced.notices.size(), 1u);
  EXPECT_EQ(replaced.notices[0].caption, "A B");
}

TEST(SdrLevelling, EachForesightPairsWithTheBacksightOfItsSetUpInEveryOrder) {
  // The line A - P1 - P2 - B (back reading, distance; fore reading, distance):
  //   A -> P1:  1.5000 20; 1.2000 21   dh  0.3000, D 41
  //   P1 -> P2: 1.1000 15; 1.6000 16   dh -0.5000, D 31
  //   P2 -> B:  1.4000 30; 1.3500 28   dh  0.0500, D 58
  // Measured twice, the second back reading 0.4 mm and the second fore
  // reading 0.2 mm higher, the distances 0.2 m longer and shorter: the mean
  // is dh + 0.1 mm, the length the same, counted once. Each order with and
  // without the set-up records (62) between the set-ups.
  struct SetUp {
    const char *back, *fore, *backReading, *backDistance, *foreReading, *foreDistance;
    const char *backReading2, *backDistance2, *foreReading2, *foreDistance2;
  };
  const SetUp setUps[] = {
      {"A", "P1", "1.5000", "20.0", "1.2000", "21.0", "1.5004", "20.2", "1.2002", "20.8"},
      {"P1", "P2", "1.1000", "15.0", "1.6000", "16.0", "1.1004", "15.2", "1.6002", "15.8"},
      {"P2", "B", "1.4000", "30.0", "1.3500", "28.0", "1.4004", "30.2", "1.3502", "27.8"}};
  const SdrLines sdr(Sokkia3x());
  for (const bool twice : {false, true}) {
    for (const bool alternating : {false, true}) {
      for (const bool setupRecords : {false, true}) {
        SCOPED_TRACE(std::string(alternating ? "a" : "") + (twice ? "BFFB" : "BF") +
                     (setupRecords ? " with 62" : ""));
        std::vector<std::string> lines;
        for (std::size_t i = 0; i < 3; ++i) {
          const SetUp& u = setUps[i];
          if (setupRecords) lines.push_back(sdr.setup(u.back));
          const std::string b1 = sdr.sight(u.back, u.backDistance, u.backReading, "BS");
          const std::string f1 = sdr.sight(u.fore, u.foreDistance, u.foreReading, "FS");
          const std::string b2 = sdr.sight(u.back, u.backDistance2, u.backReading2, "BS");
          const std::string f2 = sdr.sight(u.fore, u.foreDistance2, u.foreReading2, "FS");
          const bool foreFirst = alternating && i % 2 == 1;
          for (const std::string* line : foreFirst ? std::vector<const std::string*>{&f1, &b1}
                                                   : std::vector<const std::string*>{&b1, &f1}) {
            lines.push_back(*line);
          }
          if (twice) {
            lines.push_back(foreFirst ? b2 : f2);
            lines.push_back(foreFirst ? f2 : b2);
          }
        }
        const Conversion run = Convert(Sokkia3x().reader, CrLfLines(lines), false);
        EXPECT_EQ(run.dpi, KeywordDpiHeader("SDR3x") + "Stn " + Blanks(7) + "A Nt " + Blanks(8) +
                               "P1 h " + Blanks(4) + (twice ? "0.3001" : "0.3000") + " D " +
                               Blanks(3) + "41.000\r\n" + "Stn " + Blanks(6) + "P1 Nt " +
                               Blanks(8) + "P2 h " + Blanks(3) + (twice ? "-0.4999" : "-0.5000") +
                               " D " + Blanks(3) + "31.000\r\n" + "Stn " + Blanks(6) + "P2 Nt " +
                               Blanks(9) + "B h " + Blanks(4) + (twice ? "0.0501" : "0.0500") +
                               " D " + Blanks(3) + "58.000\r\n");
      }
    }
  }
}

}  // namespace
}  // namespace mirvane_test
