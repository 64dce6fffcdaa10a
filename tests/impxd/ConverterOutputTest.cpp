// Files as the converter writes them from field data: point names of letters
// alone (levelling and layout B files, benchmark rows) and the instrument's
// negative directions.
#include "ImpxdFixtures.h"

#include "impxd/CoordImport.h"

using namespace impxdtest;

// Each block reads a file of its own with a fresh prefix table, so A takes entry 6 in all three.
TEST(ConverterOutput, NamesOfLettersAloneTakeTheirPrefixWithNumberZero) {
    // Levelling file: backsight A with sights B and C, then backsight C.
    {
        std::string d = cp("Обект: Topcon DL измервания в метри и км\r\n");
        d += cp("6  10  1 (клас, ср.кв.гр. за 1 тежест и дължината)\r\n");
        d += "NS     NT   h   S \r\n";
        // S is in kilometres in this layout: 0.05500 comes back as a horizontal distance of 55.0
        // m.
        d += "       A        B     0.3000  0.05500\r\n";
        // An empty NS column carries on the station of the row above, so this is a second sight
        // from A.
        d += "                C     0.5000  0.04500\r\n";
        // The star closes the sights of a station. It may stand on a row of its own, as here, or
        // end the last sight's row, as after D.
        d += " *\r\n";
        d += "       C        D     0.5000  0.02500 *\r\n";
        DpiRun run;
        readDpi(d, run);
        ASSERT_TRUE(run.ok) << run.result.report;
        const auto& r = run.result;
        // New prefixes A, B, C, D in entries 6..9: type t, number 0 is t * 10^6.
        EXPECT_EQ(run.codes.entry(6), "A");
        EXPECT_EQ(run.codes.entry(9), "D");
        // The count includes the end row: stations A and C, then the row that closes the list.
        ASSERT_EQ(r.stationCount(), 3);
        ASSERT_EQ(r.measureCount(), 3);
        expectStation(r, 1, 6000000, 0.0, 1);
        // The expected values are target, flags, direction, zenith angle, slope distance,
        // horizontal distance, height difference and signal height. The last argument is the place
        // in the list, counted from 1.
        expectMeasure(r.measures[1], {7000000, BASE | HDIFF | HORIZ, 0, 0, 0, 55.0, 0.3, 0}, 1);
        expectMeasure(r.measures[2], {8000000, BASE | HDIFF | HORIZ, 0, 0, 0, 45.0, 0.5, 0}, 2);
        // C was numbered as a target and keeps 8000000 as a station. Its first measurement is 3,
        // because A holds 1 and 2.
        expectStation(r, 2, 8000000, 0.0, 3);
        expectMeasure(r.measures[3], {9000000, BASE | HDIFF | HORIZ, 0, 0, 0, 25.0, 0.5, 0}, 3);
        // The end row points one past the last measurement, 3 + 1, so the sights of a station run
        // from its own first up to the first of the next row.
        EXPECT_EQ(r.stations[3].first, 4);
        // C occurs as a target and as a station but is listed once.
        EXPECT_TRUE(contains(r.report, "Точки без номер, въведени с номер 0: A B C D\n")) << r.report;
        // The report refuses a row with these words, so their absence means that no row was
        // dropped.
        EXPECT_EQ(r.report.find(cp("не е въведен")), std::string::npos) << r.report;
    }
    // Layout B: stations and targets named by letters, Vs with the precision in force.
    {
        std::string d = cp("Обект: Pentax измервания в метри и гради\r\n");
        d += "7  40   5   5    0   1  2  0  5  60   3   5\r\n";
        d += "NS   I      NT   T        R         Z          S\r\n";
        d += "A 1.500\r\n";
        d += "         B   1.600    10.0000   100.0000     50.000\r\n";
        d += "         C   1.700    20.0000    99.5000 *\r\n";
        // From here on the heights have four decimals instead of three; 1.4500 must still read as
        // 1.45.
        d += "D 1.4500\r\n";
        // The text stops without a star or a line ending, and this last sighting must be entered
        // all the same.
        d += "         E   1.7000    30.0000";
        DpiRun run;
        readDpi(d, run);
        ASSERT_TRUE(run.ok) << run.result.report;
        const auto& r = run.result;
        ASSERT_EQ(r.stationCount(), 3);
        ASSERT_EQ(r.measureCount(), 3);
        expectStation(r, 1, 6000000, 1.5, 1);
        expectMeasure(r.measures[1], {7000000, BASE | VS | DIR | ZEN | SLOPE, 10.0, 100.0, 50.0, 0, 0, 1.6}, 1);
        expectMeasure(r.measures[2], {8000000, BASE | VS | DIR | ZEN, 20.0, 99.5, 0, 0, 0, 1.7}, 2);
        // A, B and C took entries 6 to 8, so D is 9 * 10^6. E follows in entry 10, which gives an
        // eight-digit number.
        expectStation(r, 2, 9000000, 1.45, 3);
        // A single value after Vs is the direction, so neither a zenith angle nor a distance is
        // flagged.
        expectMeasure(r.measures[3], {10000000, BASE | VS | DIR, 30.0, 0, 0, 0, 0, 1.7}, 3);
    }
    // Benchmark rows of the coordinate file; a name of five letters fits no prefix.
    {
        std::string k = cp("Обект: SDL координати на станции\r\n");
        k += cp("Номер Клас      X           Y    Клас   H         Mx     My    Ms       Mh\r\n");
        // This row gives no point, but it counts as row 3 in the report's numbering, which makes
        // DEGPT row 6.
        k += " 1970  9 0000000.000 0000000.000  0    0.0000    0.0    0.0   0.000    0.00\r\n";
        k += "         A 9 000.00 000.00 5 100.0000   0.0    0.0   0.000    0.00\r\n";
        k += "        BM 9 000.00 000.00 4 100.3000   0.0    0.0   0.000    0.00\r\n";
        k += "     DEGPT 9 000.00 000.00 5   5.0000   0.0    0.0   0.000    0.00\r\n";
        TempDir dir;
        Codes codes;
        std::vector<PointRecord> points;
        std::string report;
        // A refused row does not fail the read: the result is true and the report names the row.
        ASSERT_TRUE(impxd::readCoordinateFile(dir.file("a.kor", k), codes.table, points, report)) << report;
        ASSERT_EQ(points.size(), 2u);
        // Register numbers: type * 10^8 + class * 10^6 + number.
        EXPECT_EQ(points[0].number, 609000000u);
        EXPECT_EQ(points[0].heightClass, 5);
        EXPECT_DOUBLE_EQ(points[0].H, 100.0);
        // BM is the second new prefix: 7 * 10^8 + 9 * 10^6 + 0. The 9 is the first class column of
        // the row; the second one, 4, is the height class.
        EXPECT_EQ(points[1].number, 709000000u);
        EXPECT_EQ(points[1].heightClass, 4);
        EXPECT_DOUBLE_EQ(points[1].H, 100.3);
        EXPECT_EQ(codes.entry(7), "BM");
        EXPECT_TRUE(contains(report, "Ред 6 не е въведен: името на точката няма номер DEGPT")) << report;
        // DEGPT is not in this list, since it was refused and not entered with number 0.
        EXPECT_TRUE(contains(report, "Точки без номер, въведени с номер 0: A BM\n")) << report;
    }
}

// Both texts hold ST1 with P1 and P2 and go through the same checks. The expectations part only
// where the keyword text says more: the height difference of P2 and the row of P3.
TEST(ConverterOutput, NegativeDirectionsAreTakenAsDirectionsOnTheCircle) {
    // -100 gon is the direction 300 gon; in the converter's numeric layout a
    // "-" before R is the sign of the value, not the system's "unused" mark.
    std::string numeric = cp("Обект: Leica GSI измервания в метри и гради\r\n");
    numeric += "7  40   5   5    0   1  2  0  5  60   3   5\r\n";
    numeric += "NS   I      NT   T        R         Z          S\r\n";
    numeric += "ST1 1.500\r\n";
    numeric += "        P1   1.600   123.4568    99.5000    123.456\r\n";
    // The minus before the last value does not mean what it means before R: -25.000 is a
    // horizontal distance of 25.0, flagged HORIZ without ZEN or SLOPE. A Vs of 0.000 counts as
    // given and sets VS.
    numeric += "        P2   0.000  -100.0000    -25.000 *\r\n";
    std::string keyword = cp("Обект: Leica GSI измервания в метри и гради\r\n");
    keyword += "Parm Klasp 7 Mr 25.0 a 3.0 b 3.0 c 0.0 tci 1.0 tcs 5.0\r\n";
    keyword += "Stn ST1 Vi 1.500\r\n";
    keyword += " Nt          P1 Vs 1.600 R   123.4568 Z    99.5000 S    123.456\r\n";
    keyword += " Nt          P2 Vs 0.000 R  -100.0000 D     25.000 h     -0.500\r\n";
    // Adding one turn leaves -0.5, still outside 0-400, so this row is expected to be refused.
    keyword += " Nt          P3 R  -400.5000\r\n";  // beyond a full circle
    for (const bool isKeyword : {false, true}) {
        SCOPED_TRACE(isKeyword ? "keyword" : "numeric");
        DpiRun run;
        readDpi(isKeyword ? keyword : numeric, run);
        ASSERT_TRUE(run.ok) << run.result.report;
        const auto& r = run.result;
        ASSERT_EQ(r.stationCount(), 2);
        // P3 is not counted in the keyword run, and its refusal leaves run.ok true.
        ASSERT_EQ(r.measureCount(), 2);
        expectStation(r, 1, 6000001, 1.5, 1);
        expectMeasure(r.measures[1], {7000001, BASE | VS | DIR | ZEN | SLOPE, 123.4568, 99.5, 123.456, 0, 0, 1.6}, 1);
        if (isKeyword)
            expectMeasure(r.measures[2], {7000002, BASE | VS | DIR | HORIZ | HDIFF, 300.0, 0, 0, 25.0, -0.5, 0}, 2);
        else
            expectMeasure(r.measures[2], {7000002, BASE | VS | DIR | HORIZ, 300.0, 0, 0, 25.0, 0, 0}, 2);
        // Row 6 is P3 in the keyword text but P2 in the numeric one, which has a caption row more.
        // The numeric run therefore also checks here that -100.0000 is not refused.
        EXPECT_EQ(contains(r.report, "Ред 6 не е въведен: ъгъл извън 0-400 гради"), isKeyword) << r.report;
    }
}
