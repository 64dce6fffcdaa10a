// The kind of a DPI line in both flavours: a station line whatever its code,
// levelling lines of points named like keywords, the stand-in station before
// a levelling sight, and a file of levelling lines alone. Files written by
// the converter's writer or its readers and read back through the import.
#include "ImpxdFixtures.h"

#include "mirvane/ReaderTestSupport.h"
#include "mirvane/readers/DpiWriter.h"
#include "mirvane/readers/Readers.h"

#include <functional>

using namespace impxdtest;

namespace {

const char* const kObject = "OBJ\r\n";
const char* const kNumericParameters = "7  40   5   5    0   1  2  0  6  60   3   5\r\n";
const char* const kKeywordParameters = "Parm Klasp 7 Mr 25.0 a 3.0 b 3.0 c 0.0 tci 1.0 tcs 5.0\r\n";

// What the converter's writer puts into a file of one flavour, after the
// object line.
std::string written(bool numeric, const std::function<void(mirvane::DpiWriter&)>& write) {
    mirvane_test::TempDir dir;
    mirvane::OutText out;
    EXPECT_TRUE(out.open(dir.file("out")));
    out.text(kObject);
    mirvane::DpiWriter dpi(out, numeric, true);
    write(dpi);
    dpi.endMarker();
    EXPECT_TRUE(out.close());
    return mirvane_test::ReadFile(dir.file("out"));
}

// Plain levelling lines as the writer gives them in one flavour.
struct Sight {
    const char* back;
    const char* fore;
    double dh, distance;
    bool firstOfBlock;
};
std::string levellingLines(bool numeric, const std::vector<Sight>& sights) {
    return written(numeric, [&sights](mirvane::DpiWriter& w) {
        for (const Sight& s : sights) w.levellingLine(s.back, s.fore, s.dh, s.distance, s.firstOfBlock);
    });
}

// The file read back: one station, and under it one sight of h over D [m].
void expectOneSight(const std::string& dpi, std::int32_t station, double Vi, double h, double D, DpiRun& run) {
    readDpi(dpi, run);
    ASSERT_TRUE(run.ok) << dpi << run.result.report;
    ASSERT_EQ(run.result.stationCount(), 2) << dpi;
    expectStation(run.result, 1, station, Vi, 1);
    ASSERT_EQ(run.result.measureCount(), 1) << dpi;
    EXPECT_NEAR(run.result.measures[1].heightDiff, h, 1e-9);
    EXPECT_NEAR(run.result.measures[1].horizDistance, D, 1e-9);
}

int rejected(const impxd::MeasureImport& r) {
    const std::string key = cp("невъведени редове: ");
    const std::size_t at = r.report.find(key);
    return at == std::string::npos ? -1 : std::atoi(r.report.c_str() + at + key.size());
}

}  // namespace

TEST(DpiLineKinds, NumericStationLineIsAStationWhateverItsCode) {
    // Station 100, Vi 1.500, and one sighting to 7 (Vs 1.6, R 10, Z 100,
    // S 50). The codes read like a levelling line's height difference and
    // kilometres, with and without a word before them.
    const char* const codes[] = {"0.5 1.25000", "ab 0.5 1.25000", "1.2345 0.10000", "-0.0845 0.05889 KL3"};
    for (const char* code : codes) {
        SCOPED_TRACE(code);
        std::string d = std::string(kObject) + kNumericParameters;
        d += fmt("100   1.500  %s\r\n", code);
        d += "           7  1.600    10.0000   100.0000     50.000  *\r\n";
        DpiRun run;
        readDpi(d, run);
        ASSERT_TRUE(run.ok) << run.result.report;
        ASSERT_EQ(run.result.stationCount(), 2);
        expectStation(run.result, 1, 100, 1.5, 1);
        ASSERT_EQ(run.result.measureCount(), 1);
        expectMeasure(run.result.measures[1], {7, BASE | VS | DIR | ZEN | SLOPE, 10.0, 100.0, 50.0, 0, 0, 1.6}, 1);
        EXPECT_EQ(rejected(run.result), 0) << run.result.report;
    }
}

TEST(DpiLineKinds, LevellingLinesBesideStationLinesKeepTheirKind) {
    // Backsight A (right in 8 columns, indented), a backsight of 8 letters
    // (not indented), and a first line whose point name is empty: each a
    // levelling line, h -0.0845 over 0.05889 km = 58.890 m.
    struct Case {
        const char* name;
        std::string line;
        int values;  // sightings taken
    };
    const Case cases[] = {
        {"indented backsight", "       A      TP1    -0.0845  0.05889", 1},
        {"backsight of 8 characters", "TT000501      TP1    -0.0845  0.05889", 1},
        {"point name empty", "       A             -0.0845  0.05889", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DpiRun run;
        readDpi(std::string(kObject) + kNumericParameters + c.line + " *\r\n", run);
        ASSERT_EQ(run.result.stationCount(), 2) << run.result.report;
        EXPECT_NEAR(run.result.stations[1].instrumentHeight, 0.0, 1e-9);
        ASSERT_EQ(run.result.measureCount(), c.values) << run.result.report;
        if (c.values == 0) continue;
        const MeasureRecord& m = run.result.measures[1];
        EXPECT_NEAR(m.heightDiff, -0.0845, 1e-9);
        EXPECT_NEAR(m.horizDistance, 58.89, 1e-9);
    }
}

TEST(DpiLineKinds, NikonStationCodeLikeALevellingLineInBothFlavours) {
    // ST,100 with the code "0.5 1.25000" and Vi 1.500; SS to 7 with Vs
    // 1.600, S 50.000, R 10.0000, Z 100.0000.
    const std::string input = mirvane_test::CrLfLines({"CO,Dist Units: Metres", "CO,Angle Units: Gons",
                                                       "ST,100,0.5 1.25000,,,1.500,0,0",
                                                       "SS,7,1.600,50.000,10.0000,100.0000"});
    for (const bool numeric : {true, false}) {
        SCOPED_TRACE(numeric ? "numeric" : "keyword");
        const mirvane_test::Conversion conversion =
            mirvane_test::Convert(mirvane::ConvertNikonRaw, input, numeric, true);
        DpiRun run;
        readDpi(conversion.dpi, run);
        ASSERT_TRUE(run.ok) << conversion.dpi << run.result.report;
        ASSERT_EQ(run.result.stationCount(), 2) << conversion.dpi << run.result.report;
        EXPECT_NEAR(run.result.stations[1].instrumentHeight, 1.5, 1e-9);
        ASSERT_EQ(run.result.measureCount(), 1);
        expectMeasure(run.result.measures[1], {7, BASE | VS | DIR | ZEN | SLOPE, 10.0, 100.0, 50.0, 0, 0, 1.6}, 1);
        EXPECT_EQ(rejected(run.result), 0) << conversion.dpi << run.result.report;
    }
}

TEST(DpiLineKinds, StandInStationStaysBeforeALevellingSightInBothFlavours) {
    // A levelling sight while the stand-in station is pending (no station
    // line yet): it belongs to the stand-in "1", h 0.5000 over 40 m.
    for (const bool numeric : {true, false}) {
        SCOPED_TRACE(numeric ? "numeric" : "keyword");
        const std::string dpi = written(numeric, [](mirvane::DpiWriter& w) {
            w.dummyStation(mirvane::DpiLayout::A, mirvane::DummyStationStyle::OneBlank);
            w.levellingLine("", "P7", 0.5, 40.0, false);
        });
        DpiRun run;
        expectOneSight(dpi, 1, 1.0, 0.5, 40.0, run);
        EXPECT_EQ(rejected(run.result), 0) << dpi << run.result.report;
    }
}

TEST(DpiLineKinds, PointsNamedNtOrCdOnLevellingLinesInBothFlavours) {
    // Nt -> Cd h 1.2345 over 100 m, then Cd -> Nt h -1.2345 over 100 m, as
    // the writer gives them (the second a further sight of the first block),
    // and the writer's form with the sight fillers.
    for (const bool numeric : {true, false}) {
        SCOPED_TRACE(numeric ? "numeric" : "keyword");
        const std::string plain =
            levellingLines(numeric, {{"Nt", "Cd", 1.2345, 100.0, true}, {"Nt", "Nt", -1.2345, 100.0, false}});
        const std::string fillers = written(numeric, [](mirvane::DpiWriter& w) {
            w.levellingLineWithSightValues("Cd", "Nt", 1.2345, 100.0, true, " Nt ");
            w.levellingLineWithSightValues("Cd", "Cd", -1.2345, 100.0, false, " Nt ");
        });
        for (const std::string* dpi : {&plain, &fillers}) {
            DpiRun run;
            readDpi(*dpi, run);
            ASSERT_TRUE(run.ok) << *dpi << run.result.report;
            ASSERT_EQ(run.result.stationCount(), 2) << *dpi;
            ASSERT_EQ(run.result.measureCount(), 2) << *dpi << run.result.report;
            EXPECT_EQ(rejected(run.result), 0) << *dpi << run.result.report;
            // The station and the second sight name the same point.
            EXPECT_EQ(run.result.stations[1].number, run.result.measures[2].target) << *dpi;
            EXPECT_NE(run.result.measures[1].target, run.result.measures[2].target);
            EXPECT_NEAR(run.result.measures[1].heightDiff, 1.2345, 1e-9);
            EXPECT_NEAR(run.result.measures[2].heightDiff, -1.2345, 1e-9);
            EXPECT_NEAR(run.result.measures[1].horizDistance, 100.0, 1e-9);
        }
    }
}

TEST(DpiLineKinds, FileOfLevellingLinesAloneSetsGeometricLevelling) {
    // TT501 -> TP1 h -0.0845 over 29.890 + 29.000 = 58.890 m and TP1 -> TP2
    // h -0.4427 over 26.190 + 26.120 = 52.310 m, with the plan parameter line
    // the converter writes for a level's file. The caller's parameters hold
    // trigonometric levelling.
    const std::string numericLines = "   TT501      TP1    -0.0845  0.05889\r\n"
                                     "              TP2    -0.4427  0.05231 *\r\n";
    const std::string keywordLines = "Stn    TT501 Nt        TP1 h    -0.0845 D    58.890\r\n"
                                     "      Nt        TP2 h    -0.4427 D    52.310\r\n";
    const std::string sighting = "S1   1.500\r\n           7  1.600    10.0000   100.0000     50.000  *\r\n";
    const std::string keywordSighting =
        "Stn S1 Vi 1.500\r\n Nt 7 Vs 1.600 R 10.0000 Z 100.0000 S 50.000\r\n";
    struct Case {
        const char* name;
        std::string file;
        int measures;
        int geomLevelling;
    };
    const Case cases[] = {
        {"numeric", std::string(kObject) + kNumericParameters + numericLines, 2, 1},
        {"numeric without parameters", std::string(kObject) + numericLines, 2, 1},
        {"keyword", std::string(kObject) + kKeywordParameters + keywordLines, 2, 1},
        // A total-station sighting beside the levelling: the caller's choice stands.
        {"numeric with a sighting", std::string(kObject) + kNumericParameters + numericLines + sighting, 3, 0},
        {"keyword with a sighting", std::string(kObject) + kKeywordParameters + keywordLines + keywordSighting, 3,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DpiRun run;
        readDpi(c.file, run);
        ASSERT_TRUE(run.ok) << run.result.report;
        ASSERT_EQ(run.result.measureCount(), c.measures) << run.result.report;
        EXPECT_NEAR(run.result.measures[1].heightDiff, -0.0845, 1e-9);
        EXPECT_NEAR(run.result.measures[1].horizDistance, 58.89, 1e-9);
        EXPECT_NEAR(run.result.measures[2].heightDiff, -0.4427, 1e-9);
        EXPECT_NEAR(run.result.measures[2].horizDistance, 52.31, 1e-9);
        const NetworkParams p = run.result.paramsFound ? run.result.params : someParams();
        EXPECT_EQ(p.geomLevelling, c.geomLevelling);
    }
}

TEST(DpiLineKinds, LevellingSightsWithoutANameAsWrittenAreLeftOutInBothFlavours) {
    // Names lose their blanks and control characters: a point "\x01" or a
    // backsight " " names nothing. A → "\x01" is left out and B's sight
    // starts the block at A (h 0.3 over 55 m); the sights from " " are left
    // out, the levelling after the next station stays (h 1.0 over 27 m).
    for (const bool numeric : {true, false}) {
        SCOPED_TRACE(numeric ? "numeric" : "keyword");
        const std::string dpi = written(numeric, [](mirvane::DpiWriter& w) {
            w.levellingLine("A1", "\x01", 0.2, 50.0, true);
            w.levellingLine("A1", "B1", 0.3, 55.0, false);
            w.levellingLine(" ", "C1", 0.4, 60.0, true);
            w.levellingLine(" ", "D1", 0.5, 65.0, false);
            w.levellingLineWithSightValues("E1", "F1", 1.0, 27.0, true, " Nt ");
        });
        DpiRun run;
        readDpi(dpi, run);
        ASSERT_TRUE(run.ok) << dpi << run.result.report;
        ASSERT_EQ(run.result.stationCount(), 3) << dpi;
        ASSERT_EQ(run.result.measureCount(), 2) << dpi;
        EXPECT_EQ(rejected(run.result), 0) << dpi << run.result.report;
        EXPECT_NEAR(run.result.measures[1].heightDiff, 0.3, 1e-9);
        EXPECT_NEAR(run.result.measures[1].horizDistance, 55.0, 1e-9);
        EXPECT_NEAR(run.result.measures[2].heightDiff, 1.0, 1e-9);
        EXPECT_NEAR(run.result.measures[2].horizDistance, 27.0, 1e-9);
    }
}

TEST(DpiLineKinds, BacksightNamedParmKeepsTheNumericFlavour) {
    // 101 -> 102 h 0.25 over 55 m, then Parm -> 104 h -0.5 over 20 m: a
    // point named "Parm" does not make the file a keyword one. "Parm" has no
    // number (a name ends in digits), so its line is refused in both.
    for (const bool numeric : {true, false}) {
        SCOPED_TRACE(numeric ? "numeric" : "keyword");
        const std::string dpi =
            levellingLines(numeric, {{"101", "102", 0.25, 55.0, true}, {"Parm", "104", -0.5, 20.0, true}});
        DpiRun run;
        expectOneSight(dpi, 101, 0.0, 0.25, 55.0, run);
        EXPECT_TRUE(contains(run.result.report, "Parm")) << run.result.report;
    }
}
