/*
 * Builds a small synthetic plan network for tests and stores it in the computation tables of a
 * ProjectStore. Points and observations are first collected in plain lists; build() then turns
 * them into station, direction and distance rows, computing each reading from the true coordinates
 * plus its given error. Indices returned by the add methods serve as station and target numbers
 * throughout. Each network works in its own temporary folder, from which listings are read back.
 */
#include "plan/PlanNetwork.h"

#include "pelox/compute/core/InitComputation.h"
#include "pelox/platform/Cp1251.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

namespace popmtest {

namespace {

// fmod keeps the sign of its dividend, so -50 stays -50 and needs the added turn to become 350.
double mod400(double g) {
    g = std::fmod(g, 400.0);
    return g < 0.0 ? g + 400.0 : g;
}

void removeTree(const std::string& path) {
    const std::string command = "rm -rf '" + path + "'";
    if (std::system(command.c_str()) != 0) {
    }
}

}  // namespace

// Counted from the X axis towards Y: dX = 300, dY = 400 gives about 59.03 gon.
double azimuthGon(double dX, double dY) { return mod400(std::atan2(dY, dX) * RHO); }

PlanNetwork::PlanNetwork() : s_(std::make_unique<ProjectStore>()) {
    char pattern[] = "/tmp/popmtest.XXXXXX";
    const char* dir = mkdtemp(pattern);
    folder_ = dir ? dir : "/tmp";
    ::mkdir((folder_ + "/net").c_str(), 0755);
    ::mkdir((folder_ + "/net/Results").c_str(), 0755);
    ProjectStore& s = *s_;
    s.projectPath = folder_ + "/net.plx";
    NetworkParams& p = s.params;
    p.Klasp = 5;
    p.Mr = 10.0f;
    p.a = 5.0f;
    p.b = 5.0f;
    p.tci = 1.0f;
    p.tcs = 1.0f;
    p.Klasv = 5;
    p.Mz = 10.0f;
    p.mdh = 5.0f;
    p.planWeightModel = 0;
    p.minAngleForward = p.minAngleLinearAngular = p.minAngleResection = p.minAngleLinear = 10.0f;
    initComputation(s);
    s.m0 = p.Mr;
    s.m0Squared = s.m0 * s.m0;
}

PlanNetwork::~PlanNetwork() {
    s_->listingFile.close();
    if (!std::getenv("POPMTEST_KEEP")) removeTree(folder_);
}

int PlanNetwork::addGiven(double X, double Y, bool withCoordinates) {
    points_.push_back({X, Y, true, withCoordinates});
    // Slot 0 of points_ is a placeholder, so the first point gets index 1.
    return static_cast<int>(points_.size()) - 1;
}

int PlanNetwork::addNew(double X, double Y, bool withCoordinates) {
    points_.push_back({X, Y, false, withCoordinates});
    return static_cast<int>(points_.size()) - 1;
}

void PlanNetwork::direction(int st, int tg, double error) { directions_.push_back({st, tg, error}); }
void PlanNetwork::distance(int st, int tg, double error) { distances_.push_back({st, tg, error}); }

void PlanNetwork::link(int a, int b) {
    direction(a, b);
    direction(b, a);
    distance(a, b);
}

double PlanNetwork::trueOrientation(int i) { return mod400(13.7 + 47.3 * i); }

ProjectStore& PlanNetwork::build() {
    ProjectStore& s = *s_;
    const int N = static_cast<int>(points_.size());
    s.networkPointCount = N;
    // N doubles as "no new point found yet" and remains when all points are given.
    s.firstNewPoint = N;
    int np = 1, nd = 1, kp = 0, kd = 0;
    for (int i = 1; i < N; ++i) {
        const Point& P = points_[i];
        if (!P.given && s.firstNewPoint == N) s.firstNewPoint = i;
        NetworkPoint& row = s.Stn[i];
        row = NetworkPoint{};
        row.number = (P.given ? 3 : 5) * 100000000 + 2 * 1000000 + i;
        row.X = P.withCoordinates ? P.X : 0.0;
        row.Y = P.withCoordinates ? P.Y : 0.0;
        row.H = 100000.0;
        // Lies outside the 0 to 400 range of mod400, so it cannot pass for a real orientation.
        row.orientation = -10.0;
        row.firstDpi = row.firstNz = row.firstNh = 1;
        row.firstNp = np;
        row.firstNd = nd;
        std::vector<NpRow> rows;
        for (const Observation& o : directions_)
            if (o.st == i) {
                const Point& T = points_[o.tg];
                // A bearing of 59.0334 at station 1 (orientation 61.0) with error 0.0025 gives
                // -1.9641, wrapped to 398.0359.
                const double p = mod400(azimuthGon(T.X - P.X, T.Y - P.Y) - trueOrientation(i) + o.error);
                rows.push_back(NpRow{o.tg, 2, p, 0.0f, 0.0f, 0.0f});
            }
        std::stable_sort(rows.begin(), rows.end(), [](const NpRow& a, const NpRow& b) { return a.p < b.p; });
        for (const NpRow& r : rows) {
            s.Np[np++] = r;
            kp += r.k;
        }
        for (const Observation& o : distances_)
            if (o.st == i) {
                const Point& T = points_[o.tg];
                s.Nd[nd++] = NdRow{o.tg, 2, std::hypot(T.X - P.X, T.Y - P.Y) + o.error, 0.0f, 0.0f, 0.0f};
                kd += 2;
            }
    }
    // The sentinel's first-row indices close the last station's ranges, as each next station does
    // for the one before.
    NetworkPoint& end = s.Stn[N];
    end = NetworkPoint{};
    end.firstDpi = end.firstNz = end.firstNh = 1;
    end.firstNp = np;
    end.firstNd = nd;
    // The closing row carries the sum of k: two directions with k = 2 give 4.
    s.Np[np] = NpRow{0, kp, 0.0, 0.0f, 0.0f, 0.0f};
    s.Nd[nd] = NdRow{0, kd, 0.0, 0.0f, 0.0f, 0.0f};
    s.planStage = 1;
    s.heightStage = 1;
    return s;
}

std::string PlanNetwork::readListing(const char* name) const {
    std::ifstream in(folder_ + "/net/Results/" + name, std::ios::binary);
    std::stringstream text;
    // If the file cannot be opened, nothing is copied and the result is an empty string.
    text << in.rdbuf();
    return text.str();
}

int countOf(const std::string& cpText, const char* utf8) {
    const std::string needle = cp1251::fromUtf8(utf8);
    int n = 0;
    // Stepping one byte counts overlapping matches too: "aa" occurs twice in "aaa".
    for (size_t at = cpText.find(needle); at != std::string::npos; at = cpText.find(needle, at + 1)) ++n;
    return n;
}

}  // namespace popmtest
