// The UOMZ 3Ta5 reader.

#include <gtest/gtest.h>

#include "mirvane/InstrumentFixtures.h"
#include "mirvane/ReaderTestSupport.h"

namespace mirvane_test {
namespace {

TEST(Uomz3Ta5, FixtureInBothFlavours) {
  const std::string input = CrLfLines(Uomz3Ta5Fixture());
  const std::string rows =
      "P9 5 1000.000 2000.000 3 100.000    0.0    0.0   0.000    0.00\r\n"
      "P8 7 1100.000 2100.000 6 101.000    0.0    0.0   0.000    0.00\r\n";  // measured
  const Conversion numeric = Convert(mirvane::Convert3Ta5, input, true);
  EXPECT_TRUE(numeric.result);
  EXPECT_EQ(numeric.dpi, NumericDpiHeader("3Ta5", false) + "ST1  1.500  SC" + "\r\n " + Blanks(13) +
                             "P1  1.600    -0.0000     0.0000      0.000   TC" + "  *\r\nST2  1.450" + "\r\n " + Blanks(13) +
                             "P2  1.700");
  EXPECT_EQ(numeric.kor, NumericKorHeader("3Ta5") + rows);
  EXPECT_TRUE(numeric.notices.empty());

  const Conversion keyword = Convert(mirvane::Convert3Ta5, input, false);
  EXPECT_EQ(keyword.dpi, KeywordDpiHeaderFor(Cp("Обект: 3Ta5 измервания в метри и гради ")) +
                             "Stn ST1 Vi 1.500 Cd SC\r\n" + " Nt " + Blanks(13) +
                             "P1 Vs  1.600 Cd TC\r\n" + "Stn ST2 Vi 1.450\r\n" + " Nt " +
                             Blanks(13) + "P2 Vs  1.700\r\n");
  EXPECT_EQ(keyword.kor, KeywordKorHeader("3Ta5") + rows);

  const Conversion noCodes = Convert(mirvane::Convert3Ta5, input, true, false);
  EXPECT_EQ(noCodes.dpi, NumericDpiHeader("3Ta5", false) + "ST1  1.500" + "\r\n " + Blanks(13) +
                             "P1  1.600" + "  *\r\nST2  1.450" + "\r\n " + Blanks(13) +
                             "P2  1.700");
}

TEST(Uomz3Ta5, HeaderLineIsAStationRecord) {
  // A line that begins with a letter is read as a station; one too short for
  // its height ends the run with the box; an observation before any station
  // is written as it comes.
  const std::string observation = ColumnLine("20").at(11, "P1", 12).at(71, "1.5", 12);
  const Conversion run =
      Convert(mirvane::Convert3Ta5, CrLfLines({observation, "Data of a 3Ta5"}), true);
  EXPECT_EQ(run.dpi, NumericDpiHeader("3Ta5", false) + "\r\n " + Blanks(13) + "P1  1.500");
  ASSERT_EQ(run.notices.size(), 1u);
  EXPECT_EQ(run.notices[0].caption, "3Ta5 - error");
  EXPECT_EQ(run.notices[0].text, Cp("Грешка на ред:\nData of a 3Ta5"));
}

TEST(Uomz3Ta5, StationAfterObservationsWithoutStation) {
  // Observations before the first station stand in a block of their own; the
  // station that follows starts on a new line after "  *" instead of running
  // on at the end of the last observation line.
  const std::string observation = ColumnLine("20").at(11, "P1", 12).at(71, "1.5", 12);
  const std::string station = ColumnLine("0").at(11, "S1", 12).at(71, "1.55", 12);
  const std::string input = CrLfLines({observation, station});
  const Conversion numeric = Convert(mirvane::Convert3Ta5, input, true);
  EXPECT_EQ(numeric.dpi, NumericDpiHeader("3Ta5", false) + "\r\n " + Blanks(13) + "P1  1.500" +
                             "  *\r\nS1  1.550");
  EXPECT_TRUE(numeric.notices.empty());
  const Conversion keyword = Convert(mirvane::Convert3Ta5, input, false);
  EXPECT_EQ(keyword.dpi, KeywordDpiHeaderFor(Cp("Обект: 3Ta5 измервания в метри и гради ")) +
                             " Nt " + Blanks(13) + "P1 Vs  1.500\r\nStn S1 Vi 1.550\r\n");
}

TEST(Uomz3Ta5, AnObservationWritesTheReadingsItHolds) {
  // A set-up and its target as the instrument writes them: the slope
  // distance right-aligned in 36-51, the zenith angle in 52-67 (100.28889
  // gon, 4 decimals in the file written: 100.2889), the target height in
  // 71-82 under the station's Vi.
  const std::string input = CrLfLines({
      "0          P307                                                               1.505",
      "20         P306                              564.983       100.28889          1.600",
  });
  const Conversion numeric = Convert(mirvane::Convert3Ta5, input, true);
  EXPECT_EQ(numeric.dpi, NumericDpiHeader("3Ta5", false) + "P307  1.505" + "\r\n " + Blanks(11) +
                             "P306  1.600    -0.0000   100.2889    564.983");
  EXPECT_TRUE(numeric.notices.empty());
  const Conversion keyword = Convert(mirvane::Convert3Ta5, input, false);
  EXPECT_EQ(keyword.dpi, KeywordDpiHeaderFor(Cp("Обект: 3Ta5 измервания в метри и гради ")) +
                             "Stn P307 Vi 1.505\r\n" + " Nt " + Blanks(11) +
                             "P306 Vs  1.600 Z   100.2889 S    564.983\r\n");
  EXPECT_TRUE(keyword.notices.empty());

  // A distance alone is written alone.
  const std::string distanceOnly =
      ColumnLine("20").at(11, "P5", 12).at(36, "      12.345", 16).at(71, "1.6", 12);
  const Conversion alone = Convert(mirvane::Convert3Ta5, CrLfLines({distanceOnly}), false);
  EXPECT_EQ(alone.dpi, KeywordDpiHeaderFor(Cp("Обект: 3Ta5 измервания в метри и гради ")) + " Nt " +
                           Blanks(13) + "P5 Vs  1.600 S     12.345\r\n");
}

TEST(Uomz3Ta5, AReadingOutsideTheRecordsColumnsStopsWithTheLineNamed) {
  // A direction where it would share the target height's columns (68-83)
  // has no column the reader can take apart from Vs: the conversion stops
  // at its line, with what came before written; the good line beside it
  // (its Vs ending at 82) passes.
  const std::string station = ColumnLine("0").at(11, "S1", 12).at(71, "       1.550", 12);
  const std::string direction = ColumnLine("20").at(11, "P1", 12).at(36, "          25.000", 16)
                                    .at(52, "        99.12345", 16).at(68, "       123.45678", 16);
  const std::string inFront = ColumnLine("20").at(11, "P2", 12).at(68, "12", 3).at(71, "       1.600", 12);
  for (const std::string& bad : {direction, inFront}) {
    SCOPED_TRACE(bad);
    const Conversion run = Convert(mirvane::Convert3Ta5, CrLfLines({station, bad}), false);
    EXPECT_EQ(run.dpi, KeywordDpiHeaderFor(Cp("Обект: 3Ta5 измервания в метри и гради ")) +
                           "Stn S1 Vi 1.550\r\n");
    ASSERT_EQ(run.notices.size(), 1u);
    EXPECT_EQ(run.notices[0].caption, "3Ta5 - error");
    EXPECT_EQ(run.notices[0].text,
              Cp("Наблюдението има отчет извън колоните на наклоненото разстояние, зенитния ъгъл и "
                 "височината на сигнала, преобразуването спира на ред:\n") + bad);
  }
}

}  // namespace
}  // namespace mirvane_test
