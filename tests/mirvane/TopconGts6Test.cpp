// The Topcon GTS-6 reader: marked records between underscores.

#include <gtest/gtest.h>

#include "mirvane/InstrumentFixtures.h"
#include "mirvane/ReaderTestSupport.h"

namespace mirvane_test {
namespace {

const char* const kRowTail = "    0.0    0.0   0.000    0.00\r\n";

TEST(TopconGts6, FixtureInBothFlavours) {
  const std::string input = UnderscoreRecords(Gts6Fixture());
  const std::string target = " " + Blanks(13);
  // "?": S 123.456, V 99.5, Hz 123.456, D 123.4; "<": V 100.5, Hz 200.123;
  // "(" after a blank: S 50, V 99.5, Hz 123.456, D 40; "W": S 10, V 100, Hz 0
  // for the next target and a row at once. Station and target codes stay.
  // Coordinates of measured targets: plan class 7, not given.
  const std::string rows = std::string("P2 7 1000.000 2000.000 6 100.000") + kRowTail +
                           "P3 7 1000.000 2000.000 6 100.000" + kRowTail;

  const Conversion numeric = Convert(mirvane::ConvertTopconGts6, input, true);
  EXPECT_TRUE(numeric.result);
  EXPECT_EQ(numeric.dpi, NumericDpiHeader("Topcon GTS6", false) + "ST1  1.500  SC1" + "\r\n" +
                             target + "P1  1.600   123.4560    99.5000    123.456 TC1" + "\r\n" +
                             target + "P2  1.650   200.1230   100.5000      0.000 TC1" +
                             "  *\r\nST2  1.450  SC1" + "\r\n" + target +
                             "P3  1.700   123.4560    99.5000     50.000 TC1" + "\r\n" + target +
                             "P4  1.800     0.0000   100.0000     10.000 TC1");
  EXPECT_EQ(numeric.kor, NumericKorHeader("Topcon GTS6") + rows);
  EXPECT_TRUE(numeric.notices.empty());

  const Conversion keyword = Convert(mirvane::ConvertTopconGts6, input, false);
  EXPECT_EQ(keyword.dpi,
            KeywordDpiHeaderFor(Cp("Обект: Topcon GTS-6 измервания в метри и гради ")) +
                "Stn ST1 Vi 1.500 Cd SC1\r\n" + " Nt " + Blanks(13) +
                "P1 Vs  1.600 R   123.4560 Z    99.5000 S    123.456 D    123.400 Cd TC1\r\n" +
                " Nt " + Blanks(13) + "P2 Vs  1.650 R   200.1230 Z   100.5000 Cd TC1\r\n" +
                "Stn ST2 Vi 1.450 Cd SC1\r\n" + " Nt " + Blanks(13) +
                "P3 Vs  1.700 R   123.4560 Z    99.5000 S     50.000 D     40.000 Cd TC1\r\n" +
                " Nt " + Blanks(13) +
                "P4 Vs  1.800 R     0.0000 Z   100.0000 S     10.000 Cd TC1\r\n");
  EXPECT_EQ(keyword.kor, KeywordKorHeader("Topcon GTS-6") + rows);
}

TEST(TopconGts6, UnitLettersStayUntilAnotherLetter) {
  // The first "?" in feet and degrees: S and D 100 ft = 30.480 m, V 100 deg
  // = 111.1111 gon, Hz 90 deg = 100 gon; the second has no letters and keeps
  // both factors.
  const std::string input =
      UnderscoreRecords({"'S", ")1", "+T", " ?000100000f100000000900000d000100000", ",1", "+U",
                         " ?000100000 100000000900000 000100000", ",1"});
  const Conversion numeric = Convert(mirvane::ConvertTopconGts6, input, true);
  EXPECT_EQ(numeric.dpi, NumericDpiHeader("Topcon GTS6", false) + "S  1.000" + "\r\n " +
                             Blanks(14) + "T  1.000   100.0000   111.1111     30.480" + "\r\n " +
                             Blanks(14) + "U  1.000   100.0000   111.1111     30.480");
  const Conversion keyword = Convert(mirvane::ConvertTopconGts6, input, false);
  EXPECT_NE(keyword.dpi.find("U Vs  1.000 R   100.0000 Z   111.1111 S     30.480 D     30.480"),
            std::string::npos);
}

TEST(TopconGts6, EveryCharacterOfAUnitLetterIsAUnitABlankOrRefused) {
  // Every printable character but the record separator as the length letter
  // (angles in gon) and as the angle letter (lengths in metres) of a "?"
  // record with S 100, V 90: length m metres, f feet (30.480), i inches
  // (2.540); angle g gon, d DDD.MMSS (90 deg = 100 gon), i mils (read, its
  // value not held here); a blank keeps gon and metres; anything else stops
  // the run at that record with the unit box (which names what follows the
  // mark).
  for (const bool angle : {true, false}) {
    for (char c = ' '; c <= '~'; ++c) {
      if (c == '_') continue;
      std::string record = " ?000100000m090000000000000g000100000";
      record[angle ? 27 : 11] = c;
      SCOPED_TRACE(record);
      const Conversion run = Convert(mirvane::ConvertTopconGts6,
                                     UnderscoreRecords({"'S", ")1", "+T", record, ",1"}), false);
      const std::string known = angle ? " gdi" : " mfi";
      if (angle && c == 'i') {
        EXPECT_TRUE(run.notices.empty());
        EXPECT_NE(run.dpi.find("T Vs"), std::string::npos) << run.dpi;
      } else if (known.find(c) != std::string::npos) {
        const char* z = angle && c == 'd' ? "  100.0000" : "   90.0000";
        const char* s = !angle && c == 'f' ? "    30.480" : !angle && c == 'i' ? "     2.540" : "   100.000";
        EXPECT_NE(run.dpi.find(std::string("Z ") + z + " S " + s), std::string::npos) << run.dpi;
      } else {
        ASSERT_EQ(run.notices.size(), 1u);
        EXPECT_EQ(run.notices[0].text, Cp(angle ? "Непозната мерна единица за ъгли, преобразуването спира на ред:\n"
                                                : "Непозната мерна единица за дължини, преобразуването спира на ред:\n") +
                                           record.substr(2));
        EXPECT_EQ(run.dpi.find("T Vs"), std::string::npos) << run.dpi;
      }
    }
  }
}

TEST(TopconGts6, TargetBeforeAnyStation) {
  const Conversion run =
      Convert(mirvane::ConvertTopconGts6, UnderscoreRecords({"+T", ",1.5", "+V", ",1"}), true);
  EXPECT_EQ(run.dpi, NumericDpiHeader("Topcon GTS6", false) + "1   1" + "\r\n " + Blanks(14) +
                         "T  1.500" + "\r\n " + Blanks(14) + "V  1.000");
  ASSERT_EQ(run.notices.size(), 1u);
  EXPECT_EQ(run.notices[0].caption, "");
  EXPECT_EQ(run.notices[0].text, Cp("Измервания без инициализиране на станция\nЗаписани са под станция 1 - име, което не е точка от файла."));
}

TEST(TopconGts6, LineEndsInsideRecordsAreNoData) {
  // A download wrapped into lines: the names must not carry the line ends.
  const std::string input =
      "'ST1\r\n_)1.5\r\n_+P\r\n1_ ?000100000m1000000000\r\n00000g000100000_,1\r\n";
  const Conversion run = Convert(mirvane::ConvertTopconGts6, input, true);
  EXPECT_EQ(run.dpi, NumericDpiHeader("Topcon GTS6", false) + "ST1  1.500" + "\r\n " + Blanks(13) +
                         "P1  1.000     0.0000   100.0000    100.000");
}

TEST(TopconGts6, TheLetterDMarksSexagesimalDegrees) {
  // "?": V 0903045 x 0.0001 = 90.3045 = 90 deg 30' 45" = 100.5694 gon, Hz
  // 01233045 = 123 deg 30' 45" = 137.2361 gon, S and D 100 m. "(": the same
  // angles with one more decimal, S 50 m.
  const std::string input = UnderscoreRecords(
      {"'S", ")1.5", "+T", " ?000100000m090304501233045d000100000", ",1.6", "+U",
       " (0000500000m09030450012330450d0000400000", ",1.7"});
  const Conversion numeric = Convert(mirvane::ConvertTopconGts6, input, true);
  EXPECT_TRUE(numeric.notices.empty());
  EXPECT_EQ(numeric.dpi, NumericDpiHeader("Topcon GTS6", false) + "S  1.500" + "\r\n " +
                             Blanks(14) + "T  1.600   137.2361   100.5694    100.000" + "\r\n " +
                             Blanks(14) + "U  1.700   137.2361   100.5694     50.000");
  const Conversion keyword = Convert(mirvane::ConvertTopconGts6, input, false);
  EXPECT_NE(keyword.dpi.find("T Vs  1.600 R   137.2361 Z   100.5694 S    100.000 D    100.000"),
            std::string::npos);
}

TEST(TopconGts6, DownloadFramingIsRemoved) {
  // A GTS-2xx download: per line STX, the data (ending with the underscore of
  // its last record), a checksum and ETX.
  const std::string records = "_'ST1_(SC1_)1.500_+P1_ ?000123456m099500001234560g000123400_,1.600_";
  const std::string framed = "\x02_'ST1_(SC1_)1.500_1A2B\x03\r\n"
                             "\x02_+P1_ ?000123456m099500001234560g000123400_,1.600_3C4D\x03\r\n";
  for (bool numeric : {true, false}) {
    const Conversion run = Convert(mirvane::ConvertTopconGts6, framed, numeric);
    EXPECT_TRUE(run.notices.empty());
    EXPECT_EQ(run.dpi, Convert(mirvane::ConvertTopconGts6, records, numeric).dpi);
    if (numeric) {
      EXPECT_EQ(run.dpi, NumericDpiHeader("Topcon GTS6", false) + "ST1  1.500  SC1" + "\r\n " +
                             Blanks(13) + "P1  1.600   123.4560    99.5000    123.456");
    }
  }
}

TEST(TopconGts6, DownloadBlocksEndInsideRecords) {
  // Blocks of 4-character checksums that end inside records: after the
  // blank that opens target 9's slope record, and inside target 4's slope
  // distance. The data join into one stream. 4: S 30.000, V 95.0000,
  // Hz 50.0000, D 29.966; 9: S 51.198, V 97.2140, Hz 157.0280, D 51.140.
  const std::string framed =
      std::string("\x02_'100_)1.500_+4_ ?+0003") + "0417\x03\r\n" +
      "\x02" + "0000m0950000+0500000g+00029966_,1.600_+9_ " + "3087\x03\r\n" +
      "\x02" + "?+00051198m0972140+1570280g+00051140_,1.600_" + "5C1E\x03\r\n";
  const std::string target = " " + Blanks(14);
  for (bool numeric : {true, false}) {
    SCOPED_TRACE(numeric ? "numeric" : "keyword");
    const Conversion run = Convert(mirvane::ConvertTopconGts6, framed, numeric);
    EXPECT_TRUE(run.notices.empty());
    if (numeric) {
      EXPECT_EQ(run.dpi, NumericDpiHeader("Topcon GTS6", false) + "100  1.500\r\n" + target +
                             "4  1.600    50.0000    95.0000     30.000\r\n" + target +
                             "9  1.600   157.0280    97.2140     51.198");
    } else {
      EXPECT_EQ(run.dpi,
                KeywordDpiHeaderFor(Cp("Обект: Topcon GTS-6 измервания в метри и гради ")) +
                    "Stn 100 Vi 1.500\r\n" + " Nt" + target +
                    "4 Vs  1.600 R    50.0000 Z    95.0000 S     30.000 D     29.966\r\n" + " Nt" +
                    target + "9 Vs  1.600 R   157.0280 Z    97.2140 S     51.198 D     51.140\r\n");
    }
  }
}

TEST(TopconGts6, ShortRecordsEndTheRunWithTheBox) {
  struct Case {
    std::vector<std::string> records;
    std::string quoted;  // after the blank rule
  };
  for (const Case& c :
       {Case{{"'S", "+T", " "}, " "}, Case{{"'S", "+T", " ?00010000m1"}, "00010000m1"},
        Case{{"'S", "+T", "?0001"}, "?0001"}}) {
    SCOPED_TRACE(c.quoted);
    std::vector<std::string> records = c.records;
    records.push_back(",1");
    const Conversion run = Convert(mirvane::ConvertTopconGts6, UnderscoreRecords(records), true);
    EXPECT_TRUE(run.result);
    ASSERT_EQ(run.notices.size(), 1u);
    EXPECT_EQ(run.notices[0].caption, "Topcon GTS6 - error");
    EXPECT_EQ(run.notices[0].text, Cp("Грешка на ред:\n") + c.quoted);
    EXPECT_EQ(run.dpi, NumericDpiHeader("Topcon GTS6", false) + "S  0.000");
  }
}

}  // namespace
}  // namespace mirvane_test
