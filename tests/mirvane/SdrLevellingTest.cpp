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
  ASSERT_EQ(run.notices.size(), 1u);  // 1 then 2 without a set-up between
  EXPECT_EQ(run.notices[0].caption, "1 2");
}

}  // namespace
}  // namespace mirvane_test
