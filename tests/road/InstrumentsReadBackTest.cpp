// Instruments across the exports and the import: a project of three total
// stations (each its own collimation) and a level's line is exported in each
// DPI flavour, read back through the plug-in into a new data file and
// computed again; it computes as it did, each instrument with its own
// collimation under its own name. And the daily files of one instrument,
// imported one by one as that instrument's, share its collimation.
#include "core/NetworkFixture.h"

#include "examples/FieldReadings.h"
#include "pelox/compute/chain/CalcChain.h"
#include "pelox/files/ExportDpi.h"
#include "pelox/files/ImportBinding.h"
#include "pelox/store/Instruments.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Point {
    const char* number;
    double X, Y, H;
};

// Typed points (the numeric flavour carries type and serial): A and B given
// with heights, C and D new, T a turning point of the level's line.
const Point kPoints[] = {{"5.2.1", 4556000.0, 8500000.0, 500.000},
                         {"5.2.2", 4556000.0, 8501000.0, 510.000},
                         {"8.2.3", 4555500.0, 8500500.0, 505.400},
                         {"8.2.4", 4555400.0, 8501300.0, 498.700}};
const Point kTurning = {"8.2.40", 0.0, 0.0, 502.100};

double noise(std::uint32_t& state) {
    state = state * 1664525u + 1013904223u;
    return static_cast<double>(state >> 8) / 8388608.0 - 1.0;
}

// What the reduction knows of a point's height: a given one's, else their mean.
double knownHeight(const Point& p) { return p.number[0] == '5' ? p.H : 505.0; }
double lineX(const Point& a, const Point& b) {
    const bool ga = a.number[0] == '5', gb = b.number[0] == '5';
    return ga && gb ? (a.X + b.X) / 2.0 : ga ? a.X : gb ? b.X : 4556000.0;
}

// Stations A, B and C, each its own instrument (collimation c [cc]): the
// other three points in two sets of both faces (face I reads R - c, face II
// R + c + 200, held reduced to face I as the store holds it, each with up to
// 3 cc of noise; the check takes face II less face I, 2c), zenith angles and slope
// distances as the files print them (4 and 3 decimals, so that every flavour
// carries them unchanged). Then the level's line A - T - C.
std::string job(const double (&collimationCc)[3], std::vector<int>& stationInstrument) {
    std::uint32_t state = 5062026u;
    std::string text;
    for (const Point& p : {kPoints[0], kPoints[1]}) {
        char line[96];
        std::snprintf(line, sizeof line, "P %s %.3f %.3f %.3f 3\n", p.number, p.X, p.Y, p.H);
        text += line;
    }
    for (int k = 0; k < 3; ++k) {
        const Point& st = kPoints[k];
        text += std::string("S ") + st.number + " 1.500\n";
        stationInstrument.push_back(k + 1);
        const double orientation = 37.0 * (k + 1);
        for (int set = 0; set < 2; ++set)
            for (const Point& t : kPoints) {
                if (&t == &st) continue;
                const double dx = t.X - st.X, dy = t.Y - st.Y;
                double bearing = std::atan2(dy, dx) * field::kRho - orientation;
                while (bearing < 0.0) bearing += 400.0;
                double S = 0.0, Z = 0.0;
                field::sighting(std::hypot(dx, dy), t.H - st.H, knownHeight(t), lineX(st, t), S, Z);
                const double c = collimationCc[k] * 1e-4;
                const double R1 = std::fmod(bearing - c + 3e-4 * noise(state) + 400.0, 400.0);
                const double R2 = std::fmod(bearing + c + 3e-4 * noise(state), 400.0);
                char line[200];
                std::snprintf(line, sizeof line, "M %s R=%.4f Z=%.4f S=%.3f Vs=1.500\nM %s R=%.4f Z=%.4f S=%.3f Vs=1.500\n",
                              t.number, R1, Z, S, t.number, R2, 400.0 - Z, S);
                text += line;
            }
    }
    const char* legs = "S 5.2.1 0\nM 8.2.40 h=2.1003 L=120\nS 8.2.40 0\nM 8.2.3 h=3.2994 L=130\n";
    text += legs;
    stationInstrument.push_back(4);
    stationInstrument.push_back(4);
    return text;
}

const char* const kNames[4] = {"a.dpi", "b.dpi, b2.dpi", "c.dpi", "level.dpi"};

NetworkFixture* project(NetworkFixture& net, const std::vector<int>& stationInstrument) {
    for (std::size_t j = 0; j < stationInstrument.size(); ++j)
        net.s.stations[j + 1].importBlock = static_cast<std::uint16_t>(stationInstrument[j]);
    for (int k = 1; k <= 4; ++k) setInstrumentName(net.s, k, kNames[k - 1]);
    return &net;
}

void setParams(ProjectStore& s) {
    s.params.Mr = 10.0f;
    s.params.Mz = 10.0f;
    s.params.mdh = 2.0f;
}

struct Computed {
    std::string protocol;
    std::string collimations;  // the instruments' lines of Pogi.lis
    double planMe = 0.0, heightMe = 0.0;
    std::vector<double> X, Y, H;
};

Computed compute(NetworkFixture& net) {
    Computed c;
    const CalcChainResult r = runAllStages(net.s, net.host);
    c.protocol = cp1251::toUtf8(net.s.protocolText);
    EXPECT_TRUE(r.finished()) << c.protocol;
    const std::string pogi = cp1251::toUtf8(net.listing());
    for (std::size_t at = pogi.find("Инструмент "); at != std::string::npos; at = pogi.find("Инструмент ", at + 1))
        c.collimations += pogi.substr(at, pogi.find('\n', at) - at + 1);
    c.planMe = net.s.Np[0].mAlpha;
    c.heightMe = net.s.Nh[0].mh;
    for (const Point& p : {kPoints[0], kPoints[1], kPoints[2], kPoints[3], kTurning}) {
        const int row = net.row(p.number);
        EXPECT_GT(row, 0) << p.number;
        c.X.push_back(row ? net.s.Stn[row].X : 0.0);
        c.Y.push_back(row ? net.s.Stn[row].Y : 0.0);
        c.H.push_back(row ? net.s.Stn[row].H : 0.0);
    }
    return c;
}

// The file read back by the plug-in into the data file of `net`, each
// station's instrument as the file states it, else `answer` (-1: a new one).
void importInto(NetworkFixture& net, const std::string& path, int answer = -1) {
    ImpxdPlugin plugin;
    ASSERT_TRUE(plugin.load()) << plugin.library.errorText();
    MeasureRequest request;
    request.path = path;
    request.params = net.s.params;
    MeasureResult result;
    ASSERT_TRUE(callReadMeasure(plugin, request, CodeTable, result));
    ASSERT_EQ(result.readOk, 1) << cp1251::toUtf8(result.report);
    ASSERT_EQ(checkMeasureResult(result), "");
    EXPECT_NE(result.report.find(cp1251::lit("невъведени редове: 0")), std::string::npos)
        << cp1251::toUtf8(result.report);
    std::string report;
    const int S = net.s.stationCount;
    const ImportTake take = fitImportIntoStore(S, net.s.stations[S].first, result.stations.get(), result.count, report);
    ImportInstruments instruments;
    instruments.stated = result.instruments;
    instruments.answer = answer;
    instruments.file = importFileName(path);
    ASSERT_TRUE(appendImport(net.s, result.stations.get(), result.measures.get(), take, instruments));
}

TEST(InstrumentsReadBack, EachFlavourComputesAsTheProjectDid) {
    const double collimation[3] = {24.0, -16.0, 36.0};
    std::vector<int> stationInstrument;
    const std::string text = job(collimation, stationInstrument);
    NetworkFixture original(text);
    setParams(original.s);
    project(original, stationInstrument);
    const Computed before = compute(original);
    // Each instrument is named by its files in the listing, with its own c.
    for (int k = 0; k < 3; ++k) {
        char line[128];
        std::snprintf(line, sizeof line, "Инструмент %d (%s): Поправка за колимация c = ", k + 1, kNames[k]);
        const std::size_t at = before.collimations.find(line);
        ASSERT_NE(at, std::string::npos) << before.collimations;
        EXPECT_NEAR(std::strtod(before.collimations.c_str() + at + std::strlen(line), nullptr), collimation[k], 1.5);
    }

    enum Flavour { Numeric, Keyword, Mik };
    for (Flavour flavour : {Numeric, Keyword, Mik}) {
        SCOPED_TRACE(flavour == Numeric ? "numeric" : flavour == Keyword ? "keyword" : "MIK");
        const std::string path = (original.folder / "back.dpi").string();
        TextFile f;
        ASSERT_TRUE(f.open(path));
        DpiInstrumentMarks marks;
        ASSERT_TRUE(flavour == Numeric ? exportDpiDos(original.s, f, "T", &marks)
                                       : exportDpi(original.s, f, flavour == Mik, &marks));
        ASSERT_TRUE(f.close());
        ASSERT_TRUE(writeDpiInstruments(path, marks));

        // A new data file in a project of the same points and parameters.
        NetworkFixture back("P 5.2.1 4556000 8500000 500.000 3\nP 5.2.2 4556000 8501000 510.000 3\n");
        setParams(back.s);
        ASSERT_NO_FATAL_FAILURE(importInto(back, path));
        ASSERT_EQ(back.s.stationCount, original.s.stationCount);
        for (int j = 1; j < back.s.stationCount; ++j)
            EXPECT_EQ(instrumentText(back.s, back.s.stations[j].importBlock),
                      kNames[stationInstrument[static_cast<std::size_t>(j) - 1] - 1])
                << j;
        const Computed after = compute(back);
        EXPECT_EQ(after.collimations, before.collimations);
        EXPECT_NEAR(after.planMe, before.planMe, 1e-4);
        EXPECT_NEAR(after.heightMe, before.heightMe, 1e-4);
        for (std::size_t i = 0; i < before.H.size(); ++i) {
            EXPECT_NEAR(after.X[i], before.X[i], 1e-6) << i;
            EXPECT_NEAR(after.Y[i], before.Y[i], 1e-6) << i;
            EXPECT_NEAR(after.H[i], before.H[i], 1e-6) << i;
        }
    }
}

// One instrument's job in three daily files of three face pairs each: too
// few pairs for a collimation of each file's own, yet imported as one
// instrument (the surveyor's answer at the import, which a file imported
// again finds by itself) the nine pairs give it its collimation, +30 cc.
TEST(InstrumentsReadBack, DailyFilesOfOneInstrumentShareItsCollimation) {
    NetworkFixture net;
    const char* days[3] = {"day1.dpi", "day2.dpi", "day3.dpi"};
    int first = -1;
    for (int d = 0; d < 3; ++d) {
        std::string text = "ОБЕКТ: Тест\n";
        char line[128];
        std::snprintf(line, sizeof line, "Stn пт8%d Vi 1.500\n", d + 1);
        text += line;
        // Face I reads R - 30 cc, face II R + 30 cc + 200: 2c = 60 cc.
        for (int j = 0; j < 3; ++j) {
            const double R = 20.0 + 70.0 * j;
            std::snprintf(line, sizeof line, "Nt пт%d R %9.4f Z  100.0000\nNt пт%d R %9.4f Z  300.0000\n", 91 + j,
                          R - 30e-4, 91 + j, R + 200.0 + 30e-4);
            text += line;
        }
        text = cp1251::fromUtf8(text);
        const std::string path = (net.folder / days[d]).string();
        FILE* out = std::fopen(path.c_str(), "wb");
        ASSERT_TRUE(out);
        std::fwrite(text.data(), 1, text.size(), out);
        std::fclose(out);
        // The first day: a new instrument; then the surveyor answers that one.
        ASSERT_NO_FATAL_FAILURE(importInto(net, path, first));
        if (first < 0) first = net.s.stations[1].importBlock;
    }
    EXPECT_EQ(instrumentText(net.s, first), "day1.dpi, day2.dpi, day3.dpi");
    for (int j = 1; j < net.s.stationCount; ++j) EXPECT_EQ(net.s.stations[j].importBlock, first);
    EXPECT_TRUE(instrumentHasFile(net.s, first, "day2.dpi"));
    ASSERT_EQ(net.preliminary(), 1) << cp1251::toUtf8(net.s.protocolText);
    EXPECT_NE(cp1251::toUtf8(net.listing())
                  .find("Инструмент 1 (day1.dpi, day2.dpi, day3.dpi): Поправка за колимация c = 30.0 [cc] от 9 двойки"),
              std::string::npos)
        << cp1251::toUtf8(net.listing());
}

}  // namespace
