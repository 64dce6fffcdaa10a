// The numeric DPI flavour: the system's own fixed columns with DOS numbers,
// and the converter's layouts A, B, C and levelling lines.
#include "ImpxdFixtures.h"

using namespace impxdtest;

namespace {

// Levelling lines: the first of a block names the backsight, the next ones
// the point only; distances in kilometres.
std::string levellingStart(const char* backsight, const char* point, double h, double km) {
    // The two name fields fill 8 + 1 + 8 = 17 columns, so BM1, BM2, 1.2345 and 0.05 give "     BM1
    // BM2     1.2345  0.05000". No line end is added on either side: the caller must already be at
    // the start of a line and must close the block itself.
    return fmt("%8s", backsight) + " " + fmt("%8s", point) + " " + fmt("%10.4f", h) + " " + fmt("%8.5f", km);
}
// A further sight opens its own line with the line feed, so it is appended straight after a line
// that is still open. Five blanks and a 12-column name again make 17 columns, which puts the
// point, the height difference and the distance under those of the block's first line.
std::string levellingSight(const char* point, double h, double km) {
    return "\n     " + fmt("%12s", point) + " " + fmt("%10.4f", h) + " " + fmt("%8.5f", km);
}

// The system's export: "%ld  %6.3f" stations, "\n%23ld" targets with Vs, R,
// Z, S; "-" before R marks an unused direction, before S a horizontal distance.
std::string systemNumeric(const char* eol) {
    // Station and target rows are written without a closing line end, because each target starts
    // with one. The line end that finishes a block therefore comes only after its "  *" mark, and
    // a target added after that mark would leave an empty line before it.
    std::string d = cp("Обект: Тест") + eol;
    d += std::string("7 25 3 2 1 4 6 0 5 40 2 3 0 0") + eol;
    d += std::string("  Nst      Vi     Nt     Vs       R          Z          S") + eol;
    d += fmt("%ld  %6.3f", 100025L, 1.55);
    d += eol + fmt("%23ld", 200025L) + fmt(" %6.3lf", 1.6) + fmt("   %8.4lf", 12.3456) + fmt("   %8.4lf", 99.1234) +
         fmt("  %8.3lf", 123.456);
    // The minus stands apart from its number, as in "  - 45.0000" and "  -  87.650", because the
    // field width pads after the sign. The reader has to join the two. This row is expected to
    // come back with no VS flag and Vs 0 although 16.000 is written, and its Z of 0.0000 counts as
    // absent.
    d += eol + fmt("%23ld", 112345L) + " 16.000" + fmt("  -%8.4lf", 45.0) + fmt("   %8.4lf", 0.0) +
         fmt("  -%8.3lf", 87.65);
    // S is written as 0.000, and the expected flags leave out both distances: a zero in the last
    // place means that none was measured.
    d += eol + fmt("%23ld", 12345L) + fmt(" %6.3lf", 1.2) + fmt("   %8.4lf", 310.5) + fmt("   %8.4lf", 101.0) +
         fmt("  %8.3lf", 0.0);
    d += std::string("  *") + eol;
    // A station with no sightings, closed at once. It must still be kept as a station of its own.
    d += fmt("%ld  %6.3f", 2345L, 1.4) + "  *" + eol;
    return d;
}

}  // namespace

// Reads the same export with both line ends and expects identical records, so a carriage return
// must not leak into a number or a code. Stations and measurements count from 1, and a six-digit
// DOS number comes back as type times 1000000 plus its last four digits: 112345 becomes 2002345.
TEST(DpiNumeric, SystemExportWithDosNumbersInBothLineEnds) {
    for (const char* eol : {"\r\n", "\n"}) {
        SCOPED_TRACE(eol[0] == '\r' ? "CR LF" : "LF");
        DpiRun run;
        readDpi(systemNumeric(eol), run);
        ASSERT_TRUE(run.ok) << run.result.report;
        const auto& r = run.result;
        // Two stations are in the file; the third entry is the closing one, whose first sighting
        // is the measurement count plus one. A station's sightings run from its own first up to
        // the first of the next entry.
        ASSERT_EQ(r.stationCount(), 3);
        ASSERT_EQ(r.measureCount(), 3);
        // 100025: type 1 (10 = 1 + 9), number 25; 2345 has no type.
        expectStation(r, 1, 1000025, 1.55, 1);
        // Station 2345 has no sightings, so its first is 4, the same as that of the closing entry,
        // and its range is empty.
        expectStation(r, 2, 2345, 1.4, 4);
        EXPECT_EQ(r.stations[3].first, 4);
        // 200025: type 5 (written as 20); 112345: type 2, number 2345; 12345 plain.
        expectMeasure(r.measures[1], {5000025, BASE | VS | DIR | ZEN | SLOPE, 12.3456, 99.1234, 123.456, 0, 0, 1.6}, 1);
        expectMeasure(r.measures[2],
                      {2002345, BASE | measureFlags::DirectionMeasured | HORIZ, 45.0, 0, 0, 87.65, 0, 0}, 2);
        expectMeasure(r.measures[3], {12345, BASE | VS | DIR | ZEN, 310.5, 101.0, 0, 0, 0, 1.2}, 3);
        EXPECT_EQ(r.measures[4].target, 0);  // the zeroed row after the last
        ASSERT_TRUE(r.paramsFound);
        // The parameter line is read by position: 7, 25, 3, 2, 1, 4, 6 are Klasp, Mr, a, b, c,
        // tci, tcs, and Klasv is only the ninth number, 5, followed by Mz 40, tvi 2 and tvs 3.
        EXPECT_EQ(r.params.Klasp, 7);
        EXPECT_FLOAT_EQ(r.params.Mr, 25);
        EXPECT_FLOAT_EQ(r.params.a, 3);
        EXPECT_FLOAT_EQ(r.params.b, 2);
        EXPECT_FLOAT_EQ(r.params.c, 1);
        EXPECT_FLOAT_EQ(r.params.tci, 4);
        EXPECT_FLOAT_EQ(r.params.tcs, 6);
        EXPECT_EQ(r.params.Klasv, 5);
        EXPECT_FLOAT_EQ(r.params.Mz, 40);
        EXPECT_FLOAT_EQ(r.params.tvi, 2);
        EXPECT_FLOAT_EQ(r.params.tvs, 3);
        EXPECT_FLOAT_EQ(r.params.mdh, 50);  // not in the file: the caller's value stays
        EXPECT_EQ(r.params.planWeightModel, 3);
        EXPECT_EQ(run.codes.entry(6), "");  // DOS numbers add no prefix
    }
}

// Mixes a levelling block with a total-station block in one file. A name becomes its prefix's
// entry times 1000000 plus the number at its end, so BM2 is 6000002 and "ST 5", blank included, is
// 7000005. Plain 11 and 12 get no prefix.
TEST(DpiNumeric, ConverterLayoutAWithLevellingBlockCodesAndEndMarker) {
    // SDR: the first levelling block follows the caption directly; the next
    // station is preceded by "  *"; a name with a blank; the end marker " *".
    std::string d = cp("Обект: SDR3x измервания в метри и гради\n");
    d += "7  40   5   5    0   1  2  0  5  60   3   5\n";
    // The caption itself carries levelling numbers starting with 6. Klasv is still expected to be
    // 5, the ninth number of the line above, so the caption must not override it.
    d += cp("NS   I      NT   T        R         Z          S (за нивелация   6  10  1 (клас, ср.кв.гр. за 1 тежест и "
            "дължината)\n");
    d += levellingStart("BM1", "BM2", 1.2345, 0.05) + levellingSight("BM3", -0.5, 0.0425);
    d += "  *\nST 5  " + fmt("%.3f", 1.45);
    // This line and the next both hold a single value after Vs. The one with four decimals is
    // expected as a direction, the one with three as a slope distance; changing the decimals here
    // would change what the test checks.
    d += "\n " + fmt("%15s", "11") + " " + fmt("%6.3f", 1.3) + " " + fmt("%10.4f", 50.25);
    d += "\n " + fmt("%15s", "12") + " " + fmt("%6.3f", 1.3) + " " + fmt("%10.3f", 75.5) + "   ka";
    d += " *\n";
    DpiRun run;
    readDpi(d, run);
    ASSERT_TRUE(run.ok) << run.result.report;
    const auto& r = run.result;
    ASSERT_EQ(r.stationCount(), 3);
    ASSERT_EQ(r.measureCount(), 4);
    // New prefixes in the order met: BM (entry 6), ST (entry 7).
    EXPECT_EQ(run.codes.entry(6), "BM");
    EXPECT_EQ(run.codes.entry(7), "ST");
    EXPECT_EQ(run.codes.entry(8), "");
    // A levelling block makes its backsight a station with instrument height 0.
    expectStation(r, 1, 6000001, 0.0, 1);
    // Total-station sightings follow: the levelling lines' section lengths
    // (sums of staff sight lengths) stay out of the plan network.
    expectMeasure(r.measures[1], {6000002, BASE | HDIFF | SECTION_LENGTH, 0, 0, 0, 50.0, 1.2345, 0}, 1);
    // 0.0425 km in the file is 42.5 m in the record. The flag is SECTION_LENGTH here, while a file
    // holding levelling lines alone gets HORIZ for the same kind of line.
    expectMeasure(r.measures[2], {6000003, BASE | HDIFF | SECTION_LENGTH, 0, 0, 0, 42.5, -0.5, 0}, 2);
    expectStation(r, 2, 7000005, 1.45, 3);
    expectMeasure(r.measures[3], {11, BASE | VS | DIR, 50.25, 0, 0, 0, 0, 1.3}, 3);
    expectMeasure(r.measures[4], {12, BASE | VS | SLOPE, 0, 0, 75.5, 0, 0, 1.3}, 4);
    EXPECT_STREQ(r.measures[4].code, "ka");
    EXPECT_EQ(r.stations[3].first, 5);
    // The converter's constant line states no a-priori errors of the
    // instrument: the caller's stay; its classes are the file's.
    EXPECT_TRUE(r.paramsFound);
    EXPECT_EQ(r.params.Klasp, 7);
    EXPECT_EQ(r.params.Klasv, 5);
    EXPECT_FLOAT_EQ(r.params.Mr, someParams().Mr);
    EXPECT_FLOAT_EQ(r.params.tci, someParams().tci);
    EXPECT_FLOAT_EQ(r.params.Mz, someParams().Mz);
}

// Covers a station line that is only "1   1", read as point 1 with Vi 1.0, and a distance of
// -45.678, whose sign says horizontal and is dropped from the stored value. In the face II
// sighting only the direction is reduced; the zenith angle stays 300.25 as it was written.
TEST(DpiNumeric, ConverterLayoutBDummyStationAndNegatedHorizontalDistance) {
    std::string d = cp("Обект: Leica GSI измервания в метри и гради\n");
    d += "7  40   5   5    0   1  2  0  5  60   3   5\n";
    d += "NS   I      NT   T        R         Z          S\n";
    d += "1   1";  // the dummy station before an observation without station
    d += "\n" + fmt("%10s", "A2") + "   1.700 " + fmt("%10.4f", 123.4567) + " " + fmt("%10.4f", 95.0) + " " +
         fmt("%10.3f", -45.678);
    d += " *\nA1 1.560";
    // Vs with the precision in force (4 decimals after an angle).
    d += "\n" + fmt("%10s", "A3") + "   1.7000 " + fmt("%10.4f", 200.5) + " " + fmt("%10.4f", 300.25);
    d += " *\n";
    DpiRun run;
    readDpi(d, run);
    ASSERT_TRUE(run.ok) << run.result.report;
    const auto& r = run.result;
    ASSERT_EQ(r.stationCount(), 3);
    expectStation(r, 1, 1, 1.0, 1);
    expectMeasure(r.measures[1], {6000002, BASE | VS | DIR | ZEN | HORIZ, 123.4567, 95.0, 0, 45.678, 0, 1.7}, 1);
    // A2 was met first and took entry 6 for the prefix A; A1 shares that entry, so its number is
    // 6000001 and no second entry is opened.
    expectStation(r, 2, 6000001, 1.56, 2);
    // A face II reading (Z 300.25) is taken reduced to face I: 200.5 + 200 - 400.
    expectMeasure(r.measures[2], {6000003, BASE | VS | DIR | ZEN, 0.5, 300.25, 0, 0, 0, 1.7}, 2);
    EXPECT_EQ(r.stations[3].first, 3);
}

// The last line ends in "kl4 pole" with no line feed and must still be taken whole. The same text
// is read twice, with and without the class check, because the option changes the point numbers
// but not the code left over once the tag is removed.
TEST(DpiNumeric, LayoutCWithClassTagsAndNoFinalLineEnd) {
    std::string d = cp("Обект: Nikon измервания в метри и гради\n");
    d += "7  40   5   5    0   1  2  0  5  60   3   5\nNS   I      NT   T        R         Z          S\n";
    d += "S1  1.500";
    d += "\n " + fmt("%12s", "25") + "  1.600  " + fmt("%10.4f", 0.0) + "  " + fmt("%10.4f", 100.0) + "  " +
         fmt("%10.3f", 35.0) + "  KL2";
    d += "\n " + fmt("%12s", "100025") + "  1.600  " + fmt("%10.4f", 10.0) + "  kl4 pole";
    impxd::MeasureOptions withClasses;
    withClasses.classCheck = true;
    {
        DpiRun run;
        readDpi(d, run, withClasses);
        ASSERT_TRUE(run.ok) << run.result.report;
        const auto& r = run.result;
        ASSERT_EQ(r.measureCount(), 2);
        // With the class check on, the class is added as hundreds of millions: KL2 on point 25
        // gives 200000025, and kl4 on 100025, which is type 1 number 25, gives 401000025. Upper
        // and lower case tags both count, and S1 without a tag stays 6000001.
        expectStation(r, 1, 6000001, 1.5, 1);
        // A direction of 0.0000 is a measured direction.
        expectMeasure(r.measures[1], {200000025, BASE | VS | DIR | ZEN | SLOPE, 0.0, 100.0, 35.0, 0, 0, 1.6}, 1);
        EXPECT_STREQ(r.measures[1].code, "");
        expectMeasure(r.measures[2], {401000025, BASE | VS | DIR, 10.0, 0, 0, 0, 0, 1.6}, 2);
        EXPECT_STREQ(r.measures[2].code, "pole");
    }
    {
        DpiRun run;  // without the class check the tags are dropped
        readDpi(d, run);
        ASSERT_TRUE(run.ok);
        EXPECT_EQ(run.result.measures[1].target, 25);
        EXPECT_EQ(run.result.measures[2].target, 1000025);
        EXPECT_STREQ(run.result.measures[2].code, "pole");
    }
}

// With no total-station sighting in the file, the distances are flagged HORIZ and geometric
// levelling is switched on. The short line starting with 6 supplies Klasv; its other numbers are
// not taken as the level's errors.
TEST(DpiNumeric, LevellingFileTakesItsParameterLineAndCodes) {
    std::string d = cp("Обект: SDL измервания в метри и гради\n");
    d += cp("6  10  1 (клас, ср.кв.гр. за 1 тежест и дължината)\n");
    d += "NS     NT   h   S \n";
    d += levellingStart("101", "102", 0.1234, 0.12) + " *\n";
    // The second block opens at 102, the point where the first one ended, and is still a station
    // of its own with two sights. The code "rp" belongs to the last sight only.
    d += levellingStart("102", "103", -2.0, 0.2) + levellingSight("104", 3.5, 0.08) + "   rp";
    d += " *\n";
    DpiRun run;
    readDpi(d, run);
    ASSERT_TRUE(run.ok) << run.result.report;
    const auto& r = run.result;
    ASSERT_EQ(r.stationCount(), 3);
    expectStation(r, 1, 101, 0, 1);
    expectMeasure(r.measures[1], {102, BASE | HDIFF | HORIZ, 0, 0, 0, 120.0, 0.1234, 0}, 1);
    expectStation(r, 2, 102, 0, 2);
    expectMeasure(r.measures[2], {103, BASE | HDIFF | HORIZ, 0, 0, 0, 200.0, -2.0, 0}, 2);
    expectMeasure(r.measures[3], {104, BASE | HDIFF | HORIZ, 0, 0, 0, 80.0, 3.5, 0}, 3);
    EXPECT_STREQ(r.measures[3].code, "rp");
    // The converter's constant levelling line states no error of the
    // level: its class and the geometric levelling are taken.
    EXPECT_TRUE(r.paramsFound);
    EXPECT_EQ(r.params.geomLevelling, 1);
    EXPECT_FLOAT_EQ(r.params.mdh, someParams().mdh);
    EXPECT_EQ(r.params.Klasv, 6);
    EXPECT_EQ(r.params.Klasp, 8);  // the plan parameters stay the caller's
}

// A refused line costs only itself: the reading succeeds and the sound lines keep their order. The
// numbers in the report are file lines counted from 1 with the header included, so adding or
// removing a header line here shifts each expected number.
TEST(DpiNumeric, BadNumberOutOfRangeAngleAndCutLastLineAreReportedAndSkipped) {
    std::string d = cp("Обект: Тест\n");                                  // 1
    d += "7 25 3 2 1 4 6 0 5 40 2 3 0 0\n";                                 // 2
    d += "  Nst      Vi     Nt     Vs       R          Z          S\n";    // 3
    d += fmt("%ld  %6.3f", 100025L, 1.55);                                  // 4
    // R is passed as text so that a spoilt number can be written; the strings are 8 characters
    // long to keep the columns. Each target opens its own line, which lets the last one end
    // without a line feed, as a cut file does.
    const auto target = [](long n, const char* R, double Z, double S) {
        return "\n" + fmt("%23ld", n) + fmt(" %6.3lf", 1.6) + "   " + R + fmt("   %8.4lf", Z) + fmt("  %8.3lf", S);
    };
    d += target(200025, " 12.34x6", 99.1234, 123.456);   // 5: bad number
    d += target(200026, " 12.3456", 99.1234, 123.456);   // 6
    d += target(300025, " 12.3456", 99.1234, 123.456);   // 7: 30 is no type: plain number
    d += target(200028, "412.0000", 99.1234, 123.456);   // 8: direction beyond 400
    d += "\n" + fmt("%23ld", 200027L) + fmt(" %6.3lf", 1.6) + fmt("   %8.4lf", 12.3456) + "     99.12";  // 9: cut
    DpiRun run;
    readDpi(d, run);
    ASSERT_TRUE(run.ok) << run.result.report;
    const auto& r = run.result;
    ASSERT_EQ(r.stationCount(), 2);
    ASSERT_EQ(r.measureCount(), 2);
    EXPECT_EQ(r.measures[1].target, 5000026);
    EXPECT_EQ(r.measures[2].target, 300025);
    EXPECT_EQ(r.stations[2].first, 3);
    const std::string& rep = r.report;
    EXPECT_TRUE(contains(rep, "Ред 5 не е въведен: грешно число 12.34x6")) << rep;
    EXPECT_TRUE(contains(rep, "Ред 8 не е въведен")) << rep;
    EXPECT_TRUE(contains(rep, "Ред 9 не е въведен")) << rep;
    // The blank after the digit ends the number, so the search matches that line number alone.
    EXPECT_FALSE(contains(rep, "Ред 6 ")) << rep;
    EXPECT_FALSE(contains(rep, "Ред 7 ")) << rep;
}

// Three coordinate rows each fail as measurements, but the advice to choose the other file kind
// must appear once, not once per row.
TEST(DpiNumeric, ACoordinateFileReadAsMeasurementsSaysSoOnce) {
    // The system's coordinate file: caption, system line, column heads, rows.
    const std::string row = "  %6s %3d %11.3f %11.3f%3d %9.4f    0.0    0.0   0.000    0.00\r\n";
    const std::string kor = cp("ОБЕКТ: Тест\r\n") + "Par korsys 1970  nzon 9  Xo 4700000 Yo 8500000\r\n" +
                            cp(" Номер Клас      X           Y    Клас   H         Mx     My    Rxy      Mh\r\n") +
                            fmt(row.c_str(), "25", 3, 4712345.678, 8512345.123, 4, 512.3456) +
                            fmt(row.c_str(), "123", 0, 4700001.5, 8500002.25, 0, 0.0) +
                            fmt(row.c_str(), "7", 12, 4705000.0, 8505000.0, 5, 100.0);
    DpiRun run;
    readDpi(kor, run);
    EXPECT_EQ(run.result.measureCount(), 0);
    const std::string hint = cp("приличат на редове с координати: изберете \"Координатен файл\"");
    const std::size_t first = run.result.report.find(hint);
    // This has to be an ASSERT: if the hint were absent, first + 1 would wrap round to 0, and the
    // next search would find nothing and pass for the wrong reason.
    ASSERT_NE(first, std::string::npos) << cp1251::toUtf8(run.result.report);
    EXPECT_EQ(run.result.report.find(hint, first + 1), std::string::npos);
}

// Even a failed reading must leave a usable result: the closing station entry alone, with first 1
// and no measurements, so a loop over the ranges does nothing. The explicit length 7 keeps the
// zero byte and what follows it; without it the string would stop at "abc".
TEST(DpiNumeric, FileWithoutStationsOrUnreadableFailsConsistently) {
    for (const std::string& bytes : {std::string(cp("Обект: Тест\n7 25 3 2 1 4 6 0 5 40 2 3 0 0\n")),
                                     std::string("abc\0def", 7)}) {
        DpiRun run;
        readDpi(bytes, run);
        EXPECT_FALSE(run.ok);
        ASSERT_EQ(run.result.stationCount(), 1);
        EXPECT_EQ(run.result.stations[1].first, 1);
        EXPECT_EQ(run.result.measureCount(), 0);
        EXPECT_FALSE(run.result.report.empty());
        EXPECT_FALSE(contains(run.result.report, "приличат на редове с координати")) << run.result.report;
    }
    DpiRun missing;
    Codes codes;
    // Calls the reader directly with a path that cannot be opened. It returns false but still sets
    // up the closing entry and a report.
    EXPECT_FALSE(impxd::readMeasureFile("/nonexistent/x.dpi", {}, codes.table, someParams(), missing.result));
    EXPECT_EQ(missing.result.stationCount(), 1);
    EXPECT_TRUE(contains(missing.result.report, "не може да бъде отворен"));
}

// A zero holds its place: after S 0.000 the text 12.345 can only be the code. For directions the
// sign decides, -0.0000 meaning none and 0.0000 a measured zero. T1 becomes 7000001 because S1 has
// already taken entry 6.
TEST(DpiNumeric, CodesAfterTheValuePlacesAndAbsentValuesKeepEveryValueInItsPlace) {
    struct Case {
        const char* why;
        std::string station;  // its code follows Vi
        std::string sighting;
        Expected measure;
        const char* code;
    };
    // The import works on single-byte Cyrillic text, so the sign is converted first. It needs a
    // named string because one case keeps a pointer into it, which must stay valid while the loop
    // runs.
    const std::string plusMinus = cp("171±0.2");
    const Case cases[] = {
        {"a code like a distance after a sight without distance", "S1 1.500", "T1   1.600   137.2361   100.0000      0.000   12.345",
         {7000001, BASE | VS | DIR | ZEN, 137.2361, 100.0, 0, 0, 0, 1.6}, "12.345"},
        {"a code like an angle after a direction alone", "S1 1.500", "T1   1.600   137.2361     0.0000      0.000   12.3456",
         {7000001, BASE | VS | DIR, 137.2361, 0, 0, 0, 0, 1.6}, "12.3456"},
        {"a code with a plus-minus sign, also on the station", "S1 1.500 " + plusMinus,
         "T1  1.650     10.0000     99.5000     123.456  " + plusMinus,
         {7000001, BASE | VS | DIR | ZEN | SLOPE, 10.0, 99.5, 123.456, 0, 0, 1.65}, plusMinus.c_str()},
        {"no direction: zenith angle and distance stay theirs", "S1 1.500", "17   0.000    -0.0000    95.3704     11.263",
         {17, BASE | VS | ZEN | SLOPE, 0, 95.3704, 11.263, 0, 0, 0}, ""},
        {"a direction of 0.0000 is a measured one", "S1 1.500", "17   0.000     0.0000    95.3704     11.263",
         {17, BASE | VS | DIR | ZEN | SLOPE, 0, 95.3704, 11.263, 0, 0, 0}, ""},
        {"no direction, a horizontal distance", "S1 1.500", "17   0.000    -0.0000     0.0000    -25.000   K",
         {17, BASE | VS | HORIZ, 0, 0, 0, 25.0, 0, 0}, "K"},
        // Older files leave out places; an angle cannot follow a distance.
        {"an older line: direction, distance and a code like an angle", "S1 1.500", "T1   1.600    10.0000     50.000   12.3456",
         {7000001, BASE | VS | DIR | SLOPE, 10.0, 0, 50.0, 0, 0, 1.6}, "12.3456"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        std::string d = cp("Обект: Zeiss - измервания в метри и гради\n");
        d += "7  40   5   5    0   1  2  0  5  60   3   5\nNS   I      NT   T        R         Z          S\n";
        // These sightings start in the first column. They are still targets and not new stations,
        // since the station line above has opened the block; the expected station count of 2
        // includes the closing entry.
        d += c.station + "\n" + c.sighting + " *\n";
        DpiRun run;
        readDpi(d, run);
        ASSERT_TRUE(run.ok) << run.result.report;
        const auto& r = run.result;
        EXPECT_TRUE(contains(r.report, "невъведени редове: 0")) << r.report;
        ASSERT_EQ(r.stationCount(), 2) << r.report;
        ASSERT_EQ(r.measureCount(), 1) << r.report;
        expectMeasure(r.measures[1], c.measure, 1);
        EXPECT_STREQ(r.measures[1].code, c.code);
    }
}

// The bad line has the letter O inside 100.0000. Taking it as the start of the code would silently
// lose the angle, so the whole line must be refused and the bad text named in the report.
TEST(DpiNumeric, ASpoiltNumberWhereAValueMayStandIsRefusedNotTakenAsTheCode) {
    // The same line is read when the number is sound (the good edge).
    const char* const lines[] = {"T1   1.600   137.2361   1O0.0000      0.000   AB",
                                 "T1   1.600   137.2361   100.0000      0.000   AB"};
    // Index 0 is the spoilt line and index 1 the sound one, which is why the refusal is expected
    // when the counter equals 0.
    for (int spoilt = 0; spoilt < 2; ++spoilt) {
        SCOPED_TRACE(lines[spoilt]);
        std::string d = cp("Обект: Zeiss - измервания в метри и гради\n");
        d += "7  40   5   5    0   1  2  0  5  60   3   5\nNS   I      NT   T        R         Z          S\n";
        d += std::string("S1 1.500\n") + lines[spoilt] + " *\n";
        DpiRun run;
        readDpi(d, run);
        // Its only sighting refused, the station alone is nothing to store.
        EXPECT_EQ(run.ok, spoilt == 1) << run.result.report;
        EXPECT_EQ(run.result.measureCount(), spoilt == 0 ? 0 : 1) << run.result.report;
        EXPECT_EQ(contains(run.result.report, "грешно число 1O0.0000"), spoilt == 0) << run.result.report;
    }
}

// Checks which station a line belongs to when the kinds are mixed or a line is refused. A refused
// first levelling line may still open its block: B to C at -0.00498 km is dropped, yet the next
// sight, 0.29501 km or 295.01 m, is stored under B.
TEST(DpiNumeric, BlocksTakeTheirLinesAsTheKeywordFlavourDoes) {
    struct Case {
        const char* why;
        std::string body;  // after the header
        int stations;
        int measures;
        double lastD;  // D of the last measurement taken
    };
    const Case cases[] = {
        {"an indented sighting before any station is no station",
         "           P3  1.600   10.0000   100.0000     50.000  *\nST2 1.450\n           P1  1.600   20.0000   100.0000"
         "     60.000 *\n",
         1, 1, 0.0},
        {"a sighting among levelling lines belongs to the backsight",
         "     101      102     0.2500  0.05500\n              P1  0.000    -0.0000     0.0000    -50.000 *\n", 1, 2,
         50.0},
        {"a levelling sight after a station line belongs to that station",
         "1   1\n              104    -0.2000  0.04500 *\n", 1, 1, 45.0},
        {"a first levelling line without the point's name keeps its backsight",
         "     BM1              0.3000  0.03500 *\n     BM2      BM3     0.1000  0.02000 *\n", 2, 1, 20.0},
        {"a first levelling line with a negative distance keeps its backsight",
         "       B        C     0.5000 -0.00498\n                3     0.3000  0.29501 *\n", 1, 1, 295.01},
        {"a backsight longer than its 8 columns is refused, not cut",
         "101            ,      104    -0.5182  0.00610 *\n     BM2      BM3     0.1000  0.02000 *\n", 1, 1, 20.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        std::string d = cp("Обект: SDR2x измервания в метри и гради\n");
        d += "7  40   5   5    0   1  2  0  5  60   3   5\nNS   I      NT   T        R         Z          S\n";
        DpiRun run;
        readDpi(d + c.body, run);
        ASSERT_TRUE(run.ok) << run.result.report;
        // The closing entry is taken off, so the cases state the real stations only.
        ASSERT_EQ(run.result.stationCount() - 1, c.stations) << run.result.report;
        ASSERT_EQ(run.result.measureCount(), c.measures) << run.result.report;
        // Measurements count from 1, so the count is also the index of the last one. In the first
        // case that sighting has a slope distance of 60, which leaves its horizontal distance at
        // 0.
        EXPECT_NEAR(run.result.measures[static_cast<std::size_t>(c.measures)].horizDistance, c.lastD, 1e-9);
    }
}

// The three spellings guard against telling the caption by its first letters alone, which would
// swallow the station and leave its sighting without one. The station's code T1 puts a further
// word on the line, so the number 1.450 is what sets it apart.
TEST(DpiNumeric, AFirstStationNamedLikeTheCaptionIsAStation) {
    // The caption line holds no number; a station right after it whose name
    // begins like the caption carries its instrument height.
    for (const char* name : {"NS", "nS", "ns"}) {
        SCOPED_TRACE(name);
        std::string d = cp("Обект: 3Ta5 измервания\n");
        d += "7  40   5   5    0   1  2  0  6  60   3   5\n";
        d += "NS   I      NT   T        R         Z          S\n";
        d += std::string(name) + "  " + fmt("%.3f", 1.45) + "  T1\n";
        d += " " + fmt("%15s", "12") + " " + fmt("%6.3f", 1.3) + " " + fmt("%10.4f", 50.25) + "\n";
        DpiRun run;
        readDpi(d, run);
        ASSERT_TRUE(run.ok) << run.result.report;
        const auto& r = run.result;
        ASSERT_EQ(r.stationCount(), 2) << r.report;
        ASSERT_EQ(r.measureCount(), 1) << r.report;
        // Only the height is checked, since the name differs from pass to pass.
        EXPECT_FLOAT_EQ(r.stations[1].instrumentHeight, 1.45f);
        expectMeasure(r.measures[1], {12, BASE | VS | DIR, 50.25, 0, 0, 0, 0, 1.3}, 1);
    }
}
