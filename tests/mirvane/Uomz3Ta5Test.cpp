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

}  // namespace
}  // namespace mirvane_test
