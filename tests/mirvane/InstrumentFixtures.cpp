/*
 * Builds the input records and output headers that the instrument reader tests convert and compare
 * as exact text. Header builders place fixed rows under an object line supplied by the caller.
 * Fixtures hold records without line ends, so a test must join them first, with CrLfLines or, for
 * underscore-separated records, UnderscoreRecords. Leica words come from GsiWord, and the
 * fixed-column Zeiss and 3Ta5 records are laid out by ColumnLine. Readings and names here reappear
 * in the tests' expected output, so the two must change together.
 */
#include "mirvane/InstrumentFixtures.h"

#include "mirvane/ReaderTestSupport.h"

namespace mirvane_test {

std::string KeywordDpiHeaderFor(const std::string& objectLine) {
  return objectLine + "\r\n" +
         "Parm Klasp 7 Mr 25.0 a 3.0 b 3.0 c 0.0 tci 1.0 tcs 5.0\r\n"
         "Parm Klasv 6 Mz 50.0 tvi 5.0 tvs 5.0\r\n";
}

std::string NumericKorHeaderK2(const std::string& objectLine) {
  // The object line is inserted as it arrives, so a caller with Cyrillic text passes it through Cp
  // first, as the Leica tests do; just the heading row is converted here.
  return objectLine + "\r\n" +
         Cp("Номер Клас      X           Y    Клас   H         Mx     My    Ms       Mh\r\n") +
         " 1970   9   0000000.000  0000000.000   0   0.0000    0.0    0.0   0.000    0.00\r\n";
}

std::string KeywordKorHeaderK2(const std::string& objectLine) {
  // The parameter row stands before the column headings, the reverse of NumericKorHeaderK2, so
  // coordinate rows follow the headings directly.
  return objectLine + "\r\n" + "Par korsys 1970  nzon 9  Xo 000000.000 Yo 000000.000\r\n" +
         Cp("Номер Клас      X           Y    Клас   H         Mx     My    Rxy      Mh\r\n");
}

std::string LevellingDpiHeader(const std::string& objectLine) {
  // The blank before the last CRLF is part of the header and counts in an exact comparison.
  return objectLine + "\r\n" + Cp("6  10  1 (клас, ср.кв.гр. за 1 тежест и дължината)\r\n") +
         "NS     NT   h   S \r\n";
}

// Both index lengths give a seven-character head: "32" makes "32...0+00025000" and "331" makes
// "331..0+00001500". Data is neither padded nor checked, so the caller supplies all 8 or 16
// characters, and also the "*" that starts a GSI-16 line.
std::string GsiWord(const std::string& index, char units, char sign, const std::string& data) {
  // The leading std::string makes each + append; units and sign go in as characters instead of
  // being added as numbers.
  return index + (index.size() == 3 ? ".." : "...") + units + sign + data;
}

std::string UnderscoreRecords(const std::vector<std::string>& records) {
  std::string out;
  // The separator goes in front of every record but the first, so {"a", "b"} gives "a_b" with no
  // underscore at either end, and an empty list gives an empty string.
  for (std::size_t i = 0; i < records.size(); ++i) out += (i > 0 ? "_" : "") + records[i];
  return out;
}

const std::vector<std::string>& Gts7Fixture() {
  // ST2's HV and SD follow its STN with no BS, FS or SS between them, unlike the readings under
  // ST1.
  static const std::vector<std::string> lines = {
      "JOB    test,1",
      "UNITS  M,G",
      "STN    ST1,1.500,SC1",
      "BS     P0,1.600",
      "HV     10.0000,100.0000",
      "FS     P1,1.700,FC1",
      "SD     -10.0000,99.5000,123.456",
      "BKB    P9",
      "XYZ    2000.000,1000.000,100.000",
      "SS     P2,1.650",
      "HD     50.0000,25.000,-1.250",
      "STN    ST2,1.450",
      "HV     200.0000,101.0000",
      "SD     20.0000,98.0000,10.000",
  };
  return lines;
}

// GTS-6 measurement pieces: "?" S 0/9, unit 9, V 10/7, Hz 17/8, unit 25,
// D 26/9; "<" V 0/7, Hz 7/8, unit 20; "U" X, Y, H of 9 each, unit 27; "("
// S 0/10, unit 10, V 11/8, Hz 19/9, unit 28, D 29/10; "W" as "(" up to 28,
// then X, Y, H of 11 each.
const std::vector<std::string>& Gts6Fixture() {
  // Offsets count from the character after the mark, not from the leading blank. In the "?" record
  // S is 000123456, m is at 9, V is 0995000, Hz is 01234560, g is at 25 and D is 000123400. The
  // five blanks in the "<" record hold its g at 20, so they can't be trimmed.
  static const std::vector<std::string> records = {
      "'ST1",
      "(SC1",
      ")1.500",
      "+P1",
      "*TC1",
      " ?000123456m099500001234560g000123400",
      ",1.600",
      "+P2",
      " <100500002001230     g",
      " U001000000002000000000100000m",
      ",1.650",
      "'ST2",
      ")1.450",
      "+P3",
      " (0000500000m09950000012345600g0000400000",
      ",1.700",
      " W0000100000m10000000000000000g000100000000002000000000001000000",
      "+P4",
      ",1.800",
  };
  return records;
}

const std::vector<std::string>& TopconDlFixture() {
  // C ends the k line and names the g line right after it, so the order of these two matters. The
  // w line and the one with an empty first field are shorter than the eight-field lines around
  // them.
  static const std::vector<std::string> lines = {
      "a,header,x",
      "g,1,15000,2500,x,x,x,A",
      "i,1,12000,3000,x,x,x,B",
      "k,1,10000,2000,x,x,x,C",
      "g,1,14000,1000,x,x,x,C",
      "w,1,2,3",
      "i,1,9000,1500,x,x,x,D",
      "G,1,1,1,x,x,x,Z",
      ",1,2,3,4",
  };
  return lines;
}

const std::vector<std::string>& LeicaGsiFixture() {
  // The first line is GSI-16 and the rest GSI-8, so word width changes within one input. BM1, I1
  // and F1 must stay in this order: the back reading 1.5 less 1.2 gives 0.3000 over 20 + 15 = 35
  // m, and less 1.0 gives 0.5000 over 20 + 25 = 45 m.
  static const std::vector<std::string> lines = {
      "*" + GsiWord("11", '0', '+', "0000000000000ST1") + " " +
          GsiWord("42", '0', '+', "0000000000000ST1") + " " +
          GsiWord("88", '0', '+', "0000000000001500") + " " +
          GsiWord("41", '.', '+', "0000000000000ABC"),
      GsiWord("11", '0', '+', "000000P1") + " " + GsiWord("21", '2', '+', "12345678") + " " +
          GsiWord("22", '2', '+', "09950000") + " " + GsiWord("31", '0', '+', "00123456") + " " +
          GsiWord("32", '0', '+', "00123000") + " " + GsiWord("87", '0', '+', "00001600") + " " +
          GsiWord("71", '.', '+', "00000TC1"),
      GsiWord("11", '0', '+', "000000P2") + " " + GsiWord("21", '2', '-', "10000000") + " " +
          GsiWord("32", '0', '+', "00025000") + " " + GsiWord("33", '0', '-', "00000500"),
      GsiWord("11", '0', '+', "000000P9") + " " + GsiWord("81", '0', '+', "01000000") + " " +
          GsiWord("82", '0', '+', "02000000") + " " + GsiWord("83", '0', '+', "00100000"),
      GsiWord("11", '0', '+', "00000BM1") + " " + GsiWord("32", '0', '+', "00020000") + " " +
          GsiWord("331", '0', '+', "00001500"),
      GsiWord("11", '0', '+', "000000I1") + " " + GsiWord("32", '0', '+', "00015000") + " " +
          GsiWord("333", '0', '+', "00001200"),
      GsiWord("11", '0', '+', "000000F1") + " " + GsiWord("32", '0', '+', "00025000") + " " +
          GsiWord("332", '0', '+', "00001000") + " " + GsiWord("83", '0', '+', "00101500"),
      GsiWord("11", '0', '+', "00000ST2") + " " + GsiWord("42", '0', '+', "00000ST2") + " " +
          GsiWord("88", '0', '+', "00001450"),
  };
  return lines;
}

const std::vector<std::string>& NikonRawFixture() {
  // Empty fields in the ST lines keep 1.500 and 1.450 in the sixth place. CP and SO carry an extra
  // field between name and height, which F1, F2 and SS lack, so the same value sits one place
  // further on.
  static const std::vector<std::string> lines = {
      "CO,Nikon RAW V2.00",
      "CO,Dist Units: Metres",
      "CO,Angle Units: Gons",
      "ST,ST1,SCD,,,1.500,",
      "F1,P0,1.600,50.000,10.0000,100.0000",
      "ST,ST2,AB,BS1,,1.450,0.0000,0.0000",
      "SS,P1,1.650,123.456,-10.0000,99.5000,x,TC1",
      "CP,P2,x,1.700,60.000,200.0000,101.0000,x,CPC",
      "SO,P3,x,1.800,70.000,300.0000,102.0000",
      "F2,P4,1.900,80.000,5.0000,98.0000",
      "UP,P9,x,100.000,200.000,50.000",
      "XX,ignored",
  };
  return lines;
}

const std::vector<std::string>& PentaxFixture() {
  // Three records share a source row just to save space; the order is left to right, then down. B
  // has RTH, RTV and RTD, C lacks RTD, and E has RTH alone.
  static const std::vector<std::string> lines = {
      "STA A",     "STC SCODE", "INH 1.500",
      "PPT B",     "PFH 1.600", "RTH 10",
      "RTV 100",   "RTD 50",    "12:100.0:200.0:300.0",
      "PPT C",     "PPC CCODE", "PPH 1.700",
      "RTH 20",    "RTV 99.5",  "STA D",
      "INH 1.450", "PPT E",     "RTH 30",
  };
  return lines;
}

// R4: code 7/2, name 10/7, blocks at 18, 38, 58 (key 2, value at +3 of 11,
// unit at +15 of 4).
std::string ZeissR4(const std::string& code, const std::string& name, const ZeissBlock (&b)[3]) {
  // The second block shows the spacing: key at 38, value at 41 to 51, unit at 53 to 56, leaving 57
  // blank before the next key at 58.
  ColumnLine line("For R4");
  line.at(7, code, 2).at(10, name, 7);
  for (int i = 0; i < 3; ++i) {
    const std::size_t at = 18 + 20 * static_cast<std::size_t>(i);
    line.at(at, b[i].key, 2).at(at + 3, b[i].value, 11).at(at + 15, b[i].unit, 4);
  }
  return line;
}

namespace {

// R5: code 16/2, name 19/7, blocks at 27, 47, 67. M5: name 21/14, code
// 35/13, blocks at 49, 72, 95 (value +3 of 14, unit +18 of 4). Rec500: three
// blanks, number 22/5, code 27/9, key 36 value 38, key 51 value 53, key 67
// value 69.

std::string R5(const std::string& name, const ZeissBlock (&b)[3]) {
  // The name and blocks sit nine columns right of their places in ZeissR4, with the same widths
  // and step. No code is written.
  ColumnLine line("FOR_R5");
  line.at(19, name, 7);
  for (int i = 0; i < 3; ++i) {
    const std::size_t at = 27 + 20 * static_cast<std::size_t>(i);
    line.at(at, b[i].key, 2).at(at + 3, b[i].value, 11).at(at + 15, b[i].unit, 4);
  }
  return line;
}

std::string M5(const std::string& name, const ZeissBlock (&b)[3]) {
  ColumnLine line("for M5");
  line.at(21, name, 14).at(35, "", 13);
  for (int i = 0; i < 3; ++i) {
    // Wider values make the step 23: the second block has its key at 72, value at 75 to 88 and
    // unit at 90 to 93, and the third starts at 95.
    const std::size_t at = 49 + 23 * static_cast<std::size_t>(i);
    line.at(at, b[i].key, 2).at(at + 3, b[i].value, 14).at(at + 18, b[i].unit, 4);
  }
  return line;
}

std::string Rec500(const std::string& number, const std::string& code, const ZeissBlock (&b)[3]) {
  // Written out without a loop because the value widths differ (12, 13 and 9) and the gaps are
  // uneven. Block units are not written, so a unit passed here has no effect.
  return ColumnLine("   ")
      .at(22, number, 5)
      .at(27, code, 9)
      .at(36, b[0].key, 2)
      .at(38, b[0].value, 12)
      .at(51, b[1].key, 2)
      .at(53, b[1].value, 13)
      .at(67, b[2].key, 2)
      .at(69, b[2].value, 9);
}

}  // namespace

const std::vector<std::string>& ZeissFixture() {
  // Layouts alternate line by line, so the format has to be recognised from each line's own start.
  // The M5 line mixes units and letter case: 90 deg is 100 gon and 10 FT is 3.048 m. The last
  // three lines repeat the readings and distances of the Leica levelling set.
  static const std::vector<std::string> lines = {
      ZeissR4("SC", "100", {{"IH", "1.500", "m"}, {"", "", ""}, {"", "", ""}}),
      ZeissR4("", "11", {{"TH", "1.600", "m"}, {"", "", ""}, {"", "", ""}}),
      ZeissR4("", "11", {{"HZ", "123.4560", "gon"}, {"V1", "99.5000", "gon"}, {"SD", "123.456", "m"}}),
      Rec500("P2", "CD", {{"HZ", "200.0000", ""}, {"HD", "25.000", ""}, {"H", "-0.500", ""}}),
      R5("19", {{"X", "1000.000", "m"}, {"Y", "2000.000", "m"}, {"Z", "100.000", "m"}}),
      M5("DEGPT", {{"HZ", "90", "deg"}, {"V1", "45", "DEG"}, {"SD", "10", "FT"}}),
      Rec500("P3", "", {{"HZ", "90", ""}, {"", "", ""}, {"", "", ""}}),
      ZeissR4("", "900", {{"LR", "1.5000", "m"}, {"HD", "20.000", "m"}, {"Z", "100.000", "m"}}),
      ZeissR4("", "91", {{"LZ", "1.2000", "m"}, {"HD", "15.000", "m"}, {"", "", ""}}),
      ZeissR4("", "92", {{"LV", "1.0000", "m"}, {"HD", "25.000", "m"}, {"", "", ""}}),
  };
  return lines;
}

const std::vector<std::string>& GeodimeterFixture() {
  // P2's two pairs of angles agree in gon: 210 - 200 = 10 and 400 - 301 = 99. Keys such as 5 and 9
  // recur, so a value belongs to the point named before it. "xx" has no equals sign.
  static const std::vector<std::string> lines = {
      "23=0011",    "2=S1",        "3=1.55",      "4=PC",      "5=P1",        "6=1.6",
      "7=100.0000", "8=99.5000",   "9=50.123",    "11=49.000", "5=P2",        "24=10.0000",
      "25=99.0000", "17=210.0000", "18=301.0000", "9=30.000",  "10=0.250",    "2=S2",
      "3=1.45",     "5=P3",        "7=5.0000",    "5=P9",      "37=1000.000", "38=2000.000",
      "39=100.000", "xx",          "113=1",
  };
  return lines;
}

const std::vector<std::string>& GeodimeterNumericCodesFixture() {
  // Here 12.345 has three decimals like the distance 20.000, and 12.3456 has four like the
  // direction 60.0000; the key 4 alone tells them apart.
  static const std::vector<std::string> lines = {
      "2=S1", "3=1.5",      "4=12.345",  "5=P1",     "6=1.6",  "7=50.0000", "5=P2",     "4=12.3456",
      "7=60.0000", "8=99.0000", "9=20.000", "5=P3", "4=7.5", "8=95.3704", "9=11.263",
  };
  return lines;
}

const std::vector<std::string>& NikonSignedCodesFixture() {
  // Lines with the plus-minus sign need Cp, since that sign is one byte in cp1251 but two in
  // UTF-8; the others are plain ASCII.
  static const std::vector<std::string> lines = {
      "CO,Angle Units: Gons",
      Cp("ST,ST1,171±0.2,,,1.500,"),
      Cp("SS,P1,1.650,123.456,10.0000,99.5000,x,171±0.2"),
      "SS,P2,1.650,23.456,20.0000,99.5000,x,12.345",
  };
  return lines;
}

namespace {

// 3Ta5 columns: type 0, kind 1, name 11/12, code 23/12, X 35/12, Y 47/12,
// H 59/12, Vi or Vs 71/12.
std::string Uomz(const std::string& head, const std::string& name, const std::string& code,
                 const std::string& x, const std::string& y, const std::string& h,
                 const std::string& height) {
  // The head starts at column 0 and holds type and kind together, so "20" is type 2, kind 0.
  // Fields from 11 to 82 touch without a gap, so a full 12-character name runs straight into the
  // code.
  return ColumnLine(head)
      .at(11, name, 12)
      .at(23, code, 12)
      .at(35, x, 12)
      .at(47, y, 12)
      .at(59, h, 12)
      .at(71, height, 12);
}

}  // namespace

const std::vector<std::string>& Uomz3Ta5Fixture() {
  // Height 9.999 occurs on the type 5 line alone, so it would stand out if it reached the output.
  // The "23" line carries a name and nothing else.
  static const std::vector<std::string> lines = {
      Uomz("0", "ST1", "SC", "", "", "", "1.500"),
      Uomz("1", "P9", "", "1000.000", "2000.000", "100.000", ""),
      Uomz("20", "P1", "TC", "", "", "", "1.600"),
      Uomz("21", "P8", "", "1100.000", "2100.000", "101.000", ""),
      Uomz("23", "P7", "", "", "", "", ""),
      Uomz("0", "ST2", "", "", "", "", "1.450"),
      Uomz("20", "P2", "", "", "", "", "1.700"),
      Uomz("5", "P6", "", "", "", "", "9.999"),
  };
  return lines;
}

}  // namespace mirvane_test
