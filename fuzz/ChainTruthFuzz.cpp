// The whole chain of "Всичко" on a plan network stated from chosen true
// coordinates: the readings are worked out from the truth (exact, or with a
// noise of at most 0.2 cc and 0.2 mm), so once the plan adjustment has passed
// every new point must lie within 5 cm of its truth, further only as far as
// the noise can carry it through the network's geometry (NoiseReach), or the
// chain must have stopped before.
//
// Input:
//   0       bit 0: a third given point; bits 1-2: 1 + (value % 3) new points;
//           bit 3: noise on the readings
//   then per point, given ones first: X, Y as 16-bit offsets of 3 cm
//   then per point: bit 0 occupied, bits 1-7 the station's orientation
//   then per occupied station and every other point: bit 0 a direction,
//           bit 1 a horizontal distance, bits 2-7 the noise (signed)
// Missing bytes are zero.
#include "fuzz/ChainTruthReference.h"
#include "fuzz/FuzzSupport.h"
#include "tests/core/NetworkFixture.h"

#include "pelox/compute/chain/CalcChain.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using chaintruth::azimuth;
using chaintruth::kRho;
using chaintruth::Reading;
using chaintruth::TruePoint;

constexpr double kTolerance = 0.05;       // [m]
constexpr double kDirectionNoise = 2e-6;  // [gon] per step: at most 0.2 cc
constexpr double kDistanceNoise = 2e-5;   // [m] per step: at most 0.2 mm (steps -10..10)
constexpr int kNoiseSteps = 10;
// What the printed readings round off: R with 7 decimals, D with 5.
constexpr double kDirectionRounding = 5e-8, kDistanceRounding = 5e-6;
// The reach is a first-order bound; twice it covers the terms of higher order
// where a weak geometry lets the noise carry a point far.
constexpr double kReachFactor = 2.0;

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

// Whether coordinates fit every reading as closely as the truth does, up to
// what the adjustment spreads of the noise: at each station one orientation
// agrees with every direction within 1 cc and 2 mm across its sight, and
// each distance agrees within 2 mm.
bool fitReadings(const std::vector<TruePoint>& at, const std::vector<Reading>& readings) {
    constexpr double kFit = 0.002;  // [m]
    // Per station the orientations that its directions allow, as the interval
    // [low, high] around the first one.
    std::vector<double> first(at.size(), -1.0), low(at.size(), -1e9), high(at.size(), 1e9);
    for (const Reading& r : readings) {
        const TruePoint &s = at[r.station], &t = at[r.target];
        const double D = std::hypot(t.X - s.X, t.Y - s.Y);
        if (r.hasD && !(std::fabs(D - r.D) <= kFit)) return false;
        if (!r.hasR) continue;
        const double o = std::fmod(azimuth(s, t) - r.R + 800.0, 400.0);
        if (first[r.station] < 0.0) first[r.station] = o;
        const double apart = std::remainder(o - first[r.station], 400.0);
        const double tolerance = 1e-4 + kFit / std::max(D, kFit) * kRho;
        low[r.station] = std::max(low[r.station], apart - tolerance);
        high[r.station] = std::min(high[r.station], apart + tolerance);
        if (!(low[r.station] <= high[r.station])) return false;
    }
    return true;
}

// Noise steps -10..10 from the top six bits of a reading's byte.
int noiseSteps(std::uint8_t b, bool noise) { return noise ? (b >> 2) % 21 - kNoiseSteps : 0; }

chaintruth::APriori aPrioriOf(const NetworkParams& p) {
    return {p.Mr, p.a, p.b, (static_cast<double>(p.tci) * p.tci + static_cast<double>(p.tcs) * p.tcs) * 0.5};
}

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
            // No sighting of a point beside the station: the truth gives a
            // direction no meaning there, and a distance none below 1 m.
            const double D = std::hypot(points[t].X - points[i].X, points[t].Y - points[i].Y);
            if (D < 0.5 || (D < 1.0 && (b & 2))) continue;
            const int steps = noiseSteps(b, noise);
            std::string reading = "M " + points[t].number;
            Reading stated{i, t, (b & 1) != 0, (b & 2) != 0, 0.0, 0.0,
                           (noise ? kNoiseSteps * kDirectionNoise : 0.0) + kDirectionRounding,
                           (noise ? kNoiseSteps * kDistanceNoise : 0.0) + kDistanceRounding};
            if (b & 1) {
                const double R = std::fmod(azimuth(points[i], points[t]) - orientation[i] * 3.0 + 800.0 +
                                               steps * kDirectionNoise,
                                           400.0);
                std::snprintf(line, sizeof line, " R=%.7f", R);
                stated.R = R;
                reading += line;
            }
            if (b & 2) {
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
    // A point further off than the noise can carry it is a fault, unless it
    // fits every reading as well as the truth does: a network the readings
    // cannot tell (two points on a ray at one distance from a given point).
    const chaintruth::NoiseReach reach(points, readings, aPrioriOf(net.s.params));
    std::vector<TruePoint> adjusted = points;
    std::string off;
    for (std::size_t i = 0; i < adjusted.size(); ++i) {
        TruePoint& p = adjusted[i];
        const int row = net.row(p.number);
        if (p.given || row == 0) continue;
        const NetworkPoint& q = net.s.Stn[row];
        const double apart = std::hypot(q.X - p.X, q.Y - p.Y);
        if (!(apart <= kTolerance)) {
            const double noiseReach = reach.along(i, (q.X - p.X) / apart, (q.Y - p.Y) / apart);
            if (!(apart <= kTolerance + kReachFactor * noiseReach)) {
                std::snprintf(line, sizeof line,
                              "%s: X %.3f Y %.3f, true X %.3f Y %.3f, %.3f m off, the noise reaches %.3f m\n",
                              p.number.c_str(), q.X, q.Y, p.X, p.Y, apart, noiseReach);
                off += line;
            }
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
