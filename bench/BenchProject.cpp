/*
 * Creates a temporary project folder and fills the store's station and measurement tables from it
 * in order. The entry at stations[stationCount] is an end marker whose `first` is the next free
 * measurement row. station() turns that marker into a real station and appends a new one, and
 * measure() writes at the marker's row and moves it on. Register points belong before the
 * observations, because reductionHeight() works from the heights registered so far. The noise
 * functions depend on their keys alone, so a network comes out the same in every run.
 */
#include "BenchProject.h"

#include "pelox/compute/pogi/Pogi.h"
#include "pelox/platform/Cp1251.h"
#include "pelox/store/CodeTable.h"
#include "pelox/store/PointNumbers.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double PI = 3.14159265358979323846;
}
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

// Each failure returns with ready_ still false, so callers must test ready() before filling the
// store. A folder already made is still removed by the destructor.
BenchProject::BenchProject(bool keep) : store_(std::make_unique<ProjectStore>()), keep_(keep) {
    char pattern[] = "/tmp/pelox-bench-XXXXXX";
    const char* dir = mkdtemp(pattern);
    if (!dir) return;
    folder_ = dir;
    std::error_code error;
    fs::create_directories(fs::path(folder_) / "bench" / "Results", error);
    if (error) return;
    fs::create_directories(fs::path(folder_) / "bench" / "Data", error);
    if (error) return;

    ProjectStore& s = *store_;
    initCodeTable();
    resetLargeDifferenceNote();
    s.projectPath = folder_ + "/bench.plx";
    s.projectOpen = 1;
    s.commDat.object = "Benchmark";
    s.commDat.user = "bench";
    // A local system: no projection corrections, so the generated distances
    // are the ones the adjustment sees.
    s.koorDat = makeKoorDat(planSystemLocal(), 0, heightSystemLocal());
    s.params = defaultNetworkParams();
    s.stationCount = 1;
    s.stations[1].first = 1;
    ready_ = true;
}

BenchProject::~BenchProject() {
    // The listing lies inside the folder, so it is closed before the folder is deleted.
    store_->listingFile.close();
    if (!keep_ && !folder_.empty()) {
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }
}

void BenchProject::registerPoint(std::int32_t number, double X, double Y, double H, int heightClass) {
    PointRecord r{};
    r.number = registerNumberOf(number);
    r.X = X;
    r.Y = Y;
    r.H = heightClass > 0 ? H : 100000.0;
    r.heightClass = heightClass;
    // A positive result is the position of an existing point; otherwise its negation is the place
    // to insert. A duplicate leaves before heights_ and heightSum_ change, so the mean counts each
    // point once.
    const int at = store_->findPoint(r.number);
    if (at > 0) return;  // already there
    store_->insertPointAt(r, -at);
    if (heightClass > 0) {
        heights_[number] = H;
        heightSum_ += H;
    }
}

double BenchProject::reductionHeight(std::int32_t station) const {
    const auto h = heights_.find(station);
    if (h != heights_.end()) return h->second;
    return heights_.empty() ? 0.0 : heightSum_ / static_cast<double>(heights_.size());
}

bool BenchProject::station(std::int32_t number, float instrumentHeight) {
    ProjectStore& s = *store_;
    const int st = s.stationCount;
    if (st + 1 > MAXSTATIONS) return false;  // stationCount is stations + 1
    StationRecord& r = s.stations[st];
    // With `first` = 1 and three measurements added, the marker's `first` becomes 4, and the next
    // station starts its rows there.
    const int first = r.first;
    r.number = number;
    r.instrumentHeight = instrumentHeight;
    r.heightClass = s.params.Klasv;
    r.flags = stationFlags::TakesPart;
    s.stationCount = st + 1;
    s.stations[st + 1] = StationRecord{};
    s.stations[st + 1].first = first;
    return true;
}

bool BenchProject::measure(std::int32_t target, double R, double D, double h, const char* code) {
    using namespace measureFlags;
    ProjectStore& s = *store_;
    const int row = s.stations[s.stationCount].first;
    if (row + 1 >= MAXMEASURES) return false;
    MeasureRecord m{};
    m.target = target;
    m.flags = TakesPart;
    if (R != NOT_OBSERVED) m.direction = R, m.flags |= DirectionMeasured | DirectionInPlan;
    if (D != NOT_OBSERVED) m.horizDistance = D, m.flags |= HorizMeasured | HorizInPlan;
    if (h != NOT_OBSERVED) m.heightDiff = h, m.flags |= HeightDiffMeasured | HeightDiffInHeight;
    // The record starts zeroed and one byte is left uncopied, so a longer code is cut but stays
    // terminated.
    std::strncpy(m.code, code, MEASURECODESIZE - 1);
    s.measurements[row] = m;
    s.stations[s.stationCount].first = row + 1;
    return true;
}

double noise(std::uint64_t a, std::uint64_t b, std::uint64_t kind) {
    // splitmix64 of the three keys
    std::uint64_t z = a * 0x9E3779B97F4A7C15ull + b * 0xC2B2AE3D27D4EB4Full + (kind << 56) + 0x165667B19E3779F9ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // The shift leaves 53 bits, so the quotient lies in [0, 2) and the result in [-1, 1).
    return static_cast<double>(z >> 11) / 4503599627370496.0 - 1.0;  // 2^52
}

double normalNoise(std::uint64_t a, std::uint64_t b, std::uint64_t kind) {
    // Box-Muller from two keyed uniforms; the second key sets the kinds apart
    // from those of the uniform draws.
    const double u1 = 0.5 * (noise(a, b, kind) + 1.0), u2 = 0.5 * (noise(a, b, kind + 32) + 1.0);
    // A draw of exactly -1 gives u1 = 0, whose logarithm is infinite; the floor keeps the result
    // finite.
    return std::sqrt(-2.0 * std::log(std::max(u1, 1e-300))) * std::cos(2.0 * PI * u2);
}

double mod400(double gon) {
    // fmod keeps the sign of its argument: -10 stays -10 and becomes 390 below, while 410 becomes
    // 10.
    gon = std::fmod(gon, 400.0);
    return gon < 0.0 ? gon + 400.0 : gon;
}

double bearingGon(double dX, double dY) { return mod400(std::atan2(dY, dX) * 200.0 / PI); }
