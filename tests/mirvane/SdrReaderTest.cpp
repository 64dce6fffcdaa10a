// The four SDR readers on fixtures built from the record layouts; expected
// files worked out by hand from the output line forms.

#include <gtest/gtest.h>

#include "mirvane/ReaderTestSupport.h"
#include "mirvane/ReaderFixtures.h"

namespace mirvane_test {
namespace {

class SdrMemberTest : public ::testing::TestWithParam<SdrMemberCase> {};

// The places before the last value and, with a code, all three are written:
// no direction "-0.0000", no zenith angle 0.0000, no distance 0.000.
std::string NumericStationBody(bool codes) {
  return std::string("ST1  1.500") + (codes ? "  CD1" : "") +
         "\r\n" + Blanks(14) + "P1" + "  1.600" + "    12.3456" + "    99.1234" + "    123.456" +
         "\r\n" + Blanks(14) + "P2" + "  1.600" + "   212.3456" + "   101.0000" +
         (codes ? "      0.000   AB" : "") +
         "  *\r\nST2  1.450" +
         "\r\n" + Blanks(14) + "P1" + "  1.600" + "    -0.0000" + "     0.0000" + "     50.000";
}

std::string KeywordStationBody(bool codes) {
  return std::string("Stn ST1 Vi 1.500") + (codes ? " Cd CD1" : "") + "\r\n" +
         " Nt " + Blanks(13) + "P1 Vs  1.600 R    12.3456 Z    99.1234 S    123.456\r\n" +
         " Nt " + Blanks(13) + "P2 Vs  1.600 R   212.3456 Z   101.0000" + (codes ? " Cd AB" : "") +
         "\r\n" + "Stn ST2 Vi 1.450\r\n" + " Nt " + Blanks(13) + "P1 Vs  1.600 S     50.000\r\n";
}

// ST2 is set up on 0, 0, 0: a local origin is a point like any other.
const char* kStationRows =
    "ST1 5 1000.000 2000.000 3 100.000    0.0    0.0   0.000    0.00\r\n"
    "P9 6 1100.500 2100.250 4 101.125    0.0    0.0   0.000    0.00\r\n"
    "ST2 5 0.000 0.000 3 0.000    0.0    0.0   0.000    0.00\r\n";

TEST_P(SdrMemberTest, StationRecordsInBothFlavours) {
  const SdrMemberCase& member = GetParam();
  const std::string input = CrLfLines(SdrStationFixture(member));
  const std::string endMarker = member.endMarker ? " *\r\n" : "";

  for (bool codes : {true, false}) {
    SCOPED_TRACE(codes ? "codes" : "no codes");
    const Conversion numeric = Convert(member.reader, input, true, codes);
    EXPECT_TRUE(numeric.result);
    EXPECT_TRUE(numeric.notices.empty());
    EXPECT_EQ(numeric.dpi,
              NumericDpiHeader(member.make, member.longCaption) + NumericStationBody(codes) +
                  endMarker);
    EXPECT_EQ(numeric.kor, NumericKorHeader(member.make) + kStationRows);

    const Conversion keyword = Convert(member.reader, input, false, codes);
    EXPECT_TRUE(keyword.result);
    EXPECT_EQ(keyword.dpi, KeywordDpiHeader(member.make) + KeywordStationBody(codes));
    EXPECT_EQ(keyword.kor, KeywordKorHeader(member.make) + kStationRows);
  }
}

TEST_P(SdrMemberTest, LevellingRecordsInBothFlavours) {
  const SdrMemberCase& member = GetParam();
  const std::string input = CrLfLines(SdrLevellingFixture(member));
  const bool sokkia = member.writesIntermediateSights;

  // Back 1.500 at 25 m, fore 1.250 at 30 m: dh 0.2500, D 55 m; the
  // intermediate sight 1.000 at 10 m: dh 0.5000, D 35 m; the second set-up
  // 1.200 at 20 m back, 1.700 at 20 m fore: dh -0.5000, D 40 m.
  std::string numeric = Blanks(5) + "101" + Blanks(6) + "102" + Blanks(5) + "0.2500" +
                        Blanks(2) + "0.05500";
  if (sokkia) numeric += "\r\n" + Blanks(14) + "103" + Blanks(5) + "0.5000  0.03500";
  numeric += " *\r\n" + Blanks(5) + "102" + Blanks(6) + "104" + Blanks(4) + "-0.5000  0.04000";
  if (member.endMarker) numeric += " *\r\n";

  std::string keyword = "Stn " + Blanks(5) + "101 Nt " + Blanks(7) + "102 h " + Blanks(4) +
                        "0.2500 D " + Blanks(3) + "55.000\r\n";
  if (sokkia) {
    keyword += Blanks(6) + " Nt " + Blanks(7) + "103 h " + Blanks(4) + "0.5000 D " + Blanks(3) +
               "35.000\r\n";
  }
  keyword += "Stn " + Blanks(5) + "102 Nt " + Blanks(7) + "104 h " + Blanks(3) + "-0.5000 D " +
             Blanks(3) + "40.000\r\n";
  const std::string rows = Blanks(7) + "101 9 000.00 000.00 5  12.3456   0.0    0.0   0.000    0.00\r\n";

  const Conversion numericRun = Convert(member.reader, input, true);
  EXPECT_TRUE(numericRun.result);
  EXPECT_TRUE(numericRun.notices.empty());
  EXPECT_EQ(numericRun.dpi, NumericDpiHeader(member.make, member.longCaption) + numeric);
  EXPECT_EQ(numericRun.kor, NumericKorHeader(member.make) + rows);

  const Conversion keywordRun = Convert(member.reader, input, false);
  EXPECT_EQ(keywordRun.dpi, KeywordDpiHeader(member.make) + keyword);
  EXPECT_EQ(keywordRun.kor, KeywordKorHeader(member.make) + rows);
}

TEST_P(SdrMemberTest, UnitsOfTheHeaderConvertToGonAndMetres) {
  const SdrMemberCase& member = GetParam();
  const SdrLines sdr(member);
  const std::string prefix = member.kolida ? "Kolida " : "Sokkia ";
  const std::string layout = member.wide ? "SDR3x" : "SDR2x";
  struct Case {
    char angle;
    char distance;
    const char* zenith;
    const char* direction;
    const char* slope;
    const char* vi;
    std::string expectedLine;
    std::string caption;
    std::string text;
  };
  const std::string feetText = member.kolida ? "Внимание, дължинни единици са футове!"
                                             : "Внимание, дължинните единици са футове!";
  const Case cases[] = {
      {'d', 'm', "90", "180", "", "1.5",
       "   200.0000   100.0000", prefix + layout + " - градуси°",
       "Внимание, ъгловите единици са градуси°!"},
      {'m', 'm', "1600", "3200", "", "1.5",
       "   200.0000   100.0000", prefix + layout + " - хилядни",
       "Внимание, ъгловите единици са хилядни!"},
      // 100 ft = 30.480 m, a 5 ft instrument height 1.524 m.
      {'g', 'f', "", "", "100", "5", "    -0.0000     0.0000     30.480", prefix + layout + " - футове", feetText},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    const std::string input =
        CrLfLines({sdr.header(c.angle, c.distance),
                   sdr.station("ST1", "0", "0", "0", c.vi, ""),
                   sdr.observation("F1", "P1", c.slope, c.zenith, c.direction, "")});
    const Conversion run = Convert(member.reader, input, true);
    ASSERT_EQ(run.notices.size(), 1u);
    EXPECT_EQ(run.notices[0].caption, Cp(c.caption.c_str()));
    EXPECT_EQ(run.notices[0].text, Cp(c.text.c_str()));
    const std::string station = c.distance == 'f' ? "ST1  1.524" : "ST1  1.500";
    EXPECT_EQ(run.dpi, NumericDpiHeader(member.make, member.longCaption) + station + "\r\n" +
                           Blanks(14) + "P1  0.000" + c.expectedLine +
                           (member.endMarker ? " *\r\n" : ""));
  }
}

TEST_P(SdrMemberTest, FactorsLastUntilAnotherHeaderChangesThem) {
  const SdrMemberCase& member = GetParam();
  const SdrLines sdr(member);
  // The file's last stated units hold: a header in metres after one in feet
  // is metres, one in gon after degrees gon. Between them, in feet and
  // degrees: Vi 1 ft = 0.305 m, S 100 ft = 30.480 m, Z 90 deg = 100 gon.
  // The stations' coordinates are left blank: new stations, no rows.
  const std::string input = CrLfLines({
      sdr.header('d', 'f'),
      sdr.station("ST1", "", "", "", "1", ""),
      sdr.observation("F1", "P1", "100", "90", "", ""),
      sdr.header('g', 'm'),
      sdr.station("ST2", "", "", "", "1", ""),
      sdr.observation("F1", "P1", "100", "90", "", ""),
  });
  const Conversion run = Convert(member.reader, input, false);
  EXPECT_EQ(run.notices.size(), 2u);  // degrees and feet, from the first header
  EXPECT_EQ(run.dpi, KeywordDpiHeader(member.make) + "Stn ST1 Vi 0.305\r\n" + " Nt " +
                         Blanks(13) + "P1 Vs  0.000 Z   100.0000 S     30.480\r\n" +
                         "Stn ST2 Vi 1.000\r\n" + " Nt " + Blanks(13) +
                         "P1 Vs  0.000 Z    90.0000 S    100.000\r\n");
}

TEST_P(SdrMemberTest, EveryCharacterInAUnitColumnIsAUnitABlankOrRefused) {
  // Every printable character in the angle and the distance column of a
  // later header: a code of the member converts the slope distance of 100
  // and the zenith angle of 90 after it with its factor, a blank keeps gon
  // and metres (a Kolida blank is code 0: degrees, metres), anything else
  // stops the run at that header with the unit box.
  const SdrMemberCase& member = GetParam();
  const SdrLines sdr(member);
  const std::size_t angleColumn = member.kolida ? 42 : 40;
  const char first = member.kolida ? '0' : '1';  // degrees, then gon, mils; metres, then feet
  for (const bool angle : {true, false}) {
    for (char c = ' '; c <= '~'; ++c) {
      std::string header = sdr.header();
      header[angleColumn + (angle ? 0 : 1)] = c;
      SCOPED_TRACE(header);
      const std::string input = CrLfLines({sdr.header(), sdr.station("1", "0", "0", "0", "1", ""), header,
                                            sdr.observation("F1", "2", "100", "90", "", "")});
      const Conversion run = Convert(member.reader, input, false);
      const bool keeps = c == ' ' && !member.kolida;
      const int index = c == ' ' ? (member.kolida ? 0 : -1) : c - first;
      if (keeps || (index >= 0 && index < (angle ? 3 : 2))) {
        // Z 90 in degrees 100 gon, in gon 90, in mils 5.625 gon; S 100 in feet 30.480.
        const char* zenith[] = {"  100.0000", "   90.0000", "    5.6250"};
        const bool feet = !angle && index == 1;
        const std::string expected = std::string(" Z ") + (angle && !keeps ? zenith[index] : "   90.0000") +
                                     " S " + (feet ? "    30.480" : "   100.000");
        EXPECT_NE(run.dpi.find(expected), std::string::npos) << run.dpi;
      } else {
        ASSERT_EQ(run.notices.size(), 1u);
        EXPECT_EQ(run.notices[0].text.substr(0, 20), Cp("Непозната мерна единица").substr(0, 20));
        EXPECT_EQ(run.notices[0].text.substr(run.notices[0].text.size() - header.size() - 1), "\n" + header);
        EXPECT_EQ(run.dpi.find("2 Vs"), std::string::npos) << run.dpi;
      }
    }
  }
}

TEST_P(SdrMemberTest, ObservationBeforeAnyStationGetsTheDummyStationOnce) {
  const SdrMemberCase& member = GetParam();
  const SdrLines sdr(member);
  const std::string input = CrLfLines({
      sdr.header(),
      sdr.observation("F3", "P0", "1", "1", "1", ""),  // not written, still opens the block
      sdr.observation("F1", "P1", "10", "", "", ""),
  });
  const std::string caption = member.kolida ? (member.wide ? "Kolida error" : "Kolida error SDR2x")
                                            : "Sokkia error";
  const Conversion numeric = Convert(member.reader, input, true);
  ASSERT_EQ(numeric.notices.size(), 1u);
  EXPECT_EQ(numeric.notices[0].caption, caption);
  EXPECT_EQ(numeric.notices[0].text, Cp("Има измервания без да е дефинирана станция!\nЗаписани са под станция 1 - име, което не е точка от файла."));
  EXPECT_EQ(numeric.dpi, NumericDpiHeader(member.make, member.longCaption) + "1   1\r\n" +
                             Blanks(14) + "P1  0.000    -0.0000     0.0000     10.000" +
                             (member.endMarker ? " *\r\n" : ""));

  const Conversion keyword = Convert(member.reader, input, false);
  EXPECT_EQ(keyword.notices.size(), 1u);
  EXPECT_EQ(keyword.dpi, KeywordDpiHeader(member.make) + "Stn 1 Vi 1\r\n Nt " + Blanks(13) +
                             "P1 Vs  0.000 S     10.000\r\n");
}

TEST_P(SdrMemberTest, ShortRecordShowsTheErrorBoxAndKeepsWhatWasWritten) {
  const SdrMemberCase& member = GetParam();
  const SdrLines sdr(member);
  std::string cut = sdr.observation("F1", "P2", "1", "2", "3", "CODE");
  cut.resize(member.wide ? 80 : 40);  // the code field missing, the direction cut short
  const std::vector<std::string> lines = {
      sdr.header(), sdr.station("ST1", "1", "2", "3", "1.5", ""),
      sdr.observation("F1", "P1", "10", "", "", ""), cut,
      sdr.station("ST9", "1", "2", "3", "1.5", "")};
  const Conversion run = Convert(member.reader, CrLfLines(lines), true);
  EXPECT_TRUE(run.result);
  ASSERT_EQ(run.notices.size(), 1u);
  EXPECT_EQ(run.notices[0].caption, member.errorCaption);
  const std::string text = member.kolida ? Cp("Грешка на ред:\n") + cut
                                         : Cp("Входния файл съдържа непознат код или е "
                                              "модифициран!\nМоля изпратете ни файла на адрес ");
  EXPECT_EQ(run.notices[0].text.substr(0, text.size()), text);
  EXPECT_EQ(run.notices[0].text.substr(run.notices[0].text.size() - cut.size() - 1), "\n" + cut);
  EXPECT_EQ(run.dpi, NumericDpiHeader(member.make, member.longCaption) + "ST1  1.500\r\n" +
                         Blanks(14) + "P1  0.000    -0.0000     0.0000     10.000" + (member.endMarker ? " *\r\n" : ""));
  EXPECT_EQ(run.kor, NumericKorHeader(member.make) +
                         "ST1 5 1.000 2.000 3 3.000    0.0    0.0   0.000    0.00\r\n");
}

TEST_P(SdrMemberTest, HeaderOnlyFile) {
  const SdrMemberCase& member = GetParam();
  const std::string input = CrLfLines({SdrLines(member).header()});
  const Conversion numeric = Convert(member.reader, input, true);
  EXPECT_EQ(numeric.dpi, NumericDpiHeader(member.make, member.longCaption) +
                             (member.endMarker ? " *\r\n" : ""));
  EXPECT_EQ(numeric.kor, NumericKorHeader(member.make));
  const Conversion keyword = Convert(member.reader, input, false);
  EXPECT_EQ(keyword.dpi, KeywordDpiHeader(member.make));
  // A header alone converts nothing, and the user hears so.
  ASSERT_EQ(keyword.notices.size(), 1u);
  EXPECT_EQ(keyword.notices[0].text,
            Cp("Нищо не е преобразувано: във файла няма станции, измервания или координати."));
}

TEST_P(SdrMemberTest, EastFirstFilesGiveRowsNorthFirst) {
  const SdrMemberCase& member = GetParam();
  const SdrLines sdr(member);
  // Easting first after header order 2 (records 02 and 08), northing first
  // again after a header with order 1.
  const std::string input = CrLfLines({
      sdr.header('g', 'm', '2'),
      sdr.station("ST1", "2000.000", "1000.000", "100.000", "1.5", ""),
      sdr.coordinates("P9", "2100.250", "1100.500", "101.125", ""),
      sdr.header('g', 'm', '1'),
      sdr.coordinates("P8", "10.000", "20.000", "30.000", ""),
  });
  const std::string rows = "ST1 5 1000.000 2000.000 3 100.000    0.0    0.0   0.000    0.00\r\n"
                           "P9 6 1100.500 2100.250 4 101.125    0.0    0.0   0.000    0.00\r\n"
                           "P8 6 10.000 20.000 4 30.000    0.0    0.0   0.000    0.00\r\n";
  EXPECT_EQ(Convert(member.reader, input, true).kor, NumericKorHeader(member.make) + rows);
  EXPECT_EQ(Convert(member.reader, input, false).kor, KeywordKorHeader(member.make) + rows);
}

TEST_P(SdrMemberTest, TransmissionTrailersArePassedOver) {
  const SdrMemberCase& member = GetParam();
  const SdrLines sdr(member);
  const std::vector<std::string> records = {
      sdr.header(), sdr.station("ST1", "1", "2", "3", "1.5", ""),
      sdr.observation("F1", "P1", "10", "100", "20", "")};
  std::vector<std::string> downloaded = records;
  downloaded.push_back("\x03" "1234");  // ETX and the checksum
  downloaded.push_back("^C5678");      // the same as a capture program shows it
  for (bool numeric : {true, false}) {
    const Conversion plain = Convert(member.reader, CrLfLines(records), numeric);
    const Conversion run = Convert(member.reader, CrLfLines(downloaded), numeric);
    EXPECT_TRUE(run.notices.empty());
    EXPECT_EQ(run.dpi, plain.dpi);
    EXPECT_EQ(run.kor, plain.kor);
  }
}

TEST_P(SdrMemberTest, AFileOfAnotherFormatSaysNothingWasConverted) {
  const SdrMemberCase& member = GetParam();
  // GSI words: record codes 11 and 21 are nothing an SDR reader reads.
  const std::string first = "110001+000000P1 21.002+12345678";
  const Conversion run =
      Convert(member.reader, CrLfLines({first, "110002+000000P2 21.002+22345678"}), true);
  ASSERT_EQ(run.notices.size(), 1u);
  EXPECT_EQ(run.notices[0].caption, member.errorCaption);
  EXPECT_EQ(run.notices[0].text,
            Cp("Нищо не е преобразувано: във файла няма станции, измервания или координати, "
               "които да бъдат разпознати.\nПърви непознат ред:\n") +
                first);
  EXPECT_EQ(run.kor, NumericKorHeader(member.make));
}

INSTANTIATE_TEST_SUITE_P(Members, SdrMemberTest, ::testing::ValuesIn(SdrMembers()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace mirvane_test
