// A day's field work taken the whole way without a window: the SDR33 file
// through the converter's reader, the DPI and coordinate files through the
// import plug-in into a new project's store, the calculation chain and the
// register update. The adjusted points must be the chosen ones the readings
// were worked back from.
#include "road/SdrFieldJob.h"

#include "core/NetworkFixture.h"

#include "mirvane/readers/SdrReaders.h"
#include "pelox/compute/chain/CalcChain.h"
#include "pelox/compute/core/Finders.h"
#include "pelox/compute/core/Weights.h"
#include "pelox/compute/core/ComputeHost.h"
#include "pelox/compute/plan/RegisterUpdate.h"
#include "pelox/files/ImportBinding.h"
#include "pelox/files/ImportMerge.h"
#include "pelox/platform/Cp1251.h"
#include "pelox/store/CodeTable.h"
#include "pelox/store/ProjectStore.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

class FieldJobRoad : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder_ = fs::temp_directory_path() / ("pelox-road-" + std::to_string(::getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_ / "Job" / "Results");
        fs::create_directories(folder_ / "Job" / "Data");
    }
    void TearDown() override { fs::remove_all(folder_); }

    std::string file(const std::string& name) const { return (folder_ / name).string(); }

    fs::path folder_;
};

// The chosen point at the adjusted position of Stn row i.
const fieldjob::ChosenPoint* chosenAt(const ProjectStore& s, int i)
{
    for (const fieldjob::ChosenPoint& p : fieldjob::chosenPoints())
        if (std::hypot(s.Stn[i].X - p.X, s.Stn[i].Y - p.Y) < 0.01) return &p;
    return nullptr;
}

// Stn row of the chosen point `name`, found by its adjusted position.
int rowOf(const ProjectStore& s, const char* name)
{
    for (int i = 1; i < s.networkPointCount; ++i) {
        const fieldjob::ChosenPoint* p = chosenAt(s, i);
        if (p && std::string(p->name) == name) return i;
    }
    return 0;
}

// The a-priori variance [mm^2] of one trigonometric height difference
// written out: the zenith angle's error Mz [cc] over the length L gives
// L * Mz * pi/2000 [mm], the curvature's 2e-6 L^2 [mm], the distance meter's
// (a + b L/1000) cos Z [mm] (cos Z ~ 1.25 / 430 here: 8e-6 of it), and the
// instrument and signal heights' tvi^2 + tvs^2 in weight models 2 and 3.
double trigVariance(const ProjectStore& s, double L, double cosZ)
{
    const NetworkParams& p = s.params;
    const double zenithMm = p.Mz * 3.14159265358979 / 2000.0;
    const double meter = (p.a + p.b * L / 1000.0) * cosZ;
    double v = meter * meter + L * L * zenithMm * zenithMm + std::pow(2e-6 * L * L, 2);
    if (p.heightWeightModel >= 2) v += static_cast<double>(p.tvi) * p.tvi + static_cast<double>(p.tvs) * p.tvs;
    return v;
}

// One levelling leg of L m: mdh [mm] for 1 km.
double legVariance(const ProjectStore& s, double L) { return static_cast<double>(s.params.mdh) * s.params.mdh * L / 1000.0; }

// The weight of an averaged height difference of k values, `trig` of them
// trigonometric over L_trig and the others legs over L_leg: the mean of the
// values weighted by their variances has the variance 1 / (trig / v_trig +
// (k - trig) / v_leg), which weight models 1 and 3 take (they count the
// sets), 0 and 2 that of one value, k times it. The unit weight is that of the
// network's mean link length S0: m0h^2 = S0^2 (Mz pi/2000)^2 + tvi^2 + tvs^2
// + (2e-6 S0^2)^2.
double handWeight(const ProjectStore& s, int k, int trig, double trigLength, double cosZ, double legLength = 0.0)
{
    const NetworkParams& p = s.params;
    const double zenithMm = p.Mz * 3.14159265358979 / 2000.0;
    const double setUp = static_cast<double>(p.tvi) * p.tvi + static_cast<double>(p.tvs) * p.tvs;
    const double S0 = s.meanLevelDistance;
    const double m0h2 = S0 * S0 * zenithMm * zenithMm + setUp + std::pow(2e-6 * S0 * S0, 2);
    double inverse = trig / trigVariance(s, trigLength, cosZ);
    if (k > trig) inverse += (k - trig) / legVariance(s, legLength);
    return (p.heightWeightModel % 2 ? 1.0 : 1.0 / k) * m0h2 * inverse;
}

// The levelling line T101 - P4 - T103 runs beside the two-face sightings of
// the same pairs. At T101 the two sightings to P4 over 430.116 m
// (sqrt(250^2 + 350^2)) and the leg of 41.2 + 39.8 = 81 m are averaged; at P4
// to T103 (sqrt(280^2 + 750^2) = 800.562 m) likewise. The mean weighs what it
// averages, each value by its own kind; its listed length is the mean of the
// lengths, (2 * 430.116 + 81) / 3 = 313.744 m and (2 * 800.562 + 81) / 3 =
// 560.708 m. The other ends hold the sightings alone. Ponm's link weight is
// the sum of both ends' weights.
void expectLegAndSightingsWeighedByTheirKinds(ProjectStore& s)
{
    const int t101 = rowOf(s, "T101"), p4 = rowOf(s, "P4"), t103 = rowOf(s, "T103");
    ASSERT_GT(t101, 0);
    ASSERT_GT(p4, 0);
    ASSERT_GT(t103, 0);
    const double d1 = std::hypot(250.0, 350.0), d2 = std::hypot(280.0, 750.0);
    const struct {
        int a, b, k, trig;
        double sightings, rise;
    } rows[] = {{t101, p4, 3, 2, d1, -1.250},
                {p4, t101, 2, 2, d1, 1.250},
                {p4, t103, 3, 2, d2, -0.330},
                {t103, p4, 2, 2, d2, 0.330}};
    double linkWeight[2] = {0.0, 0.0};
    for (size_t j = 0; j < 4; ++j) {
        const auto& r = rows[j];
        SCOPED_TRACE(j);
        const int nh = findHeightDiff(s, r.a, r.b);
        ASSERT_GT(nh, 0);
        EXPECT_EQ(s.Nh[nh].k, r.k);
        const double listed = (r.trig * r.sightings + (r.k - r.trig) * 81.0) / r.k;
        EXPECT_NEAR(s.Nh[nh].s, listed, 0.003);  // reduced sightings: 2 mm of field noise
        const double p = handWeight(s, r.k, r.trig, r.sightings, r.rise / r.sightings, 81.0);
        EXPECT_NEAR(Ph(s, r.a, r.b), p, 1e-3 * p);
        linkWeight[j / 2] += p;
    }
    // Ponm lists the link with its weight and the mean length of its five
    // values: (4 * 430.116 + 81) / 5 = 360.293 m, (4 * 800.562 + 81) / 5
    // = 656.650 m.
    std::ifstream in(fs::path(s.projectPath).replace_extension("") / "Results" / "Ponm.lis", std::ios::binary);
    const std::string ponm((std::istreambuf_iterator<char>(in)), {});
    const struct {
        const char* link;
        double weight, length;
    } links[] = {{"    T101(6)       P4(7) |", linkWeight[0], (4.0 * d1 + 81.0) / 5.0},
                 {"      P4(7)     T103(6) |", linkWeight[1], (4.0 * d2 + 81.0) / 5.0}};
    for (const auto& l : links) {
        const std::size_t at = ponm.find(l.link);
        ASSERT_NE(at, std::string::npos) << l.link << "\n" << cp1251::toUtf8(ponm);
        double h = 0.0, p = 0.0, length = 0.0;
        ASSERT_EQ(std::sscanf(ponm.c_str() + at + std::strlen(l.link), "%lf %lf | %lf", &h, &p, &length), 3);
        EXPECT_NEAR(p, l.weight, 1e-3 * l.weight) << l.link;
        EXPECT_NEAR(length, l.length, 0.003) << l.link;
    }
}

// P4's height error as a dense least-squares reference works it out: every
// averaged height difference i -> j (k >= 1) is an observation
// H_j - H_i = h with the hand weight of its values and sets; T101, T102 and
// T103 hold their given heights; Me = sqrt([pvv] / (n - u)), and in the
// weight models that count the sets (the job's model 3) the squared set
// spreads join [pvv] and n counts the single values (the averaging's sums in
// the end row of the table); mh = Me sqrt(Q) for the unknown's diagonal
// element of the inverse normals.
void expectHeightErrorOfP4(ProjectStore& s)
{
    std::vector<int> unknownOf(static_cast<std::size_t>(s.networkPointCount) + 1, -1);
    std::vector<double> given(static_cast<std::size_t>(s.networkPointCount) + 1, 0.0);
    for (const fieldjob::ChosenPoint& p : fieldjob::chosenPoints())
        if (p.given) given[static_cast<std::size_t>(rowOf(s, p.name))] = p.H;
    int u = 0;
    for (const char* name : {"P1", "P2", "P3", "P4", "P5"}) unknownOf[static_cast<std::size_t>(rowOf(s, name))] = u++;
    struct Observation {
        int a, b;
        double h, p;
    };
    std::vector<Observation> obs;
    for (int i = 1; i < s.networkPointCount; ++i)
        for (int r = s.Stn[i].firstNh; r < s.Stn[i + 1].firstNh; ++r) {
            const NhRow& row = s.Nh[r];
            if (row.k < 1) continue;
            // The length from the chosen points, with the leg of 81 m beside
            // the two sightings at T101 -> P4 and P4 -> T103.
            const fieldjob::ChosenPoint* from = chosenAt(s, i);
            const fieldjob::ChosenPoint* to = chosenAt(s, row.n);
            ASSERT_TRUE(from && to);
            const double length = std::hypot(to->X - from->X, to->Y - from->Y);
            const std::string link = std::string(from->name) + "-" + to->name;
            const int trig = link == "T101-P4" || link == "P4-T103" ? 2 : row.k;
            obs.push_back({i, row.n, row.h * 1000.0, handWeight(s, row.k, trig, length, row.h / length, 81.0)});
        }
    // Normal equations N x = t in mm, Gauss-Jordan with the inverse alongside.
    double N[5][10] = {}, t[5] = {};
    auto known = [&](int row) { return unknownOf[static_cast<std::size_t>(row)] < 0; };
    for (const Observation& o : obs) {
        const int ua = unknownOf[static_cast<std::size_t>(o.a)], ub = unknownOf[static_cast<std::size_t>(o.b)];
        const double l = o.h + (known(o.a) ? given[static_cast<std::size_t>(o.a)] * 1000.0 : 0.0) -
                         (known(o.b) ? given[static_cast<std::size_t>(o.b)] * 1000.0 : 0.0);
        if (ub >= 0) N[ub][ub] += o.p, t[ub] += o.p * l;
        if (ua >= 0) N[ua][ua] += o.p, t[ua] -= o.p * l;
        if (ua >= 0 && ub >= 0) N[ua][ub] -= o.p, N[ub][ua] -= o.p;
    }
    for (int j = 0; j < 5; ++j) N[j][5 + j] = 1.0;
    for (int c = 0; c < 5; ++c) {
        const double pivot = N[c][c];
        ASSERT_GT(pivot, 0.0);
        for (int k = 0; k < 10; ++k) N[c][k] /= pivot;
        t[c] /= pivot;
        for (int r = 0; r < 5; ++r) {
            if (r == c) continue;
            const double f = N[r][c];
            for (int k = 0; k < 10; ++k) N[r][k] -= f * N[c][k];
            t[r] -= f * t[c];
        }
    }
    auto heightMm = [&](int row) {
        const int x = unknownOf[static_cast<std::size_t>(row)];
        return x >= 0 ? t[x] : given[static_cast<std::size_t>(row)] * 1000.0;
    };
    double pvv = 0.0;
    for (const Observation& o : obs) {
        const double v = heightMm(o.b) - heightMm(o.a) - o.h;
        pvv += o.p * v * v;
    }
    double n = static_cast<double>(obs.size());
    if (s.params.heightWeightModel % 2) {
        const NhRow& sums = s.Nh[s.Stn[s.networkPointCount].firstNh];
        pvv += sums.h;
        n = sums.k;
    }
    const double Me = std::sqrt(pvv / (n - 5.0));
    const int p4 = rowOf(s, "P4");
    const double mh = Me * std::sqrt(N[3][5 + 3]);
    EXPECT_NEAR(s.Stn[p4].H * 1000.0, heightMm(p4), 0.05);
    EXPECT_NEAR(s.Nh[0].mh, Me, 0.005 * Me);
    EXPECT_NEAR(s.Stn[p4].mh, mh, 0.005 * mh + 0.005);
}

TEST_F(FieldJobRoad, TwoFaceSdrJobAdjustsBackToTheChosenCoordinates)
{
    for (const bool numeric : {true, false}) {
        SCOPED_TRACE(numeric ? "numeric DPI" : "keyword DPI");
        const std::string sdr = file("JOB1.SDR"), dpi = file("job1.dpi"), kor = file("job1.kor");
        std::ofstream(sdr, std::ios::binary) << fieldjob::sdr33Job();
        ASSERT_TRUE(mirvane::ConvertSokkiaSdr3x(sdr, kor, dpi, true, numeric));

        // A new project: default parameters and prefixes.
        initCodeTable();
        auto store = std::make_unique<ProjectStore>();
        store->projectOpen = 1;
        store->projectPath = file("Job.plx");
        store->stations[1].first = 1;
        store->stationCount = 1;

        ImpxdPlugin plugin;
        ASSERT_TRUE(plugin.load()) << plugin.library.errorText();
        MeasureRequest request;
        request.path = dpi;
        request.params = store->params;
        MeasureResult measures;
        ASSERT_TRUE(callReadMeasure(plugin, request, CodeTable, measures));
        ASSERT_EQ(measures.readOk, 1) << cp1251::toUtf8(measures.report);
        ASSERT_EQ(checkMeasureResult(measures), "");
        EXPECT_NE(measures.report.find(cp1251::lit("невъведени редове: 0")), std::string::npos)
            << cp1251::toUtf8(measures.report);
        std::string report;
        const ImportTake take = fitImportIntoStore(1, 1, measures.stations.get(), measures.count, report);
        ASSERT_TRUE(appendImport(*store, measures.stations.get(), measures.measures.get(), take));
        store->params = measures.params;  // the question after the import: "yes"

        PointResult points;
        ASSERT_TRUE(callReadData(plugin, kor, CodeTable, points));
        ASSERT_EQ(points.readOk, 1) << cp1251::toUtf8(points.report);
        ASSERT_EQ(checkPointResult(points), "");
        std::string mergeReport;
        mergeImportedPoints(*store, points.points.get(), points.count, MergeOptions{}, mergeReport);

        RecordingHost host;
        const CalcChainResult chain = runAllStages(*store, host);
        ASSERT_TRUE(chain.finished()) << cp1251::toUtf8(store->protocolText);
        // The instrument's collimation error of +12 cc, found from the face
        // pairs and taken off (a few cc of reading noise over 33 pairs).
        const std::string protocol = cp1251::toUtf8(store->protocolText);
        const std::string label = "Поправка за колимацията c:";
        const std::size_t at = protocol.find(label);
        ASSERT_NE(at, std::string::npos) << protocol;
        EXPECT_NEAR(std::strtod(protocol.c_str() + at + label.size(), nullptr), -12.0, 1.0) << protocol;
        // The import's default a-priori errors are many times those of the
        // instrument: the only boxes say, after each adjustment, that its
        // tests cannot find gross errors, and give Pogi's estimates to set.
        ASSERT_EQ(host.messages.size(), 2u);
        const char* captions[] = {"Изравнение на планова мрежа", "Изравнение на нивелачна мрежа"};
        const AccuracyEstimate* estimates[] = {&store->accuracyEstimates[1], &store->accuracyEstimates[15]};
        for (int i = 0; i < 2; ++i) {
            const RecordingHost::Message& m = host.messages[static_cast<size_t>(i)];
            EXPECT_EQ(m.caption, cp1251::fromUtf8(captions[i]));
            const std::string text = cp1251::toUtf8(m.text);
            EXPECT_EQ(text.rfind("Тестовете на изравнението не могат да открият груби грешки:", 0), 0u) << text;
            ASSERT_TRUE(estimates[i]->filled);
            char set[32];
            std::snprintf(set, sizeof set, i ? "m0 = %.1f[mm]" : "Mr = %.1f[cc]", double(estimates[i]->sigma));
            EXPECT_NE(text.find(std::string("Pogi оцени от същите данни (Pogi.lis): ") + set), std::string::npos)
                << text;
        }
        expectLegAndSightingsWeighedByTheirKinds(*store);
        expectHeightErrorOfP4(*store);
        ASSERT_GT(updatePointRegister(*store), 0) << cp1251::toUtf8(store->protocolText);

        fieldjob::expectTheChosenNetworkPoints(*store);
    }
}

}  // namespace
