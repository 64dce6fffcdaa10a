// The Pentax reader.

#include <gtest/gtest.h>

#include "mirvane/InstrumentFixtures.h"
#include "mirvane/ReaderTestSupport.h"

namespace mirvane_test {
namespace {

TEST(Pentax, FixtureInBothFlavours) {
  const std::string input = CrLfLines(PentaxFixture());
  const std::string row =
      Blanks(5) + "12 6 100.000 200.000 4 300.0000    0.0    0.0   0.000    0.00\r\n";
  // Station and target codes share one value; station D stays pending until
  // the end; E keeps C's target height. Codes follow all three places, the
  // absent ones written 0.0000 and 0.000.
  const Conversion numeric = Convert(mirvane::ConvertPentax, input, true);
  EXPECT_TRUE(numeric.result);
  EXPECT_EQ(numeric.dpi, NumericDpiHeader("Pentax", false) + "A 1.500   SCODE" + "\r\n" +
                             Blanks(9) + "B   1.600    10.0000   100.0000     50.000   SCODE" +
                             "\r\n" + Blanks(9) + "C   1.700    20.0000    99.5000      0.000   CCODE" +
                             " *\r\nD 1.450   CCODE" + "\r\n" + Blanks(9) +
                             "E   1.700    30.0000     0.0000      0.000   CCODE");
  EXPECT_EQ(numeric.kor, NumericKorHeader("Pentax") + row);
  EXPECT_TRUE(numeric.notices.empty());

  const Conversion keyword = Convert(mirvane::ConvertPentax, input, false);
  EXPECT_EQ(keyword.dpi, KeywordDpiHeaderFor(Cp("Обект: Pentax измервания в метри и гради ")) +
                             "Stn A Vi 1.500 Cd SCODE\r\n" + " Nt  " + Blanks(9) +
                             "B Vs 1.600 R    10.0000 Z   100.0000 S     50.000 Cd SCODE\r\n" +
                             " Nt  " + Blanks(9) +
                             "C Vs 1.700 R    20.0000 Z    99.5000 Cd CCODE\r\n" +
                             "Stn D Vi 1.450 Cd CCODE\r\n" + " Nt  " + Blanks(9) +
                             "E Vs 1.700 R    30.0000 Cd CCODE\r\n");
  EXPECT_EQ(keyword.kor, KeywordKorHeader("Pentax") + row);
}

TEST(Pentax, UnitsRecordAnnouncesFeetAndDegrees) {
  // INH 10 ft = 3.048 m, RTH 90 deg = 100 gon, RTD 100 ft = 30.48 m.
  const std::string input =
      CrLfLines({"UNITS F D", "STA S", "INH 10", "PPT T", "RTH 90", "RTD 100", "UNITS F,D"});
  const Conversion run = Convert(mirvane::ConvertPentax, input, true);
  EXPECT_EQ(run.dpi, NumericDpiHeader("Pentax", false) + "S 3.048" + "\r\n" + Blanks(9) +
                         "T   0.000   100.0000     0.0000     30.480");
  ASSERT_EQ(run.notices.size(), 1u);
  EXPECT_EQ(run.notices[0].caption, Cp("Pentax - градуси°"));
  EXPECT_EQ(run.notices[0].text, Cp("Внимание, ъгловите единици са градуси°!"));
}

TEST(Pentax, TargetWithoutValuesAndPendingRecords) {
  // A target without values writes only its code, in the keyword flavour
  // (the numeric one has no line for a code alone and does not glue it to
  // another point's line, nor writes the stand-in station without a sighting); of two point records in a row the second is
  // written; a point record does not rename the station.
  const std::string input =
      CrLfLines({"PPT T", "PPC C1", "1:1:2:3", "2:4:5:6", "STA S", "PPT U", "RTH 5"});
  const Conversion numeric = Convert(mirvane::ConvertPentax, input, true);
  EXPECT_EQ(numeric.dpi, NumericDpiHeader("Pentax", false) + "S 0.000   C1" +
                             "\r\n" + Blanks(9) + "U   0.000     5.0000     0.0000      0.000   C1");
  EXPECT_EQ(numeric.kor, NumericKorHeader("Pentax") + Blanks(6) +
                             "2 6 4.000 5.000 4 6.0000    0.0    0.0   0.000    0.00\r\n");
  ASSERT_EQ(numeric.notices.size(), 1u);
  EXPECT_EQ(numeric.notices[0].caption, "Pentax error");
  const Conversion keyword = Convert(mirvane::ConvertPentax, input, false);
  EXPECT_EQ(keyword.dpi, KeywordDpiHeaderFor(Cp("Обект: Pentax измервания в метри и гради ")) +
                             "Stn 1  Vi 1\r\n Cd C1\r\nStn S Vi 0.000 Cd C1\r\n" + " Nt  " +
                             Blanks(9) + "U Vs 0.000 R     5.0000 Cd C1\r\n");
}

}  // namespace
}  // namespace mirvane_test
