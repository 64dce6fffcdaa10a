// The Sokkia SDL digital-level reader.

#include <gtest/gtest.h>

#include "mirvane/ReaderFixtures.h"
#include "mirvane/ReaderTestSupport.h"

namespace mirvane_test {
namespace {

std::string SdlDpiHeader(bool numeric) {
  const std::string object = Cp("Обект: SDL измервания в метри и гради\r\n");
  if (!numeric) return KeywordDpiHeader("SDL");
  return object + Cp("6  10  1 (клас, ср.кв.гр. за 1 тежест и дължината)") + "\r\n" +
         "NS     NT   h   S \r\n";
}

// A benchmark row: height class 5 for the height the line starts from (a
// given benchmark), 6 (= Klasv) for the level's running elevations.
std::string Row(const std::string& name, const std::string& elevation, char heightClass = '6') {
  return Blanks(10 - static_cast<int>(name.size())) + name + " 9 000.00 000.00 " + heightClass + " " +
         Blanks(8 - static_cast<int>(elevation.size())) + elevation +
         "   0.0    0.0   0.000    0.00\r\n";
}

TEST(SokkiaSdl, BackAndForeReadingsInBothFlavours) {
  const std::string input = CrLfLines(SdlFixture());
  // A's elevation, on the first back reading, starts the line; F, a record
  // of another code, is entered.
  const std::string rows = Row("A", "100.0000", '5') + Row("B", "100.3000") + Row("C", "100.5000") +
                           Row("D", "100.1000") + Row("D", "100.1000") + Row("E", "100.3000") +
                           Row("F", "5.0000", '5');
  // A to B: dh 1.5 - 1.2, D 20 + 25; A to C: 0.5, 50; A to D: 0.1, 35; D to E: 0.2, 22.
  const Conversion numeric = Convert(mirvane::ConvertSokkiaSdl, input, true);
  EXPECT_TRUE(numeric.result);
  EXPECT_EQ(numeric.dpi, SdlDpiHeader(true) + Blanks(7) + "A" + Blanks(8) +
                             "B     0.3000  0.04500\r\n" + Blanks(16) +
                             "C     0.5000  0.05000\r\n" + Blanks(16) +
                             "D     0.1000  0.03500 *\r\n" + Blanks(7) + "D" + Blanks(8) +
                             "E     0.2000  0.02200 *\r\n");
  EXPECT_EQ(numeric.kor, NumericKorHeader("SDL") + rows);
  // The back reading to D begins the next set-up: no back readings to
  // different points in one.
  EXPECT_TRUE(numeric.notices.empty());

  const Conversion keyword = Convert(mirvane::ConvertSokkiaSdl, input, false);
  EXPECT_EQ(keyword.dpi, SdlDpiHeader(false) + "Stn " + Blanks(7) + "A Nt " + Blanks(9) +
                             "B h     0.3000 D    45.000\r\n" + Blanks(6) + " Nt " + Blanks(9) +
                             "C h     0.5000 D    50.000\r\n" + Blanks(6) + " Nt " + Blanks(9) +
                             "D h     0.1000 D    35.000\r\n" + "Stn " + Blanks(7) + "D Nt " +
                             Blanks(9) + "E h     0.2000 D    22.000\r\n");
  EXPECT_EQ(keyword.kor, KeywordKorHeader("SDL") + rows);
}

TEST(SokkiaSdl, TwoSetUpsOnOneBenchmarkStayApart) {
  // The level set up twice on B1: B1 -> N1 1.0 - 1.5 = -0.5000, B1 -> N2
  // 2.0 - 0.5 = 1.5000, each over 20 + 20 m.
  const std::string input =
      CrLfLines({"SDL30,V1.0,0001,x,0", "1,B1,x,x,1,20.000,1.0000,100.0000",
                 "2,N1,x,x,2,20.000,1.5000,99.5000", "3,B1,x,x,1,20.000,2.0000,100.0000",
                 "4,N2,x,x,2,20.000,0.5000,101.5000"});
  const Conversion numeric = Convert(mirvane::ConvertSokkiaSdl, input, true);
  EXPECT_TRUE(numeric.notices.empty());
  EXPECT_EQ(numeric.dpi, SdlDpiHeader(true) + Blanks(6) + "B1" + Blanks(7) +
                             "N1    -0.5000  0.04000 *\r\n" + Blanks(6) + "B1" + Blanks(7) +
                             "N2     1.5000  0.04000 *\r\n");
  const Conversion keyword = Convert(mirvane::ConvertSokkiaSdl, input, false);
  EXPECT_EQ(keyword.dpi, SdlDpiHeader(false) +
                             KeywordLevellingLeg("B1", "N1", "-0.5000", "40.000") +
                             KeywordLevellingLeg("B1", "N2", "1.5000", "40.000"));
}

TEST(SokkiaSdl, BackReadingsAreComparedWithinOneSetUp) {
  // A line A - P1 - P2 - P3 in BFFB, the second back reading 0.4 mm and the
  // second fore reading 0.2 mm higher, their distances 0.2 m longer and
  // shorter: A -> P1 1.5 - 1.2 + 0.1 mm over 20 + 21, P1 -> P2 1.1 - 1.6 over
  // 15 + 16, P2 -> P3 1.4 - 1.35 over 30 + 28. Its back readings name three
  // points, one in each set-up: no box.
  const std::string input =
      CrLfLines({"SDL30,V1.0,0001,x,0", "1,A,x,x,1,20.0,1.5000,0", "2,P1,x,x,2,21.0,1.2000,0",
                 "3,P1,x,x,2,20.8,1.2002,0", "4,A,x,x,1,20.2,1.5004,0", "5,P1,x,x,1,15.0,1.1000,0",
                 "6,P2,x,x,2,16.0,1.6000,0", "7,P2,x,x,2,15.8,1.6002,0", "8,P1,x,x,1,15.2,1.1004,0",
                 "9,P2,x,x,1,30.0,1.4000,0", "10,P3,x,x,2,28.0,1.3500,0",
                 "11,P3,x,x,2,27.8,1.3502,0", "12,P2,x,x,1,30.2,1.4004,0"});
  const Conversion run = Convert(mirvane::ConvertSokkiaSdl, input, false);
  EXPECT_TRUE(run.notices.empty());
  EXPECT_EQ(run.dpi, SdlDpiHeader(false) + KeywordLevellingLeg("A", "P1", "0.3001", "41.000") +
                         KeywordLevellingLeg("P1", "P2", "-0.4999", "31.000") +
                         KeywordLevellingLeg("P2", "P3", "0.0501", "58.000"));
  // Back readings to A and then C in one set-up (no reading between them):
  // the box, and C's replaces A's: C -> D 2.0 - 0.5 over 10 + 10.
  const Conversion replaced = Convert(mirvane::ConvertSokkiaSdl,
                                      CrLfLines({"SDL30,V1.0,0001,x,0", "1,A,x,x,1,10,1.0,0",
                                                 "2,C,x,x,1,10,2.0,0", "3,D,x,x,2,10,0.5,0"}),
                                      false);
  ASSERT_EQ(replaced.notices.size(), 1u);
  EXPECT_EQ(replaced.notices[0].caption, "A C");
  EXPECT_EQ(replaced.notices[0].text, Cp("Отчети назад към различни точки!"));
  EXPECT_EQ(replaced.dpi, SdlDpiHeader(false) + KeywordLevellingLeg("C", "D", "1.5000", "20.000"));
}

TEST(SokkiaSdl, FeetInTheHeaderScaleEveryLength) {
  const std::string input = CrLfLines({"SDL30,V1.0,0001,x,1", "1,A,x,x,1,10,2,100",
                                       "2,B,x,x,2,10,1,100"});
  const Conversion run = Convert(mirvane::ConvertSokkiaSdl, input, true);
  EXPECT_TRUE(run.notices.empty());
  // 1 ft = 0.3048 m: dh 0.3048, D 20 ft = 6.096 m, elevation 30.4800.
  EXPECT_EQ(run.dpi, SdlDpiHeader(true) + Blanks(7) + "A" + Blanks(8) + "B     0.3048  0.00610 *\r\n");
  EXPECT_EQ(run.kor, NumericKorHeader("SDL") + Row("A", "30.4800", '5') + Row("B", "30.4800"));
}

TEST(SokkiaSdl, ALengthUnitTheReaderDoesNotKnowStopsTheConversionAtTheHeader) {
  // The header's field 4: 0 or empty metres, 1 feet; 2, a letter or 65536
  // (which a 16-bit code would take for 0, metres) are no unit it knows.
  for (const char* header : {"SDL30,V1.0,0001,x,2", "SDL30,V1.0,0001,x,F", "SDL30,V1.0,0001,x,65536"}) {
    const std::string input = CrLfLines({header, "1,A,x,x,1,10,2,100", "2,B,x,x,2,10,1,100"});
    for (const bool numeric : {true, false}) {
      SCOPED_TRACE(std::string(header) + (numeric ? ", numeric" : ", keyword"));
      const Conversion run = Convert(mirvane::ConvertSokkiaSdl, input, numeric);
      ASSERT_EQ(run.notices.size(), 1u);
      EXPECT_EQ(run.notices[0].caption, "Sokkia SDL - error");
      EXPECT_EQ(run.notices[0].text,
                Cp("Непозната мерна единица за дължини, преобразуването спира на ред:\n") + header);
      EXPECT_EQ(run.dpi.find(" A "), std::string::npos) << run.dpi;
      EXPECT_EQ(run.kor, numeric ? NumericKorHeader("SDL") : KeywordKorHeader("SDL"));
    }
  }
}

TEST(SokkiaSdl, HeaderOnlyAndShortLines) {
  const Conversion run = Convert(mirvane::ConvertSokkiaSdl, CrLfLines({"SDL,,,,0", "1,2", "   "}),
                                 true);
  EXPECT_EQ(run.dpi, SdlDpiHeader(true) + " *\r\n");
  EXPECT_EQ(run.kor, NumericKorHeader("SDL"));
  // Nothing came of the file, and the user is told so.
  ASSERT_EQ(run.notices.size(), 1u);
  EXPECT_EQ(run.notices[0].caption, "Sokkia SDL - error");
  EXPECT_EQ(run.notices[0].text,
            Cp("Нищо не е преобразувано: във файла няма станции, измервания или координати."));
}

TEST(SokkiaSdl, LineWithTooFewFieldsEndsTheRunWithTheBox) {
  const std::string bad = "3,C,x,x,2,10";
  const std::string input = CrLfLines({"SDL,,,,0", "1,A,x,x,1,10,1,5", bad, "2,B,x,x,2,10,1,5"});
  const Conversion run = Convert(mirvane::ConvertSokkiaSdl, input, true);
  EXPECT_TRUE(run.result);
  ASSERT_EQ(run.notices.size(), 1u);
  EXPECT_EQ(run.notices[0].caption, "Sokkia SDL - error");
  EXPECT_EQ(run.notices[0].text.substr(run.notices[0].text.size() - bad.size() - 1), "\n" + bad);
  EXPECT_EQ(run.dpi, SdlDpiHeader(true) + " *\r\n");
  EXPECT_EQ(run.kor, NumericKorHeader("SDL") + Row("A", "5.0000", '5'));
}

TEST(SokkiaSdl, CodesMakeNoDifference) {
  const std::string input = CrLfLines(SdlFixture());
  EXPECT_EQ(Convert(mirvane::ConvertSokkiaSdl, input, true, true).dpi,
            Convert(mirvane::ConvertSokkiaSdl, input, true, false).dpi);
}

}  // namespace
}  // namespace mirvane_test
