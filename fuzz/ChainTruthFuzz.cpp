// The whole chain of "Всичко" on a plan network stated from chosen true
// coordinates: the readings are worked out from the truth (exact, or with a
// noise of at most 0.2 cc and 0.2 mm), so once the plan adjustment has passed
// every new point must lie within 5 cm of its truth, or the chain must have
// stopped before.
//
// Input:
//   0       bit 0: a third given point; bits 1-2: 1 + (value % 3) new points;
//           bit 3: noise on the readings
//   then per point, given ones first: X, Y as 16-bit offsets of 3 cm
//   then per point: bit 0 occupied, bits 1-7 the station's orientation
//   then per occupied station and every other point: bit 0 a direction,
//           bit 1 a horizontal distance, bits 2-7 the noise (signed)
// Missing bytes are zero.
#include "fuzz/FuzzSupport.h"
#include "tests/core/NetworkFixture.h"

#include "pelox/compute/chain/CalcChain.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr double kRho = 200.0 / 3.14159265358979323846;
constexpr double kTolerance = 0.05;      // [m]
constexpr double kDirectionNoise = 2e-6;  // [gon] per step: at most 0.2 cc
constexpr double kDistanceNoise = 2e-5;   // [m] per step: at most 0.2 mm (steps -10..10)

class Bytes {
public:
    Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    std::uint8_t next() { return at_ < size_ ? data_[at_++] : 0; }
    unsigned word() {
        const unsigned high = next();
        return high << 8 | next();
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

struct TruePoint {
    std::string number;  // class.type.serial
    double X, Y;
    bool given;
};

double azimuth(const TruePoint& from, const TruePoint& to) {
    const double a = std::atan2(to.Y - from.Y, to.X - from.X) * kRho;
    return a < 0.0 ? a + 400.0 : a;
}

struct Reading {
    std::size_t station, target;
    bool hasR, hasD;
    double R, D;
};

// Whether coordinates fit every reading: at each station the directions
// agree on one orientation within 1 cc and 1 cm across the sight, and each
// distance within 1 cm.
bool fitReadings(const std::vector<TruePoint>& at, const std::vector<Reading>& readings) {
    std::vector<double> orientation(at.size(), -1.0);
    for (const Reading& r : readings) {
        const TruePoint &s = at[r.station], &t = at[r.target];
        const double D = std::hypot(t.X - s.X, t.Y - s.Y);
        if (r.hasD && std::fabs(D - r.D) > 0.01) return false;
        if (!r.hasR) continue;
        const double o = std::fmod(azimuth(s, t) - r.R + 800.0, 400.0);
        if (orientation[r.station] < 0.0) {
            orientation[r.station] = o;
            continue;
        }
        const double apart = std::fabs(std::remainder(o - orientation[r.station], 400.0));
        if (apart > 1e-4 + 0.01 / std::max(D, 0.01) * kRho) return false;
    }
    return true;
}

// Noise steps -10..10 from the top six bits of a reading's byte.
int noiseSteps(std::uint8_t b, bool noise) { return noise ? (b >> 2) % 21 - 10 : 0; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Bytes in(data, size);
    const std::uint8_t kind = in.next();
    const int given = 2 + (kind & 1), added = 1 + (kind >> 1 & 3) % 3;
    const bool noise = (kind & 8) != 0;

    std::vector<TruePoint> points;
    for (int i = 0; i < given + added; ++i) {
        const bool isGiven = i < given;
        const std::string number = (isGiven ? "5.0." : "8.0.") + std::to_string(i + 1);
        const double X = 4550000.0 + in.word() * 0.03, Y = 8500000.0 + in.word() * 0.03;
        points.push_back({number, X, Y, isGiven});
    }
    std::string description;
    char line[160];
    for (const TruePoint& p : points) {
        if (!p.given) continue;
        std::snprintf(line, sizeof line, "P %s %.3f %.3f\n", p.number.c_str(), p.X, p.Y);
        description += line;
    }
    std::vector<Reading> readings;
    std::vector<int> orientation(points.size(), -1);
    for (std::size_t i = 0; i < points.size(); ++i) {
        const std::uint8_t b = in.next();
        if (b & 1) orientation[i] = b >> 1;
    }
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (orientation[i] < 0) continue;
        description += "S " + points[i].number + " 1.5\n";
        for (std::size_t t = 0; t < points.size(); ++t) {
            if (t == i) continue;
            const std::uint8_t b = in.next();
            if ((b & 3) == 0) continue;
            const int steps = noiseSteps(b, noise);
            std::string reading = "M " + points[t].number;
            Reading stated{i, t, (b & 1) != 0, (b & 2) != 0, 0.0, 0.0};
            if (b & 1) {
                const double R = std::fmod(azimuth(points[i], points[t]) - orientation[i] * 3.0 + 800.0 +
                                               steps * kDirectionNoise,
                                           400.0);
                std::snprintf(line, sizeof line, " R=%.7f", R);
                stated.R = R;
                reading += line;
            }
            if (b & 2) {
                const double D = std::hypot(points[t].X - points[i].X, points[t].Y - points[i].Y);
                if (D < 1.0) continue;  // no sighting of a point beside the station
                std::snprintf(line, sizeof line, " D=%.5f", D + steps * kDistanceNoise);
                stated.D = D + steps * kDistanceNoise;
                reading += line;
            }
            description += reading + "\n";
            readings.push_back(stated);
        }
    }

    // One fixture for the run: a store is large, and the project folder stays.
    static NetworkFixture net;
    const std::string plx = net.s.projectPath;
    net.s.resetProject();
    net.s.projectPath = plx;
    net.s.projectOpen = 1;
    initCodeTable();
    resetLargeDifferenceNote();
    net.host.messages.clear();
    net.add(description);
    const CalcChainResult result = runAllStages(net.s, net.host);
    // Pogi, Popm and Pipm passed: the plan network is adjusted. A chain that
    // stops before that has told why, in a box or in the protocol the window
    // shows ("Няма нови точки", "е без координати").
    if (result.stagesPassed < 3) return 0;
    // A point off its truth that fits every reading as well as the truth
    // does is a network the readings cannot tell (two points on a ray at
    // one distance from a given point): no fault of the chain.
    std::vector<TruePoint> adjusted = points;
    std::string off;
    for (TruePoint& p : adjusted) {
        const int row = net.row(p.number);
        if (p.given || row == 0) continue;
        const NetworkPoint& q = net.s.Stn[row];
        const double apart = std::hypot(q.X - p.X, q.Y - p.Y);
        if (!(apart <= kTolerance)) {
            std::snprintf(line, sizeof line, "%s: X %.3f Y %.3f, true X %.3f Y %.3f, %.3f m off\n",
                          p.number.c_str(), q.X, q.Y, p.X, p.Y, apart);
            off += line;
        }
        p.X = q.X;
        p.Y = q.Y;
    }
    if (!off.empty() && !fitReadings(adjusted, readings)) {
        std::fprintf(stderr, "%s\n%s", description.c_str(), off.c_str());
        fuzz::fail("an adjusted point lies off its truth");
    }
    return 0;
}
