// The Sokkia SCR raw reader.

#include <gtest/gtest.h>

#include "mirvane/ReaderFixtures.h"
#include "mirvane/ReaderTestSupport.h"

namespace mirvane_test {
namespace {

// The coordinate rows expected from ScrRawFixture, shared by both flavours because only the header
// above them differs. The literals join into one string, so a row added here is expected in both
// .kor checks.
const char* kRows =
    "ST1 6 1000.000 2000.000 4 100.000    0.0    0.0   0.000    0.00\r\n"
    "109 6 1100.500 2100.250 4 101.125    0.0    0.0   0.000    0.00\r\n"
    "201 7 1200.000 2200.000 6 102.000    0.0    0.0   0.000    0.00\r\n"
    // ST2, set up on 0, 0, 0: a local origin is a point like any other.
    "ST2 6 0.000 0.000 4 0.000    0.0    0.0   0.000    0.00\r\n";

// One input runs through both output flavours with the codes argument of Convert left at its
// default, under which the codes end up in the station and observation rows.
TEST(SokkiaScrRaw, RecordsInBothFlavours) {
  const std::string input = CrLfLines(ScrRawFixture());
  const Conversion numeric = Convert(mirvane::ConvertSokkiaScrRaw, input, true);
  EXPECT_TRUE(numeric.result);
  // Angle flag 0 is degrees as DDD.MMSS, worked by hand: 12 34'56" = 13.9802 gon,
  // 99 12'34" = 110.2327, 101 = 112.2222, 100 = 111.1111; R -10 deg = -11.1111 gon
  // becomes 388.8889. EH flags 01 are gon. The N code goes with the next
  // observation, the FD code with the observation after it, the EH record brings its own.
  ASSERT_EQ(numeric.notices.size(), 1u);
  EXPECT_EQ(numeric.notices[0].caption, Cp("Sokkia SCR-Raw - градуси°"));
  // Numeric rows carry no labels, so position gives the meaning and a missing distance, as in P2,
  // is left off the end. Points are right-aligned to twelve columns, hence ten blanks before P1
  // but nine before 201. The asterisk closes a station after its last observation, so it stands
  // before ST2 and again at the end.
  EXPECT_EQ(numeric.dpi,
            NumericDpiHeader("SCR-Raw", true) + "ST1   1.500  SC" +
                "\r\n " + Blanks(10) + "P1  1.600     13.9802    110.2327     123.456  NC1" +
                "\r\n " + Blanks(10) + "P2  1.600    388.8889    112.2222" +
                "\r\n " + Blanks(10) + "P3  1.600      0.0000    111.1111      50.000  FDC" +
                "\r\n " + Blanks(9) + "201  1.700    300.0000     98.0000      60.000  EHC" +
                "  *\r\nST2   1.450" +
                "\r\n " + Blanks(10) + "P1  0.000      0.0000    111.1111      10.000 *\r\n");
  EXPECT_EQ(numeric.kor, NumericKorHeader("SCR-Raw") + kRows);

  const Conversion keyword = Convert(mirvane::ConvertSokkiaScrRaw, input, false);
  // The values and their order match the numeric rows, but P2 drops the S label together with its
  // distance, and no asterisk closes a station.
  EXPECT_EQ(keyword.dpi,
            KeywordDpiHeader("SCR-Raw") + "Stn ST1 Vi 1.500 Cd SC\r\n" +
                "   Nt " + Blanks(10) + "P1 Vs 1.600 R    13.9802 Z   110.2327 S    123.456 Cd NC1\r\n" +
                "   Nt " + Blanks(10) + "P2 Vs 1.600 R   388.8889 Z   112.2222\r\n" +
                "   Nt " + Blanks(10) + "P3 Vs 1.600 R     0.0000 Z   111.1111 S     50.000 Cd FDC\r\n" +
                "   Nt " + Blanks(9) + "201 Vs 1.700 R   300.0000 Z    98.0000 S     60.000 Cd EHC\r\n" +
                "Stn ST2 Vi 1.450\r\n" +
                "   Nt " + Blanks(10) + "P1 Vs 0.000 R     0.0000 Z   111.1111 S     10.000\r\n");
  EXPECT_EQ(keyword.kor, KeywordKorHeader("SCR-Raw") + kRows);
}

// The two-digit field sets the units of its own record: the first digit lengths, the second
// angles. So 100 ft gives 100 * 0.3048 = 30.480, and 1600 mils give 1600 * 400 / 6400 = 100 gon.
TEST(SokkiaScrRaw, UnitFlagsSwitchFactorsAndWarnOncePerRun) {
  const std::string input = CrLfLines({
      "M,1,S,,5,x,x,0,0,0",
      "EA,1,10,P1,5,x,100,90,0",    // feet: S 30.480, Vs 1.524; angle flag 0: DDD.MMSS
      "EA,1,00,P2,5,x,100,90,0",    // metres again
      "EA,1,10,P3,5,x,100,90,0",    // feet again: no second box
      "4,EH,10,X,0,x,0,0,0,0,90,180",  // EH: angle flag 0 alike
      "EE,1,02,P5,0,x,1600,3200",   // mils
      "EE,1,01,P6,0,x,90.5,180.25",  // gon
  });
  const Conversion run = Convert(mirvane::ConvertSokkiaScrRaw, input, false, false);
  // Boxes come in order of first use: P1 raises feet and then degrees, P5 raises mils, and gon
  // raises none. ASSERT ends the test on a wrong count, before the indexing below could run past
  // the end.
  ASSERT_EQ(run.notices.size(), 3u);
  EXPECT_EQ(run.notices[0].caption, Cp("Sokkia SCR-Raw - футове"));
  EXPECT_EQ(run.notices[0].text, Cp("Внимание, дължинните единици са футове!"));
  EXPECT_EQ(run.notices[1].caption, Cp("Sokkia SCR-Raw - градуси°"));
  EXPECT_EQ(run.notices[2].caption, Cp("Sokkia SCR-Raw - хилядни"));
  // Vi stays 5.000 because the feet flag of P1 does not reach back to the station. Record 4 leads
  // with its number, so both layouts can mix in one run. Its zero distance is still written as S
  // 0.000, while the EE records have no distance and no S.
  EXPECT_EQ(run.dpi,
            KeywordDpiHeader("SCR-Raw") + "Stn S Vi 5.000\r\n" +
                "   Nt " + Blanks(10) + "P1 Vs 1.524 R     0.0000 Z   100.0000 S     30.480\r\n" +
                "   Nt " + Blanks(10) + "P2 Vs 5.000 R     0.0000 Z   100.0000 S    100.000\r\n" +
                "   Nt " + Blanks(10) + "P3 Vs 1.524 R     0.0000 Z   100.0000 S     30.480\r\n" +
                "   Nt " + Blanks(11) + "4 Vs 0.000 R   200.0000 Z   100.0000 S      0.000\r\n" +
                "   Nt " + Blanks(10) + "P5 Vs 0.000 R   200.0000 Z   100.0000\r\n" +
                "   Nt " + Blanks(10) + "P6 Vs 0.000 R   180.2500 Z    90.5000\r\n");
}

TEST(SokkiaScrRaw, SetLayoutLeadsWithThePointNumber) {
  // The point number is the first field, also when it holds letters; the "?"
  // field is a point mark. 1002 in DDD.MMSS: 90 30' = 100.5556 gon, 45 = 50 gon.
  const std::string input = CrLfLines({
      "M,1,ST1,,1.500,x,x,1000.000,2000.000,100.000",
      "1001,EA,01,?,1.600,x,123.456,99.1234,12.3456",
      "1002,EE,00,?,1.600,x,90.3000,45.0000",
      "P3,EA,01,?,1.600,x,10.000,100.0000,0.0000",
  });
  // The input order is distance, Z angle, R angle, and the row writes them reversed: 123.456,
  // 99.1234, 12.3456 comes out as 12.3456, 99.1234, 123.456.
  const Conversion numeric = Convert(mirvane::ConvertSokkiaScrRaw, input, true, false);
  EXPECT_EQ(numeric.dpi, NumericDpiHeader("SCR-Raw", true) + "ST1   1.500" + "\r\n " + Blanks(8) +
                             "1001  1.600     12.3456     99.1234     123.456" + "\r\n " +
                             Blanks(8) + "1002  1.600     50.0000    100.5556" + "\r\n " +
                             Blanks(10) + "P3  1.600      0.0000    100.0000      10.000 *\r\n");
  const Conversion keyword = Convert(mirvane::ConvertSokkiaScrRaw, input, false, false);
  EXPECT_EQ(keyword.dpi,
            KeywordDpiHeader("SCR-Raw") + "Stn ST1 Vi 1.500\r\n" + "   Nt " + Blanks(8) +
                "1001 Vs 1.600 R    12.3456 Z    99.1234 S    123.456\r\n" + "   Nt " + Blanks(8) +
                "1002 Vs 1.600 R    50.0000 Z   100.5556\r\n" + "   Nt " + Blanks(10) +
                "P3 Vs 1.600 R     0.0000 Z   100.0000 S     10.000\r\n");

  // 61 seconds cannot be DDD.MMSS: the run stops at that line.
  const std::string bad = "1003,EE,00,?,1.600,x,90.0061,45.0000";
  const Conversion stopped =
      Convert(mirvane::ConvertSokkiaScrRaw, CrLfLines({"M,1,S,,1,x,x,0,0,0", bad}), true);
  // The error is the second box: the angle flag 0 of the same line has already raised the one for
  // degrees.
  ASSERT_EQ(stopped.notices.size(), 2u);
  EXPECT_EQ(stopped.notices[1].caption, "Sokkia SCR Raw - error");
  // Only the tail of the text is compared, a line break and then the offending line, so the
  // wording before it may change freely.
  EXPECT_EQ(stopped.notices[1].text.substr(stopped.notices[1].text.size() - bad.size() - 1),
            "\n" + bad);
  // What was converted before the stop is kept: the station is written and closed although it has
  // no observation.
  EXPECT_EQ(stopped.dpi, NumericDpiHeader("SCR-Raw", true) + "S   1.000 *\r\n");
}

// A records add nothing to either output, and even a bare "A" is accepted. The numeric flavour
// still writes its closing asterisk with no station open.
TEST(SokkiaScrRaw, HeaderRecordsOnly) {
  const Conversion run = Convert(mirvane::ConvertSokkiaScrRaw, CrLfLines({"A,1,2", "A,3", "A"}), true);
  EXPECT_EQ(run.dpi, NumericDpiHeader("SCR-Raw", true) + " *\r\n");
  EXPECT_EQ(run.kor, NumericKorHeader("SCR-Raw"));
}

// An EA record needs nine fields and this one ends after the eighth, so the R angle is missing.
TEST(SokkiaScrRaw, RecordWithTooFewFieldsShowsTheBox) {
  const std::string bad = "EA,1,00,P1,1.6,x,100,99";
  const Conversion run = Convert(mirvane::ConvertSokkiaScrRaw,
                                 CrLfLines({"M,1,S,,1,x,x,0,0,0", bad, "N,X"}), true);
  // One box, not two: the field count is checked before the angle flag 0 can raise the box for
  // degrees.
  ASSERT_EQ(run.notices.size(), 1u);
  EXPECT_EQ(run.notices[0].caption, "Sokkia SCR Raw - error");
  EXPECT_EQ(run.notices[0].text.substr(run.notices[0].text.size() - bad.size() - 1), "\n" + bad);
  EXPECT_EQ(run.dpi, NumericDpiHeader("SCR-Raw", true) + "S   1.000 *\r\n");
}

}  // namespace
}  // namespace mirvane_test
