// The Zeiss reader: Rec500, M5, R5 and R4 records.

#include <gtest/gtest.h>

#include "mirvane/InstrumentFixtures.h"
#include "mirvane/ReaderTestSupport.h"
#include "mirvane/readers/ZeissPointField.h"

namespace mirvane_test {
namespace {

const char* const kTail = "   0.0    0.0   0.000    0.00\r\n";

std::string NumericKor() {
  return Cp("Обект: Zeiss - координати на станции\r\n"
            "Номер  Клас      X           Y     Клас   H         Mx     My    Ms       Mh\r\n") +
         " 1970   9 0000000.000 0000000.000   0    0.0000    0.0    0.0   0.000    0.00\r\n";
}

std::string KeywordKor() {
  return Cp(
      "Обект: Zeiss -  координати на станции\r\nPar Xo 000000.000 Yo 000000.000\r\n"
      "Номер Клас      X           Y    Клас   H         Mx     My    Rxy      Mh\r\n");
}

std::string KeywordHeader() { return KeywordDpiHeaderFor(Cp("Обект: Zeiss - метри и гради ")); }

// An R4 line: code 7/2, name 10/7, blocks of key 2, value 11, unit 4 at 18, 38, 58.
std::string R4(const std::string& name, const std::string& key, const std::string& value,
               const std::string& unit) {
  return ColumnLine("FOR R4")
      .at(7, "", 2)
      .at(10, name, 7)
      .at(18, key, 2)
      .at(21, value, 11)
      .at(33, unit, 4)
      .at(73, "", 4);
}

// A Rec500 line with one block: name 8/14, key 36/2, value 38/12.
std::string Rec500(const std::string& name, const std::string& key, const std::string& value) {
  return ColumnLine("   ").at(8, name, 14).at(36, key, 2).at(38, value, 12).at(69, "", 9);
}

TEST(Zeiss, FixtureInBothFlavours) {
  const std::string input = CrLfLines(ZeissFixture());
  const std::string rows = std::string("     19 6 1000.000 2000.000 4 100.0000 ") + kTail +
                           Blanks(7) + "900 9 000.00 000.00 4 100.0000" + kTail;
  // M5 in degrees (90, 45) and feet (10 ft = 3.048 m); the Rec500 line after
  // it has no unit and stays in degrees. Levelling: back 900 1.5 at 20 m,
  // intermediate 91 1.2 at 15 m, fore 92 1.0 at 25 m; the height on the
  // first back reading's line starts the line: a given benchmark. The R4 station's "SC"
  // stands in the line's type column, not in its point field: no code.
  const Conversion numeric = Convert(mirvane::ConvertZeiss, input, true);
  EXPECT_TRUE(numeric.result);
  EXPECT_EQ(numeric.dpi, NumericDpiHeader("Zeiss -", true) + "100 1.500" + "\r\n" + Blanks(8) +
                             "11   1.600   123.4560    99.5000    123.456" + "\r\n" + Blanks(8) +
                             "P2   1.600   200.0000     0.0000    -25.000   CD" + "\r\n" + Blanks(5) +
                             "DEGPT   1.600   100.0000    50.0000      3.048" + "\r\n" + Blanks(8) +
                             "P3   1.600   100.0000" + " *\r\n" + Blanks(5) + "900" + Blanks(7) +
                             "91     0.3000  0.03500" + "\r\n" + Blanks(15) +
                             "92     0.5000  0.04500" + " *\r\n");
  EXPECT_EQ(numeric.kor, NumericKor() + rows);
  EXPECT_TRUE(numeric.notices.empty());

  const Conversion keyword = Convert(mirvane::ConvertZeiss, input, false);
  EXPECT_EQ(keyword.dpi,
            KeywordHeader() + "Stn 100 Vi 1.500\r\n" + " Nt  " + Blanks(8) +
                "11 Vs 1.600 R   123.4560 Z    99.5000 S    123.456\r\n" + " Nt  " + Blanks(8) +
                "P2 Vs 1.600 R   200.0000 D     25.000 h     -0.500 Cd CD\r\n" + " Nt  " +
                Blanks(5) + "DEGPT Vs 1.600 R   100.0000 Z    50.0000 S      3.048\r\n" + " Nt  " +
                Blanks(8) + "P3 Vs 1.600 R   100.0000\r\n" + "Stn " + Blanks(5) +
                "900 Vi 0.000 Nt " + Blanks(8) +
                "91 Vs 0.000  Z 100.0000  h     0.3000 D    35.000\r\n" + Blanks(6) + " Nt " +
                Blanks(8) + "92 Vs 0.000  Z 100.0000  h     0.5000 D    45.000\r\n");
  EXPECT_EQ(keyword.kor, KeywordKor() + rows);
}

TEST(Zeiss, AngleUnits) {
  struct Case {
    std::vector<std::pair<std::string, std::string>> directions;  // value, unit
    const char* last;                                             // gon
  };
  const Case cases[] = {
      {{{"100", "gon"}}, "100.0000"},
      {{{"90", "DEG"}}, "100.0000"},
      {{{"123.3045", "DMS"}}, "137.2361"},  // 123 30'45" = 123.5125 deg
      {{{"90.3", "DMS"}, {"45", ""}}, " 50.0000"},  // DDD.MMSS stays in force
      {{{"1600", "mil"}}, "100.0000"},
      {{{"100", "GRAD"}}, "100.0000"},
      {{{"90", "DEG"}, {"180", ""}}, "200.0000"},
      {{{"90", "DEG"}, {"180", "GON"}}, "180.0000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.directions.back().second);
    std::vector<std::string> lines = {R4("S", "IH", "1", "m")};
    for (const auto& [value, unit] : c.directions) lines.push_back(R4("T", "HZ", value, unit));
    const Conversion run = Convert(mirvane::ConvertZeiss, CrLfLines(lines), false);
    const std::string expected = std::string(" R ") + Blanks(2) + c.last + "\r\n";
    EXPECT_EQ(run.dpi.substr(run.dpi.size() - expected.size()), expected);
  }
}

TEST(Zeiss, StationsObservationsAndRows) {
  // An input-values record sets the height but writes no station; an H block
  // alone gives a sighting with its height difference only, which has no
  // numeric line (nor its stand-in station); X without Z takes the last
  // height read.
  const std::string input = CrLfLines(
      {R4("T", "H", "1.25", "m"), Rec500("INPUT VALUES", "IH", "2"), R4("S", "IH", "1.5", "FT"),
       Rec500("EINGABEWERTE", "IH", "1.7"), R4("Q", "X", "10", "m"), R4("R", "Z", "5", "m")});
  const Conversion numeric = Convert(mirvane::ConvertZeiss, input, true);
  EXPECT_EQ(numeric.dpi, NumericDpiHeader("Zeiss -", true) + "S 0.457" + " *\r\n");
  ASSERT_EQ(numeric.notices.size(), 1u);
  EXPECT_EQ(numeric.notices[0].caption, "Zeiss error");
  EXPECT_EQ(numeric.notices[0].text, Cp("Има измервания без да е дефинирана станция!\nЗаписани са под станция 1 - име, което не е точка от файла."));
  EXPECT_EQ(numeric.kor, NumericKor() + "      Q 6 10.000 0.000 4 0.0000 " + kTail + Blanks(9) +
                             "R 9 000.00 000.00 4   5.0000" + kTail);
  const Conversion keyword = Convert(mirvane::ConvertZeiss, input, false);
  EXPECT_EQ(keyword.dpi, KeywordHeader() + "Stn 1  Vi 1\r\n" + " Nt  " + Blanks(9) +
                             "T Vs 0.000 h      1.250\r\n" + "Stn S Vi 0.457\r\n");
}

// An M5 line: type 17/3, point field 21/27, blocks of key 2, value 14 (right
// aligned) and unit 4 at 49, 72 and 95, fields closed by "|".
struct M5Block {
  std::string key, value, unit;
};

std::string M5(const std::string& type, const std::string& point,
               const std::vector<M5Block>& blocks) {
  ColumnLine line("For M5|Adr 00001|");
  line.at(17, type, 3).at(20, " ", 1).at(21, point, 27).at(48, "|", 1);
  for (std::size_t i = 0; i < 3; ++i) {
    const std::size_t at = 49 + 23 * i;
    const M5Block block = i < blocks.size() ? blocks[i] : M5Block{};
    const std::string value = std::string(14 - block.value.size(), ' ') + block.value;
    line.at(at, block.key, 3).at(at + 3, value, 15).at(at + 18, block.unit, 4).at(at + 22, "|", 1);
  }
  return line;
}

// An R5 line: type 16/2, point field 19/7, blocks at 27, 47, 67.
std::string R5(const std::string& type, const std::string& point, const std::string& key,
               const std::string& value, const std::string& unit) {
  return ColumnLine("For R5|Adr 0001|")
      .at(16, type, 2)
      .at(19, point, 7)
      .at(27, key, 2)
      .at(30, value, 11)
      .at(42, unit, 4)
      .at(82, "", 4);
}

TEST(Zeiss, M5PointFieldTextLinesAndSexagesimalDegrees) {
  // The number stands at the right end of the 27-character point field, a
  // code letter apart; "TI INPUT" with ih, like an input-values record, only
  // enters the instrument height.
  // DMS by hand: 123 30'45" = 137.2361 gon, 87 15' = 96.9444, 359 59'59" = 399.9997.
  const std::string input = CrLfLines({
      M5("PI1", std::string(23, ' ') + "1000", {{"IH", "1.500", "m"}}),
      M5("TI", "INPUT", {{"ih", "1.620", "m"}}),
      M5("PI1", "INPUT VALUES", {{"IH", "1.640", "m"}}),
      M5("PI1", "A" + std::string(22, ' ') + "2001",
         {{"TH", "1.700", "m"}, {"HZ", "123.3045", "DMS"}, {"V1", "87.1500", "DMS"}}),
      M5("PI1", std::string(23, ' ') + "2002", {{"HZ", "359.5959", "DMS"}, {"SD", "25.000", "m"}}),
  });
  const Conversion numeric = Convert(mirvane::ConvertZeiss, input, true);
  EXPECT_EQ(numeric.dpi, NumericDpiHeader("Zeiss -", true) + "1000 1.500" + "\r\n" + Blanks(6) +
                             "2001   1.700   137.2361    96.9444      0.000   A" + "\r\n" + Blanks(6) +
                             "2002   1.700   399.9997     0.0000     25.000 *\r\n");
  EXPECT_TRUE(numeric.notices.empty());
  const Conversion keyword = Convert(mirvane::ConvertZeiss, input, false);
  EXPECT_EQ(keyword.dpi, KeywordHeader() + "Stn 1000 Vi 1.500\r\n" + " Nt  " + Blanks(6) +
                             "2001 Vs 1.700 R   137.2361 Z    96.9444 Cd A\r\n" + " Nt  " +
                             Blanks(6) + "2002 Vs 1.700 R   399.9997 S     25.000\r\n");

  // 60 minutes cannot be DDD.MMSS: the run stops at that line.
  const std::string bad = M5("PI1", "2003", {{"HZ", "10.6000", "DMS"}});
  const Conversion stopped =
      Convert(mirvane::ConvertZeiss, CrLfLines({R4("S", "IH", "1", "m"), bad}), true);
  ASSERT_EQ(stopped.notices.size(), 1u);
  EXPECT_EQ(stopped.notices[0].text, Cp("Грешка на ред:\n") + bad);
  EXPECT_EQ(stopped.dpi, NumericDpiHeader("Zeiss -", true) + "S 1.000 *\r\n");
}

TEST(Zeiss, R4AndR5PointFieldHoldsCodeAndNumber) {
  // R5 "KP 1001": code KP, number 1001; an R4 text line (TI) with IH is no station.
  const std::string input = CrLfLines({
      R5("PI", "    500", "IH", "1.450", "m"),
      ColumnLine(R4("INPUT", "IH", "1.600", "m")).at(7, "TI", 2),
      R5("PI", "KP 1001", "HZ", "50.0000", "gon"),
      R5("PI", "   1002", "HD", "25.000", "m"),
  });
  const Conversion numeric = Convert(mirvane::ConvertZeiss, input, true);
  EXPECT_EQ(numeric.dpi, NumericDpiHeader("Zeiss -", true) + "500 1.450" + "\r\n" + Blanks(6) +
                             "1001   0.000    50.0000     0.0000      0.000   KP" + "\r\n" + Blanks(6) +
                             "1002   0.000    -0.0000     0.0000    -25.000 *\r\n");
  const Conversion keyword = Convert(mirvane::ConvertZeiss, input, false);
  EXPECT_EQ(keyword.dpi, KeywordHeader() + "Stn 500 Vi 1.450\r\n" + " Nt  " + Blanks(6) +
                             "1001 Vs 0.000 R    50.0000 Cd KP\r\n" + " Nt  " + Blanks(6) +
                             "1002 Vs 0.000 D     25.000\r\n");
}

TEST(Zeiss, M5SetUpIsAPointCodedSWithInputValues) {
  // Station 3 from the set-up record, its height from the input values after
  // it; 102, coded S but measured, is a sighting. A set-up without sightings
  // keeps its station line and height before the next station (numeric: Vi
  // with the 3 decimals of the S place written before it).
  const std::string input = CrLfLines({
      M5("TI", "KN STAT", {}),
      M5("PI1", "S" + Blanks(25) + "3",
         {{"Y", "0.000", "m"}, {"X", "0.000", "m"}, {"Z", "0.000", "m"}}),
      M5("TI", "INPUT", {{"ih", "1.598", "m"}}),
      M5("PI1", Blanks(24) + "101",
         {{"HZ", "12.3456", "gon"}, {"V1", "99.0000", "gon"}, {"SD", "25.000", "m"}}),
      M5("PI1", "S" + Blanks(23) + "102", {{"HZ", "50.0000", "gon"}}),
      M5("PI1", "S" + Blanks(25) + "7", {}),
      M5("TI", "INPUT", {{"ih", "1.400", "m"}}),
      R4("9", "IH", "1.700", "m"),
  });
  const Conversion numeric = Convert(mirvane::ConvertZeiss, input, true);
  EXPECT_EQ(numeric.dpi, NumericDpiHeader("Zeiss -", true) + "3 1.598\r\n" + Blanks(7) +
                             "101   0.000    12.3456    99.0000     25.000\r\n" + Blanks(7) +
                             "102   0.000    50.0000     0.0000      0.000   S *\r\n7 1.400 *\r\n9 1.700 *\r\n");
  EXPECT_TRUE(numeric.notices.empty());
  const Conversion keyword = Convert(mirvane::ConvertZeiss, input, false);
  EXPECT_EQ(keyword.dpi, KeywordHeader() + "Stn 3 Vi 1.598\r\n" + " Nt  " + Blanks(7) +
                             "101 Vs 0.000 R    12.3456 Z    99.0000 S     25.000\r\n" + " Nt  " +
                             Blanks(7) + "102 Vs 0.000 R    50.0000 Cd S\r\n" + "Stn 7 Vi 1.400\r\n" +
                             "Stn 9 Vi 1.700\r\n");
}

TEST(Zeiss, InputValuesAndPointNumbersOfR5AndRec500) {
  // "TR INPUT" and a Rec500 "INPUT" only enter the instrument height; R5
  // "NTR1100" is code NTR, number 1100; Rec500 numbers stand in 22-26, the
  // code after them.
  const std::string input = CrLfLines({
      R5("KR", "    500", "IH", "1.500", "m"),
      R5("TR", "INPUT", "ih", "1.450", "m"),
      R5("KR", "NTR1100", "HZ", "50.0000", "gon"),
      ColumnLine("   ").at(22, "INPUT", 5).at(36, "IH", 2).at(38, "1.700", 12).at(69, "", 9),
      ColumnLine("   ").at(22, " 2001", 5).at(27, "K", 9).at(36, "HZ", 2).at(38, "100.0000", 12)
          .at(69, "", 9),
  });
  const Conversion numeric = Convert(mirvane::ConvertZeiss, input, true);
  EXPECT_EQ(numeric.dpi, NumericDpiHeader("Zeiss -", true) + "500 1.500\r\n" + Blanks(6) +
                             "1100   0.000    50.0000     0.0000      0.000   NTR\r\n" + Blanks(6) +
                             "2001   0.000   100.0000     0.0000      0.000   K *\r\n");
  const Conversion keyword = Convert(mirvane::ConvertZeiss, input, false);
  EXPECT_EQ(keyword.dpi, KeywordHeader() + "Stn 500 Vi 1.500\r\n" + " Nt  " + Blanks(6) +
                             "1100 Vs 0.000 R    50.0000 Cd NTR\r\n" + " Nt  " + Blanks(6) +
                             "2001 Vs 0.000 R   100.0000 Cd K\r\n");
}

TEST(Zeiss, InputValuesRecordsAreNoPoints) {
  // Input values with a Z (an R55 in M5 records, R5 and Rec500) set values
  // of the set-up: no row named after the record, in either flavour.
  const std::string input = CrLfLines({
      M5("PI1", "S                         9", {{"Y", "500.000", "m"}, {"X", "400.000", "m"}}),
      M5("TI", "INPUT", {{"ih", "1.598", "m"}, {"Z", "0.000", "m"}}),
      R5("TR", "INPUT", "Z", "12.000", "m"),
      ColumnLine("   ").at(22, "INPUT", 5).at(36, "Z", 2).at(38, "0.000", 12).at(69, "", 9),
      Rec500("INPUT VALUES", "Z", "0.000"),
  });
  for (const bool numeric : {true, false}) {
    const Conversion run = Convert(mirvane::ConvertZeiss, input, numeric);
    EXPECT_EQ(run.kor, (numeric ? NumericKor() : KeywordKor()) +
                           "      9 6 400.000 500.000 4 0.0000    0.0    0.0   0.000    0.00\r\n");
  }
}

TEST(Zeiss, SetUpsAllOnTheOriginArePlaceholders) {
  // Set-ups 1 and 2 both at 0, 0, 0: no rows of zeros, one box naming them.
  // Target 2 sighted from 1 keeps the row the instrument computed (its
  // set-up row is no position); target 5 from 2 too. Set-up 3 elsewhere
  // keeps its row, and the row computed for 3 before its set-up gives way.
  const std::string input = CrLfLines({
      M5("PI1", "S                         1", {{"Y", "0.000", "m"}, {"X", "0.000", "m"}, {"Z", "0.000", "m"}}),
      M5("PI1", "A                         2", {{"HZ", "0.0000", "gon"}, {"HD", "10.000", "m"}}),
      M5("PI1", "                          2", {{"Y", "0.000", "m"}, {"X", "10.000", "m"}, {"Z", "0.000", "m"}}),
      M5("PI1", "A                         3", {{"HZ", "100.0000", "gon"}, {"HD", "20.000", "m"}}),
      M5("PI1", "                          3", {{"Y", "20.000", "m"}, {"X", "0.000", "m"}, {"Z", "0.000", "m"}}),
      M5("PI1", "S                         2", {{"Y", "0.000", "m"}, {"X", "0.000", "m"}, {"Z", "0.000", "m"}}),
      M5("PI1", "A                         5", {{"HZ", "0.0000", "gon"}, {"HD", "5.000", "m"}}),
      M5("PI1", "                          5", {{"Y", "0.000", "m"}, {"X", "5.000", "m"}, {"Z", "0.000", "m"}}),
      M5("PI1", "S                         3", {{"Y", "20.100", "m"}, {"X", "0.100", "m"}, {"Z", "1.000", "m"}}),
  });
  for (const bool numeric : {true, false}) {
    const Conversion run = Convert(mirvane::ConvertZeiss, input, numeric);
    EXPECT_EQ(run.kor, (numeric ? NumericKor() : KeywordKor()) +
                           "      2 7 10.000 0.000 6 0.0000 " + kTail +
                           "      5 7 5.000 0.000 6 0.0000 " + kTail +
                           "      3 6 0.100 20.100 4 1.0000 " + kTail);
    ASSERT_EQ(run.notices.size(), 1u);
    EXPECT_EQ(run.notices[0].caption, "Mirvane");
    EXPECT_EQ(run.notices[0].text,
              Cp("Станциите 1, 2 са записани с координати X = Y = H = 0: няколко станции в една "
                 "точка не са начало на местна система, а станции без въведени координати.\n"
                 "Редове с нули за тях не са записани в координатния файл."));
  }
}

TEST(ZeissSetUps, AnEltaOrientationRecordIsNoPositionOfItsStation) {
  // An Elta's orientation record (code A) under the station's number holds
  // the backsight's coordinates (Rec500) or zeros (R4): the station 506 has
  // one row, its set-up's, whether the orientation comes before or after it.
  const std::string rec500Orientation =
      "   0002                 506A        X       58.670 Y       -59.853" + Blanks(12);
  const std::string rec500SetUp =
      "   0004                 506S        X       63.174 Y      -107.371 Z     0.000";
  const std::string r4Orientation = ColumnLine(R4("A   506", "X", "0.000", "m")).at(38, "Y", 2)
                                        .at(41, "0.000", 11).at(53, "m", 4);
  const std::string r4SetUp = ColumnLine(R4("S   506", "X", "63.174", "m")).at(38, "Y", 2)
                                  .at(41, "-107.371", 11).at(53, "m", 4).at(58, "Z", 2)
                                  .at(61, "0.000", 11).at(73, "m", 4);
  const std::string row = "    506 6 63.174 -107.371 4 0.0000 " + std::string(kTail);
  struct Case {
    const char* name;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"Rec500, orientation first", {rec500Orientation, rec500SetUp}},
      {"Rec500, set-up first", {rec500SetUp, rec500Orientation}},
      {"R4, orientation at zeros first", {r4Orientation, r4SetUp}},
      // The set-up at 0, 0, 0 before the coordinates were entered.
      {"R4, set-up at zeros first", {ColumnLine(R4("S   506", "X", "0.000", "m")).at(38, "Y", 2)
                                         .at(41, "0.000", 11).at(53, "m", 4), r4SetUp}},
      {"R5, orientation at zeros first",
       {ColumnLine(R5("PI", "A   506", "X", "0.000", "m")).at(47, "Y", 2).at(50, "0.000", 11).at(62, "m", 4),
        ColumnLine(R5("PI", "S   506", "X", "63.174", "m")).at(47, "Y", 2).at(50, "-107.371", 11)
            .at(62, "m", 4).at(67, "Z", 2).at(70, "0.000", 11).at(82, "m", 4)}},
  };
  for (const Case& c : cases) {
    for (const bool numeric : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (numeric ? ", numeric" : ", keyword"));
      const Conversion run = Convert(mirvane::ConvertZeiss, CrLfLines(c.lines), numeric);
      EXPECT_EQ(run.kor, (numeric ? NumericKor() : KeywordKor()) + row);
      EXPECT_TRUE(run.notices.empty());
    }
  }
  // Beside it: 506 at zeros, then at its coordinates, and 507 at zeros: two
  // points set up at 0, 0, 0, so 507 has no row of zeros and the box names
  // it alone; 506 has its set-up's row.
  const auto setUpAt = [](const char* point, const char* x) {
    return ColumnLine(R4(point, "X", x, "m")).at(38, "Y", 2).at(41, x, 11).at(53, "m", 4).str();
  };
  const Conversion two = Convert(mirvane::ConvertZeiss,
                                 CrLfLines({setUpAt("S   506", "0.000"), setUpAt("S   506", "10.000"),
                                            setUpAt("S   507", "0.000")}),
                                 false);
  EXPECT_EQ(two.kor, KeywordKor() + "    506 6 10.000 10.000 4 0.0000 " + kTail);
  ASSERT_EQ(two.notices.size(), 1u);
  EXPECT_EQ(two.notices[0].text.substr(0, Cp("Станциите 507 са").size()), Cp("Станциите 507 са"));
  // A station set up by its instrument height: its orientation record gives
  // no row either.
  const Conversion byHeight = Convert(
      mirvane::ConvertZeiss,
      CrLfLines({R4("506", "IH", "1.500", "m"), ColumnLine(R4("A   506", "X", "58.670", "m")).at(38, "Y", 2)
                                                     .at(41, "-59.853", 11).at(53, "m", 4)}),
      false);
  EXPECT_EQ(byHeight.kor, KeywordKor());
  // Beside it: a backsight's record under its own number is a known point.
  const Conversion known = Convert(
      mirvane::ConvertZeiss,
      CrLfLines({rec500SetUp, "   0005                 507A        X       58.670 Y       -59.853" + Blanks(12)}),
      false);
  EXPECT_EQ(known.kor, KeywordKor() + row + "    507 6 58.670 -59.853 4 0.0000 " + kTail);
}

TEST(Zeiss, LineTooShortForItsFormatEndsTheRun) {
  const std::string bad = "   short Rec500 line";
  const Conversion run =
      Convert(mirvane::ConvertZeiss, CrLfLines({R4("S", "IH", "1", "m"), bad}), true);
  ASSERT_EQ(run.notices.size(), 1u);
  EXPECT_EQ(run.notices[0].caption, "Zeiss - error");
  EXPECT_EQ(run.notices[0].text, Cp("Грешка на ред:\n") + bad);
  EXPECT_EQ(run.dpi, NumericDpiHeader("Zeiss -", true) + "S 1.000 *\r\n");
}

}  // namespace
}  // namespace mirvane_test

namespace mirvane_test {
namespace {

// A level's M5 reading line: type KD1, the point name in 21/14, the reading
// in block 1, its distance in block 2, a height in block 3 when given.
std::string Kd1(const std::string& name, const std::string& key, const std::string& reading,
                const std::string& distance, const std::string& height = "") {
  std::vector<M5Block> blocks = {{key, reading, "m"}, {"HD", distance, "m"}};
  if (!height.empty()) blocks.push_back({"Z", height, "m"});
  return M5("KD1", name, blocks);
}

std::string KeywordLeg(const std::string& back, const std::string& fore, const char* dh,
                       const char* distance) {
  return "Stn " + Blanks(8 - back.size()) + back + " Vi 0.000  Nt " + Blanks(10 - fore.size()) +
         fore + " Vs 0.000  Z 100.0000  h " + Blanks(10 - std::string(dh).size()) + dh + " D " +
         Blanks(9 - std::string(distance).size()) + distance + "\r\n";
}

std::string NumericLeg(const std::string& back, const std::string& fore, const char* dh,
                       const char* km) {
  return Blanks(8 - back.size()) + back + " " + Blanks(8 - fore.size()) + fore + " " +
         Blanks(10 - std::string(dh).size()) + dh + " " + Blanks(8 - std::string(km).size()) + km;
}

TEST(ZeissLevelling, EachForesightPairsWithTheBacksightOfItsOwnSetUp) {
  // Set-up 1 back first, set-up 2 (alternating order) fore first:
  // TT501 -> TP1: 1.32060 - 1.40510 = -0.08450 over 29.890 + 29.000 = 58.890 m;
  // TP1 -> TP2:   1.26293 - 1.70562 = -0.44269 over 26.120 + 26.190 = 52.310 m.
  const std::string input = CrLfLines({
      Kd1("TT501", "Rb", "1.32060", "29.890"),
      Kd1("TP1", "Rf", "1.40510", "29.000"),
      Kd1("TP2", "Rf", "1.70562", "26.190"),
      Kd1("TP1", "Rb", "1.26293", "26.120"),
  });
  const Conversion keyword = Convert(mirvane::ConvertZeiss, input, false);
  EXPECT_EQ(keyword.dpi, KeywordHeader() + KeywordLeg("TT501", "TP1", "-0.0845", "58.890") +
                             KeywordLeg("TP1", "TP2", "-0.4427", "52.310"));
  EXPECT_TRUE(keyword.notices.empty());
  const Conversion numeric = Convert(mirvane::ConvertZeiss, input, true);
  EXPECT_EQ(numeric.dpi, NumericDpiHeader("Zeiss -", true) +
                             NumericLeg("TT501", "TP1", "-0.0845", "0.05889") + " *\r\n" +
                             NumericLeg("TP1", "TP2", "-0.4427", "0.05231") + " *\r\n");
}

TEST(ZeissLevelling, EveryMeasuringOrderGivesOneHeightDifferencePerSetUp) {
  // The line A - P1 - P2 - B in three set-ups (back reading, distance; fore
  // reading, distance):
  //   A -> P1:  1.5000 20.0; 1.2000 21.0   dh  0.3000, D 41.0
  //   P1 -> P2: 1.1000 15.0; 1.6000 16.0   dh -0.5000, D 31.0
  //   P2 -> B:  1.4000 30.0; 1.3500 28.0   dh  0.0500, D 58.0
  // Measured twice, the second back reading is 0.4 mm and the second fore
  // reading 0.2 mm higher, their distances 0.2 m longer and shorter: the
  // mean is dh + 0.1 mm (0.3001, -0.4999, 0.0501) and the length the same,
  // counted once.
  struct SetUp {
    const char *back, *fore;
    double backReading, backDistance, foreReading, foreDistance;
  };
  const SetUp setUps[] = {{"A", "P1", 1.5, 20.0, 1.2, 21.0},
                          {"P1", "P2", 1.1, 15.0, 1.6, 16.0},
                          {"P2", "B", 1.4, 30.0, 1.35, 28.0}};
  auto reading = [](const char* name, const char* key, double value, double distance) {
    char r[32], d[32];
    std::snprintf(r, sizeof r, "%.5f", value);
    std::snprintf(d, sizeof d, "%.3f", distance);
    return Kd1(name, key, r, d);
  };
  struct Order {
    const char* name;
    bool twice, alternating;
  };
  for (const Order order : {Order{"BF", false, false}, Order{"BFFB", true, false},
                            Order{"aBF", false, true}, Order{"aBFFB", true, true}}) {
    SCOPED_TRACE(order.name);
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < 3; ++i) {
      const SetUp& s = setUps[i];
      const std::string b1 = reading(s.back, "Rb", s.backReading, s.backDistance);
      const std::string f1 = reading(s.fore, "Rf", s.foreReading, s.foreDistance);
      const std::string b2 = reading(s.back, "Rb", s.backReading + 0.0004, s.backDistance + 0.2);
      const std::string f2 = reading(s.fore, "Rf", s.foreReading + 0.0002, s.foreDistance - 0.2);
      const bool foreFirst = order.alternating && i % 2 == 1;
      std::vector<std::string> readings = foreFirst ? std::vector<std::string>{f1, b1}
                                                    : std::vector<std::string>{b1, f1};
      if (order.twice) {
        readings.push_back(foreFirst ? b2 : f2);
        readings.push_back(foreFirst ? f2 : b2);
      }
      lines.insert(lines.end(), readings.begin(), readings.end());
    }
    const Conversion keyword = Convert(mirvane::ConvertZeiss, CrLfLines(lines), false);
    EXPECT_EQ(keyword.dpi, KeywordHeader() +
                               KeywordLeg("A", "P1", order.twice ? "0.3001" : "0.3000", "41.000") +
                               KeywordLeg("P1", "P2", order.twice ? "-0.4999" : "-0.5000", "31.000") +
                               KeywordLeg("P2", "B", order.twice ? "0.0501" : "0.0500", "58.000"));
    EXPECT_TRUE(keyword.notices.empty());
    const Conversion numeric = Convert(mirvane::ConvertZeiss, CrLfLines(lines), true);
    EXPECT_EQ(numeric.dpi,
              NumericDpiHeader("Zeiss -", true) +
                  NumericLeg("A", "P1", order.twice ? "0.3001" : "0.3000", "0.04100") + " *\r\n" +
                  NumericLeg("P1", "P2", order.twice ? "-0.4999" : "-0.5000", "0.03100") + " *\r\n" +
                  NumericLeg("P2", "B", order.twice ? "0.0501" : "0.0500", "0.05800") + " *\r\n");
  }
}

TEST(ZeissLevelling, IntermediateSightsStayWithTheirSetUp) {
  // Alternating second set-up with an intermediate sight after its back:
  // 1: A back 1.5 @ 20, P1 fore 1.2 @ 21          -> A P1 0.3000 D 41
  // 2: P2 fore 1.6 @ 16, P1 back 1.1 @ 15, S 0.9 @ 10
  //    -> in the order measured: P1 P2 -0.5000 D 31, then S 1.1 - 0.9 = 0.2000 D 25
  const std::string input = CrLfLines({
      Kd1("A", "Rb", "1.50000", "20.000"),
      Kd1("P1", "Rf", "1.20000", "21.000"),
      Kd1("P2", "Rf", "1.60000", "16.000"),
      Kd1("P1", "Rb", "1.10000", "15.000"),
      Kd1("S", "Rz", "0.90000", "10.000"),
  });
  const Conversion keyword = Convert(mirvane::ConvertZeiss, input, false);
  EXPECT_EQ(keyword.dpi, KeywordHeader() + KeywordLeg("A", "P1", "0.3000", "41.000") +
                             KeywordLeg("P1", "P2", "-0.5000", "31.000") + Blanks(6) +
                             " Nt          S Vs 0.000  Z 100.0000  h     0.2000 D    25.000\r\n");
}

TEST(ZeissLevelling, TwoSetUpsOnOneBenchmarkStayApart) {
  // The level set up twice on B1, N1 and N2 levelled one after the other:
  // B1 -> N1 1.0 - 1.5 = -0.5000, B1 -> N2 2.0 - 0.5 = 1.5000, each over
  // 20 + 20 m. The second set-up back first (BF) or fore first (aBF).
  const std::string benchmark =
      M5("KD1", "B1", {{"", "", ""}, {"", "", ""}, {"Z", "100.00000", "m"}});
  const std::string b1 = Kd1("B1", "Rb", "1.00000", "20.000"),
                    n1 = Kd1("N1", "Rf", "1.50000", "20.000");
  const std::string b2 = Kd1("B1", "Rb", "2.00000", "20.000"),
                    n2 = Kd1("N2", "Rf", "0.50000", "20.000");
  for (const auto& lines : {std::vector<std::string>{benchmark, b1, n1, b2, n2},
                            std::vector<std::string>{benchmark, b1, n1, n2, b2}}) {
    const Conversion keyword = Convert(mirvane::ConvertZeiss, CrLfLines(lines), false);
    EXPECT_EQ(keyword.dpi, KeywordHeader() + KeywordLeg("B1", "N1", "-0.5000", "40.000") +
                               KeywordLeg("B1", "N2", "1.5000", "40.000"));
    EXPECT_TRUE(keyword.notices.empty());
    const Conversion numeric = Convert(mirvane::ConvertZeiss, CrLfLines(lines), true);
    EXPECT_EQ(numeric.dpi, NumericDpiHeader("Zeiss -", true) +
                               NumericLeg("B1", "N1", "-0.5000", "0.04000") + " *\r\n" +
                               NumericLeg("B1", "N2", "1.5000", "0.04000") + " *\r\n");
    EXPECT_TRUE(numeric.notices.empty());
  }
}

TEST(ZeissLevelling, OnlyEnteredHeightsAreGivenBenchmarks) {
  // The start benchmark on a line of its own is entered (height class 4);
  // the level's running heights on its reading lines and with its line sums
  // (Sh, dz) are computed: class 6, the Klasv of the header, which the
  // adjustment does not hold fixed. The level's height of the start
  // benchmark on its back reading line gives no second row; a height on the
  // first back reading line of a point without one starts a line (given).
  const std::string input = CrLfLines({
      M5("KD1", "TT501", {{"", "", ""}, {"", "", ""}, {"Z", "612.35800", "m"}}),
      Kd1("TT501", "Rb", "1.32060", "29.890", "612.35800"),
      Kd1("TP1", "Rf", "1.40510", "29.000", "612.27350"),
      M5("KD1", "TP1", {{"Sh", "-0.08450", "m"}, {"dz", "0.00000", "m"}, {"Z", "612.27350", "m"}}),
      M5("KD2", "TT502", {{"", "", ""}, {"", "", ""}, {"Z", "612.27000", "m"}}),
      Kd1("TT503", "Rb", "1.10000", "20.000", "600.00000"),
      Kd1("TP1", "Rb", "1.10000", "20.000", "612.27350"),
  });
  for (const bool numeric : {true, false}) {
    const Conversion run = Convert(mirvane::ConvertZeiss, input, numeric);
    EXPECT_EQ(run.kor, (numeric ? NumericKor() : KeywordKor()) +
                           "     TT501 9 000.00 000.00 4 612.3580" + kTail +
                           "       TP1 9 000.00 000.00 6 612.2735" + kTail +
                           "       TP1 9 000.00 000.00 6 612.2735" + kTail +
                           "     TT502 9 000.00 000.00 4 612.2700" + kTail +
                           "     TT503 9 000.00 000.00 4 600.0000" + kTail +
                           "       TP1 9 000.00 000.00 6 612.2735" + kTail);
  }
}

}  // namespace
}  // namespace mirvane_test

namespace mirvane_test {
namespace {

TEST(ZeissPointFields, R4AndR5SevenCharactersAreCodeAndFourDigitNumber) {
  // Code of up to 3 characters, number of 4 digits; a field whose last four
  // are no number is a name as it stands.
  struct Case {
    const char* field;
    const char *number, *code;
  };
  const Case cases[] = {
      {"A101146", "1146", "A10"}, {"3051174", "1174", "305"}, {" A61111", "1111", "A6"},
      {"NTR1100", "1100", "NTR"}, {"KP 1001", "1001", "KP"},  {"    500", "500", ""},
      {"0001146", "1146", "000"}, {"S      ", "S", ""},       {"INPUT  ", "INPUT", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    const mirvane::ZeissPointId id = mirvane::SplitSevenCharacterField(c.field);
    EXPECT_EQ(id.number, c.number);
    EXPECT_EQ(id.code, c.code);
  }
}

TEST(ZeissPointFields, M5IdentificationByStatedColumnsOrByTheNumberColumn) {
  struct Case {
    const char* field;  // the 27 characters from column 21
    const char *number, *code;
  };
  // Without an information line: the digits at the end of the number column.
  const Case unstated[] = {
      {"               1111   A6   ", "1111", "A6"},
      {"          A               2", "2", "A"},
      {"S                      1001", "1001", "S"},
      {"1100CONTR                  ", "1100", "CONTR"},
      {"                       1000", "1000", ""},
      {"INPUT VALUES               ", "INPUT VALUES", ""},
      // An Elta's export: the number right-aligned in columns 16-19 of the
      // field (36-39 of the line), the code in 20-24, blanks around them.
      {"               11020067R   ", "1102", "0067R"},
      {"               1174 0305   ", "1174", "0305"},
      {"                 120067R   ", "12", "0067R"},
      {"               1000        ", "1000", ""},
      // Beside it: a number running on to the field's end is read as before.
      {"                   12345678", "12345678", ""},
  };
  mirvane::M5PointColumns columns;
  for (const Case& c : unstated) {
    SCOPED_TRACE(c.field);
    const mirvane::ZeissPointId id = columns.split(c.field);
    EXPECT_EQ(id.number, c.number);
    EXPECT_EQ(id.code, c.code);
  }
  // "20 5 | 21 11 | 22 16": the number from column 11 to 15 of the field,
  // the code from 16 (counted from 1).
  EXPECT_FALSE(columns.takeInformation("For M5|Adr 00002|TI  JOB 12 |"));
  ASSERT_TRUE(columns.takeInformation("For M5|Adr 00002|TI  20 5 | 21 11 | 22 16"));
  const Case stated[] = {
      {"           1100CONTR       ", "1100", "CONTR"},
      {"    TEXT     12A6          ", "12", "A6"},
      // No number in its column: as without the information line.
      {"          A               2", "2", "A"},
  };
  for (const Case& c : stated) {
    SCOPED_TRACE(c.field);
    const mirvane::ZeissPointId id = columns.split(c.field);
    EXPECT_EQ(id.number, c.number);
    EXPECT_EQ(id.code, c.code);
  }
}

TEST(ZeissPointFields, ConvertedNamesAndCodes) {
  // R5 "A101146" and R4 " A61111" (type KR, as written by the instruments),
  // then an M5 job with its information line.
  const std::string input = CrLfLines({
      R5("KR", "    500", "IH", "1.500", "m"),
      R5("KR", "A101146", "HZ", "50.0000", "gon"),
      ColumnLine(R4(" A61111", "HZ", "60.0000", "gon")).at(7, "KR", 2),
      M5("TI", "20 5 | 21 11 | 22 16", {}),
      M5("PI1", "           1100CONTR", {{"HZ", "70.0000", "gon"}}),
  });
  const Conversion keyword = Convert(mirvane::ConvertZeiss, input, false);
  EXPECT_EQ(keyword.dpi, KeywordHeader() + "Stn 500 Vi 1.500\r\n" + " Nt  " + Blanks(6) +
                             "1146 Vs 0.000 R    50.0000 Cd A10\r\n" + " Nt  " + Blanks(6) +
                             "1111 Vs 0.000 R    60.0000 Cd A6\r\n" + " Nt  " + Blanks(6) +
                             "1100 Vs 0.000 R    70.0000 Cd CONTR\r\n");
  const Conversion numeric = Convert(mirvane::ConvertZeiss, input, true);
  EXPECT_EQ(numeric.dpi, NumericDpiHeader("Zeiss -", true) + "500 1.500\r\n" + Blanks(6) +
                             "1146   0.000    50.0000     0.0000      0.000   A10\r\n" + Blanks(6) +
                             "1111   0.000    60.0000     0.0000      0.000   A6\r\n" + Blanks(6) +
                             "1100   0.000    70.0000     0.0000      0.000   CONTR *\r\n");
}

TEST(ZeissSetUps, BacksightBeforeTheStationRecordBelongsToTheStation) {
  // M3: after "KN STAT" the backsight to 2 comes before the set-up record of
  // station 3 and its input values (th 0.100, ih 1.598); then a foresight.
  // 151 39'33" = 151.6592 deg = 168.5102 gon; 86 23'32" = 86.3922 deg = 95.9914 gon.
  const std::string input = CrLfLines({
      M5("TI", "KN STAT", {}),
      M5("PI1", Blanks(10) + "A" + Blanks(15) + "2",
         {{"", "", ""}, {"Hz", "151.3933", "DMS"}, {"V1", "86.2332", "DMS"}}),
      M5("PI1", Blanks(10) + "S" + Blanks(15) + "3",
         {{"Y", "0.000", "m"}, {"X", "0.000", "m"}, {"Z", "0.000", "m"}}),
      M5("TI", "INPUT", {{"th", "0.100", "m"}, {"ih", "1.598", "m"}}),
      M5("PI1", Blanks(26) + "4", {{"HZ", "10.0000", "gon"}, {"SD", "20.000", "m"}}),
  });
  const Conversion keyword = Convert(mirvane::ConvertZeiss, input, false);
  EXPECT_EQ(keyword.dpi, KeywordHeader() + "Stn 3 Vi 1.598\r\n" + " Nt  " + Blanks(9) +
                             "2 Vs 0.100 R   168.5102 Z    95.9914 Cd A\r\n" + " Nt  " + Blanks(9) +
                             "4 Vs 0.100 R    10.0000 S     20.000\r\n");
  EXPECT_TRUE(keyword.notices.empty());
  const Conversion numeric = Convert(mirvane::ConvertZeiss, input, true);
  EXPECT_EQ(numeric.dpi, NumericDpiHeader("Zeiss -", true) + "3 1.598\r\n" + Blanks(9) +
                             "2   0.100   168.5102    95.9914      0.000   A\r\n" + Blanks(9) +
                             "4   0.100    10.0000     0.0000     20.000 *\r\n");
  EXPECT_TRUE(numeric.notices.empty());

  // Announced, but no set-up record follows: the sighting keeps the stand-in.
  const Conversion alone = Convert(
      mirvane::ConvertZeiss,
      CrLfLines({M5("TI", "KN STAT", {}), M5("PI1", Blanks(26) + "2", {{"HZ", "10.0000", "gon"}})}),
      false);
  EXPECT_EQ(alone.dpi, KeywordHeader() + "Stn 1  Vi 1\r\n" + " Nt  " + Blanks(9) +
                           "2 Vs 0.000 R    10.0000\r\n");
  EXPECT_EQ(alone.notices.size(), 1u);
}

}  // namespace
}  // namespace mirvane_test
