// Instrument lines in both DPI flavours: "Ins" and the instrument's name in
// double quotes, before the stations that instrument measured.
#include "impxd/ImpxdFixtures.h"

#include <gtest/gtest.h>

#include <string>

using namespace impxdtest;

namespace {

// Three stations: 1 and 3 of the instrument "day1.dpi, day2.dpi", 2 of
// "Ниво 7"; a fourth station before any instrument line in the numeric file
// states none.
std::string keywordFile() {
    return cp("ОБЕКТ: Тест\n"
              " Parm Klasp 8 Mr 10.0 a 5.0 b 5.0 c 0.0 tci 1.0 tcs 1.0\n"
              "Stn 9 Vi 1.500\n"
              "Nt 1  R  10.0000\n"
              "Ins \"day1.dpi, day2.dpi\"\n"
              "Stn 1 Vi 1.500\n"
              "Nt 2  R  10.0000\n"
              "Ins  \"Ниво 7\"  \n"
              "Stn 2 Vi 1.500\n"
              "Nt 1  R  10.0000\n"
              "Ins \"day1.dpi, day2.dpi\"\n"
              "Stn 3 Vi 1.500\n"
              "Nt 1  R  10.0000\n");
}

std::string numericFile() {
    return cp("Обект: Тест\n"
              "8 10 5 5 0 1 1 0 6 10 1 1 0 0\n"
              "  Nst      Vi     Nt     Vs       R          Z          S\n"
              "9   1.500\n"
              "                      1 16.000    10.0000     0.0000     0.000  *\n"
              "Ins \"day1.dpi, day2.dpi\"\n"
              "1   1.500\n"
              "                      2 16.000    10.0000     0.0000     0.000  *\n"
              "Ins  \"Ниво 7\"  \n"
              "2   1.500\n"
              "                      1 16.000    10.0000     0.0000     0.000  *\n"
              "Ins \"day1.dpi, day2.dpi\"\n"
              "3   1.500\n"
              "                      1 16.000    10.0000     0.0000     0.000  *\n");
}

TEST(DpiInstruments, StationsTakeTheInstrumentOfTheLineBeforeThem) {
    for (const std::string& text : {keywordFile(), numericFile(), mik(keywordFile())}) {
        DpiRun run;
        readDpi(text, run);
        ASSERT_TRUE(run.ok) << run.result.report;
        const auto& r = run.result;
        EXPECT_NE(r.report.find(cp("невъведени редове: 0")), std::string::npos) << r.report;
        ASSERT_EQ(r.stationCount(), 5);
        ASSERT_EQ(r.instruments.size(), 2u);
        EXPECT_EQ(r.instruments[0], "day1.dpi, day2.dpi");
        EXPECT_EQ(r.instruments[1], cp("Ниво 7"));
        EXPECT_EQ(r.stations[1].importBlock, 0);  // before any instrument line
        EXPECT_EQ(r.stations[2].importBlock, 1);
        EXPECT_EQ(r.stations[3].importBlock, 2);
        EXPECT_EQ(r.stations[4].importBlock, 1);
    }
}

// A station line of a point named Ins, its instrument height after the name,
// stays a station line (which the import cannot number); a line of the form
// with nothing between the quotes names no instrument.
TEST(DpiInstruments, AStationNamedInsAndAnEmptyName) {
    const std::string numeric = cp("Обект: Тест\n"
                                   "8 10 5 5 0 1 1 0 6 10 1 1 0 0\n"
                                   "  Nst      Vi     Nt     Vs       R          Z          S\n"
                                   "Ins \"Ниво 7\"\n"
                                   "1   1.500\n"
                                   "                      2 16.000    10.0000     0.0000     0.000  *\n"
                                   "Ins   1.500\n"
                                   "                      2 16.000    10.0000     0.0000     0.000  *\n"
                                   "Ins \"\"\n"
                                   "2   1.500\n"
                                   "                      1 16.000    10.0000     0.0000     0.000  *\n");
    DpiRun run;
    readDpi(numeric, run);
    ASSERT_TRUE(run.ok) << run.result.report;
    ASSERT_EQ(run.result.stationCount(), 3);
    ASSERT_EQ(run.result.instruments.size(), 1u);
    EXPECT_EQ(run.result.stations[1].importBlock, 1);
    EXPECT_EQ(run.result.stations[2].importBlock, 0);
    EXPECT_NE(run.result.report.find(cp("няма номер Ins")), std::string::npos) << run.result.report;
    EXPECT_NE(run.result.report.find(cp("липсва име на инструмента")), std::string::npos) << run.result.report;
}

}  // namespace
