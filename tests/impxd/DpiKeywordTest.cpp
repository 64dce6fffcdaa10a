// The keyword DPI flavour: the system's export, its MIK variant, and the
// converter's keyword layouts with the levelling forms.
#include "ImpxdFixtures.h"

using namespace impxdtest;

namespace {

enum class Variant { Cp1251, Mik, SavedAsUtf8 };

// The system's keyword export; the MIK variant is the DOS test file: first
// line and names by the MIK rule, station names not right-aligned. The UTF-8
// one is the file after a text editor saved it again.
std::string systemKeyword(Variant variant) {
    const bool mikVariant = variant == Variant::Mik;
    const auto name = [&](const char* utf8) {
        return variant == Variant::SavedAsUtf8 ? std::string(utf8) : mikVariant ? mik(cp(utf8)) : cp(utf8);
    };
    const auto stn = [&](const char* utf8, const std::string& tail) {
        return "Stn " + (mikVariant ? name(utf8) : fmt("%10s", name(utf8).c_str())) + tail;
    };
    std::string d = name("ОБЕКТ: Тест") + "\n";
    d += " Parm Klasp 7 Mr 25.0 a 3.0 b 2.0 c 1.0 tci 4.0 tcs 6.0\n";
    d += " Parm Klasv 5 Mz 40.0 tvi 2.0 tvs 3.0\n";
    d += stn("тт25", fmt(" KL%-2d", 3) + fmt(" Vi %6.3lf\n", 1.55));
    d += fmt("Nt %11s ", name("пт7").c_str()) + fmt(" R%9.4lf ", 12.3456) + fmt(" S%9.3lf ", 123.456) +
         fmt(" Z%10.4lf ", 99.1234) + fmt(" Vs%6.3lf ", 1.6) + fmt(" h%9.4lf ", 1.2345) + fmt(" KL%-2d", 2) + "\n";
    d += fmt("Nt %11s ", name("пт8").c_str()) + fmt("%12s", " ") + fmt(" D%9.3lf ", 87.65) + fmt("%12s", " ") +
         fmt("%10s", " ") + fmt("%10s", " ") + "\n";
    // Wide values run into their keywords.
    d += fmt("Nt %11s ", "12345") + fmt(" R%9.4lf ", 310.5) + fmt(" S%9.3lf ", 12345.678) +
         fmt(" Z%10.4lf ", 101.0) + fmt(" Vs%6.3lf ", 12.5) + fmt(" h%9.4lf ", -123.4567) + "\n";
    d += stn("2345", fmt(" Vi %6.3lf\n", 1.4));
    d += stn("нр9", fmt(" Vi %6.3lf\n", 1.5));
    d += fmt("Nt %11s ", name("тт25").c_str()) + fmt(" R%9.4lf ", 0.0) + "\n";
    return d;
}

}  // namespace

TEST(DpiKeyword, SystemExportItsMikVariantAndAUtf8CopyWithClasses) {
    for (const Variant variant : {Variant::Cp1251, Variant::Mik, Variant::SavedAsUtf8}) {
        SCOPED_TRACE(static_cast<int>(variant));
        impxd::MeasureOptions options;
        options.classCheck = true;
        DpiRun run;
        readDpi(systemKeyword(variant), run, options);
        ASSERT_TRUE(run.ok) << run.result.report;
        const auto& r = run.result;
        ASSERT_EQ(r.stationCount(), 4);
        ASSERT_EQ(r.measureCount(), 4);
        expectStation(r, 1, 301000025, 1.55, 1);  // class 3, тт (type 1), 25
        expectMeasure(r.measures[1], {202000007, BASE | DIR | SLOPE | ZEN | VS | HDIFF, 12.3456, 99.1234, 123.456, 0,
                                      1.2345, 1.6},
                      1);
        expectMeasure(r.measures[2], {2000008, BASE | HORIZ, 0, 0, 0, 87.65, 0, 0}, 2);
        expectMeasure(r.measures[3], {12345, BASE | DIR | SLOPE | ZEN | VS | HDIFF, 310.5, 101.0, 12345.678, 0,
                                      -123.4567, 12.5},
                      3);
        expectStation(r, 2, 2345, 1.4, 4);
        expectStation(r, 3, 5000009, 1.5, 4);
        expectMeasure(r.measures[4], {1000025, BASE | DIR, 0, 0, 0, 0, 0, 0}, 4);
        EXPECT_EQ(r.stations[4].first, 5);
        EXPECT_EQ(r.params.Klasp, 7);
        EXPECT_FLOAT_EQ(r.params.c, 1);
        EXPECT_FLOAT_EQ(r.params.tcs, 6);
        EXPECT_EQ(r.params.Klasv, 5);
        EXPECT_FLOAT_EQ(r.params.tvs, 3);
        EXPECT_EQ(run.codes.entry(6), "");
    }
}

TEST(DpiKeyword, WithoutClassCheckTheTagsAreDropped) {
    DpiRun run;
    readDpi(systemKeyword(Variant::Cp1251), run);
    ASSERT_TRUE(run.ok) << run.result.report;
    EXPECT_EQ(run.result.stations[1].number, 1000025);
    EXPECT_EQ(run.result.measures[1].target, 2000007);
    EXPECT_EQ(run.result.report.find(cp("не е въведен")), std::string::npos) << run.result.report;
}

TEST(DpiKeyword, ConverterLayoutsLevellingFormsNamesWithBlanksAndCodes) {
    std::string d = cp("Обект: SDR3x измервания в метри и гради\n");
    d += "Parm Klasp 7 Mr 25.0 a 3.0 b 3.0 c 0.0 tci 1.0 tcs 5.0\n";
    d += "Parm Klasv 5 Mz 50.0 tvi 5.0 tvs 5.0\n";
    d += "Stn 1 Vi 1\n";  // dummy station
    d += " Nt " + fmt("%15s", "10") + " Vs " + fmt("%6.3f", 1.5) + " R " + fmt("%10.4f", 100.0) + " Z " +
         fmt("%10.4f", 98.5) + " S " + fmt("%10.3f", 250.125) + " Cd ka 1\n";
    d += "Stn P 12 Vi 1.450\n";
    d += " Nt  " + fmt("%10s", "Q 3") + " Vs 1.500 R " + fmt("%10.4f", 100.0) + " D " + fmt("%10.3f", 30.0) +
         " h " + fmt("%10.3f", -0.25) + "\n";
    // Plain levelling: the first sight on the station line, then " Nt " in 10.
    d += "Stn " + fmt("%8s", "BM1") + " Nt " + fmt("%10s", "BM2") + " h " + fmt("%10.4f", 1.2345) + " D " +
         fmt("%9.3f", 50.0) + "\n";
    d += fmt("%10s", " Nt ") + fmt("%10s", "BM3") + " h " + fmt("%10.4f", -0.5) + " D " + fmt("%9.3f", 42.5) + "\n";
    // With station and sight values: sight on the next line, or on the same one.
    d += "Stn " + fmt("%8s", "BM3") + " Vi 0.000\n Nt " + fmt("%10s", "BM4") + " Vs 0.000  Z 100.0000  h " +
         fmt("%10.4f", 0.1) + " D " + fmt("%9.3f", 20.0) + "\n";
    d += "Stn " + fmt("%8s", "BM4") + " Vi 0.000    Nt " + fmt("%10s", "BM5") + " Vs 0.000  Z 100.0000  h " +
         fmt("%10.4f", -0.2) + " D " + fmt("%9.3f", 25.0);  // no final line end
    DpiRun run;
    readDpi(d, run);
    ASSERT_TRUE(run.ok) << run.result.report;
    const auto& r = run.result;
    ASSERT_EQ(r.stationCount(), 6);
    ASSERT_EQ(r.measureCount(), 6);
    EXPECT_EQ(run.codes.entry(6), "P");
    EXPECT_EQ(run.codes.entry(7), "Q");
    EXPECT_EQ(run.codes.entry(8), "BM");
    expectStation(r, 1, 1, 1.0, 1);
    expectMeasure(r.measures[1], {10, BASE | VS | DIR | ZEN | SLOPE, 100.0, 98.5, 250.125, 0, 0, 1.5}, 1);
    EXPECT_STREQ(r.measures[1].code, "ka 1");
    expectStation(r, 2, 6000012, 1.45, 2);
    expectMeasure(r.measures[2], {7000003, BASE | VS | DIR | HORIZ | HDIFF, 100.0, 0, 0, 30.0, -0.25, 1.5}, 2);
    expectStation(r, 3, 8000001, 0.0, 3);
    // The file holds total-station sightings too: the levelling lines'
    // section lengths stay out of the plan network.
    expectMeasure(r.measures[3], {8000002, BASE | HDIFF | SECTION_LENGTH, 0, 0, 0, 50.0, 1.2345, 0}, 3);
    expectMeasure(r.measures[4], {8000003, BASE | HDIFF | SECTION_LENGTH, 0, 0, 0, 42.5, -0.5, 0}, 4);
    expectStation(r, 4, 8000003, 0.0, 5);
    // "Vs 0.000  Z 100.0000" are fillers of the levelling sight, not measured
    // values: as in the numeric flavour, only h and D are taken.
    expectMeasure(r.measures[5], {8000004, BASE | HDIFF | SECTION_LENGTH, 0, 0, 0, 20.0, 0.1, 0}, 5);
    expectStation(r, 5, 8000004, 0.0, 6);
    expectMeasure(r.measures[6], {8000005, BASE | HDIFF | SECTION_LENGTH, 0, 0, 0, 25.0, -0.2, 0}, 6);
    EXPECT_EQ(r.stations[6].first, 7);
    EXPECT_FLOAT_EQ(r.params.tci, someParams().tci);  // the converter's constant is no error stated
}

// "Vs 0.000" and "Z 100.0000" are the levelling sight's fillers only in its
// own order, Vs, Z, h, D, with D; the program's own export writes a measured
// horizontal sight with Z before Vs, the converter's sightings D before h,
// and both values are kept.
TEST(DpiKeyword, LevellingFillersOnlyInTheConvertersOrder) {
    DpiRun run;
    readDpi("Stn 1 Vi 1.500\n"
            " Nt         2 Vs 0.000  Z 100.0000  h     1.2345 D    25.500\n"
            "Nt           3              D   25.500  Z  100.0000  Vs 0.000  h    1.2345\n"
            " Nt          4 Vs 0.000 Z   100.0000 D    400.000 h      0.250\n"
            " Nt          5 Vs 0.000 Z   100.0000 h      0.250\n",
            run);
    ASSERT_TRUE(run.ok) << run.result.report;
    const auto& r = run.result;
    ASSERT_EQ(r.measureCount(), 4);
    expectMeasure(r.measures[1], {2, BASE | HDIFF | SECTION_LENGTH, 0, 0, 0, 25.5, 1.2345, 0}, 1);
    expectMeasure(r.measures[2], {3, BASE | ZEN | HORIZ | HDIFF | VS, 0, 100.0, 0, 25.5, 1.2345, 0}, 2);
    // The converter's own sighting: D before h.
    expectMeasure(r.measures[3], {4, BASE | ZEN | HORIZ | HDIFF | VS, 0, 100.0, 0, 400.0, 0.25, 0}, 3);
    // And one without a distance: a levelling sight always has D.
    expectMeasure(r.measures[4], {5, BASE | ZEN | HDIFF | VS, 0, 100.0, 0, 0, 0.25, 0}, 4);
}

TEST(DpiKeyword, FaultyLinesAreReportedAndSkipped) {
    std::string d = cp("ОБЕКТ: Тест\n");     // 1
    d += " Nt A0 R 1.0000\n";                 // 2 before any station
    d += "Stn A1 Vi 1.500\n";                 // 3
    d += " Nt A2 R 12.3x56\n";                // 4 bad number
    d += " Nt A3 R 412.0000\n";               // 5 beyond 400 gon
    d += " Nt A4 Vs 16.500 R 1.0000\n";       // 6 taken; signal height above the maximum not used
    d += "Stn XYZ Vi 1.0\n";                  // 7 no point number, no prefix
    d += " Nt A5 R 1.0000\n";                 // 8 its station was not taken
    d += "Stn A6 Vi 1.500\n";                 // 9
    d += " Nt A7 R 10.0000 Q 5.0\n";          // 10 unknown text
    d += " Cd pole\n";                        // 11 a code without measurement
    d += " Nt A8 R 10.0000 D 25.0";           // 12 cut (no line end, short value)
    DpiRun run;
    readDpi(d, run);
    ASSERT_TRUE(run.ok) << run.result.report;
    const auto& r = run.result;
    ASSERT_EQ(r.stationCount(), 3);
    ASSERT_EQ(r.measureCount(), 1);
    expectMeasure(r.measures[1], {6000004, BASE | DIR, 1.0, 0, 0, 0, 0, 16.5}, 1);
    EXPECT_EQ(r.stations[2].first, 2);
    EXPECT_EQ(r.stations[3].first, 2);
    for (int line : {2, 4, 5, 7, 8, 10, 11, 12})
        EXPECT_TRUE(contains(r.report, "Ред " + std::to_string(line) + " не е въведен")) << line << "\n" << r.report;
    EXPECT_TRUE(contains(r.report, "Ред 6: височината на сигнала е извън 0 - 15.00 m и не се използва")) << r.report;
    EXPECT_FALSE(contains(r.report, "Ред 3 ")) << r.report;
}

TEST(DpiKeyword, RecodeTableAppliesUserCodes) {
    TempDir dir;
    const std::string cnv = dir.file("codes.cnv", cp("; полеви кодове\r\n"
                                                     "A ka тт\r\n"
                                                     "A kb пт\r\n"
                                                     "A zz XY\r\n"      // 4: XY is no prefix of the table
                                                     "A ka нр\r\n"      // 5: ka again
                                                     "B kc тт\r\n"));   // 6: not an association
    const std::string dpi = "Stn ka12 Vi 1.500\n Nt kb3 R 1.0000\n Nt zz5 R 2.0000\n Nt XY1 R 3.0000\n";
    impxd::MeasureOptions options;
    options.recodePath = cnv;
    DpiRun run;
    run.ok = impxd::readMeasureFile(dir.file("r.dpi", dpi), options, run.codes.table, someParams(), run.result);
    ASSERT_TRUE(run.ok) << run.result.report;
    const auto& r = run.result;
    EXPECT_EQ(r.stations[1].number, 1000012);
    EXPECT_EQ(r.measures[1].target, 2000003);
    EXPECT_EQ(r.measures[2].target, 6000005);  // zz was not recoded: a new prefix
    EXPECT_EQ(r.measures[3].target, 7000001);
    EXPECT_EQ(run.codes.entry(6), "zz");
    EXPECT_EQ(run.codes.entry(7), "XY");
    for (int line : {4, 5, 6})
        EXPECT_TRUE(contains(r.report, "Ред " + std::to_string(line) + " не е въведен")) << r.report;
    EXPECT_TRUE(contains(r.report, "Добавени кодове на точки: zz XY")) << r.report;
}

TEST(DpiKeyword, FullPrefixTableRefusesNewPrefixes) {
    DpiRun run;
    for (int i = 6; i < 20; ++i) {
        run.codes.table[i][0] = 'a';
        run.codes.table[i][1] = static_cast<char>('a' + i);
    }
    readDpi("Stn ag5 Vi 1.000\n Nt zz1 R 1.0000\n Nt ah2 R 2.0000\n", run);
    ASSERT_TRUE(run.ok) << run.result.report;
    EXPECT_EQ(run.result.stations[1].number, 6000005);
    ASSERT_EQ(run.result.measureCount(), 1);
    EXPECT_EQ(run.result.measures[1].target, 7000002);
    EXPECT_TRUE(contains(run.result.report, "Ред 2 не е въведен: таблицата с кодовете на точките е пълна"))
        << run.result.report;
}

TEST(DpiKeyword, TableBoundsStopTheReadingWithANote) {
    std::string manyStations;
    for (int i = 1; i <= 4001; ++i) manyStations += fmt("Stn %d Vi 1.000\n Nt 1 R 1.0000\n", i);
    DpiRun stations;
    readDpi(manyStations, stations);
    ASSERT_TRUE(stations.ok);
    EXPECT_EQ(stations.result.stationCount(), 4001);
    EXPECT_EQ(stations.result.measureCount(), 4000);
    EXPECT_EQ(stations.result.stations[4001].first, 4001);
    EXPECT_TRUE(contains(stations.result.report, "Станциите са повече от 4000: четенето е спряно на ред 8001"))
        << stations.result.report;

    // A station is taken whole: the one whose sightings pass the bound is
    // left, with its line named, for an import that begins there.
    std::string manyMeasures = "Stn 1 Vi 1.000\n";
    for (int i = 0; i < 29990; ++i) manyMeasures += " Nt 2 R 1.0000\n";
    manyMeasures += "Stn 3 Vi 1.000\n";
    for (int i = 0; i < 20; ++i) manyMeasures += " Nt 4 R 1.0000\n";
    DpiRun measures;
    readDpi(manyMeasures, measures);
    ASSERT_TRUE(measures.ok);
    EXPECT_EQ(measures.result.stationCount(), 2);
    EXPECT_EQ(measures.result.measureCount(), 29990);
    EXPECT_EQ(measures.result.stations[2].first, 29991);
    EXPECT_TRUE(contains(measures.result.report, "Измерванията са повече от 29999: четенето е спряно на ред 29992"))
        << measures.result.report;
}

TEST(DpiKeyword, DirectionWrittenAs400IsZero) {
    DpiRun run;
    readDpi("Stn 1 Vi 1.000\n Nt 2 R 400.0000\n Nt 3 R 400.0001\n", run);
    ASSERT_TRUE(run.ok);
    ASSERT_EQ(run.result.measureCount(), 1);
    expectMeasure(run.result.measures[1], {2, BASE | DIR, 0, 0, 0, 0, 0, 0}, 1);
    EXPECT_TRUE(contains(run.result.report, "Ред 3 не е въведен: ъгъл извън 0-400 гради")) << run.result.report;
}
