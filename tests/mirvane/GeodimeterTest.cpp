// The Geodimeter reader.

#include <gtest/gtest.h>

#include "mirvane/InstrumentFixtures.h"
#include "mirvane/ReaderTestSupport.h"
#include "mirvane/readers/GeodimeterUnits.h"

namespace mirvane_test {
namespace {

std::string KorObject() { return Cp("Обект: Geodimeter координати на станции"); }

// The box of a job that states no units (no label 23 before its values) and
// whose face pairs do not tell them.
void ExpectGonTaken(const Notice& notice) {
  EXPECT_EQ(notice.caption, Cp("Geodimeter - гради"));
  EXPECT_EQ(notice.text,
            Cp("Файлът не посочва мерните единици (код 23): ъглите са четени в гради, дължините в метри."));
}

TEST(Geodimeter, FixtureInBothFlavours) {
  const std::string input = CrLfLines(GeodimeterFixture());
  const std::string row =
      "     P9 6 1000.000 2000.000 4 100.0000    0.0    0.0   0.000    0.00\r\n";
  // P1: one line, slope distance only in the numeric flavour; P2: two face
  // pairs, the distance and height difference after face two's angles on
  // face two's line only; P3: a direction alone; P9: a coordinate record, a row and no DPI
  // line (its code is not glued onto P3's line). The code PC stays for all.
  const Conversion numeric = Convert(mirvane::ConvertGeodimeter, input, true);
  EXPECT_TRUE(numeric.result);
  EXPECT_EQ(numeric.dpi,
            NumericDpiHeader("Geodimeter", false) + "S1 1.550   PC" + "\r\n" + Blanks(8) +
                "P1   1.600   100.0000    99.5000     50.123   PC" + "\r\n" + Blanks(8) +
                "P2   1.600    10.0000    99.0000" + "\r\n" + Blanks(8) +
                "P2   1.6000   210.0000   301.0000     30.000   PC" + " *\r\nS2 1.450   PC" +
                "\r\n" + Blanks(8) + "P3   1.600     5.0000     0.0000      0.000   PC" + " *\r\n");
  EXPECT_EQ(numeric.kor, NumericKorHeaderK2(KorObject()) + row);
  ASSERT_EQ(numeric.notices.size(), 1u);
  EXPECT_EQ(numeric.notices[0].caption, "Geodimeter");
  EXPECT_TRUE(numeric.notices[0].information);
  EXPECT_EQ(numeric.notices[0].text,
            Cp("Наличие на Географски координати, моля изпрате файла с данни на адрес: "
               "podkrepa@dorniv.bg, за бъде коригирана програмата."));

  const Conversion keyword = Convert(mirvane::ConvertGeodimeter, input, false);
  EXPECT_EQ(keyword.dpi,
            KeywordDpiHeader("Geodimeter") + "Stn S1 Vi 1.550 Cd PC\r\n" + " Nt  " + Blanks(8) +
                "P1 Vs 1.600 R   100.0000 Z    99.5000 D     49.000 S     50.123 Cd PC\r\n" +
                " Nt  " + Blanks(8) +
                "P2 Vs 1.600 R    10.0000 Z    99.0000\r\n" + " Nt  " +
                Blanks(8) +
                "P2 Vs 1.600 R   210.0000 Z   301.0000 S     30.000 h      0.250 Cd PC\r\n" +
                "Stn S2 Vi 1.450 Cd PC\r\n" + " Nt  " + Blanks(8) +
                "P3 Vs 1.600 R     5.0000 Cd PC\r\n");
  EXPECT_EQ(keyword.kor, KeywordKorHeaderK2(KorObject()) + row);
}

TEST(Geodimeter, UnitLabel) {
  // 23=3124: third character 2 feet, fourth 4 mils. 10 ft = 3.048 m,
  // 1600 mil = 100 gon, 100 ft = 30.48 m. Each box once.
  const std::string input =
      CrLfLines({"23=3124", "23=3124", "2=S", "3=10", "5=T", "7=1600", "9=100"});
  const Conversion run = Convert(mirvane::ConvertGeodimeter, input, true);
  EXPECT_EQ(run.dpi, NumericDpiHeader("Geodimeter", false) + "S 3.048" + "\r\n" + Blanks(9) +
                         "T   0.000   100.0000     0.0000     30.480 *\r\n");
  ASSERT_EQ(run.notices.size(), 2u);
  EXPECT_EQ(run.notices[0].caption, Cp("Geodimeter - хилядни"));
  EXPECT_EQ(run.notices[0].text, Cp("Внимание, ъгловите единици са хилядни!"));
  EXPECT_EQ(run.notices[1].caption, Cp("Geodimeter - футове"));
  EXPECT_EQ(run.notices[1].text, Cp("Внимание, ъгловите единици са футове!"));

  struct Case {
    const char* value;
    const char* caption;
  };
  for (const Case& c :
       {Case{"0012", "Geodimeter - градуси°'"}, Case{"0013", "Geodimeter - градуси°"}}) {
    const Conversion degrees =
        Convert(mirvane::ConvertGeodimeter,
                CrLfLines({std::string("23=") + c.value, "2=S", "5=T", "7=90"}), true);
    ASSERT_EQ(degrees.notices.size(), 1u);
    EXPECT_EQ(degrees.notices[0].caption, Cp(c.caption));
    EXPECT_NE(degrees.dpi.find("   100.0000 *\r\n"), std::string::npos);  // 90 deg
  }
}

TEST(Geodimeter, EveryCharacterOfAUnitDigitIsAUnitOrRefused) {
  // Every printable character as the length digit (angle gon) and as the
  // angle digit (length metres) of 23=00..: length 1 metres (S 100), 2 feet
  // (30.480); angle 1 gon (Z 90), 2 DDD.MMSS and 3 degrees (90 deg = 100
  // gon), 4 mils (90 mil = 5.625 gon); anything else, a blank as well,
  // stops the run at that line with the unit box, after target T.
  for (const bool angle : {true, false}) {
    for (char c = ' '; c <= '~'; ++c) {
      std::string units = "23=0011";
      units[angle ? 6 : 5] = c;
      SCOPED_TRACE(units);
      const Conversion run = Convert(mirvane::ConvertGeodimeter,
                                     CrLfLines({"2=S", "5=T", "8=90", units, "5=U", "8=90", "9=100"}), false);
      const char* zenith = angle && (c == '2' || c == '3') ? "  100.0000" : angle && c == '4' ? "    5.6250" : "   90.0000";
      const bool known = angle ? c >= '1' && c <= '4' : c == '1' || c == '2';
      if (known) {
        const std::string s = !angle && c == '2' ? "    30.480" : "   100.000";
        EXPECT_NE(run.dpi.find(std::string("U Vs 0.000 Z ") + zenith + " S " + s), std::string::npos) << run.dpi;
      } else {
        ASSERT_FALSE(run.notices.empty());
        EXPECT_EQ(run.notices.back().text.substr(0, 23), Cp("Непозната мерна единица").substr(0, 23));
        EXPECT_EQ(run.notices.back().text.substr(run.notices.back().text.size() - units.size() - 1), "\n" + units);
        EXPECT_NE(run.dpi.find("T Vs 0.000 Z    90.0000"), std::string::npos) << run.dpi;
        EXPECT_EQ(run.dpi.find("U Vs"), std::string::npos) << run.dpi;
      }
    }
  }
}

TEST(Geodimeter, SexagesimalDegreesOfUnitCodeTwo) {
  // 23=2112: metres, angles DDD.MMSS. By hand: 123 30'45" = 123.5125 deg =
  // 137.2361 gon; 87 15' = 96.9444 gon; 359 59'59" = 399.9997 gon.
  const std::string input =
      CrLfLines({"23=2112", "2=S1", "3=1.500", "5=P1", "6=1.600", "7=123.3045", "8=87.1500",
                 "9=100.000", "5=P2", "7=359.5959", "8=90.0000"});
  const Conversion numeric = Convert(mirvane::ConvertGeodimeter, input, true);
  EXPECT_EQ(numeric.dpi, NumericDpiHeader("Geodimeter", false) + "S1 1.500\r\n" + Blanks(8) +
                             "P1   1.600   137.2361    96.9444    100.000\r\n" + Blanks(8) +
                             "P2   1.600   399.9997   100.0000 *\r\n");
  ASSERT_EQ(numeric.notices.size(), 1u);
  EXPECT_EQ(numeric.notices[0].caption, Cp("Geodimeter - градуси°'"));
  const Conversion keyword = Convert(mirvane::ConvertGeodimeter, input, false);
  EXPECT_EQ(keyword.dpi, KeywordDpiHeader("Geodimeter") + "Stn S1 Vi 1.500\r\n" + " Nt  " +
                             Blanks(8) + "P1 Vs 1.600 R   137.2361 Z    96.9444 S    100.000\r\n" +
                             " Nt  " + Blanks(8) + "P2 Vs 1.600 R   399.9997 Z   100.0000\r\n");

  // Code 3 is decimal degrees (90.3 deg = 100.3333 gon), code 1 gon again.
  struct Case {
    std::vector<std::string> units;
    const char* r;
  };
  for (const Case& c : {Case{{"23=0013"}, "100.3333"}, Case{{"23=0012"}, "100.5556"},
                        Case{{"23=0013", "23=0011"}, " 90.3000"}}) {
    std::vector<std::string> lines = c.units;
    lines.insert(lines.end(), {"2=S", "5=T", "7=90.3"});
    const Conversion run = Convert(mirvane::ConvertGeodimeter, CrLfLines(lines), false);
    EXPECT_NE(run.dpi.find(std::string(" R   ") + c.r + "\r\n"), std::string::npos) << run.dpi;
  }

  // 60 minutes cannot be DDD.MMSS: the run stops at that line.
  const Conversion bad = Convert(mirvane::ConvertGeodimeter,
                                 CrLfLines({"23=2112", "2=S", "5=T", "7=10.6000", "5=U"}), true);
  ASSERT_EQ(bad.notices.size(), 2u);
  EXPECT_EQ(bad.notices[1].caption, "Geodimeter - error");
  EXPECT_EQ(bad.notices[1].text.substr(bad.notices[1].text.size() - 10), "\n7=10.6000");
  EXPECT_EQ(bad.dpi, NumericDpiHeader("Geodimeter", false) + "S 0.000 *\r\n");
}

TEST(Geodimeter, StationBlockAndReferenceObject) {
  // The station's coordinates come before its instrument height; the
  // reference object (62) has coordinates of its own.
  const std::string input = CrLfLines(
      {"2=S1", "37=5000.000", "38=3000.000", "39=200.000", "3=1.550", "62=RO", "37=5100.000",
       "38=3100.000", "39=201.000", "5=P1", "6=1.700", "7=50.0000", "8=100.0000", "9=25.000"});
  const std::string rows =
      "     S1 6 5000.000 3000.000 4 200.0000    0.0    0.0   0.000    0.00\r\n"
      "     RO 6 5100.000 3100.000 4 201.0000    0.0    0.0   0.000    0.00\r\n";
  const Conversion numeric = Convert(mirvane::ConvertGeodimeter, input, true);
  EXPECT_EQ(numeric.dpi, NumericDpiHeader("Geodimeter", false) + "S1 1.550\r\n" + Blanks(8) +
                             "P1   1.700    50.0000   100.0000     25.000 *\r\n");
  EXPECT_EQ(numeric.kor, NumericKorHeaderK2(KorObject()) + rows);
  ASSERT_EQ(numeric.notices.size(), 1u);
  ExpectGonTaken(numeric.notices[0]);
  const Conversion keyword = Convert(mirvane::ConvertGeodimeter, input, false);
  EXPECT_EQ(keyword.dpi, KeywordDpiHeader("Geodimeter") + "Stn S1 Vi 1.550\r\n" + " Nt  " +
                             Blanks(8) + "P1 Vs 1.700 R    50.0000 Z   100.0000 S     25.000\r\n");
  EXPECT_EQ(keyword.kor, KeywordKorHeaderK2(KorObject()) + rows);
}

TEST(Geodimeter, ComputedCoordinatesOfAMeasuredTargetAreNotGiven) {
  // P1 measured, with the coordinates the instrument computed: plan class 7;
  // P2, coordinates alone, a known point: 6.
  const std::string input =
      CrLfLines({"2=S1", "3=1.550", "5=P1", "6=1.700", "7=50.0000", "8=100.0000", "9=25.000",
                 "37=5017.678", "38=3017.678", "39=200.150", "5=P2", "37=5100.000", "38=3100.000",
                 "39=201.000"});
  const std::string rows =
      "     P1 7 5017.678 3017.678 6 200.1500    0.0    0.0   0.000    0.00\r\n"
      "     P2 6 5100.000 3100.000 4 201.0000    0.0    0.0   0.000    0.00\r\n";
  EXPECT_EQ(Convert(mirvane::ConvertGeodimeter, input, true).kor,
            NumericKorHeaderK2(KorObject()) + rows);
  EXPECT_EQ(Convert(mirvane::ConvertGeodimeter, input, false).kor,
            KeywordKorHeaderK2(KorObject()) + rows);
}

TEST(Geodimeter, AreaFilePointsWithAndWithoutHeight) {
  // Coordinates only: rows, no stand-in station, no DPI line; 101 has no height.
  const std::string input = CrLfLines({"5=101", "4=FENCE", "37=1000.000", "38=2000.000", "5=102",
                                       "37=1010.000", "38=2010.000", "39=55.500"});
  const std::string rows =
      "    101 6 1000.000 2000.000 0 0.0000    0.0    0.0   0.000    0.00\r\n"
      "    102 6 1010.000 2010.000 4 55.5000    0.0    0.0   0.000    0.00\r\n";
  const Conversion numeric = Convert(mirvane::ConvertGeodimeter, input, true);
  EXPECT_EQ(numeric.dpi, NumericDpiHeader("Geodimeter", false) + " *\r\n");
  EXPECT_EQ(numeric.kor, NumericKorHeaderK2(KorObject()) + rows);
  ASSERT_EQ(numeric.notices.size(), 1u);
  ExpectGonTaken(numeric.notices[0]);
  const Conversion keyword = Convert(mirvane::ConvertGeodimeter, input, false);
  EXPECT_EQ(keyword.dpi, KeywordDpiHeader("Geodimeter"));
  EXPECT_EQ(keyword.kor, KeywordKorHeaderK2(KorObject()) + rows);
}

TEST(Geodimeter, AJobWithoutUnitsIsReadInTheUnitItsFacePairsCloseIn) {
  // No label 23. The real job: 7 = 354.0755, 17 = 174.0749 differ by
  // 180.0006, 20 gon short of a face pair, but in DDD.MMSS by 180 00'06":
  // degrees. By hand: 354 07'55" = 354.131944 deg = 393.4799 gon; 89 18'05"
  // = 89.301389 deg = 99.2238 gon; 174 07'49" = 174.130278 deg = 193.4781
  // gon, without its zenith angle turned to face one: 393.4781.
  const char* const degrees =
      "двойките отчети в двете положения на тръбата се затварят в градуси (DDD.MMSS), а в гради "
      "не: ъглите са четени в градуси";
  const char* const gonByPairs =
      "ъглите са четени в гради, в които се затварят двойките отчети в двете положения на тръбата";
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    const char* caption;
    const char* angles;  // the box's words on the angles; nullptr: no box
    std::string written;  // the target's lines, keyword
  };
  const std::string t = " Nt  " + Blanks(6) + "3059 Vs 0.000 R ";
  const Case cases[] = {
      {"degrees", {"2=S1", "5=3059", "17=174.0749", "7=354.0755", "8=89.1805"}, "Geodimeter - градуси°'", degrees,
       t + "  393.4799 Z    99.2238\r\n" + t + "  393.4781\r\n"},
      // A gon job's pairs: 100 and 300.0010, zenith angles 99 and 301.
      {"gon", {"2=S1", "5=3059", "7=100.0000", "8=99.0000", "17=300.0010", "18=301.0000"}, "Geodimeter - гради",
       gonByPairs, t + "  100.0000 Z    99.0000\r\n" + t + "  300.0010 Z   301.0000\r\n"},
      // One pair closes in gon, the other in degrees: gon, as when no pair tells.
      {"both", {"2=S1", "5=3059", "7=100.0000", "17=300.0010", "5=3060", "7=354.0755", "17=174.0749"},
       "Geodimeter - гради", "ъглите са четени в гради",
       t + "  100.0000\r\n" + t + "  100.0010\r\n" + " Nt  " + Blanks(6) + "3060 Vs 0.000 R   354.0755\r\n" +
           " Nt  " + Blanks(6) + "3060 Vs 0.000 R   374.0749\r\n"},
      {"no pairs", {"2=S1", "5=3059", "7=354.0755", "8=89.1805"}, "Geodimeter - гради", "ъглите са четени в гради",
       t + "  354.0755 Z    89.1805\r\n"},
      // The good data beside it: the job states degrees, no box of its own.
      {"stated", {"23=0012", "2=S1", "5=3059", "17=174.0749", "7=354.0755", "8=89.1805"}, "Geodimeter - градуси°'",
       nullptr, t + "  393.4799 Z    99.2238\r\n" + t + "  393.4781\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Conversion run = Convert(mirvane::ConvertGeodimeter, CrLfLines(c.lines), false);
    EXPECT_EQ(run.dpi, KeywordDpiHeader("Geodimeter") + "Stn S1 Vi 0.000\r\n" + c.written);
    ASSERT_EQ(run.notices.size(), 1u);
    EXPECT_EQ(run.notices[0].caption, Cp(c.caption));
    if (c.angles) {
      EXPECT_EQ(run.notices[0].text, Cp("Файлът не посочва мерните единици (код 23): ") + Cp(c.angles) +
                                         Cp(", дължините в метри."));
    } else {
      EXPECT_EQ(run.notices[0].text, Cp("Внимание, ъгловите единици са градуси°!"));
    }
  }
}

TEST(Geodimeter, FacePairsCloseWithinATenthOfAGon) {
  // Directions half a circle apart, zenith angles adding up to a full one,
  // each within 0.1 gon; a pair across 0 closes too. Gon readings that are
  // no DDD.MMSS (67 seconds) close in gon alone. Labels after a unit label
  // are in a stated unit and not looked at.
  struct Case {
    std::vector<std::pair<std::uint16_t, const char*>> labels;
    mirvane::AngleUnit unit;
    bool byPairs;  // the box says the pairs closed
  };
  using mirvane::AngleUnit;
  const Case cases[] = {
      {{{7, "100.0000"}, {17, "300.0999"}}, AngleUnit::Gon, true},
      {{{7, "100.0000"}, {17, "300.1001"}}, AngleUnit::Gon, false},
      {{{7, "399.9990"}, {17, "199.9995"}}, AngleUnit::Gon, true},
      {{{8, "99.0000"}, {18, "301.0999"}}, AngleUnit::Gon, true},
      {{{24, "123.4567"}, {17, "323.4567"}}, AngleUnit::Gon, true},
      // 10 00'00" and 190 00'05": 11.1111 and 211.1126 gon, 0.0015 over.
      {{{24, "10.0000"}, {17, "190.0005"}}, AngleUnit::Sexagesimal, true},
      // 89 18'05" + 270 41'55" = 360 degrees.
      {{{25, "89.1805"}, {18, "270.4155"}}, AngleUnit::Sexagesimal, true},
      // A pair of each target: 7 with 17 of one target, not of the next.
      {{{7, "10.0000"}, {5, "P2"}, {17, "190.0005"}}, AngleUnit::Gon, false},
      {{{23, "0011"}, {7, "10.0000"}, {17, "190.0005"}}, AngleUnit::Gon, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.labels[0].first) + "=" + c.labels[0].second + ", " + c.labels.back().second);
    mirvane::UnstatedAngleUnit judge;
    for (const auto& [label, value] : c.labels) judge.take(label, value);
    judge.take(5, "end");
    EXPECT_EQ(judge.unit(), c.unit);
    EXPECT_EQ(judge.text().find(Cp("се затварят")) != std::string::npos, c.byPairs) << judge.text();
  }
}

TEST(Geodimeter, HeightDifferenceAlone) {
  // The keyword flavour gives it a line of its own target; the numeric
  // flavour has no place for it.
  const std::string input = CrLfLines({"2=S", "5=T", "10=0.250"});
  EXPECT_EQ(Convert(mirvane::ConvertGeodimeter, input, false).dpi,
            KeywordDpiHeader("Geodimeter") + "Stn S Vi 0.000\r\n" + " Nt  " + Blanks(9) +
                "T Vs 0.000 h      0.250\r\n");
  EXPECT_EQ(Convert(mirvane::ConvertGeodimeter, input, true).dpi,
            NumericDpiHeader("Geodimeter", false) + "S 0.000 *\r\n");
}

TEST(Geodimeter, FaceDirectionsWithoutZenithAngles) {
  // P1: directions of both faces (24, 17) and a distance after face two's,
  // no zenith angles: face two turned to face one (210.0010 - 200), 0.0000
  // keeping the zenith angle's place, the distance on face two's line only; P2: both faces complete, face two kept as read. P2's
  // second line shows Vs with the 4 decimals of the zenith angle before it.
  const std::string input =
      CrLfLines({"2=S1", "3=1.500", "5=P1", "6=1.600", "24=10.0000", "17=210.0010", "9=50.000",
                 "5=P2", "24=20.0000", "25=99.0000", "17=220.0000", "18=301.0000"});
  const Conversion numeric = Convert(mirvane::ConvertGeodimeter, input, true);
  EXPECT_EQ(numeric.dpi, NumericDpiHeader("Geodimeter", false) + "S1 1.500\r\n" + Blanks(8) +
                             "P1   1.600    10.0000\r\n" + Blanks(8) +
                             "P1   1.6000    10.0010     0.0000     50.000\r\n" + Blanks(8) +
                             "P2   1.600    20.0000    99.0000\r\n" + Blanks(8) +
                             "P2   1.6000   220.0000   301.0000 *\r\n");
  const Conversion keyword = Convert(mirvane::ConvertGeodimeter, input, false);
  EXPECT_EQ(keyword.dpi, KeywordDpiHeader("Geodimeter") + "Stn S1 Vi 1.500\r\n" + " Nt  " +
                             Blanks(8) + "P1 Vs 1.600 R    10.0000\r\n" + " Nt  " +
                             Blanks(8) + "P1 Vs 1.600 R    10.0010 S     50.000\r\n" + " Nt  " +
                             Blanks(8) + "P2 Vs 1.600 R    20.0000 Z    99.0000\r\n" + " Nt  " +
                             Blanks(8) + "P2 Vs 1.600 R   220.0000 Z   301.0000\r\n");
}

TEST(Geodimeter, FaceTwoDirectionWithoutZenithAngleIsTurnedToFaceOne) {
  // Without its zenith angle nothing marks a face-two line as face two: its
  // direction is written as R - 200 gon within [0, 400), to average with
  // face one; a value that would be written as 400.0000 is 0.
  struct Case {
    const char* faceTwo;
    const char* written;
  };
  for (const Case& c : {Case{"210.0010", " 10.0010"}, Case{"93.4256", "293.4256"},
                        Case{"200.0000", "  0.0000"}, Case{"0.0000", "200.0000"},
                        Case{"399.9999", "199.9999"}, Case{"199.99998", "  0.0000"}}) {
    SCOPED_TRACE(c.faceTwo);
    const std::string input =
        CrLfLines({"2=1", "5=4", "24=1.0000", std::string("17=") + c.faceTwo, "11=32.392"});
    EXPECT_EQ(Convert(mirvane::ConvertGeodimeter, input, false).dpi,
              KeywordDpiHeader("Geodimeter") + "Stn 1 Vi 0.000\r\n" + " Nt  " + Blanks(9) +
                  "4 Vs 0.000 R     1.0000\r\n" + " Nt  " + Blanks(9) +
                  "4 Vs 0.000 R   " + c.written + " D     32.392\r\n");
  }
}

TEST(Geodimeter, DegreeJobFacesAndReferenceObject) {
  // DDD.MMSS (23=..12). Target 4: 24 = 264 04'49" = 293.4225 gon, 17 =
  // 84 04'59" = 93.4256 gon, turned to 293.4256; the one distance, after
  // face one's direction, on face one's line only. A gon job's reference
  // object 7 takes its circle reading (21) as its direction; its distance of
  // 0 is no distance.
  const std::string degrees = CrLfLines({"23=0012", "2=100", "3=1.500", "5=4", "6=1.600",
                                         "17=84.0459", "24=264.0449", "11=32.392"});
  const Conversion numeric = Convert(mirvane::ConvertGeodimeter, degrees, true);
  EXPECT_EQ(numeric.dpi, NumericDpiHeader("Geodimeter", false) + "100 1.500\r\n" + Blanks(9) +
                             "4   1.600   293.4225     0.0000    -32.392\r\n" + Blanks(9) +
                             "4   1.600   293.4256 *\r\n");
  const std::string reference =
      CrLfLines({"2=100", "3=1.500", "62=7", "11=0.000", "21=92.4461", "5=4", "7=100.0000"});
  EXPECT_EQ(Convert(mirvane::ConvertGeodimeter, reference, false).dpi,
            KeywordDpiHeader("Geodimeter") + "Stn 100 Vi 1.500\r\n" + " Nt  " + Blanks(9) +
                "7 Vs 0.000 R    92.4461\r\n" + " Nt  " + Blanks(9) +
                "4 Vs 0.000 R   100.0000\r\n");
}

TEST(Geodimeter, FailuresAndOddLines) {
  // A unit value without its length and angle digits stops the run with the
  // unit box; the target read before it (in gon, with the box that says so)
  // is written. Lines without a label and value are passed over.
  const Conversion run = Convert(mirvane::ConvertGeodimeter,
                                 CrLfLines({"2=S", "5=T", "7=1", "==", "=5", "23=1", "5=U"}), true);
  ASSERT_EQ(run.notices.size(), 2u);
  ExpectGonTaken(run.notices[0]);
  EXPECT_EQ(run.notices[1].caption, "Geodimeter - error");
  EXPECT_EQ(run.notices[1].text,
            Cp("Непозната мерна единица за дължини, преобразуването спира на ред:\n23=1"));
  EXPECT_EQ(run.dpi, NumericDpiHeader("Geodimeter", false) + "S 0.000\r\n" + Blanks(9) +
                         "T   0.000     1.0000 *\r\n");

  // A target before any station: the stand-in station and its box, once.
  const Conversion early =
      Convert(mirvane::ConvertGeodimeter, CrLfLines({"5=T", "7=1", "5=U", "7=2"}), false);
  EXPECT_EQ(early.dpi, KeywordDpiHeader("Geodimeter") + "Stn 1  Vi 1\r\n" + " Nt  " + Blanks(9) +
                           "T Vs 0.000 R     1.0000\r\n" + " Nt  " + Blanks(9) +
                           "U Vs 0.000 R     2.0000\r\n");
  ASSERT_EQ(early.notices.size(), 2u);
  ExpectGonTaken(early.notices[0]);
  EXPECT_EQ(early.notices[1].caption, "Geodimeter error");
}

}  // namespace
}  // namespace mirvane_test
