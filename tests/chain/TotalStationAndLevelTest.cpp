// A total station's sets and a level's line in one project, computed in both
// levelling modes. The readings are worked back from chosen coordinates and
// heights (with a seeded reading noise within the a-priori errors), so that
// every point that any height difference reaches must come out within its
// propagated error of its chosen height, whichever mode is ticked, and a
// point that none reaches is written nowhere with a height of 0.
#include "core/NetworkFixture.h"

#include "examples/FieldReadings.h"
#include "pelox/compute/chain/CalcChain.h"
#include "pelox/compute/core/Finders.h"
#include "pelox/compute/core/NetworkPointName.h"
#include "pelox/compute/core/Weights.h"
#include "pelox/compute/plan/RegisterUpdate.h"
#include "pelox/files/ExportCad.h"
#include "pelox/files/ExportCoordinates.h"
#include "pelox/files/ExportHost.h"
#include "pelox/files/ExportScript.h"
#include "pelox/files/ExportDrawing.h"
#include "pelox/store/SurveyRanges.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct Chosen {
    const char* number;
    double X, Y, H;  // X north; a point of the levelling alone has X 0
};

// A and B given with heights; C and D new, C also on the level line, D
// reached by the total station's zenith angles alone; E sighted without
// zenith angles (a point of the plan alone); T a turning point of the line.
const Chosen kA = {"5.0.1", 4556000.0, 8500000.0, 500.000};
const Chosen kB = {"5.0.2", 4556000.0, 8501000.0, 510.000};
const Chosen kC = {"8.0.3", 4555500.0, 8500500.0, 505.400};
const Chosen kD = {"8.0.4", 4555400.0, 8501300.0, 498.700};
const Chosen kE = {"8.0.5", 4556400.0, 8500600.0, 0.0};
const Chosen kT = {"8.0.40", 0.0, 0.0, 502.100};
// Detail points from C: 101 with its zenith angle, 102 without.
const Chosen k101 = {"101", 4555450.0, 8500520.0, 506.000};
const Chosen k102 = {"102", 4555520.0, 8500460.0, 0.0};

constexpr double kInstrument = 1.5, kSignal = 1.5;

// A fixed sequence in [-1, 1).
double noise(std::uint32_t& state) {
    state = state * 1664525u + 1013904223u;
    return static_cast<double>(state >> 8) / 8388608.0 - 1.0;
}

double kAt(double x) {
    const double offset = (x - field::kZone9X0) / field::kEarthRadius;
    return 0.5 * offset * offset;
}

// What the preliminary processing knows when it reduces a sighting: the
// given points' coordinates and heights; for the others their mean (a
// detail point has none at all).
double knownHeight(const Chosen& p) {
    if (&p == &kA || &p == &kB) return p.H;
    return (&p == &k101 || &p == &k102) ? 0.0 : (kA.H + kB.H) / 2.0;
}
double lineX(const Chosen& st, const Chosen& t) {
    const bool a = &st == &kA || &st == &kB, b = &t == &kA || &t == &kB;
    return a && b ? (st.X + t.X) / 2.0 : a ? st.X : b ? t.X : (kA.X + kB.X) / 2.0;
}

struct Job {
    std::uint32_t state;
    double zenithNoiseCc, legNoiseMm;
    std::string text;

    // Face I: R = bearing - orientation; with `zenith` the slope distance and
    // zenith angle of the chosen rise (plus noise), else the horizontal
    // distance as measured at the station's height.
    void sight(const Chosen& st, const Chosen& t, double orientation, bool zenith) {
        const double dx = t.X - st.X, dy = t.Y - st.Y, d = std::hypot(dx, dy);
        double R = std::atan2(dy, dx) * field::kRho - orientation;
        while (R < 0.0) R += 400.0;
        char line[200];
        if (zenith) {
            double S = 0.0, Z = 0.0;
            field::sighting(d, t.H - st.H - kInstrument + kSignal, knownHeight(t), lineX(st, t), S, Z);
            Z += zenithNoiseCc * 1e-4 * noise(state);
            std::snprintf(line, sizeof line, "M %s R=%.6f Z=%.7f S=%.5f Vs=%.3f\n", t.number, R, Z, S, kSignal);
        } else {
            const double Hs = knownHeight(st);
            const double D = d / (1.0 + kAt(lineX(st, t))) * (field::kEarthRadius + Hs) / field::kEarthRadius;
            std::snprintf(line, sizeof line, "M %s R=%.6f D=%.5f\n", t.number, R, D);
        }
        text += line;
    }

    void leg(const Chosen& back, const Chosen& fore, double length) {
        char line[160];
        std::snprintf(line, sizeof line, "S %s 0\nM %s h=%.6f L=%.3f\n", back.number, fore.number,
                      fore.H - back.H + legNoiseMm * 1e-3 * noise(state), length);
        text += line;
    }
};

std::string project(std::uint32_t seed, double zenithNoiseCc, double legNoiseMm) {
    Job j{seed, zenithNoiseCc, legNoiseMm, ""};
    j.text = "P 5.0.1 4556000 8500000 500.000 3\nP 5.0.2 4556000 8501000 510.000 3\n";
    j.text += "S 5.0.1 1.5\n";
    j.sight(kA, kB, 10.0, true);
    j.sight(kA, kC, 10.0, true);
    j.sight(kA, kE, 10.0, false);
    j.text += "S 5.0.2 1.5\n";
    j.sight(kB, kA, 230.0, true);
    j.sight(kB, kC, 230.0, true);
    j.sight(kB, kD, 230.0, true);
    j.sight(kB, kE, 230.0, false);
    j.text += "S 8.0.3 1.5\n";
    j.sight(kC, kA, 77.0, true);
    j.sight(kC, kB, 77.0, true);
    j.sight(kC, kD, 77.0, true);
    j.sight(kC, k101, 77.0, true);
    j.sight(kC, k102, 77.0, false);
    // The level's line A - T - C - B.
    j.leg(kA, kT, 120.0);
    j.leg(kT, kC, 130.0);
    j.leg(kC, kB, 250.0);
    return j.text;
}

class QuietExportHost : public ExportHost {
public:
    bool askOkCancel(const std::string&, const std::string&) override { return true; }
    void showInformation(const std::string&, const std::string&) override {}
    void showError(const std::string&, const std::string&) override {}
};

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

template <typename Writer>
std::string exported(NetworkFixture& net, const char* name, Writer writer) {
    const std::string path = (net.folder / name).string();
    TextFile f;
    EXPECT_TRUE(f.open(path));
    writer(f);
    EXPECT_TRUE(f.close());
    return readFile(path);
}

// The line of `text` that holds `key`, "" when none.
std::string lineWith(const std::string& text, const std::string& key) {
    const std::size_t at = text.find(key);
    if (at == std::string::npos) return std::string();
    const std::size_t begin = text.rfind('\n', at) == std::string::npos ? 0 : text.rfind('\n', at) + 1;
    std::string line = text.substr(begin, text.find('\n', at) - begin);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

void runProject(bool geometric, std::uint32_t seed, double zenithNoiseCc, double legNoiseMm) {
    SCOPED_TRACE(std::string(geometric ? "geometric" : "trigonometric") + " levelling, seed " + std::to_string(seed));
    NetworkFixture net(project(seed, zenithNoiseCc, legNoiseMm));
    ProjectStore& s = net.s;
    s.params.geomLevelling = geometric ? 1 : 0;
    s.params.Mr = 10.0f;
    s.params.Mz = 10.0f;
    s.params.mdh = 2.0f;
    s.commDat.object = "Test";
    const CalcChainResult r = runAllStages(s, net.host);
    const std::string protocol = cp1251::toUtf8(s.protocolText);
    ASSERT_TRUE(r.finished()) << protocol;
    EXPECT_EQ(protocol.find("Грешен алгоритъм"), std::string::npos) << protocol;

    // Every point a height difference reaches: within three times its error
    // propagated from the a-priori errors of the readings (the adjustment's
    // mh = Me sqrt(Q), taken at m0h for Me) of its chosen height.
    const double Me = s.Nh[0].mh;
    ASSERT_GT(Me, 0.0f);
    for (const Chosen* p : {&kC, &kD, &kT}) {
        const int row = net.row(p->number);
        ASSERT_GT(row, 0) << p->number;
        const double H = s.Stn[row].H, mh = s.Stn[row].mh * std::sqrt(s.m0hSquared) / Me;
        EXPECT_GT(mh, 0.0) << p->number;
        EXPECT_LE(std::fabs(H - p->H) * 1000.0, 3.0 * mh + 0.05) << p->number << " H " << H << " mh " << mh;
    }
    const int e = net.row(kE.number);
    ASSERT_GT(e, 0);
    EXPECT_FALSE(HasPointHeight(s.Stn[e].H));

    // Detail points: 101 from C's height, 102 without a zenith angle none.
    ASSERT_EQ(s.detailPointCount, 3);
    const DetailPoint& d101 = s.detailPoints[1].number == 101 ? s.detailPoints[1] : s.detailPoints[2];
    const DetailPoint& d102 = s.detailPoints[1].number == 101 ? s.detailPoints[2] : s.detailPoints[1];
    ASSERT_EQ(d102.number, 102);
    const int c = net.row(kC.number);
    EXPECT_LE(std::fabs(d101.H - k101.H) * 1000.0, 3.0 * s.Stn[c].mh * std::sqrt(s.m0hSquared) / Me + 1.0);
    EXPECT_FALSE(HasPointHeight(d102.H));

    // No height 0 written for E or 102: the listings, the .kpt and the
    // exports leave the height out (the coordinate file and the CAD text
    // write their own mark of none, height 0 in height class 0).
    const std::string kpt = readFile((net.folder / "proj" / "Results" / "proj.kpt").string());
    const std::string line102 = lineWith(kpt, "     102 ");
    ASSERT_FALSE(line102.empty()) << kpt;
    EXPECT_EQ(line102.find("0.000", 30), std::string::npos) << line102;
    const std::string geosn = net.listing("Geosn.lis");
    const std::string sight102 = lineWith(geosn, "        102");
    ASSERT_FALSE(sight102.empty());
    // The line ends with Y, before the height column.
    EXPECT_EQ(sight102.substr(sight102.size() - 12), " 8500460.000") << "[" << sight102 << "]";
    const std::string pinm = net.listing("Pinm.lis");
    EXPECT_EQ(pinm.find(networkPointName(s, s.Stn[e].number)), std::string::npos);

    QuietExportHost host;
    const std::string eName = networkPointName(s, s.Stn[e].number);
    const std::string reg = exported(net, "reg.txt", [&](TextFile& f) { exportRegister(s, f, "T", host); });
    const std::string eLine = lineWith(reg, eName + "  ");
    ASSERT_FALSE(eLine.empty()) << cp1251::toUtf8(reg);
    EXPECT_EQ(eLine.find_last_not_of(" \r"), eLine.rfind(" 0") + 1) << eLine;  // height class 0, nothing after
    const std::string cad = exported(net, "t.cad", [&](TextFile& f) {
        exportCad(s, f, 1000, drawing::cadFlag::BasePoints | drawing::cadFlag::SurveyPoints, host);
    });
    const std::string eCad = lineWith(cad, "      5  4556400.000");
    ASSERT_FALSE(eCad.empty()) << cad;
    EXPECT_NE(eCad.find("    0.000 8 0"), std::string::npos) << eCad;
    const std::string scr = exported(net, "t.scr", [&](TextFile& f) {
        exportScript(s, f, 1000, drawing::cadFlag::SurveyPoints | drawing::cadFlag::Heights, host);
    });
    const std::size_t heights = scr.find("layer m KPT_koti");
    ASSERT_NE(heights, std::string::npos);
    EXPECT_EQ(scr.find("\n0.00\r\n", heights), std::string::npos) << scr.substr(heights);
}

TEST(TotalStationAndLevel, EveryReachedPointHasItsHeightInBothModes) {
    for (const bool geometric : {false, true}) {
        runProject(geometric, 1u, 0.0, 0.0);  // exact readings
        for (std::uint32_t seed : {7u, 1234u, 99001u}) runProject(geometric, seed, 8.0, 0.8);
    }
}

// The same job gives the same coordinates before and after the register
// update: "Всичко", the update (the new points' heights and positions go
// into the register), "Всичко" again; every point's X, Y and H stay within
// 0.1 mm, in both levelling modes, with exact and with noisy readings.
TEST(TotalStationAndLevel, TheRegisterUpdateMovesNoCoordinate) {
    for (const bool geometric : {false, true}) {
        for (const std::uint32_t seed : {1u, 7u, 1234u, 99001u}) {
            SCOPED_TRACE(std::string(geometric ? "geometric" : "trigonometric") + " levelling, seed " +
                         std::to_string(seed));
            NetworkFixture net(project(seed, seed == 1u ? 0.0 : 8.0, seed == 1u ? 0.0 : 0.8));
            ProjectStore& s = net.s;
            s.params.geomLevelling = geometric ? 1 : 0;
            s.params.Mr = 10.0f;
            s.params.Mz = 10.0f;
            s.params.mdh = 2.0f;
            ASSERT_TRUE(runAllStages(s, net.host).finished()) << cp1251::toUtf8(s.protocolText);
            struct Position {
                std::int32_t number;
                double X, Y, H;
            };
            std::vector<Position> before;
            for (int i = 1; i < s.networkPointCount; ++i)
                before.push_back({s.Stn[i].number, s.Stn[i].X, s.Stn[i].Y, s.Stn[i].H});
            ASSERT_EQ(updatePointRegister(s), REGISTER_UPDATE_DONE);
            ASSERT_TRUE(runAllStages(s, net.host).finished()) << cp1251::toUtf8(s.protocolText);
            ASSERT_EQ(s.networkPointCount, static_cast<int>(before.size()) + 1);
            for (const Position& p : before) {
                int row = 0;
                for (int i = 1; i < s.networkPointCount && !row; ++i)
                    if (s.Stn[i].number == p.number) row = i;
                ASSERT_GT(row, 0) << networkPointName(s, p.number);
                EXPECT_NEAR(s.Stn[row].X, p.X, 1e-4) << networkPointName(s, p.number);
                EXPECT_NEAR(s.Stn[row].Y, p.Y, 1e-4) << networkPointName(s, p.number);
                if (HasPointHeight(p.H)) {
                    EXPECT_NEAR(s.Stn[row].H, p.H, 1e-4) << networkPointName(s, p.number);
                }
            }
        }
    }
}

// A level's leg and a trigonometric height difference of one pair, averaged
// at one station: each value weighs by its own kind, the mean as well as its
// weight. Geometric levelling, weight model 1 (sets counted), mdh 2 mm/km,
// Mz 10 cc, a = 5 mm, b = 5 mm/km: the leg of 100 m has 4 * 0.1 = 0.4 mm^2;
// the sighting over 400 m at Z = 100 gon (cos Z = 0) has 400^2 (10
// pi/2000)^2 + (2e-6 400^2)^2 = 39.4784 + 0.1024 = 39.5808 mm^2. The mean
// weighted by them, (1.000 / 0.4 + 1.002 / 39.5808) / (1 / 0.4 + 1 /
// 39.5808) = 1.0000200, has 1 / (1 / 0.4 + 1 / 39.5808) = 0.39600 mm^2; the
// equal mean 1.001 would have (0.4 + 39.5808) / 4 = 9.9952 mm^2, and the
// mean length (250 m) m0h^2 / (4 * 0.25 / 2) = m0h^2 / 0.5.
TEST(TotalStationAndLevel, MeanOfALegAndASightingWeighsWhatItAverages) {
    StepTables t({"5.0.1", "8.0.2"});
    ProjectStore& s = t.s;
    s.params.mdh = 2.0f;
    s.params.Mz = 10.0f;
    s.params.a = 5.0f;
    s.params.b = 5.0f;
    s.trigLevelling = 0;
    s.heightWeightModel = 1;
    s.bPerMetre = 0.005;
    s.zenithVarianceMm = std::pow(10.0 * M_PI / 2000.0, 2);
    t.net.dpi(1, "8.0.2 h=1.0 D=100");
    t.net.dpi(1, "8.0.2 R=0 Z=100 S=400 D=400 h=1.002 Vs=1.5");
    s.Dpi[1].flags = SECTION_LENGTH_ONLY;
    s.Dpi[2].flags = TRIG_HEIGHT_DIFF;
    ASSERT_EQ(averageMeasurements(s), 1) << cp1251::toUtf8(s.protocolText);
    const int j = findHeightDiff(s, 1, 2);
    ASSERT_GT(j, 0);
    EXPECT_EQ(s.Nh[j].k, 2);
    const double leg = 0.4;
    const double sighting = 400.0 * 400.0 * std::pow(10.0 * M_PI / 2000.0, 2) + std::pow(2e-6 * 400.0 * 400.0, 2);
    const double v = 1.0 / (1.0 / leg + 1.0 / sighting);
    EXPECT_NEAR(v, 0.39600, 1e-5);
    EXPECT_NEAR(s.Nh[j].h, (1.000 / leg + 1.002 / sighting) * v, 1e-12);
    EXPECT_NEAR(s.Nh[j].h, 1.0000200, 1e-7);
    EXPECT_NEAR(s.Nh[j].s, 250.0, 1e-9);  // the listed length stays the mean
    EXPECT_NEAR(Ph(s, 1, 2), s.m0hSquared / v, 1e-9 * s.m0hSquared / v);
    // The spread about the weighted mean: 0.0000200^2 + 0.0019800^2 m^2.
    EXPECT_NEAR(s.Nh[j].mv, std::pow(0.0000200, 2) + std::pow(0.0019800, 2), 1e-10);
}

}  // namespace
