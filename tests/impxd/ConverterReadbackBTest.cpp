// Files as the converter's Geodimeter, SCR raw and Zeiss readers write them
// from DDD.MMSS angles, face directions without zenith angles, point fields
// and coordinate records, read back: the import gets the values worked out
// by hand for the instrument file.
#include "ImpxdFixtures.h"

#include "impxd/CoordImport.h"

using namespace impxdtest;

namespace {

// The ninth number is the levelling class, 5, the same value as Klasv in the keyword form below.
// The checks in this file do not look at the parameters read.
const char* const kNumericParams = "7  40   5   5    0   1  2  0  5  60   3   5\r\n";
const char* const kKeywordParams =
    "Parm Klasp 7 Mr 25.0 a 3.0 b 3.0 c 0.0 tci 1.0 tcs 5.0\r\n"
    "Parm Klasv 5 Mz 50.0 tvi 5.0 tvs 5.0\r\n";
// The caption stands between the parameters and the first station in the numeric flavour; the
// keyword flavour has none.
const char* const kShortCaption = "NS   I      NT   T        R         Z          S\r\n";

// The longer caption carries the numbers 6 10 1 in its text. If they were taken for data, the
// station or measurement counts in expectReadback would show it.
std::string longCaption() {
    return "NS   I      NT   T        R         Z          S" +
           cp(" (за нивелация   6  10  1 (клас, ср.кв.гр. за 1 тежест и дължината)") + "\r\n";
}

// One station and its measurements, both flavours.
struct Readback {
    const char* why;
    std::string numeric, keyword;
    // The number the import gives: the plain number for a name of digits, otherwise prefix entry *
    // 10^6 + number, so S1 is 6000001.
    std::int32_t station;
    double Vi;
    // In file order and counted from 0, while the import's list counts from 1.
    std::vector<Expected> measures;
};

// Holds both texts against one set of expected values, so a value that only one flavour can carry
// has no place in a Readback. A failed ASSERT leaves this function only: the other flavour is
// skipped, but the calling test goes on to its next case.
void expectReadback(const Readback& c) {
    for (const bool isKeyword : {false, true}) {
        SCOPED_TRACE(std::string(c.why) + (isKeyword ? ", keyword" : ", numeric"));
        // A new run for each flavour keeps the prefix table fresh; with a shared one the second
        // text would not show that it numbers its names from entry 6 by itself.
        DpiRun run;
        readDpi(isKeyword ? c.keyword : c.numeric, run);
        ASSERT_TRUE(run.ok) << run.result.report;
        const auto& r = run.result;
        ASSERT_EQ(r.stationCount(), 2) << r.report;  // and the end row
        // Must hold before the loop below, which indexes the import's list by the expected count.
        ASSERT_EQ(r.measureCount(), static_cast<int>(c.measures.size())) << r.report;
        expectStation(r, 1, c.station, c.Vi, 1);
        for (std::size_t i = 0; i < c.measures.size(); ++i)
            expectMeasure(r.measures[i + 1], c.measures[i], static_cast<int>(i + 1));
    }
}

}  // namespace

// The texts hold gon already; the import only has to read them. Degrees become gon by division by
// 0.9: 123 30'45" is 123.5125 degrees, and 123.5125 / 0.9 = 137.2361. The value 399.9997 is the
// edge case just under the full circle.
TEST(ConverterReadbackB, GeodimeterSexagesimalAnglesAndFaceDirections) {
    // Two values after Vs can be R with Z or R with S: 100.0000 is expected as a zenith angle,
    // 50.000 as a slope distance. The rows write angles with four decimals and distances with
    // three; keep that when adding rows. The two sightings of P1 stay two measurements and are not
    // averaged.
    const std::string object = cp("Обект: Geodimeter измервания в метри и гради\r\n");
    // 23=2112: 123 30'45" = 137.2361 gon, 87 15' = 96.9444, 359 59'59" = 399.9997.
    expectReadback({"DDD.MMSS",
                    object + kNumericParams + kShortCaption + "S1 1.500\r\n" +
                        "        P1   1.600   137.2361    96.9444    100.000\r\n" +
                        "        P2   1.600   399.9997   100.0000 *\r\n",
                    object + kKeywordParams + "Stn S1 Vi 1.500\r\n" +
                        " Nt          P1 Vs 1.600 R   137.2361 Z    96.9444 S    100.000\r\n" +
                        " Nt          P2 Vs 1.600 R   399.9997 Z   100.0000\r\n",
                    6000001,
                    1.5,
                    {{7000001, BASE | VS | DIR | ZEN | SLOPE, 137.2361, 96.9444, 100.0, 0, 0, 1.6},
                     {7000002, BASE | VS | DIR | ZEN, 399.9997, 100.0, 0, 0, 0, 1.6}}});
    // Labels 24 and 17 without zenith angles: both directions with the
    // distance, face two turned to face one (210.0010 - 200).
    expectReadback({"face directions",
                    object + kNumericParams + kShortCaption + "S1 1.500\r\n" +
                        "        P1   1.600    10.0000     50.000\r\n" +
                        "        P1   1.600    10.0010     50.000 *\r\n",
                    object + kKeywordParams + "Stn S1 Vi 1.500\r\n" +
                        " Nt          P1 Vs 1.600 R    10.0000 S     50.000\r\n" +
                        " Nt          P1 Vs 1.600 R    10.0010 S     50.000\r\n",
                    6000001,
                    1.5,
                    {{7000001, BASE | VS | DIR | SLOPE, 10.0, 0, 50.0, 0, 0, 1.6},
                     {7000001, BASE | VS | DIR | SLOPE, 10.001, 0, 50.0, 0, 0, 1.6}}});
}

// Names of digits keep their number, 1001 or 1000, and use no prefix entry, so P3 gets entry 7
// right after ST. A direction of 0.0000 is a measured value and sets DIR. The point code A, at the
// end of the row or after Cd, must not turn into a distance: 2001 has no SLOPE.
TEST(ConverterReadbackB, ScrRawSetLayoutAndZeissPointFields) {
    // Shared by both flavours here, whereas the Zeiss texts below have a different object line in
    // each.
    const std::string scr = cp("Обект: SCR-Raw измервания в метри и гради\r\n");
    // SET layout: numbers from the first field; 1002 in DDD.MMSS, 90 30' = 100.5556 gon.
    expectReadback({"SCR raw",
                    scr + kNumericParams + longCaption() + "ST1   1.500\r\n" +
                        "         1001  1.600     12.3456     99.1234     123.456\r\n" +
                        "         1002  1.600     50.0000    100.5556\r\n" +
                        "           P3  1.600      0.0000    100.0000      10.000 *\r\n",
                    scr + kKeywordParams + "Stn ST1 Vi 1.500\r\n" +
                        "   Nt         1001 Vs 1.600 R    12.3456 Z    99.1234 S    123.456\r\n" +
                        "   Nt         1002 Vs 1.600 R    50.0000 Z   100.5556\r\n" +
                        "   Nt           P3 Vs 1.600 R     0.0000 Z   100.0000 S     10.000\r\n",
                    6000001,
                    1.5,
                    {{1001, BASE | VS | DIR | ZEN | SLOPE, 12.3456, 99.1234, 123.456, 0, 0, 1.6},
                     {1002, BASE | VS | DIR | ZEN, 50.0, 100.5556, 0, 0, 0, 1.6},
                     {7000003, BASE | VS | DIR | ZEN | SLOPE, 0.0, 100.0, 10.0, 0, 0, 1.6}}});
    // Zeiss M5: numbers from the right end of the point field, code A apart.
    expectReadback({"Zeiss M5",
                    cp("Обект: Zeiss - измервания в метри и гради\r\n") + kNumericParams +
                        longCaption() + "1000 1.500\r\n" +
                        "      2001   1.700   137.2361    96.9444   A\r\n" +
                        "      2002   1.7000   399.9997     25.000 *\r\n",
                    cp("Обект: Zeiss - метри и гради \r\n") + kKeywordParams + "Stn 1000 Vi 1.500\r\n" +
                        " Nt        2001 Vs 1.700 R   137.2361 Z    96.9444 Cd A\r\n" +
                        " Nt        2002 Vs 1.700 R   399.9997 S     25.000\r\n",
                    1000,
                    1.5,
                    {{2001, BASE | VS | DIR | ZEN, 137.2361, 96.9444, 0, 0, 0, 1.7},
                     {2002, BASE | VS | DIR | SLOPE, 399.9997, 0, 25.0, 0, 0, 1.7}}});
}

// Checks coordinates, heights and height classes only, not the numbers the names are given.
TEST(ConverterReadbackB, GeodimeterRowsOfStationReferenceObjectAndAreaPoints) {
    std::string k = cp("Обект: Geodimeter координати на станции\r\n");
    k += cp("Номер Клас      X           Y    Клас   H         Mx     My    Ms       Mh\r\n");
    k += " 1970   9   0000000.000  0000000.000   0   0.0000    0.0    0.0   0.000    0.00\r\n";
    k += "     S1 6 5000.000 3000.000 4 200.0000    0.0    0.0   0.000    0.00\r\n";
    // A name of letters alone is accepted as a point, so four points are expected.
    k += "     RO 6 5100.000 3100.000 4 201.0000    0.0    0.0   0.000    0.00\r\n";
    // Height class 0 with 0.0000 means that no height is known. The import stores 100000.0 for it,
    // which keeps it apart from a real height of zero.
    k += "    101 6 1000.000 2000.000 0 0.0000    0.0    0.0   0.000    0.00\r\n";
    k += "    102 6 1010.000 2010.000 4 55.5000    0.0    0.0   0.000    0.00\r\n";
    TempDir dir;
    Codes codes;
    std::vector<PointRecord> points;
    std::string report;
    ASSERT_TRUE(impxd::readCoordinateFile(dir.file("a.kor", k), codes.table, points, report)) << report;
    // Must stop the test on a wrong count, because the loop runs over points and indexes the four
    // expected rows.
    ASSERT_EQ(points.size(), 4u) << report;
    const struct {
        double X, Y, H;
        int heightClass;
    } expected[] = {{5000.0, 3000.0, 200.0, 4},
                    {5100.0, 3100.0, 201.0, 4},
                    {1000.0, 2000.0, 100000.0, 0},  // no height
                    {1010.0, 2010.0, 55.5, 4}};
    for (std::size_t i = 0; i < points.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_DOUBLE_EQ(points[i].X, expected[i].X);
        EXPECT_DOUBLE_EQ(points[i].Y, expected[i].Y);
        EXPECT_DOUBLE_EQ(points[i].H, expected[i].H);
        EXPECT_EQ(points[i].heightClass, expected[i].heightClass);
    }
}
