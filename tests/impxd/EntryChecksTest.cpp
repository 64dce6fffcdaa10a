// What every DPI flavour does with a value as it enters: a face II reading is
// taken reduced to face I, readings beyond what a survey can have are refused
// with their line, and a line too short for what it starts is refused
// without being read past its fields.
#include "ImpxdFixtures.h"

#include <algorithm>

using namespace impxdtest;

namespace {

const char* const NUMERIC_HEAD = "7  40   5   5    0   1  2  0  5  60   3   5\n"
                                 "NS   I      NT   T        R         Z          S\n";

// One station "1" with one sighting of target 2 in each flavour and layout;
// R, Z and S as the text to write (so that a spoilt or huge value can stand).
struct Flavour {
    const char* name;
    std::string (*file)(const std::string& R, const std::string& Z, const std::string& S);
};

std::string systemNumeric(const std::string& R, const std::string& Z, const std::string& S) {
    return cp("Обект: Тест\n") + "7 25 3 2 1 4 6 0 5 40 2 3 0 0\n" +
           "  Nst      Vi     Nt     Vs       R          Z          S\n" + fmt("%ld  %6.3f", 1L, 1.5) + "\n" +
           fmt("%23ld", 2L) + fmt(" %6.3lf", 1.6) + "   " + R + "   " + Z + "  " + S + "  *\n";
}
std::string layoutA(const std::string& R, const std::string& Z, const std::string& S) {
    return cp("Обект: SDR3x измервания в метри и гради\n") + NUMERIC_HEAD + "1  1.500\n " + fmt("%15s", "2") +
           "  1.600 " + R + " " + Z + " " + S + " *\n";
}
std::string layoutB(const std::string& R, const std::string& Z, const std::string& S) {
    return cp("Обект: Pentax измервания в метри и гради\n") + NUMERIC_HEAD + "1 1.500\n" + fmt("%10s", "2") +
           "   1.600 " + R + " " + Z + " " + S + "\n";
}
std::string layoutC(const std::string& R, const std::string& Z, const std::string& S) {
    return cp("Обект: Nikon измервания в метри и гради\n") + NUMERIC_HEAD + "1  1.500\n " + fmt("%12s", "2") +
           "  1.600  " + R + "  " + Z + "  " + S + "\n";
}
std::string keyword(const std::string& R, const std::string& Z, const std::string& S) {
    return cp("ОБЕКТ: Тест\n") + " Parm Klasp 7 Mr 25.0 a 3.0 b 2.0 c 1.0 tci 4.0 tcs 6.0\n" + "Stn          1 Vi  1.500\n" +
           "Nt           2  R " + R + "  S " + S + "  Z " + Z + "  Vs 1.600 \n";
}
std::string converterKeyword(const std::string& R, const std::string& Z, const std::string& S) {
    return cp("Обект: SDR3x измервания в метри и гради\n") + "Parm Klasp 7 Mr 25.0 a 3.0 b 3.0 c 0.0 tci 1.0 tcs 5.0\n" +
           "Stn 1 Vi 1.500\n" + " Nt " + fmt("%15s", "2") + " Vs  1.600 R " + R + " Z " + Z + " S " + S + "\n";
}
std::string mikKeyword(const std::string& R, const std::string& Z, const std::string& S) {
    return mik(cp("ОБЕКТ: Тест")) + "\n Parm Klasp 7 Mr 25.0 a 3.0 b 2.0 c 1.0 tci 4.0 tcs 6.0\nStn 1 Vi  1.500\n" +
           "Nt           2  R " + R + "  S " + S + "  Z " + Z + "  Vs 1.600 \n";
}

const Flavour kFlavours[] = {{"system numeric", systemNumeric}, {"layout A", layoutA},
                             {"layout B", layoutB},             {"layout C", layoutC},
                             {"keyword", keyword},              {"converter keyword", converterKeyword},
                             {"MIK keyword", mikKeyword}};

}  // namespace

TEST(EntryChecks, AFaceTwoReadingIsTakenReducedToFaceOneInEveryFlavour) {
    const struct {
        double R, Z, stored;
    } cases[] = {
        {10.0, 250.0, 210.0},      // face II: half a turn on
        {350.0, 300.0, 150.0},     // ... and round the circle
        {199.9999, 200.0, 399.9999},  // 200 gon is already face II
        {350.0, 199.9999, 350.0},  // face I stays as read
    };
    for (const Flavour& flavour : kFlavours) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(flavour.name) + " R " + std::to_string(c.R) + " Z " + std::to_string(c.Z));
            DpiRun run;
            readDpi(flavour.file(fmt("%10.4f", c.R), fmt("%10.4f", c.Z), fmt("%10.3f", 123.456)), run);
            ASSERT_TRUE(run.ok) << run.result.report;
            ASSERT_EQ(run.result.measureCount(), 1) << run.result.report;
            const MeasureRecord& m = run.result.measures[1];
            EXPECT_NEAR(m.direction, c.stored, 1e-9);
            EXPECT_DOUBLE_EQ(m.zenith, c.Z);  // the zenith angle keeps its face
            EXPECT_NEAR(m.slopeDistance, 123.456, 1e-9);
        }
    }
}

TEST(EntryChecks, ReadingsBeyondASurveyAreRefusedWithTheirLine) {
    // The sighting is the last line of each file; its number in the report.
    const struct {
        const char* R;
        const char* Z;
        const char* S;
        const char* why;  // empty: taken
    } cases[] = {
        {"10.0000", "100.0000", "99999.999", ""},
        {"10.0000", "100.0000", "100000.000", "разстояние над 100 km"},
        {"10.0000", "100.0000", "6378000.000", "разстояние над 100 km"},
        {"400.5000", "100.0000", "50.000", "ъгъл извън 0-400 гради"},
        {"10.0000", "400.0000", "50.000", "ъгъл извън 0-400 гради"},
        {"10.0000", "412.0000", "50.000", "ъгъл извън 0-400 гради"},
        {"99999999.0000", "100.0000", "50.000", "ъгъл извън 0-400 гради"},
    };
    for (const Flavour& flavour : kFlavours) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(flavour.name) + " " + c.R + " " + c.Z + " " + c.S);
            const std::string bytes = flavour.file(c.R, c.Z, c.S);
            const int lastLine = static_cast<int>(std::count(bytes.begin(), bytes.end(), '\n'));
            DpiRun run;
            readDpi(bytes, run);
            const std::string& rep = run.result.report;
            if (*c.why == '\0') {
                EXPECT_EQ(run.result.measureCount(), 1) << rep;
                continue;
            }
            EXPECT_EQ(run.result.measureCount(), 0) << rep;
            EXPECT_TRUE(contains(rep, "Ред " + std::to_string(lastLine) + " не е въведен: " + c.why)) << rep;
        }
    }
}

TEST(EntryChecks, HeightsAndLevellingValuesBeyondASurveyAreRefused) {
    std::string d = cp("ОБЕКТ: Тест\n");                            // 1
    d += "Stn 1 Vi 10001.000\n";                                     // 2: refused with its sightings
    d += "Nt 2 R 10.0000\n";                                         // 3
    d += "Stn 3 Vi 1.500\n";                                         // 4
    d += "Nt 4 R 10.0000 Vs 10000.5\n";                              // 5
    d += "Nt 5 R 10.0000 h 10000.000\n";                             // 6
    d += "Nt 6 R 10.0000 D 100000.000\n";                            // 7
    d += "Nt 7 R 10.0000 Vs 9999.000 h -9999.999 D 99999.000\n";     // 8: taken (Vs kept, not used)
    DpiRun run;
    readDpi(d, run);
    ASSERT_TRUE(run.ok) << run.result.report;
    const std::string& rep = run.result.report;
    ASSERT_EQ(run.result.stationCount(), 2) << rep;
    ASSERT_EQ(run.result.measureCount(), 1) << rep;
    EXPECT_EQ(run.result.measures[1].target, 7);
    EXPECT_TRUE(contains(rep, "Ред 2 не е въведен: височина на инструмента извън обхвата Vi = 10001.000 m")) << rep;
    EXPECT_TRUE(contains(rep, "Ред 3 не е въведен: станцията му не е въведена")) << rep;
    EXPECT_TRUE(contains(rep, "Ред 5 не е въведен: височина на сигнала извън обхвата Vs = 10000.500 m")) << rep;
    EXPECT_TRUE(contains(rep, "Ред 6 не е въведен: превишение извън обхвата")) << rep;
    EXPECT_TRUE(contains(rep, "Ред 7 не е въведен: разстояние над 100 km 100000.000 m")) << rep;

    // A levelling distance is given in kilometres.
    std::string lev = cp("Обект: SDL измервания в метри и гради\n");
    lev += cp("6  10  1 (клас, ср.кв.гр. за 1 тежест и дължината)\n");
    lev += "NS     NT   h   S \n";
    lev += "     101      102     0.1234 100.00000 *\n";  // 4: 100 km
    lev += "     102      103     0.1234  99.99900 *\n";  // 5
    DpiRun levelling;
    readDpi(lev, levelling);
    ASSERT_TRUE(levelling.ok) << levelling.result.report;
    EXPECT_EQ(levelling.result.measureCount(), 1);
    EXPECT_TRUE(contains(levelling.result.report, "Ред 4 не е въведен: разстояние над 100 km"))
        << levelling.result.report;
}

TEST(EntryChecks, ALevellingLineOfThreeFieldsIsRefusedWithItsLineNumber) {
    // Every numeric levelling file the converter writes counts as levelling:
    // a block that starts with a sight whose distance is missing, or with a
    // note, has three fields and nothing after them.
    for (const char* three : {"     101      102     0.1234", "note of the day", "101 102 0.12345"}) {
        SCOPED_TRACE(three);
        std::string d = cp("Обект: SDL измервания в метри и гради\n");  // 1
        d += cp("6  10  1 (клас, ср.кв.гр. за 1 тежест и дължината)\n");  // 2
        d += "NS     NT   h   S \n";                                      // 3
        d += std::string(three) + " *\n";                                 // 4
        d += "     102      103     0.5000  0.05000 *\n";                 // 5
        DpiRun run;
        readDpi(d, run);
        ASSERT_TRUE(run.ok) << run.result.report;
        const auto& r = run.result;
        ASSERT_EQ(r.stationCount(), 2) << r.report;
        ASSERT_EQ(r.measureCount(), 1);
        EXPECT_EQ(r.stations[1].number, 102);
        expectMeasure(r.measures[1], {103, BASE | HDIFF | HORIZ, 0, 0, 0, 50.0, 0.5, 0}, 1);
        EXPECT_TRUE(contains(r.report, "Ред 4 не е въведен: непознат ред на нивелация")) << r.report;
        EXPECT_TRUE(contains(r.report, "невъведени редове: 1")) << r.report;
    }
}
