// The Geodimeter reader.

#include <gtest/gtest.h>

#include "mirvane/InstrumentFixtures.h"
#include "mirvane/ReaderTestSupport.h"

namespace mirvane_test {
namespace {

std::string KorObject() { return Cp("Обект: Geodimeter координати на станции"); }

TEST(Geodimeter, FixtureInBothFlavours) {
  const std::string input = CrLfLines(GeodimeterFixture());
  const std::string row =
      "     P9 6 1000.000 2000.000 4 100.0000    0.0    0.0   0.000    0.00\r\n";
  // P1: one line, slope distance only in the numeric flavour; P2: two face
  // pairs; P3: a direction alone; P9: a coordinate record, written when the
  // next line comes, its target only the code. The code PC stays for all.
  const Conversion numeric = Convert(mirvane::ConvertGeodimeter, input, true);
  EXPECT_TRUE(numeric.result);
  EXPECT_EQ(numeric.dpi,
            NumericDpiHeader("Geodimeter", false) + "S1 1.550   PC" + "\r\n" + Blanks(8) +
                "P1   1.600   100.0000    99.5000     50.123   PC" + "\r\n" + Blanks(8) +
                "P2   1.600    10.0000    99.0000     30.000" + "\r\n" + Blanks(8) +
                "P2   1.600   210.0000   301.0000     30.000   PC" + " *\r\nS2 1.450   PC" +
                "\r\n" + Blanks(8) + "P3   1.600     5.0000   PC" + "   PC" + " *\r\n");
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
                "P2 Vs 1.600 R    10.0000 Z    99.0000 S     30.000 h      0.250\r\n" + " Nt  " +
                Blanks(8) +
                "P2 Vs 1.600 R   210.0000 Z   301.0000 S     30.000 h      0.250 Cd PC\r\n" +
                "Stn S2 Vi 1.450 Cd PC\r\n" + " Nt  " + Blanks(8) +
                "P3 Vs 1.600 R     5.0000 Cd PC\r\n" + " Cd PC\r\n");
  EXPECT_EQ(keyword.kor, KeywordKorHeaderK2(KorObject()) + row);
}

TEST(Geodimeter, UnitLabel) {
  // 23=3124: third character 2 feet, fourth 4 mils. 10 ft = 3.048 m,
  // 1600 mil = 100 gon, 100 ft = 30.48 m. Each box once.
  const std::string input =
      CrLfLines({"23=3124", "23=3124", "23=0000", "2=S", "3=10", "5=T", "7=1600", "9=100"});
  const Conversion run = Convert(mirvane::ConvertGeodimeter, input, true);
  EXPECT_EQ(run.dpi, NumericDpiHeader("Geodimeter", false) + "S 3.048" + "\r\n" + Blanks(9) +
                         "T   0.000   100.0000     30.480 *\r\n");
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
       {Case{"0002", "Geodimeter - градуси°'"}, Case{"0003", "Geodimeter - градуси°"}}) {
    const Conversion degrees =
        Convert(mirvane::ConvertGeodimeter,
                CrLfLines({std::string("23=") + c.value, "2=S", "5=T", "7=90"}), true);
    ASSERT_EQ(degrees.notices.size(), 1u);
    EXPECT_EQ(degrees.notices[0].caption, Cp(c.caption));
    EXPECT_NE(degrees.dpi.find("   100.0000 *\r\n"), std::string::npos);  // 90 deg
  }
}

TEST(Geodimeter, FailuresAndOddLines) {
  // A unit value shorter than three characters stops the run without the
  // pending records; lines without a label and value are passed over.
  const Conversion run = Convert(mirvane::ConvertGeodimeter,
                                 CrLfLines({"2=S", "5=T", "7=1", "==", "=5", "23=1", "5=U"}), true);
  ASSERT_EQ(run.notices.size(), 1u);
  EXPECT_EQ(run.notices[0].caption, "Geodimeter - error");
  EXPECT_EQ(run.notices[0].text.substr(run.notices[0].text.size() - 5), "\n23=1");
  EXPECT_EQ(run.dpi, NumericDpiHeader("Geodimeter", false) + " *\r\n");

  // A target before any station: the stand-in station and its box, once.
  const Conversion early =
      Convert(mirvane::ConvertGeodimeter, CrLfLines({"5=T", "7=1", "5=U", "7=2"}), false);
  EXPECT_EQ(early.dpi, KeywordDpiHeader("Geodimeter") + "Stn 1  Vi 1\r\n" + " Nt  " + Blanks(9) +
                           "T Vs 0.000 R     1.0000\r\n" + " Nt  " + Blanks(9) +
                           "U Vs 0.000 R     2.0000\r\n");
  ASSERT_EQ(early.notices.size(), 1u);
  EXPECT_EQ(early.notices[0].caption, "Geodimeter error");
}

}  // namespace
}  // namespace mirvane_test
