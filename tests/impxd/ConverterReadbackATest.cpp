// Files as the converter's GSI, GTS-7 and SDR readers now write them (the
// texts the converter tests expect, worked out by hand from the instrument
// fixtures), read back through the import: set-up blocks as stations,
// sexagesimal angles in gon, X the northing, a point without height, and the
// levelling class one above the benchmarks' height class.
#include "ImpxdFixtures.h"

#include "impxd/CoordImport.h"

using namespace impxdtest;

namespace {

// The import's value for "no height" (height class 0 with 0.0000).
constexpr double kNoHeight = 100000.0;

// Both parameter forms the converter writes: levelling class 6.
const char* const kNumericParameters = "7  40   5   5    0   1  2  0  6  60   3   5\r\n";
const char* const kKeywordParameters =
    "Parm Klasp 7 Mr 25.0 a 3.0 b 3.0 c 0.0 tci 1.0 tcs 5.0\r\n"
    "Parm Klasv 6 Mz 50.0 tvi 5.0 tvs 5.0\r\n";

}  // namespace

TEST(ConverterReadbackA, GsiSetupBlocksImportAsStationsWithSexagesimalAngles) {
    // Set-up S1 (Vi 1.55), P1 at 123 deg 30' 45.0" = 137.2361 gon, 90 deg,
    // 50 m; set-up S2 (Vi 1.45), P2 at 45 deg = 50 gon, 91 deg = 101.1111 gon, 20 m.
    const std::string object = cp("Обект: Leica GSI измервания в метри и гради\r\n");
    std::string numeric = object + kNumericParameters;
    numeric += cp("NS   I      NT   T        R         Z          S (за нивелация   6  10  1 (клас, "
                  "ср.кв.гр. за 1 тежест и дължината)\r\n");
    numeric += "S1 1.550\r\n";
    numeric += "        P1   1.600   137.2361   100.0000     50.000 *\r\n";
    numeric += "S2 1.450\r\n";
    numeric += "        P2   1.600    50.0000   101.1111     20.000 *\r\n";
    std::string keyword = object + kKeywordParameters;
    keyword += "Stn S1 Vi 1.550\r\n";
    keyword += " Nt          P1 Vs 1.600 R   137.2361 Z   100.0000 S     50.000\r\n";
    keyword += "Stn S2 Vi 1.450\r\n";
    keyword += " Nt          P2 Vs 1.600 R    50.0000 Z   101.1111 S     20.000\r\n";
    for (const std::string* text : {&numeric, &keyword}) {
        SCOPED_TRACE(text == &numeric ? "numeric" : "keyword");
        DpiRun run;
        readDpi(*text, run);
        ASSERT_TRUE(run.ok) << run.result.report;
        const auto& r = run.result;
        EXPECT_TRUE(r.paramsFound);
        EXPECT_EQ(r.params.Klasv, 6);
        ASSERT_EQ(r.stationCount(), 3);
        ASSERT_EQ(r.measureCount(), 2);
        // Prefixes S and P become types 6 and 7.
        expectStation(r, 1, 6000001, 1.55, 1);
        expectMeasure(r.measures[1], {7000001, BASE | VS | DIR | ZEN | SLOPE, 137.2361, 100.0, 50.0, 0, 0, 1.6}, 1);
        expectStation(r, 2, 6000002, 1.45, 2);
        expectMeasure(r.measures[2], {7000002, BASE | VS | DIR | ZEN | SLOPE, 50.0, 101.1111, 20.0, 0, 0, 1.6}, 2);
    }
}

TEST(ConverterReadbackA, Gts7SexagesimalDegreesImportAsGon) {
    // UNITS D: SD 123.30450,90.0000,100 and HV -10.3000,89.595990 (388.3333 on the circle).
    std::string numeric = cp("Обект: Topcon GTS7 измервания в метри и гради\r\n") + kNumericParameters;
    numeric += "NS   I      NT   T        R         Z          S\r\n";
    numeric += "S1   1.500\r\n";
    numeric += "           T1  1.600    137.2361    100.0000     100.000\r\n";
    numeric += "           T1  1.600    388.3333    100.0000";
    std::string keyword = cp("Обект: Topcon GTS-7 измервания в метри и гради \r\n") + kKeywordParameters;
    keyword += "Stn S1 Vi 1.500\r\n";
    keyword += "   Nt           T1 Vs 1.600 R   137.2361 Z   100.0000 S    100.000\r\n";
    keyword += "   Nt           T1 Vs 1.600 R   388.3333 Z   100.0000\r\n";
    for (const std::string* text : {&numeric, &keyword}) {
        SCOPED_TRACE(text == &numeric ? "numeric" : "keyword");
        DpiRun run;
        readDpi(*text, run);
        ASSERT_TRUE(run.ok) << run.result.report;
        const auto& r = run.result;
        ASSERT_EQ(r.stationCount(), 2);
        ASSERT_EQ(r.measureCount(), 2);
        expectStation(r, 1, 6000001, 1.5, 1);
        expectMeasure(r.measures[1], {7000001, BASE | VS | DIR | ZEN | SLOPE, 137.2361, 100.0, 100.0, 0, 0, 1.6}, 1);
        expectMeasure(r.measures[2], {7000001, BASE | VS | DIR | ZEN, 388.3333, 100.0, 0, 0, 0, 1.6}, 2);
    }
}

TEST(ConverterReadbackA, CoordinateRowsHoldNorthingFirstAndBenchmarksAreGiven) {
    // GSI: station S1 (84 easting 100, 85 northing 200, 86 height 10) and P5
    // without height; SDR: benchmark 101 of height class 5, below the
    // levelling class 6 of the DPI header, so a given point.
    std::string gsi = cp("Обект: Leica GSI координати на станции\r\n");
    gsi += cp("Номер Клас      X           Y    Клас   H         Mx     My    Ms       Mh\r\n");
    gsi += " 1970   9   0000000.000  0000000.000   0   0.0000    0.0    0.0   0.000    0.00\r\n";
    gsi += "S1\t7        200.000       100.000 4  10.0000   0.0    0.0   0.000    0.00\r\n";
    gsi += "P5\t7        400.000       300.000 0   0.0000   0.0    0.0   0.000    0.00\r\n";
    std::string sdr = cp("Обект: SDR3x координати на станции\r\n");
    sdr += cp("Номер Клас      X           Y    Клас   H         Mx     My    Ms       Mh\r\n");
    sdr += " 1970  9 0000000.000 0000000.000  0    0.0000    0.0    0.0   0.000    0.00\r\n";
    sdr += "ST1 5 1000.000 2000.000 3 100.000    0.0    0.0   0.000    0.00\r\n";
    sdr += "       101 9 000.00 000.00 5  12.3456   0.0    0.0   0.000    0.00\r\n";

    TempDir dir;
    Codes codes;
    std::vector<PointRecord> points;
    std::string report;
    ASSERT_TRUE(impxd::readCoordinateFile(dir.file("gsi.kor", gsi), codes.table, points, report)) << report;
    ASSERT_EQ(points.size(), 2u) << report;
    EXPECT_DOUBLE_EQ(points[0].X, 200.0);
    EXPECT_DOUBLE_EQ(points[0].Y, 100.0);
    EXPECT_DOUBLE_EQ(points[0].H, 10.0);
    EXPECT_EQ(points[0].heightClass, 4);
    EXPECT_DOUBLE_EQ(points[1].X, 400.0);
    EXPECT_DOUBLE_EQ(points[1].Y, 300.0);
    EXPECT_DOUBLE_EQ(points[1].H, kNoHeight);

    ASSERT_TRUE(impxd::readCoordinateFile(dir.file("sdr.kor", sdr), codes.table, points, report)) << report;
    ASSERT_EQ(points.size(), 2u) << report;
    EXPECT_DOUBLE_EQ(points[0].X, 1000.0);
    EXPECT_DOUBLE_EQ(points[0].Y, 2000.0);
    EXPECT_EQ(points[1].heightClass, 5);
    EXPECT_DOUBLE_EQ(points[1].H, 12.3456);
    EXPECT_LT(points[1].heightClass, 6) << "a given benchmark under the converter's levelling class";
}
