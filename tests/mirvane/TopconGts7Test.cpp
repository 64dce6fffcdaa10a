// The Topcon GTS-7 reader.

#include <gtest/gtest.h>

#include "mirvane/InstrumentFixtures.h"
#include "mirvane/ReaderTestSupport.h"

namespace mirvane_test {
namespace {

const char* const kRowTail = "    0.0    0.0   0.000    0.00\r\n";

std::string KeywordHeader() {
  return KeywordDpiHeaderFor(Cp("Обект: Topcon GTS-7 измервания в метри и гради "));
}

TEST(TopconGts7, FixtureInBothFlavours) {
  const std::string input = CrLfLines(Gts7Fixture());
  const std::string row = std::string("P9 7 1000.000 2000.000 6 100.000") + kRowTail;
  const std::string target = " " + Blanks(10);

  const Conversion numeric = Convert(mirvane::ConvertTopconGts7, input, true);
  EXPECT_TRUE(numeric.result);
  // HV, SD with -10 gon turned to 390, HD with no zenith angle (its place
  // 0.0000) and the horizontal distance negated in the S place, its height
  // difference without a place; the target height shows 4 decimals after an
  // HV line.
  EXPECT_EQ(numeric.dpi, NumericDpiHeader("Topcon GTS7", false) + "ST1   1.500  SC1" + "\r\n" +
                             target + "P0  1.600     10.0000    100.0000" + "\r\n" + target +
                             "P1  1.7000    390.0000     99.5000     123.456  FC1" + "\r\n" +
                             target + "P2  1.650     50.0000      0.0000     -25.000" +
                             "  *\r\nST2   1.450" + "\r\n" + target +
                             "P2  1.650    200.0000    101.0000" + "\r\n" + target +
                             "P2  1.6500     20.0000     98.0000      10.000");
  EXPECT_EQ(numeric.kor, NumericKorHeader("Topcon GTS7") + row);
  EXPECT_TRUE(numeric.notices.empty());

  const Conversion keyword = Convert(mirvane::ConvertTopconGts7, input, false);
  EXPECT_EQ(keyword.dpi, KeywordHeader() + "Stn ST1 Vi 1.500 Cd SC1\r\n" + "   Nt " + Blanks(10) +
                             "P0 Vs 1.600 R    10.0000 Z   100.0000\r\n" + "   Nt " + Blanks(10) +
                             "P1 Vs 1.7000 R   390.0000 Z    99.5000 S    123.456 Cd FC1\r\n" +
                             "   Nt " + Blanks(10) +
                             "P2 Vs 1.650 R    50.0000 D     25.000 h     -1.250\r\n" +
                             "Stn ST2 Vi 1.450\r\n" + "   Nt " + Blanks(10) +
                             "P2 Vs 1.650 R   200.0000 Z   101.0000\r\n" + "   Nt " + Blanks(10) +
                             "P2 Vs 1.6500 R    20.0000 Z    98.0000 S     10.000\r\n");
  EXPECT_EQ(keyword.kor, KeywordKorHeader("Topcon GTS-7") + row);

  // Without codes the station line loses its code and the observations theirs.
  const Conversion noCodes = Convert(mirvane::ConvertTopconGts7, input, true, false);
  EXPECT_EQ(noCodes.dpi.find("SC1"), std::string::npos);
  EXPECT_EQ(noCodes.dpi.find("FC1"), std::string::npos);
}

TEST(TopconGts7, HorizontalDistanceRecordsCarryTheirOwnValues) {
  // HD: direction, horizontal distance, height difference. A distance that
  // is not positive is none: a negative one never becomes a slope distance.
  const std::string input = CrLfLines({"STN S,1", "FS T,1.5", "HD 50,25,-1.25", "HD 60,-25,2"});
  const std::string target = " " + Blanks(11) + "T";
  EXPECT_EQ(Convert(mirvane::ConvertTopconGts7, input, true).dpi,
            NumericDpiHeader("Topcon GTS7", false) + "S   1.000\r\n" + target +
                "  1.500     50.0000      0.0000     -25.000\r\n" + target + "  1.500     60.0000");
  EXPECT_EQ(Convert(mirvane::ConvertTopconGts7, input, false).dpi,
            KeywordHeader() + "Stn S Vi 1.000\r\n   Nt " + target.substr(1) +
                " Vs 1.500 R    50.0000 D     25.000 h     -1.250\r\n   Nt " + target.substr(1) +
                " Vs 1.500 R    60.0000 h      2.000\r\n");
}

TEST(TopconGts7, FeetAndDegreesHoldUntilTheNextUnits) {
  // 10 ft = 3.048 m, 90 and 180 degrees = 100 and 200 gon, 360 = 400, 45 = 50;
  // after UNITS M,G the same readings are metres and gon.
  const std::string input = CrLfLines({"UNITS F,D", "UNITS F,D", "STN S,10", "BS T,1", "HV 90,180",
                                       "SD 360,45,100", "XYZ 10,20,30", "UNITS M,G", "BS U,1",
                                       "HV 90,180"});
  const Conversion run = Convert(mirvane::ConvertTopconGts7, input, true);
  EXPECT_EQ(run.dpi, NumericDpiHeader("Topcon GTS7", false) + "S   3.048" + "\r\n " + Blanks(11) +
                         "T  0.305    100.0000    200.0000" + "\r\n " + Blanks(11) +
                         "T  0.3048    400.0000     50.0000      30.480" + "\r\n " + Blanks(11) +
                         "U  1.000     90.0000    180.0000");
  EXPECT_EQ(run.kor, NumericKorHeader("Topcon GTS7") + "T 7 6.096 3.048 6 9.144" + kRowTail);
  ASSERT_EQ(run.notices.size(), 1u);  // once per run, not per UNITS record
  EXPECT_EQ(run.notices[0].caption, Cp("Topcon GTS-7 - градуси°"));
  EXPECT_EQ(run.notices[0].text, Cp("Внимание, ъгловите единици са градуси°!"));
}

TEST(TopconGts7, DegreesAreSexagesimal) {
  // UNITS D: 123.30450 is 123 deg 30' 45.0" = 123.5125 deg = 137.2361 gon;
  // 90.0000 = 100 gon; -10.3000 = -10.5 deg = -11.6667 gon, on the circle
  // 388.3333; 89.595990 = 89 deg 59' 59.9" = 99.99997 gon.
  const std::string input =
      CrLfLines({"UNITS M,D", "STN S,1.500", "BS T,1.600", "SD 123.30450,90.0000,100.000",
                 "HV -10.3000,89.595990"});
  const Conversion numeric = Convert(mirvane::ConvertTopconGts7, input, true);
  EXPECT_EQ(numeric.dpi, NumericDpiHeader("Topcon GTS7", false) + "S   1.500" + "\r\n " +
                             Blanks(11) + "T  1.600    137.2361    100.0000     100.000" + "\r\n " +
                             Blanks(11) + "T  1.600    388.3333    100.0000");
  const Conversion keyword = Convert(mirvane::ConvertTopconGts7, input, false);
  EXPECT_EQ(keyword.dpi, KeywordHeader() + "Stn S Vi 1.500\r\n" + "   Nt " + Blanks(11) +
                             "T Vs 1.600 R   137.2361 Z   100.0000 S    100.000\r\n" + "   Nt " +
                             Blanks(11) + "T Vs 1.600 R   388.3333 Z   100.0000\r\n");
}

TEST(TopconGts7, XyzAfterStnIsTheStationsRow) {
  // The file gives easting, northing, height; the row holds X north.
  const std::string input = CrLfLines({"STN ST1,1.5", "XYZ 2000.000,1000.000,100.000", "BS P1,1.6",
                                       "XYZ 2100.000,1100.000,101.000", "STN ST2,1.5",
                                       "XYZ 0,0,0", "HV 1,100"});
  // ST2 is set up on 0, 0, 0: a local origin is a point like any other.
  const std::string rows = std::string("ST1 7 1000.000 2000.000 5 100.000") + kRowTail +
                           "P1 7 1100.000 2100.000 6 101.000" + kRowTail + "ST2 7 0.000 0.000 5 0.000" +
                           kRowTail;
  EXPECT_EQ(Convert(mirvane::ConvertTopconGts7, input, true).kor,
            NumericKorHeader("Topcon GTS7") + rows);
  EXPECT_EQ(Convert(mirvane::ConvertTopconGts7, input, false).kor,
            KeywordKorHeader("Topcon GTS-7") + rows);
}

TEST(TopconGts7, ObservationBeforeAnyStation) {
  struct Case {
    const char* record;
    const char* caption;
  };
  for (const Case& c :
       {Case{"HV 1,2", "Topcon - error"}, Case{"SD 1,2,3", "Topcon"}, Case{"HD 1,2,3", ""}}) {
    SCOPED_TRACE(c.record);
    const std::string input = CrLfLines({c.record, c.record, "STN S,1"});
    const Conversion numeric = Convert(mirvane::ConvertTopconGts7, input, true);
    const std::string header = NumericDpiHeader("Topcon GTS7", false);
    EXPECT_EQ(numeric.dpi.substr(0, header.size() + 7), header + "1   1\r\n");
    EXPECT_EQ(numeric.dpi.substr(numeric.dpi.size() - 14), "  *\r\nS   1.000");
    ASSERT_EQ(numeric.notices.size(), 1u);
    EXPECT_EQ(numeric.notices[0].caption, c.caption);
    EXPECT_EQ(numeric.notices[0].text, Cp("Измервания без инициализиране на станция\nЗаписани са под станция 1 - име, което не е точка от файла."));
    const Conversion keyword = Convert(mirvane::ConvertTopconGts7, input, false);
    EXPECT_EQ(keyword.dpi.substr(KeywordHeader().size(), 12), "Stn 1 Vi 1\r\n");
  }
}

TEST(TopconGts7, ShortWordsAndEmptyRecords) {
  // One-character words are passed over, so "1,2,3" becomes the keyword;
  // records without fields and unknown keywords write nothing.
  const std::string input = CrLfLines({"a 1,2,3", "JOB", "STN  ", "NOTE x,y", "", "   "});
  const Conversion run = Convert(mirvane::ConvertTopconGts7, input, true);
  EXPECT_EQ(run.dpi, NumericDpiHeader("Topcon GTS7", false));
  ASSERT_EQ(run.notices.size(), 1u);
  EXPECT_EQ(run.notices[0].text,
            Cp("Нищо не е преобразувано: във файла няма станции, измервания или координати."));
}

TEST(TopconGts7, BlankStationCode) {
  // With codes on, the numeric line keeps the gap of a blank code; the
  // keyword line has no " Cd ".
  const std::string input = CrLfLines({"STN S,1, "});
  EXPECT_EQ(Convert(mirvane::ConvertTopconGts7, input, true).dpi,
            NumericDpiHeader("Topcon GTS7", false) + "S   1.000  ");
  EXPECT_EQ(Convert(mirvane::ConvertTopconGts7, input, false).dpi,
            KeywordHeader() + "Stn S Vi 1.000\r\n");
  EXPECT_EQ(Convert(mirvane::ConvertTopconGts7, input, true, false).dpi,
            NumericDpiHeader("Topcon GTS7", false) + "S   1.000");
}

TEST(TopconGts7, HugeReadingFailsItsRecord) {
  const std::string input = CrLfLines({"STN S,1", "BS T,1", "HV 1e300,1", "HV 1,1"});
  const Conversion run = Convert(mirvane::ConvertTopconGts7, input, true);
  ASSERT_EQ(run.notices.size(), 1u);
  EXPECT_EQ(run.notices[0].caption, "Topcon GTS7 - error");
  EXPECT_EQ(run.notices[0].text, Cp("Грешка на ред:\n") + " 1e300,1");
  EXPECT_EQ(run.dpi, NumericDpiHeader("Topcon GTS7", false) + "S   1.000");
}

}  // namespace
}  // namespace mirvane_test
