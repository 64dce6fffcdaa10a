// The Nikon RAW reader.

#include <gtest/gtest.h>

#include "mirvane/InstrumentFixtures.h"
#include "mirvane/ReaderTestSupport.h"

namespace mirvane_test {
namespace {

TEST(NikonRaw, FixtureInBothFlavours) {
  const std::string input = CrLfLines(NikonRawFixture());
  const std::string target = " " + Blanks(10);
  // P9 uploaded: a known point, plan class 6.
  const std::string row = "P9 6 100.000 200.000 5 50.000    0.0    0.0   0.000    0.00\r\n";
  // A station code of three characters is written, one of two is not; the
  // SS direction -10 gon becomes 390; without a "Coord Order" comment the UP
  // row is north first (the format's NEZ).
  const Conversion numeric = Convert(mirvane::ConvertNikonRaw, input, true);
  EXPECT_TRUE(numeric.result);
  EXPECT_EQ(numeric.dpi, NumericDpiHeader("Nikon", false) + "ST1   1.500  SCD" + "\r\n" + target +
                             "P0  1.600     10.0000    100.0000      50.000" +
                             "  *\r\nST2   1.450" + "\r\n" + target +
                             "P1  1.650    390.0000     99.5000     123.456  TC1" + "\r\n" +
                             target + "P2  1.700    200.0000    101.0000      60.000  CPC" +
                             "\r\n" + target + "P3  1.800    300.0000    102.0000      70.000" +
                             "\r\n" + target + "P4  1.900      5.0000     98.0000      80.000");
  EXPECT_EQ(numeric.kor, NumericKorHeader("Nikon") + row);
  EXPECT_TRUE(numeric.notices.empty());

  const Conversion keyword = Convert(mirvane::ConvertNikonRaw, input, false);
  EXPECT_EQ(keyword.dpi,
            KeywordDpiHeaderFor(Cp("Обект: Nikon измервания в метри и гради ")) +
                "Stn ST1 Vi 1.500 Cd SCD\r\n" + "   Nt " + Blanks(10) +
                "P0 Vs 1.600 R    10.0000 Z   100.0000 S     50.000\r\n" + "Stn ST2 Vi 1.450\r\n" +
                "   Nt " + Blanks(10) +
                "P1 Vs 1.650 R   390.0000 Z    99.5000 S    123.456 Cd TC1\r\n" + "   Nt " +
                Blanks(10) + "P2 Vs 1.700 R   200.0000 Z   101.0000 S     60.000 Cd CPC\r\n" +
                "   Nt " + Blanks(10) + "P3 Vs 1.800 R   300.0000 Z   102.0000 S     70.000\r\n" +
                "   Nt " + Blanks(10) + "P4 Vs 1.900 R     5.0000 Z    98.0000 S     80.000\r\n");
  EXPECT_EQ(keyword.kor, KeywordKorHeader("Nikon") + row);
}

TEST(NikonRaw, UnitComments) {
  struct Case {
    std::vector<std::string> comments;
    const char* station;      // instrument height 10
    const char* observation;  // height 1, S 100, Hz 90.3, V 45.153
  };
  const Case cases[] = {
      {{"CO,Dist Units : Feet INTL", "CO,Angle Units:Degrees"},
       "3.048",
       "0.305    100.3333     50.1700      30.480"},
      // 90 deg 30 min = 100.5556 gon, 45 deg 15 min 30 s = 50.2870 gon.
      {{"CO,Angle Units: DDDMMSS"}, "10.000", "1.000    100.5556     50.2870     100.000"},
      // Other letters are the same setting and unit.
      {{"CO,dist units: feet intl", "CO,Angle Units: degrees"},
       "3.048",
       "0.305    100.3333     50.1700      30.480"},
      // Mils: 1600 mil = 100 gon, 800 mil = 50 gon.
      {{"CO,Angle Units: Mils"}, "10.000", "1.000    100.0000     50.0000     100.000"},
      {{"CO,Dist Units: Feet INTL", "CO,Dist Units: Metres", "CO,Angle Units: Degrees",
        "CO,Angle Units: Gons"},
       "10.000",
       "1.000     90.3000     45.1530     100.000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.comments[0]);
    std::vector<std::string> lines = c.comments;
    lines.push_back("ST,S,,,,10");
    lines.push_back(c.comments[0].find("Mils") != std::string::npos ? "F1,T,1,100,1600,800"
                                                                   : "F1,T,1,100,90.3,45.1530");
    const Conversion run = Convert(mirvane::ConvertNikonRaw, CrLfLines(lines), true);
    EXPECT_EQ(run.dpi, NumericDpiHeader("Nikon", false) + "S   " + c.station + "\r\n " +
                           Blanks(11) + "T  " + c.observation);
    EXPECT_TRUE(run.notices.empty());
  }
}

TEST(NikonRaw, CoordinateRowsFollowTheCoordOrder) {
  // UP, MC (a measured point) and CC rows hold north 100, east 200, height 50
  // in the file's order; the row holds X north, Y east. A, uploaded, is a
  // known point (plan class 6, height class 5); B and C the instrument
  // computed (7, and height class 6 = Klasv).
  const std::string row = " 100.000 200.000 5 50.000    0.0    0.0   0.000    0.00\r\n";
  const std::string computed = " 100.000 200.000 6 50.000    0.0    0.0   0.000    0.00\r\n";
  const std::string input =
      CrLfLines({"CO,Coord Order: ENZ", "UP,A,,200,100,50", "MC,B,,200,100,50",
                 "CO,Coord Order : NEZ", "CC,C,,100,200,50,CODE"});
  for (bool numeric : {true, false}) {
    const Conversion run = Convert(mirvane::ConvertNikonRaw, input, numeric);
    EXPECT_TRUE(run.notices.empty());
    EXPECT_EQ(run.kor, (numeric ? NumericKorHeader("Nikon") : KeywordKorHeader("Nikon")) + "A 6" +
                           row + "B 7" + computed + "C 7" + computed);
  }
}

TEST(NikonRaw, ObservationBeforeAnyStation) {
  struct Case {
    const char* record;
    const char* caption;
  };
  for (const Case& c : {Case{"SS,T,1,2,3,4", "Nikon - error"}, Case{"CP,T,,1,2,3,4", ""},
                        Case{"SO,T,,1,2,3,4", ""}, Case{"F2,T,1,2,3,4", ""}}) {
    SCOPED_TRACE(c.record);
    const Conversion run =
        Convert(mirvane::ConvertNikonRaw, CrLfLines({c.record, c.record, "ST,S,,,,1"}), true);
    const std::string header = NumericDpiHeader("Nikon", false);
    EXPECT_EQ(run.dpi.substr(0, header.size() + 7), header + "1   1\r\n");
    EXPECT_EQ(run.dpi.substr(run.dpi.size() - 14), "  *\r\nS   1.000");
    ASSERT_EQ(run.notices.size(), 1u);
    EXPECT_EQ(run.notices[0].caption, c.caption);
    EXPECT_EQ(run.notices[0].text,
              Cp("Измервания без инициализиране на станция\nЗаписани са под станция 1 - "
                 "име, което не е точка от файла."));
  }
}

TEST(NikonRaw, SightingWithoutTargetNameIsSkippedWithItsLine) {
  // The import cannot file a sighting of no point: the record is left out,
  // one box names what is missing and quotes the line; the others stay.
  const std::string unnamed = "F1,,1.500,,0.0000,110.5344";
  const std::string input =
      CrLfLines({"ST,100,,,,1.540", unnamed, "F1,101,1.500,25.000,12.3456,99.0000"});
  const Conversion numeric = Convert(mirvane::ConvertNikonRaw, input, true);
  EXPECT_EQ(numeric.dpi, NumericDpiHeader("Nikon", false) + "100   1.540\r\n " + Blanks(9) +
                             "101  1.500     12.3456     99.0000      25.000");
  ASSERT_EQ(numeric.notices.size(), 1u);
  EXPECT_EQ(numeric.notices[0].caption, Cp("Nikon - липсва име на точка"));
  EXPECT_EQ(numeric.notices[0].text,
            Cp("Измервания без име на точката, които не са преобразувани: 1\n") + unnamed);
  const Conversion keyword = Convert(mirvane::ConvertNikonRaw, input, false);
  EXPECT_EQ(keyword.dpi, KeywordDpiHeaderFor(Cp("Обект: Nikon измервания в метри и гради ")) +
                             "Stn 100 Vi 1.540\r\n" + "   Nt " + Blanks(9) +
                             "101 Vs 1.500 R    12.3456 Z    99.0000 S     25.000\r\n");
  EXPECT_EQ(keyword.notices.size(), 1u);

  // Ten lines are quoted, the rest counted.
  std::vector<std::string> lines(12, unnamed);
  lines[0] = "ST,100,,,,1.540";
  const Conversion many = Convert(mirvane::ConvertNikonRaw, CrLfLines(lines), true);
  ASSERT_EQ(many.notices.size(), 1u);
  std::string quoted = Cp("Измервания без име на точката, които не са преобразувани: 11");
  for (int i = 0; i < 10; ++i) quoted += "\n" + unnamed;
  EXPECT_EQ(many.notices[0].text, quoted + "\n...");
}

TEST(NikonRaw, EmptyOrMissingReadingsAreAbsent) {
  // SS: name, Vs, S, R, Z. A reading the record leaves empty or stops
  // before is no reading, not a reading of 0.
  struct Case {
    const char* record;
    std::string numeric;  // the sighting line after the target
    const char* keyword;
  };
  const Case cases[] = {
      {"SS,T,1.5", "  1.500", " Vs 1.500\r\n"},
      {"SS,T,1.5,,20", "  1.500" + Blanks(5) + "20.0000", " Vs 1.500 R    20.0000\r\n"},
      {"SS,T,1.5,10,,99,",
       "  1.500" + Blanks(5) + "-0.0000" + Blanks(5) + "99.0000" + Blanks(6) + "10.000",
       " Vs 1.500 Z    99.0000 S     10.000\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.record);
    const std::string input = CrLfLines({"ST,S", c.record});
    const Conversion numeric = Convert(mirvane::ConvertNikonRaw, input, true);
    EXPECT_EQ(numeric.dpi, NumericDpiHeader("Nikon", false) + "S   0.000" + "\r\n " + Blanks(11) +
                               "T" + c.numeric);
    const Conversion keyword = Convert(mirvane::ConvertNikonRaw, input, false);
    const std::string line = "   Nt " + Blanks(11) + "T" + c.keyword;
    ASSERT_GE(keyword.dpi.size(), line.size());
    EXPECT_EQ(keyword.dpi.substr(keyword.dpi.size() - line.size()), line);
    EXPECT_TRUE(numeric.notices.empty());
  }
  // P has no coordinates, read as 0, 0, 0: no row of zeros for it.
  EXPECT_EQ(Convert(mirvane::ConvertNikonRaw, CrLfLines({"UP,P"}), true).kor,
            NumericKorHeader("Nikon"));
}

}  // namespace
}  // namespace mirvane_test
