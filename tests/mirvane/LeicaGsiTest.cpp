// The Leica (Wild) GSI reader.

#include <gtest/gtest.h>

#include "mirvane/InstrumentFixtures.h"
#include "mirvane/ReaderTestSupport.h"

namespace mirvane_test {
namespace {

const char* const kTail = "   0.0    0.0   0.000    0.00\r\n";

// P9 has easting 81 = 1000 and northing 82 = 2000: X is the northing. A
// block of coordinates alone is a known point: plan class 6, given. F1's
// height with its fore reading is the level's: class 6, the Klasv.
std::string KorRows() {
  return std::string("P9\t6 ") + Blanks(6) + "2000.000" + Blanks(6) + "1000.000" + " 5 100.0000" +
         kTail + Blanks(8) + "F1 9 000.00 000.00 6 101.5000" + kTail;
}

TEST(LeicaGsi, FixtureInBothFlavours) {
  const std::string input = CrLfLines(LeicaGsiFixture());
  // Station ST1 (GSI-16, zero-filled names), P1 with 123.45678 gon, 99.5 gon,
  // S 123.456 and D 123.000, P2 with -100 gon and only D 25; a levelling set
  // BM1 (1.5, 20 m), intermediate I1 (1.2, 15 m), foresight F1 (1.0, 25 m)
  // with its height; then station ST2.
  const Conversion numeric = Convert(mirvane::ConvertLeicaGsi, input, true);
  EXPECT_TRUE(numeric.result);
  EXPECT_EQ(numeric.dpi, NumericDpiHeader("Leica GSI", true) + "ST1 1.500   ABC" + "\r\n" +
                             Blanks(8) + "P1   1.600   123.4568    99.5000    123.456   TC1" +
                             "\r\n" + Blanks(8) + "P2   0.000  -100.0000     0.0000    -25.000" + " *\r\n" +
                             Blanks(5) + "BM1" + Blanks(7) + "I1     0.3000  0.03500" + "\r\n" +
                             Blanks(15) + "F1     0.5000  0.04500" + " *\r\n" + "ST2 1.45000" +
                             " *\r\n");
  const std::string korObject = Cp("Обект: Leica GSI координати на станции");
  EXPECT_EQ(numeric.kor, NumericKorHeaderK2(korObject) + KorRows());
  EXPECT_TRUE(numeric.notices.empty());

  const Conversion keyword = Convert(mirvane::ConvertLeicaGsi, input, false);
  EXPECT_EQ(keyword.dpi,
            KeywordDpiHeader("Leica GSI") + "Stn ST1 Vi 1.500 Cd ABC\r\n" + " Nt  " + Blanks(8) +
                "P1 Vs 1.600 R   123.4568 Z    99.5000 D    123.000 S    123.456 Cd TC1\r\n" +
                " Nt  " + Blanks(8) + "P2 Vs 0.000 R  -100.0000 D     25.000 h     -0.500\r\n" +
                "Stn " + Blanks(5) + "BM1 Vi 0.000\r\n" + " Nt " + Blanks(8) +
                "I1 Vs 0.000  Z 100.0000  h     0.3000 D    35.000\r\n" + Blanks(6) + " Nt " +
                Blanks(8) + "F1 Vs 0.000  Z 100.0000  h     0.5000 D    45.000\r\n" +
                "Stn ST2 Vi 1.450\r\n");
  EXPECT_EQ(keyword.kor, KeywordKorHeaderK2(korObject) + KorRows());
}

TEST(LeicaGsi, UnitsDigits) {
  // Angles by word 21, lengths by word 31 (the slope distance of the line).
  struct Case {
    const char* index;
    char units;
    const char* data;
    const char* value;  // as the keyword line writes it
  };
  const Case cases[] = {
      {"21", '2', "12345678", "R   123.4568"}, {"21", '3', "09000000", "R   100.0000"},  // 1e-5 gon, 1e-5 deg
      {"21", '4', "09030000", "R   100.5556"},                                   // 90 deg 30 min
      {"21", '4', "12330450", "R   137.2361"},  // DDDMMSSs: 123 deg 30' 45.0" = 123.5125 deg
      {"21", '5', "16000000", "R   100.0000"},  // 1/10000 mil: 1600 mil = 100 gon
      {"21", '5', "00160000", "R     1.0000"},  // 16 mil
      {"31", '0', "00012345", "S     12.345"},  {"31", '1', "00010000", "S      3.048"},  // mm, ft/1000
      {"31", '6', "00123456", "S     12.346"},  {"31", '7', "00100000", "S      3.048"},  // 1/10 mm, ft/10000
      {"31", '8', "01234567", "S     12.346"},  {"31", '.', "00012345", "S     12.345"},  // 1/100 mm, mm
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.index) + c.units);
    const std::string line = GsiWord("42", '0', '+', "0000000S") + "\r\n" +
                             GsiWord("11", '0', '+', "0000000T") + " " +
                             (std::string(c.index) == "31" ? GsiWord("21", '2', '+', "00000000") + " " : "") +
                             GsiWord(c.index, c.units, '+', c.data) + "\r\n";
    const Conversion run = Convert(mirvane::ConvertLeicaGsi, line, false);
    const std::string expected = std::string(" ") + c.value + "\r\n";
    EXPECT_EQ(run.dpi.substr(run.dpi.size() - expected.size()), expected);
    EXPECT_TRUE(run.notices.empty());
  }
}

TEST(LeicaGsi, HeightsAndCodesFromTheirWords) {
  // 43 takes its units digit like 88: "43....+00001538" is 1.538 m (a
  // blank units place is the digit 0, millimetres); 41 and 45 join.
  const std::string input =
      GsiWord("11", '0', '+', "0000000S") + " " + GsiWord("42", '0', '+', "0000000S") + " " +
      GsiWord("43", '.', '+', "00001538") + " " + GsiWord("41", '0', '+', "0000000A") + " " +
      GsiWord("45", '0', '+', "0000000B") + "\r\n" + GsiWord("42", '0', '+', "0000000U") + " " +
      GsiWord("88", '0', '+', "00001500") + "\r\n";
  EXPECT_EQ(Convert(mirvane::ConvertLeicaGsi, input, false).dpi,
            KeywordDpiHeader("Leica GSI") + "Stn S Vi 1.538 Cd AB\r\nStn U Vi 1.500\r\n");
  EXPECT_EQ(Convert(mirvane::ConvertLeicaGsi, input, false, false).dpi,
            KeywordDpiHeader("Leica GSI") + "Stn S Vi 1.538\r\nStn U Vi 1.500\r\n");
  // 44, the target height of the same blocks, likewise: 1.600 m.
  const std::string sight = GsiWord("11", '0', '+', "0000000T") + " " +
                            GsiWord("21", '2', '+', "10000000") + " " +
                            GsiWord("44", '.', '+', "00001600") + "\r\n";
  EXPECT_EQ(Convert(mirvane::ConvertLeicaGsi, input + sight, false, false).dpi,
            KeywordDpiHeader("Leica GSI") + "Stn S Vi 1.538\r\nStn U Vi 1.500\r\n" + " Nt  " +
                Blanks(9) + "T Vs 1.600 R   100.0000\r\n");
}

// GSI-16 blocks of a current instrument: a set-up block (11 with 84, 85, 86
// and 88, no observation), sights with 87, a set-up with 88 alone.
std::vector<std::string> SetupFixture() {
  return {
      "*" + GsiWord("11", '1', '+', "00000000000000S1") + " " +
          GsiWord("84", '0', '+', "0000000000100000") + " " +
          GsiWord("85", '0', '+', "0000000000200000") + " " +
          GsiWord("86", '0', '+', "0000000000010000") + " " +
          GsiWord("88", '0', '+', "0000000000001550"),
      "*" + GsiWord("11", '2', '+', "00000000000000P1") + " " +
          GsiWord("21", '4', '+', "0000000012330450") + " " +
          GsiWord("22", '4', '+', "0000000009000000") + " " +
          GsiWord("31", '0', '+', "0000000000050000") + " " +
          GsiWord("87", '0', '+', "0000000000001600"),
      // S2 set up on a local origin: zeros in 84, 85, 86 are its row.
      "*" + GsiWord("11", '3', '+', "00000000000000S2") + " " +
          GsiWord("84", '0', '+', "0000000000000000") + " " +
          GsiWord("85", '0', '+', "0000000000000000") + " " +
          GsiWord("86", '0', '+', "0000000000000000") + " " +
          GsiWord("88", '0', '+', "0000000000001450"),
      "*" + GsiWord("11", '4', '+', "00000000000000P2") + " " +
          GsiWord("21", '4', '+', "0000000004500000") + " " +
          GsiWord("22", '4', '+', "0000000009100000") + " " +
          GsiWord("31", '0', '+', "0000000000020000") + " " +
          GsiWord("87", '0', '+', "0000000000001600"),
  };
}

TEST(LeicaGsi, SetupBlocksAreStations) {
  // Sexagesimal units (4): 123 deg 30' 45.0" = 137.2361 gon, 90 deg = 100
  // gon, 45 deg = 50 gon, 91 deg = 101.1111 gon. Station S1 easting 100,
  // northing 200, height 10.
  const std::string input = CrLfLines(SetupFixture());
  const Conversion numeric = Convert(mirvane::ConvertLeicaGsi, input, true);
  EXPECT_TRUE(numeric.notices.empty());
  EXPECT_EQ(numeric.dpi, NumericDpiHeader("Leica GSI", true) + "S1 1.550" + "\r\n" + Blanks(8) +
                             "P1   1.600   137.2361   100.0000     50.000" + " *\r\n" +
                             "S2 1.450" + "\r\n" + Blanks(8) +
                             "P2   1.600    50.0000   101.1111     20.000" + " *\r\n");
  const std::string row = "S1\t7 " + Blanks(7) + "200.000" + Blanks(7) + "100.000" + " 4  10.0000" +
                          kTail + "S2\t7 " + Blanks(9) + "0.000" + Blanks(9) + "0.000" + " 4   0.0000" + kTail;
  const std::string korObject = Cp("Обект: Leica GSI координати на станции");
  EXPECT_EQ(numeric.kor, NumericKorHeaderK2(korObject) + row);

  const Conversion keyword = Convert(mirvane::ConvertLeicaGsi, input, false);
  EXPECT_TRUE(keyword.notices.empty());
  EXPECT_EQ(keyword.dpi, KeywordDpiHeader("Leica GSI") + "Stn S1 Vi 1.550\r\n" + " Nt  " +
                             Blanks(8) + "P1 Vs 1.600 R   137.2361 Z   100.0000 S     50.000\r\n" +
                             "Stn S2 Vi 1.450\r\n" + " Nt  " + Blanks(8) +
                             "P2 Vs 1.600 R    50.0000 Z   101.1111 S     20.000\r\n");
  EXPECT_EQ(keyword.kor, KeywordKorHeaderK2(korObject) + row);
}

TEST(LeicaGsi, AMissingHeightWritesNoHeight) {
  // Dashes in the data: the instrument has no height for the point.
  const std::string noHeight = "00000000000-----";
  const std::string input = CrLfLines({
      "*" + GsiWord("11", '1', '+', "00000000000000P5") + " " +
          GsiWord("81", '0', '+', "0000000000300000") + " " +
          GsiWord("82", '0', '+', "0000000000400000") + " " + GsiWord("83", '0', '+', noHeight),
      "*" + GsiWord("11", '2', '+', "0000000000000BM1") + " " + GsiWord("83", '0', '+', noHeight),
      // A levelling set whose foresight block has no height still closes.
      GsiWord("11", '0', '+', "0000000A") + " " + GsiWord("32", '0', '+', "00020000") + " " +
          GsiWord("331", '0', '+', "00001500"),
      "*" + GsiWord("11", '3', '+', "000000000000000B") + " " +
          GsiWord("32", '0', '+', "0000000000025000") + " " +
          GsiWord("332", '0', '+', "0000000000001000") + " " + GsiWord("83", '0', '+', noHeight),
  });
  const Conversion run = Convert(mirvane::ConvertLeicaGsi, input, true);
  EXPECT_TRUE(run.notices.empty());
  // P5, known: northing 400, easting 300, height class 0 (no height); BM1,
  // with neither position nor height, gives no row.
  EXPECT_EQ(run.kor, NumericKorHeaderK2(Cp("Обект: Leica GSI координати на станции")) + "P5\t6 " +
                         Blanks(7) + "400.000" + Blanks(7) + "300.000 0   0.0000" + kTail);
  // A to B: dh 1.5 - 1.0 = 0.5 m over 20 + 25 = 45 m.
  EXPECT_EQ(run.dpi, NumericDpiHeader("Leica GSI", true) + Blanks(7) + "A" + Blanks(8) +
                         "B     0.5000  0.04500 *\r\n");
}

TEST(LeicaGsi, BackReadingToAnotherPointReplacesTheFirst) {
  // Back readings 1.0 on A and 2.0 on B, with no fore reading between them:
  // B's replaces A's (a mean of readings on two points levels nothing), with
  // the box; foresight 0.5 on C: B to C 2.0 - 0.5 = 1.5.
  const std::string input =
      CrLfLines({GsiWord("11", '0', '+', "0000000A") + " " + GsiWord("331", '0', '+', "00001000"),
                 GsiWord("11", '0', '+', "0000000B") + " " + GsiWord("331", '0', '+', "00002000"),
                 GsiWord("11", '0', '+', "0000000C") + " " + GsiWord("332", '0', '+', "00000500") +
                     " " + GsiWord("83", '0', '+', "00010000")});
  const Conversion run = Convert(mirvane::ConvertLeicaGsi, input, true);
  ASSERT_EQ(run.notices.size(), 1u);
  EXPECT_EQ(run.notices[0].caption, "A B");
  EXPECT_EQ(run.notices[0].text, Cp("Отчети назад към различни точки!"));
  EXPECT_EQ(run.dpi, NumericDpiHeader("Leica GSI", true) + Blanks(7) + "B" + Blanks(8) +
                         "C     1.5000  0.00000 *\r\n");
}

TEST(LeicaGsi, ObservationsBeforeAnyStationGetAStandInOfAFreeName) {
  struct Case {
    const char* why;
    std::vector<std::string> lines;
    const char* numericStation;  // the stand-in line of each flavour
    const char* keywordStation;
    const char* name;
  };
  const std::string t = GsiWord("11", '0', '+', "0000000T") + " " + GsiWord("21", '2', '+', "10000000");
  const std::string one = GsiWord("11", '0', '+', "00000001") + " " + GsiWord("21", '2', '+', "20000000");
  const std::string two = GsiWord("11", '0', '+', "00000002") + " " + GsiWord("81", '0', '+', "00100000") +
                          " " + GsiWord("82", '0', '+', "00200000");
  const Case cases[] = {
      // The file gives no instrument height: 1 m, as the stand-in has always had.
      {"free name 1", {t}, "1 1.000", "Stn 1 Vi 1.000", "1"},
      // Points 1 (sighted) and 2 (known, later in the file) exist: the stand-in is 3.
      {"1 and 2 taken", {t, one, two}, "3 1.000", "Stn 3 Vi 1.000", "3"},
      // 88 on the observation line, 1324 mm.
      {"height on the line", {t + " " + GsiWord("88", '0', '+', "00001324")}, "1 1.324",
       "Stn 1 Vi 1.324", "1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    const std::string input = CrLfLines(c.lines);
    const Conversion numeric = Convert(mirvane::ConvertLeicaGsi, input, true);
    const std::string numericHeader = NumericDpiHeader("Leica GSI", true);
    EXPECT_EQ(numeric.dpi.substr(numericHeader.size(), std::string(c.numericStation).size() + 2),
              std::string(c.numericStation) + "\r\n");
    EXPECT_EQ(numeric.dpi.substr(numericHeader.size() + std::string(c.numericStation).size() + 2,
                                 29),
              Blanks(9) + "T   0.000   100.0000");
    ASSERT_EQ(numeric.notices.size(), 1u);
    EXPECT_EQ(numeric.notices[0].caption, "Leica error");
    EXPECT_EQ(numeric.notices[0].text,
              Cp("Има измервания без да е дефинирана станция!\nЗаписани са под станция ") +
                  c.name + Cp(" - име, което не е точка от файла."));
    const Conversion keyword = Convert(mirvane::ConvertLeicaGsi, input, false);
    const std::string keywordHeader = KeywordDpiHeader("Leica GSI");
    EXPECT_EQ(keyword.dpi.substr(keywordHeader.size(), std::string(c.keywordStation).size() + 2),
              std::string(c.keywordStation) + "\r\n");
  }
}

TEST(LeicaGsi, StationWithoutANameOfItsOwnIsNamedAlikeInBothFlavours) {
  struct Case {
    const char* why;
    std::string line;
    const char* name;
    bool box;
  };
  const std::string height = " " + GsiWord("88", '0', '+', "00001500");
  const std::string noName = GsiWord("42", '0', '+', "        ");
  const Case cases[] = {
      // 42 without a name: the station stands on its point 11.
      {"point of the record", GsiWord("11", '0', '+', "000000P1") + " " + noName + height, "P1", false},
      // Neither: a name no point of the file has (1 is the sighted point).
      {"no name at all", noName + height, "2", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    const std::string input =
        CrLfLines({c.line, GsiWord("11", '0', '+', "00000001") + " " + GsiWord("21", '2', '+', "10000000")});
    const Conversion numeric = Convert(mirvane::ConvertLeicaGsi, input, true);
    const std::string numericHeader = NumericDpiHeader("Leica GSI", true);
    EXPECT_EQ(numeric.dpi.substr(numericHeader.size(), std::string(c.name).size() + 8),
              std::string(c.name) + " 1.500\r\n");
    const Conversion keyword = Convert(mirvane::ConvertLeicaGsi, input, false);
    const std::string keywordHeader = KeywordDpiHeader("Leica GSI");
    EXPECT_EQ(keyword.dpi.substr(keywordHeader.size(), std::string(c.name).size() + 15),
              "Stn " + std::string(c.name) + " Vi 1.500\r\n");
    for (const Conversion* run : {&numeric, &keyword}) {
      ASSERT_EQ(run->notices.size(), c.box ? 1u : 0u);
      if (c.box) {
        EXPECT_EQ(run->notices[0].text, Cp("Станция без име!\nЗаписани са под станция 2 - име, което не е "
                                           "точка от файла."));
      }
    }
  }
}

TEST(LeicaGsi, CodeBlocksStartAStationOnlyWithCode2Or21) {
  // GSI-16 code blocks as current instruments write them: the first word 41
  // carries the block number and the code.
  const std::string station21 = "*410001+0000000000000021 " + GsiWord("42", '.', '+', "000000000000BP04") +
                                " " + GsiWord("43", '.', '+', "0000000000001538");
  const std::string station2 = "*410001+0000000000000002 " + GsiWord("42", '.', '+', "000000000000BP05") +
                               " " + GsiWord("43", '.', '+', "0000000000001450") + " " +
                               GsiWord("44", '.', '+', "0000000000001200");
  const std::string other = "*410002+0000000000001810 " + GsiWord("42", '.', '+', "0000000000000007") +
                            " " + GsiWord("43", '.', '+', "0000000000001900");
  const std::string height3 = "*410003+0000000000000003 " + GsiWord("42", '.', '+', "0000000000001750");
  const std::string sight = "*" + GsiWord("11", '0', '+', "0000000000000T1") + " " +
                            GsiWord("21", '2', '+', "0000000010000000");
  const std::string sightWithVs = sight + " " + GsiWord("87", '0', '+', "0000000000001600");
  struct Case {
    const char* why;
    std::vector<std::string> lines;
    std::string dpi;  // keyword, with codes
  };
  const std::string t1 = " Nt  " + Blanks(8) + "T1 Vs ";
  const Case cases[] = {
      {"code 21: station BP04, Vi 1.538, as it always converted",
       {station21, sightWithVs},
       "Stn BP04 Vi 1.538 Cd 21\r\n" + t1 + "1.600 R   100.0000\r\n"},
      {"code 2 with a target height 44 for the sights without their own",
       {station2, sight, sightWithVs},
       "Stn BP05 Vi 1.450 Cd 2\r\n" + t1 + "1.200 R   100.0000\r\n" + t1 +
           "1.600 R   100.0000\r\n"},
      {"code 1810 after a set-up: the code of the next sights, no station",
       {station21, other, sightWithVs},
       "Stn BP04 Vi 1.538 Cd 21\r\n" + t1 + "1.600 R   100.0000 Cd 1810\r\n"},
      {"code 3: a new target height in 42",
       {station21, height3, sight},
       "Stn BP04 Vi 1.538 Cd 21\r\n" + t1 + "1.750 R   100.0000\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    const Conversion run = Convert(mirvane::ConvertLeicaGsi, CrLfLines(c.lines), false);
    EXPECT_EQ(run.dpi, KeywordDpiHeader("Leica GSI") + c.dpi);
    EXPECT_TRUE(run.notices.empty());
  }
}

TEST(LeicaGsi, DigitalLevelLineHeaderIsNoStation) {
  // GSI-8 of a digital level: the line header (41 with "?......1", 42
  // LINE1), then a set in 1/100 mm (units 8): back 1.45678 on A at 20 m,
  // fore 1.23456 on B at 25 m, B's height 100.22222, the level's (class 6).
  const std::string input = CrLfLines({
      "410001+?......1 " + GsiWord("42", '.', '+', "...LINE1"),
      GsiWord("11", '0', '+', "0000000A") + " " + GsiWord("32", '8', '+', "02000000") + " " +
          GsiWord("331", '8', '+', "00145678"),
      GsiWord("11", '0', '+', "0000000B") + " " + GsiWord("32", '8', '+', "02500000") + " " +
          GsiWord("332", '8', '+', "00123456") + " " + GsiWord("83", '8', '+', "10022222"),
  });
  const Conversion run = Convert(mirvane::ConvertLeicaGsi, input, true);
  EXPECT_TRUE(run.notices.empty());
  // dh 1.45678 - 1.23456 = 0.22222 m over 45 m; B at 100.2222.
  EXPECT_EQ(run.dpi, NumericDpiHeader("Leica GSI", true) + Blanks(7) + "A" + Blanks(8) +
                         "B     0.2222  0.04500 *\r\n");
  EXPECT_EQ(run.kor, NumericKorHeaderK2(Cp("Обект: Leica GSI координати на станции")) +
                         Blanks(9) + "B 9 000.00 000.00 6 100.2222" + kTail);
}

TEST(LeicaGsi, DigitalLevelSetUpsInEveryMeasuringOrder) {
  // GSI-8 in 1/100 mm (units 8). The line A - P1 - P2 in two set-ups (back
  // reading, distance; fore reading, distance):
  //   A -> P1:  1.50000 20.0; 1.20000 21.0   dh  0.3000, D 41.0
  //   P1 -> P2: 1.10000 15.0; 1.60000 16.0   dh -0.5000, D 31.0
  // Measured twice, the second back reading 0.4 mm and the second fore
  // reading 0.2 mm higher, the distances 0.2 m longer and shorter: dh + 0.1 mm,
  // the same length, counted once. Each line ends with the point's height.
  auto line = [](const char* name, const char* index, const char* distance, const char* reading) {
    return GsiWord("11", '0', '+', std::string(8 - std::string(name).size(), '0') + name) + " " +
           GsiWord("32", '8', '+', distance) + " " + GsiWord(index, '8', '+', reading) + " " +
           GsiWord("83", '8', '+', "10000000");
  };
  struct Sights {
    std::string b1, f1, b2, f2;
  };
  const Sights setUps[] = {
      {line("A", "331", "02000000", "00150000"), line("P1", "332", "02100000", "00120000"),
       line("A", "331", "02020000", "00150040"), line("P1", "332", "02080000", "00120020")},
      {line("P1", "331", "01500000", "00110000"), line("P2", "332", "01600000", "00160000"),
       line("P1", "331", "01520000", "00110040"), line("P2", "332", "01580000", "00160020")}};
  for (const bool twice : {false, true}) {
    for (const bool alternating : {false, true}) {
      SCOPED_TRACE(std::string(alternating ? "a" : "") + (twice ? "BFFB" : "BF"));
      std::vector<std::string> lines;
      for (std::size_t i = 0; i < 2; ++i) {
        const Sights& u = setUps[i];
        const bool foreFirst = alternating && i == 1;
        lines.push_back(foreFirst ? u.f1 : u.b1);
        lines.push_back(foreFirst ? u.b1 : u.f1);
        if (twice) {
          lines.push_back(foreFirst ? u.b2 : u.f2);
          lines.push_back(foreFirst ? u.f2 : u.b2);
        }
      }
      const Conversion run = Convert(mirvane::ConvertLeicaGsi, CrLfLines(lines), true);
      EXPECT_TRUE(run.notices.empty());
      EXPECT_EQ(run.dpi, NumericDpiHeader("Leica GSI", true) + Blanks(7) + "A" + Blanks(7) +
                             "P1     " + (twice ? "0.3001" : "0.3000") + "  0.04100 *\r\n" +
                             Blanks(6) + "P1" + Blanks(7) + "P2    " +
                             (twice ? "-0.4999" : "-0.5000") + "  0.03100 *\r\n");
    }
  }
}

TEST(LeicaGsi, TwoSetUpsOnOneBenchmarkStayApart) {
  // GSI-8 in 1/100 mm (units 8), the level set up twice on B1: B1 -> N1
  // 1.0 - 1.5 = -0.5000, B1 -> N2 2.0 - 0.5 = 1.5000, each over 20 + 20 m.
  // With the level's running heights (83 after the reading: B1 100.0, N1
  // 99.5, N2 101.5) and without.
  for (const bool heights : {true, false}) {
    SCOPED_TRACE(heights ? "with 83" : "without 83");
    auto line = [heights](const char* name, const char* index, const char* reading,
                          const char* height) {
      return GsiWord("11", '0', '+', std::string(8 - std::string(name).size(), '0') + name) + " " +
             GsiWord("32", '8', '+', "02000000") + " " + GsiWord(index, '8', '+', reading) +
             (heights ? " " + GsiWord("83", '8', '+', height) : std::string());
    };
    const std::string input = CrLfLines(
        {line("B1", "331", "00100000", "10000000"), line("N1", "332", "00150000", "09950000"),
         line("B1", "331", "00200000", "10000000"), line("N2", "332", "00050000", "10150000")});
    const Conversion numeric = Convert(mirvane::ConvertLeicaGsi, input, true);
    EXPECT_TRUE(numeric.notices.empty());
    EXPECT_EQ(numeric.dpi, NumericDpiHeader("Leica GSI", true) + Blanks(6) + "B1" + Blanks(7) +
                               "N1    -0.5000  0.04000 *\r\n" + Blanks(6) + "B1" + Blanks(7) +
                               "N2     1.5000  0.04000 *\r\n");
    // B1's height starts the line (given, class 5); the level's heights of
    // N1 and N2 are computed (6); B1's again gives no second row.
    const std::string korHeader = NumericKorHeaderK2(Cp("Обект: Leica GSI координати на станции"));
    EXPECT_EQ(numeric.kor, heights ? korHeader + Blanks(8) + "B1 9 000.00 000.00 5 100.0000" +
                                         kTail + Blanks(8) + "N1 9 000.00 000.00 6  99.5000" +
                                         kTail + Blanks(8) + "N2 9 000.00 000.00 6 101.5000" + kTail
                                   : korHeader);
    const Conversion keyword = Convert(mirvane::ConvertLeicaGsi, input, false);
    EXPECT_TRUE(keyword.notices.empty());
    EXPECT_EQ(keyword.dpi, KeywordDpiHeader("Leica GSI") + "Stn " + Blanks(6) + "B1 Vi 0.000\r\n" +
                               "  Nt " + Blanks(8) +
                               "N1 Vs 0.000  Z 100.0000  h    -0.5000 D    40.000\r\n" + "Stn " +
                               Blanks(6) + "B1 Vi 0.000\r\n" + "  Nt " + Blanks(8) +
                               "N2 Vs 0.000  Z 100.0000  h     1.5000 D    40.000\r\n");
  }
}

TEST(LeicaGsi, ShortWordEndsTheRunWithTheUnknownCodeBox) {
  const std::string bad = "*" + GsiWord("11", '0', '+', "0000000T") + " ABC";
  const Conversion run = Convert(mirvane::ConvertLeicaGsi, CrLfLines({bad}), true);
  ASSERT_EQ(run.notices.size(), 1u);
  EXPECT_EQ(run.notices[0].caption, "Leica - error");
  const std::string& text = run.notices[0].text;
  const std::string message = Cp("Входния файл съдържа непознат код или е модифициран!\n");
  EXPECT_EQ(text.substr(0, message.size()), message);
  EXPECT_EQ(text.substr(text.size() - bad.size()), "\n" + bad.substr(1));
  EXPECT_EQ(run.dpi, NumericDpiHeader("Leica GSI", true) + " *\r\n");
}

}  // namespace
}  // namespace mirvane_test
