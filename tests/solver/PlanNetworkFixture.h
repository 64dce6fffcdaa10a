// A small plan network written into a store the way the preliminary
// processing leaves it: Stn sorted with the given points first, averaged
// directions and distances per station, sentinel rows, and the single
// measurements in Dpi. Observations come from true coordinates and
// orientation angles, optionally with noise; the new points start from
// approximate coordinates.
#pragma once

#include "pelox/compute/core/InitComputation.h"
#include "pelox/store/ProjectStore.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

namespace solvertest {

constexpr double kPi = 3.14159265358979323846;
constexpr double kRho = 200.0 / kPi;

inline double bearing(double dX, double dY) {
    double a = std::atan2(dY, dX) * kRho;
    return a < 0 ? a + 400.0 : a;
}
inline double wrap400(double g) {
    g = std::fmod(g, 400.0);
    return g < 0 ? g + 400.0 : g;
}

struct Point {
    double X, Y;        // true coordinates
    double dX, dY;      // offset of the approximate coordinates (new points)
    double orientation; // true orientation angle (stations)
};

struct Link {
    int from, to;
    int k;              // number of sets
};

struct NetworkSpec {
    std::vector<Point> points;   // rows 1.. (index 0 unused)
    int firstNew = 4;
    std::vector<Link> directions;
    std::vector<Link> distances;
    int weightModel = 0;
    double directionNoise = 0.0;  // [cc], uniform +-
    double distanceNoise = 0.0;   // [mm], uniform +-
    bool oriented = true;         // approximate orientation angles given
    unsigned seed = 7;
};

// Values of one observation as the store holds them.
struct Observed {
    int from, to, k;
    double value;        // direction [gon] or distance [m]
    double setSpread;    // deviation of the single sets from their mean
};

// The six-point network used by most tests: three given, three new points,
// every point a station, 24 directions and 7 distances.
inline NetworkSpec sixPointNetwork(int model, double directionNoise, double distanceNoise) {
    NetworkSpec n;
    n.points = {{0, 0, 0, 0, 0},
                {5000.0, 5000.0, 0, 0, 12.3456},
                {5000.0, 6200.0, 0, 0, 150.0},
                {6100.0, 5600.0, 0, 0, 399.99},
                {5400.0, 5500.0, 0.12, -0.08, 0.005},
                {5650.0, 5950.0, -0.20, 0.15, 250.5},
                {5250.0, 6050.0, 0.05, 0.25, 77.7}};
    n.firstNew = 4;
    n.directions = {{1, 2, 2}, {1, 3, 3}, {1, 4, 2}, {1, 6, 4}, {2, 1, 2}, {2, 3, 2}, {2, 5, 3}, {2, 6, 2},
                    {3, 1, 2}, {3, 2, 4}, {3, 4, 2}, {3, 5, 2}, {4, 1, 3}, {4, 3, 2}, {4, 5, 2}, {4, 6, 2},
                    {5, 2, 2}, {5, 3, 3}, {5, 4, 2}, {5, 6, 2}, {6, 1, 2}, {6, 2, 2}, {6, 4, 3}, {6, 5, 2}};
    n.distances = {{1, 4, 2}, {4, 5, 3}, {5, 4, 2}, {5, 6, 2}, {6, 2, 2}, {3, 5, 2}, {4, 6, 4}};
    n.weightModel = model;
    n.directionNoise = directionNoise;
    n.distanceNoise = distanceNoise;
    return n;
}

// Deviation pattern of set j of k around their mean (sums to zero):
// +1 -1 +1 -1 ..., the last set 0 when k is odd.
inline double setPattern(int k, int j) {
    if (k % 2 == 1 && j == k - 1) return 0.0;
    return j % 2 == 0 ? 1.0 : -1.0;
}

struct BuiltNetwork {
    std::vector<Observed> directions;  // in Np row order
    std::vector<Observed> distances;   // in Nd row order
    double directionSpread = 0.0;      // sentinel sums [cc^2]
    double distanceSpread = 0.0;
};

// The project folders of a test run, removed when the test program ends.
struct TempProjectFolders {
    std::vector<std::filesystem::path> folders;
    ~TempProjectFolders() {
        std::error_code ignored;
        for (const auto& f : folders) std::filesystem::remove_all(f, ignored);
    }
};
inline TempProjectFolders& tempProjectFolders() {
    static TempProjectFolders folders;
    return folders;
}

inline std::string tempProjectPath(const std::string& tag) {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("pelox-solver-" + tag + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    tempProjectFolders().folders.push_back(dir);
    std::filesystem::create_directories(dir / "proj" / "Results");
    return (dir / "proj.plx").string();
}

// Weight of a single set under the even model below `model` (for the
// sentinel sums of the odd models), in the units ftejp/ftejd give.
inline double singleDirectionWeight(const ProjectStore& s, int model, double D) {
    if (model <= 1) return 1.0;
    return s.m0Squared / (double(s.params.Mr) * s.params.Mr + s.centringVarianceCc / (D * D));
}
inline double singleDistanceWeight(const ProjectStore& s, int model, double d) {
    const double e = s.bPerMetre * d + s.params.a;
    return s.m0Squared / (e * e + (model >= 2 ? s.centringVariance : 0.0));
}

inline BuiltNetwork buildNetwork(ProjectStore& s, const NetworkSpec& spec, const std::string& projectPath) {
    s.projectPath = projectPath;
    s.commDat.user = "tester";
    s.params = NetworkParams{};
    s.params.Klasp = 5;
    s.params.Klasv = 5;
    s.params.Mr = 3.0f;
    s.params.a = 2.0f;
    s.params.b = 2.0f;
    s.params.tci = 1.0f;
    s.params.tcs = 1.5f;
    s.params.Mz = 10.0f;
    s.params.mdh = 5.0f;
    s.params.planWeightModel = static_cast<std::int16_t>(spec.weightModel);
    initComputation(s);

    std::mt19937 rng(spec.seed);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    const int P = static_cast<int>(spec.points.size()) - 1;
    s.networkPointCount = P + 1;
    s.firstNewPoint = spec.firstNew;
    BuiltNetwork built;

    auto trueDistance = [&](int a, int b) {
        return std::hypot(spec.points[b].X - spec.points[a].X, spec.points[b].Y - spec.points[a].Y);
    };

    int np = 1, nd = 1, dpi = 1;
    // The k single sets of an averaged row in Dpi: the mean +- the spread
    // [cc or mm]. Returns their sum of squared deviations.
    auto addSingleSets = [&](const Observed& o, bool direction) {
        double vv = 0.0;
        for (int j = 0; j < o.k; ++j) {
            const double dev = o.setSpread * setPattern(o.k, j);
            MeasureRecord& d = s.Dpi[dpi++];
            d = MeasureRecord{};
            d.targetRow = o.to;
            d.direction = direction ? o.value + dev / 10000.0 : -1.0;
            d.horizDistance = direction ? 0.0 : o.value + dev / 1000.0;
            d.heightDiff = 100000.0;
            d.signalHeight = -16.0f;
            vv += dev * dev;
        }
        return vv;
    };
    for (int m = 1; m <= P; ++m) {
        NetworkPoint& p = s.Stn[m];
        p = NetworkPoint{};
        const bool isNew = m >= spec.firstNew;
        p.number = (isNew ? 5 : 3) * 100000000 + 2 * 1000000 + m;
        p.X = spec.points[m].X + (isNew ? spec.points[m].dX : 0.0);
        p.Y = spec.points[m].Y + (isNew ? spec.points[m].dY : 0.0);
        p.H = 100000.0;
        p.orientation = -10.0;
        p.firstNp = np;
        p.firstNd = nd;
        p.firstDpi = dpi;
        p.firstNz = 1;
        p.firstNh = 1;
        bool station = false;
        std::vector<Observed> rows;
        for (const Link& l : spec.directions) {
            if (l.from != m) continue;
            station = true;
            const Point& a = spec.points[m];
            const Point& b = spec.points[l.to];
            const double r = wrap400(bearing(b.X - a.X, b.Y - a.Y) - a.orientation +
                                     spec.directionNoise * unit(rng) / 10000.0);
            rows.push_back({m, l.to, l.k, r, 1.0 + 2.0 * std::fabs(unit(rng))});
        }
        std::sort(rows.begin(), rows.end(), [](const Observed& x, const Observed& y) { return x.value < y.value; });
        for (const Observed& o : rows) {
            s.Np[np].n = o.to;
            s.Np[np].k = o.k;
            s.Np[np].p = o.value;
            s.Np[np].mv = 0.0f;
            ++np;
            built.directions.push_back(o);
            const double vv = addSingleSets(o, true);
            built.directionSpread += singleDirectionWeight(s, s.planWeightModel, trueDistance(m, o.to)) * vv;
        }
        for (const Link& l : spec.distances) {
            if (l.from != m) continue;
            const double d = trueDistance(m, l.to) + spec.distanceNoise * unit(rng) / 1000.0;
            Observed o{m, l.to, l.k, d, 1.0 + 2.0 * std::fabs(unit(rng))};
            s.Nd[nd].n = o.to;
            s.Nd[nd].k = o.k;
            s.Nd[nd].d = d;
            s.Nd[nd].mv = 0.0f;
            ++nd;
            built.distances.push_back(o);
            const double vv = addSingleSets(o, false);
            built.distanceSpread += singleDistanceWeight(s, s.planWeightModel, d) * vv;
        }
        if (station && spec.oriented) p.orientation = wrap400(spec.points[m].orientation + 0.0015);
    }
    NetworkPoint& sentinel = s.Stn[P + 1];
    sentinel = NetworkPoint{};
    sentinel.firstNp = np;
    sentinel.firstNd = nd;
    sentinel.firstDpi = dpi;
    sentinel.firstNz = 1;
    sentinel.firstNh = 1;
    for (int i = 1; i < dpi; ++i) s.Dpi[i].target = s.Stn[s.Dpi[i].targetRow].number;
    int kp = 0, kd = 0;
    for (const Observed& o : built.directions) kp += o.k;
    for (const Observed& o : built.distances) kd += o.k;
    s.Np[np] = NpRow{};
    s.Np[np].k = kp;
    s.Nd[nd] = NdRow{};
    s.Nd[nd].k = kd;
    if (spec.weightModel % 2 == 1) {
        s.Np[np].p = built.directionSpread;
        s.Nd[nd].d = built.distanceSpread;
    }
    s.planStage = 2;
    return built;
}

}  // namespace solvertest
