// The line forms that later readers build on: layouts B and C, the
// coordinate headers K2 and K3, benchmark rows, levelling lines with sight
// values and the precision that stays in force on a stream.

#include <gtest/gtest.h>

#include "mirvane/ReaderTestSupport.h"
#include "mirvane/readers/CoordinateRows.h"
#include "mirvane/readers/DpiWriter.h"
#include "mirvane/readers/OutputHeaders.h"

namespace mirvane_test {
namespace {

using mirvane::DpiLayout;
using mirvane::DpiWriter;
using mirvane::Observation;
using mirvane::OutText;

// Writes through `write` into a file and gives back its bytes.
template <typename Write>
std::string Written(Write write) {
  // The file is read after close() has succeeded, since buffered bytes may reach the disk only
  // then. EXPECT stands here because the ASSERT macros need a function returning void.
  TempDir dir;
  OutText out;
  EXPECT_TRUE(out.open(dir.file("out")));
  write(out);
  EXPECT_TRUE(out.close());
  return ReadFile(dir.file("out"));
}

Observation Obs(const char* target, double vs) {
  Observation obs;
  obs.target = target;
  obs.vs = vs;
  return obs;
}

TEST(OutputWriters, PrecisionStaysInForceOnTheStream) {
  EXPECT_EQ(Written([](OutText& out) {
              // A fresh stream writes 3 decimals. fixed() sets the count anew, to 4 and then to 1,
              // and number() goes on with it: 3.0 gives 3.0000 and 5.25 gives 5.2, because 5.25 is
              // exact in binary and the tie goes to the even digit. The 3 after "x" is a width.
              out.number(1.0).text(" ").fixed(2.0, 6, 4).text(" ").number(3.0);
              out.text(" ").fixed(4.0, 1).text(" ").number(5.25).text("x", 3).endl();
            }),
            "1.000 2.0000 3.0000 4.0 5.2  x\r\n");
}

// In the numeric flavour a line is ended by what follows it: observationB() starts with the line
// end, and the next station() or endMarker() closes the station before it with " *" and a line
// end.
TEST(OutputWriters, LayoutBNumeric) {
  const std::string text = Written([](OutText& out) {
    DpiWriter dpi(out, true, true);
    dpi.station(DpiLayout::B, "S1", 1.5, "C");
    Observation a = Obs("T1", 1.6);
    a.r = 10.0;
    a.z = 100.0;
    // The zenith angle is the last value here and leaves 4 decimals in force, so the next target
    // height, 1.7, is written 1.7000. Without a distance or a code the line stops there.
    dpi.observationB(a);
    Observation b = Obs("T2", 1.7);
    b.d = 25.0;  // a horizontal distance alone goes negated into the S place
    b.code = "K";
    dpi.observationB(b);
    dpi.station(DpiLayout::B, "S2", 1.4, "");  // Vi takes the 3 decimals of the last value
    dpi.endMarker();
  });
  // The places before the last value are kept: no direction "-0.0000", no
  // zenith angle 0.0000.
  EXPECT_EQ(text, "S1 1.500   C\r\n" + Blanks(8) + "T1   1.600    10.0000   100.0000\r\n" +
                      Blanks(8) + "T2   1.7000    -0.0000     0.0000    -25.000   K *\r\nS2 1.400 *\r\n");
}

TEST(OutputWriters, LayoutBKeyword) {
  const std::string text = Written([](OutText& out) {
    DpiWriter dpi(out, false, true);
    dpi.dummyStation(DpiLayout::B, mirvane::DummyStationStyle::TwoBlanks);
    dpi.station(DpiLayout::B, "S1", 1.5f, "C");
    Observation a = Obs("T1", 1.6);
    a.r = 10.0;
    a.d = 20.0;
    // D and S have tags of their own in this flavour, so both are written and neither is negated;
    // the numeric line has one place for the two.
    a.s = 21.0;
    a.h = -0.5;
    dpi.observationB(a);
  });
  EXPECT_EQ(text, "Stn 1  Vi 1\r\nStn S1 Vi 1.500 Cd C\r\n Nt  " + Blanks(8) +
                      "T1 Vs 1.600 R    10.0000 D     20.000 S     21.000 h     -0.500\r\n");
}

TEST(OutputWriters, LayoutCNumericAndKeyword) {
  Observation a = Obs("T1", 1.6);
  a.r = 10.0;
  a.z = 100.0;
  a.d = 30.0;
  a.h = 1.25;
  a.code = "X";
  EXPECT_EQ(Written([&](OutText& out) {
              DpiWriter dpi(out, true, true);
              dpi.dummyStation(DpiLayout::C, mirvane::DummyStationStyle::OneBlank);
              dpi.station(DpiLayout::C, "S1", 1.5, "C");
              dpi.observationC(a);  // Vs with the precision in force (3 after Vi)
              dpi.observationC(a);  // now 3 after the last distance
            }),
            // The stand-in station goes with a sighting only. Three places:
            // D negated in the S place, no place for h.
            "S1   1.500  C\r\n " + Blanks(10) +
                "T1  1.600     10.0000    100.0000     -30.000  X\r\n " + Blanks(10) +
                "T1  1.600     10.0000    100.0000     -30.000  X");
  EXPECT_EQ(Written([&](OutText& out) {
              DpiWriter dpi(out, false, false);
              // The same observation in tagged form keeps D positive and also has h. The line
              // starts with the text passed last and needs no station before it.
              dpi.observationC(a, 3, "Nt ");
            }),
            "Nt " + Blanks(10) + "T1 Vs 1.600 R    10.0000 Z   100.0000 D     30.000 h      1.250\r\n");
}

TEST(OutputWriters, LevellingLinesWithSightValues) {
  EXPECT_EQ(Written([](OutText& out) {
              DpiWriter dpi(out, false, false);
              // With true the station A is written first, and the text passed last stands between
              // it and the sighting. Both heights are zero and Z is 100.0000, a level sight in
              // gon, so h alone carries the height difference.
              dpi.levellingLineWithSightValues("A", "B", 0.25, 55.0, true, "\r\n Nt ");
              // With false the station is left out: A is not repeated, and 6 blanks stand before
              // Nt instead.
              dpi.levellingLineWithSightValues("A", "C", -0.1, 40.0, false, "");
            }),
            "Stn " + Blanks(7) + "A Vi 0.000\r\n Nt " + Blanks(9) +
                "B Vs 0.000  Z 100.0000  h     0.2500 D    55.000\r\n" + Blanks(6) + " Nt " +
                Blanks(9) + "C Vs 0.000  Z 100.0000  h    -0.1000 D    40.000\r\n");
}

TEST(OutputWriters, LevellingDistancesAgreeInBothFlavours) {
  // The numeric line holds kilometres with 5 decimals: a distance under
  // 5 mm is none there, and none in the keyword line either.
  struct Case {
    // The first two cases lie on either side of the limit. 0.004 m is 0.000004 km and rounds to
    // 0.00000, so the metres must read 0.000 and not 0.004; 0.006 m rounds up to 0.00001 and stays
    // 0.006.
    double distance;
    const char* kilometres;  // in 8
    const char* metres;      // in 9
  };
  for (const Case& c : {Case{0.004, " 0.00000", "    0.000"}, Case{0.006, " 0.00001", "    0.006"},
                        Case{55.0, " 0.05500", "   55.000"}}) {
    SCOPED_TRACE(c.distance);
    EXPECT_EQ(Written([&](OutText& out) {
                DpiWriter(out, true, false).levellingLine("A", "B", 0.25, c.distance, true);
              }),
              Blanks(7) + "A " + Blanks(7) + "B     0.2500 " + c.kilometres);
    EXPECT_EQ(Written([&](OutText& out) {
                DpiWriter(out, false, false).levellingLine("A", "B", 0.25, c.distance, true);
              }),
              "Stn " + Blanks(7) + "A Nt " + Blanks(9) + "B h     0.2500 D " + c.metres + "\r\n");
  }
}

TEST(OutputWriters, CoordinateHeadersAndRows) {
  // The object line is built once and passed in, and each header writes it first. The expected
  // text goes through Cp() because the output is in a code page, not in UTF-8 like this source.
  const std::string object = mirvane::CoordObjectLine("X");
  EXPECT_EQ(Written([&](OutText& out) {
              mirvane::WriteCoordHeader(out, object, mirvane::CoordHeader::K2, true);
              mirvane::WriteCoordHeader(out, object, mirvane::CoordHeader::K2, false);
              mirvane::WriteCoordHeader(out, object, mirvane::CoordHeader::K3, true);
              mirvane::WriteCoordHeader(out, object, mirvane::CoordHeader::K3, false);
            }),
            Cp("Обект: X координати на станции\r\n"
               "Номер Клас      X           Y    Клас   H         Mx     My    Ms       Mh\r\n"
               " 1970   9   0000000.000  0000000.000   0   0.0000    0.0    0.0   0.000    0.00\r\n"
               "Обект: X координати на станции\r\n"
               "Par korsys 1970  nzon 9  Xo 000000.000 Yo 000000.000\r\n"
               "Номер Клас      X           Y    Клас   H         Mx     My    Rxy      Mh\r\n"
               "Обект: X координати на станции\r\n"
               "Номер  Клас      X           Y     Клас   H         Mx     My    Ms       Mh\r\n"
               " 1970   9 0000000.000 0000000.000   0    0.0000    0.0    0.0   0.000    0.00\r\n"
               "Обект: X координати на станции\r\n"
               "Par Xo 000000.000 Yo 000000.000\r\n"
               "Номер Клас      X           Y    Клас   H         Mx     My    Rxy      Mh\r\n"));
  EXPECT_EQ(Written([](OutText& out) {
              mirvane::WriteBenchmarkRow(out, "RP12345678901", 4, -12.5);
              // Name, position class, x, y, height class and height. The coordinates get 3
              // decimals although the row before wrote its height with 4, so a row does not take
              // over the precision in force on the stream.
              mirvane::PointRow row{"P", 7, 1.0, -2.0, 5, 3.25};
              row.nameWidth = 7;
              row.heightDecimals = 4;
              mirvane::WritePointRow(out, row);
            }),
            "RP12345678901 9 000.00 000.00 4 -12.5000   0.0    0.0   0.000    0.00\r\n" +
                Blanks(6) + "P 7 1.000 -2.000 5 3.2500    0.0    0.0   0.000    0.00\r\n");
}

}  // namespace
}  // namespace mirvane_test

namespace mirvane_test {
namespace {

// A blank inside a name would split it into two fields, P and a height 1.5, so the writer joins it
// to P1.5. In a code, control characters become blanks, and a last field "*" is dropped because in
// the numeric flavour it would look like the end marker. A* is a field of its own and stays.
TEST(OutputWriters, NamesInOneFieldAndCodesWithoutControlsOrALastStar) {
  struct Case {
    const char* why;
    // These are std::string because one code holds a NUL byte: it is built with its length, 5, or
    // it would end after the C.
    std::string target, code;
    std::string numeric, keyword;  // the line after the station line
  };
  const Case cases[] = {
      {"a name with blanks and a number in it", "P 1.5", "K", "\r\n" + Blanks(6) + "P1.5   1.600    10.0000     0.0000      0.000   K",
       " Nt  " + Blanks(6) + "P1.5 Vs 1.600 R    10.0000 Cd K\r\n"},
      {"a code ending in a field \"*\"", "P1", "A *", "\r\n" + Blanks(8) + "P1   1.600    10.0000     0.0000      0.000   A",
       " Nt  " + Blanks(8) + "P1 Vs 1.600 R    10.0000 Cd A\r\n"},
      {"a code \"*\" alone is none", "P1", "*", "\r\n" + Blanks(8) + "P1   1.600    10.0000",
       " Nt  " + Blanks(8) + "P1 Vs 1.600 R    10.0000\r\n"},
      {"a star inside a field", "P1", "A*", "\r\n" + Blanks(8) + "P1   1.600    10.0000     0.0000      0.000   A*",
       " Nt  " + Blanks(8) + "P1 Vs 1.600 R    10.0000 Cd A*\r\n"},
      {"control characters", std::string("P\t1", 3), std::string("C\0D\nE", 5),
       "\r\n" + Blanks(8) + "P1   1.600    10.0000     0.0000      0.000   C D E",
       " Nt  " + Blanks(8) + "P1 Vs 1.600 R    10.0000 Cd C D E\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    for (const bool numeric : {true, false}) {
      const std::string text = Written([&](OutText& out) {
        DpiWriter dpi(out, numeric, true);
        dpi.station(DpiLayout::B, "S1", 1.5, "");
        Observation obs = Obs(c.target.c_str(), 1.6);
        obs.target = c.target;
        obs.r = 10.0;
        obs.code = c.code;
        dpi.observationB(obs);
      });
      // The line end after the station belongs to the station line in the keyword flavour but to
      // the sighting in the numeric one, so the expected numeric texts begin with it.
      const std::string station = numeric ? "S1 1.500" : "Stn S1 Vi 1.500\r\n";
      EXPECT_EQ(text, station + (numeric ? c.numeric : c.keyword));
    }
  }
}

}  // namespace
}  // namespace mirvane_test
