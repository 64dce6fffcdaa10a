// Writes the example project "Primer": a small plan and trigonometric-height
// network in zone 9 of the 1970 system, with a few detail points of a
// building. Three given points (class 4, also benchmarks) and three new points
// were chosen by hand. The observations are what an instrument on the ground
// would read: slope distances and zenith angles are found so that the
// preliminary processing, which reduces them to sea level and into the
// projection and corrects for earth curvature and refraction, gives back the
// plane distances and the height differences of the chosen points. Then each
// reading gets a small, fixed pseudo-random error, as a real field book would.
// Running this program again writes the same bytes (the project date is fixed).
//
//   make_example <folder>   writes <folder>/Primer.plx and <folder>/Primer/...
#include "examples/FieldReadings.h"
#include "pelox/files/DataFile.h"
#include "pelox/files/PointFile.h"
#include "pelox/files/ProjectFile.h"
#include "pelox/platform/Cp1251.h"
#include "pelox/store/CodeTable.h"
#include "pelox/store/PointNumbers.h"
#include "pelox/store/ProjectStore.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

namespace {

using field::kRho;

struct TruePoint {
    std::int32_t number;  // PointNumber
    double X, Y, H;
    bool given;
};

constexpr std::int32_t given(std::int32_t serial) { return 4 * 100000000 + 1 * 1000000 + serial; }
constexpr std::int32_t fresh(std::int32_t serial) { return 8 * 100000000 + 2 * 1000000 + serial; }

const TruePoint kPoints[] = {
    {given(101), 4620150.000, 8521300.000, 612.350, true},
    {given(102), 4622480.000, 8524050.000, 655.120, true},
    {given(103), 4618900.000, 8525600.000, 598.770, true},
    {fresh(1), 4620700.000, 8523100.000, 630.000, false},
    {fresh(2), 4621300.000, 8524300.000, 641.500, false},
    {fresh(3), 4619900.000, 8524200.000, 615.250, false},
    // Corners of a building near пт3, surveyed as one closed line (codes 101,
    // 1, 1, 401): detail points have plain numbers below 10^6.
    {1001, 4619950.000, 8524250.000, 616.100, false},
    {1002, 4619950.000, 8524275.000, 616.150, false},
    {1003, 4619935.000, 8524275.000, 616.000, false},
    {1004, 4619935.000, 8524250.000, 615.950, false},
};

const char* codeOf(std::int32_t number) {
    switch (number) {
    case 1001: return "101";
    case 1002: return "1";
    case 1003: return "1";
    case 1004: return "401";
    default: return "";
    }
}

struct Occupation {
    std::int32_t station;
    float instrumentHeight;
    double circleOrientation;  // [gon]: direction reading = bearing - this
    std::int32_t targets[8];   // 0 ends the list
};

const Occupation kOccupations[] = {
    {given(101), 1.520f, 37.1520, {given(102), fresh(1), fresh(3), given(103), 0}},
    {given(102), 1.480f, 212.8044, {given(101), fresh(1), fresh(2), 0, 0}},
    {given(103), 1.555f, 305.4410, {given(101), fresh(3), fresh(2), 0, 0}},
    {fresh(1), 1.410f, 118.0007, {given(101), given(102), fresh(2), fresh(3), 0}},
    {fresh(2), 1.505f, 64.3333, {given(102), given(103), fresh(1), fresh(3), 0}},
    {fresh(3), 1.600f, 390.2500, {given(101), given(103), fresh(1), fresh(2), 1001, 1002, 1003, 1004}},
};

const TruePoint& find(std::int32_t number) {
    for (const TruePoint& p : kPoints)
        if (p.number == number) return p;
    return kPoints[0];
}

// A fixed sequence in [-1, 1): the same "field errors" on every run.
double noise() {
    static std::uint32_t state = 20261212u;
    state = state * 1664525u + 1013904223u;
    return static_cast<double>(state >> 8) / 8388608.0 - 1.0;
}

// What the preliminary processing knows of a point: given points have their
// coordinates and heights, new points neither.
double meanGivenX() {
    double sum = 0.0;
    int n = 0;
    for (const TruePoint& p : kPoints)
        if (p.given) sum += p.X, ++n;
    return sum / n;
}

double meanGivenH() {
    double sum = 0.0;
    int n = 0;
    for (const TruePoint& p : kPoints)
        if (p.given) sum += p.H, ++n;
    return sum / n;
}

void sighting(const TruePoint& st, const TruePoint& t, double d, double rise, double& S, double& Z) {
    const double Ht = t.given ? t.H : meanGivenH();
    const double x = st.given && t.given ? (st.X + t.X) / 2.0 : st.given ? st.X : t.given ? t.X : meanGivenX();
    field::sighting(d, rise, Ht, x, S, Z);
}

double wrap400(double g) {
    while (g < 0.0) g += 400.0;
    while (g >= 400.0) g -= 400.0;
    return g;
}

void fillStore(ProjectStore& store) {
    store.commDat.object = cp1251::fromUtf8("Примерна мрежа - с. Равнище");
    store.commDat.user = cp1251::fromUtf8("Геодезист");
    store.commDat.date = cp1251::fromUtf8("12.12.2026г.");
    store.commDat.comment = cp1251::fromUtf8("Примерен проект: три дадени и три нови точки.");
    store.commDat.executor = cp1251::fromUtf8("Геодезическа фирма");
    store.commDat.client = cp1251::fromUtf8("Община");

    // A-priori errors of the instrument that read the field book (the
    // readings below err by up to 4 cc, 4 mm and 10 cc): with the import's
    // defaults the adjustment's tests could not find gross errors.
    NetworkParams& a = store.params;
    a.Mr = 3.0f;
    a.a = 2.0f;
    a.b = 1.0f;
    a.tci = a.tcs = 0.5f;
    a.Mz = 6.0f;
    a.tvi = a.tvs = 1.0f;

    for (const TruePoint& p : kPoints) {
        if (!p.given) continue;
        PointRecord r{};
        r.number = registerNumberOf(p.number);
        r.heightClass = 4;
        r.X = p.X;
        r.Y = p.Y;
        r.H = p.H;
        r.He = p.H;
        store.insertPointAt(r, -store.findPoint(r.number));
    }

    const std::uint32_t flags = measureFlags::TakesPart | measureFlags::DirectionMeasured |
                                measureFlags::ZenithMeasured | measureFlags::SlopeMeasured |
                                measureFlags::SignalHeightGiven | measureFlags::DirectionInPlan |
                                measureFlags::ZenithInPlan | measureFlags::SlopeInPlan;
    int row = 1;
    int s = 1;
    for (const Occupation& o : kOccupations) {
        const TruePoint& st = find(o.station);
        StationRecord& station = store.stations[s++];
        station = StationRecord{};
        station.number = o.station;
        station.first = row;
        station.heightClass = st.given ? 4 : 6;
        station.instrumentHeight = o.instrumentHeight;
        station.flags = stationFlags::TakesPart;
        for (const std::int32_t target : o.targets) {
            if (target == 0) break;
            const TruePoint& t = find(target);
            const double dx = t.X - st.X;
            const double dy = t.Y - st.Y;
            const double d = std::hypot(dx, dy);
            const float signal = static_cast<float>(1.500 + 0.1 * std::round(noise() * 3.0));
            const double rise = (t.H + signal) - (st.H + o.instrumentHeight);
            double S = 0.0, Z = 0.0;
            sighting(st, t, d, rise, S, Z);
            MeasureRecord m{};
            m.target = target;
            m.direction = wrap400(std::atan2(dy, dx) * kRho - o.circleOrientation + noise() * 0.0004);
            m.slopeDistance = std::round((S + noise() * 0.004) * 1000.0) / 1000.0;
            m.zenith = Z + noise() * 0.0010;
            std::strncpy(m.code, codeOf(target), MEASURECODESIZE - 1);
            m.direction = std::round(m.direction * 10000.0) / 10000.0;
            m.zenith = std::round(m.zenith * 10000.0) / 10000.0;
            m.heightDiff = 100000.0;
            m.signalHeight = signal;
            m.flags = flags;
            store.measurements[row++] = m;
        }
    }
    store.stationCount = s;
    store.stations[s] = StationRecord{};
    store.stations[s].first = row;
}

bool report(const FileResult& result, const char* what) {
    if (result.ok()) return true;
    std::fprintf(stderr, "make_example: %s: %s\n", what, cp1251::toUtf8(result.message.text).c_str());
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_example <folder>\n");
        return 2;
    }
    namespace fs = std::filesystem;
    const fs::path root = argv[1];
    std::error_code error;
    fs::create_directories(root / "Primer" / "Data", error);
    fs::create_directories(root / "Primer" / "Results", error);

    initCodeTable();
    auto store = std::make_unique<ProjectStore>();
    fillStore(*store);
    DataFileListEntries list;
    list.names.push_back("Primer.pxd");
    list.current = 1;

    const std::string data = (root / "Primer" / "Data").string();
    const bool ok =
        report(writeProjectFile(*store, (root / "Primer.plx").string(), list), "Primer.plx") &&
        report(writePointFile(*store, data + "/Primer.kor"), "Primer.kor") &&
        report(writeDataFile(*store, data + "/Primer.pxd", cp1251::fromUtf8("Полеви измервания")),
               "Primer.pxd");
    return ok ? 0 : 1;
}
