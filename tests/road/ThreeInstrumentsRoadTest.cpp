// A plan network measured with three total stations, one data file per
// instrument imported into one project, taken through the whole chain with
// weight model 3 (the set spreads join [pvv]): each instrument's collimation
// is its own, so the adjustment's Me is that of the readings' noise, as if
// the three instruments had none.
#include "core/NetworkFixture.h"

#include "pelox/compute/chain/CalcChain.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

namespace {

struct Point {
    const char* number;
    double X, Y;
};

// Given A, B; new C, D. A, B and C are occupied.
const Point kPoints[] = {{"5.0.1", 4556000.0, 8500000.0},
                         {"5.0.2", 4556000.0, 8501000.0},
                         {"8.0.3", 4555500.0, 8500500.0},
                         {"8.0.4", 4555400.0, 8501300.0}};
const int kStations[] = {0, 1, 2};

// A fixed sequence in [-1, 1): the same reading noise on every run.
double noise(std::uint32_t& state) {
    state = state * 1664525u + 1013904223u;
    return static_cast<double>(state >> 8) / 8388608.0 - 1.0;
}

// Each station sights the other three points in two sets of both faces
// (6 pairs, enough for its own collimation): face I reads the direction
// + c, face II - c, each with up to 3 cc of noise, horizontal distances
// as they are (no heights: no sea-level reduction).
std::string job(const double (&collimationCc)[3]) {
    std::uint32_t state = 28042026u;
    std::string text;
    for (int p = 0; p < 2; ++p) {
        char line[96];
        std::snprintf(line, sizeof line, "P %s %.3f %.3f\n", kPoints[p].number, kPoints[p].X, kPoints[p].Y);
        text += line;
    }
    for (int k = 0; k < 3; ++k) {
        const Point& st = kPoints[kStations[k]];
        text += std::string("S ") + st.number + " 1.5\n";
        const double orientation = 37.0 * (k + 1);
        for (int set = 0; set < 2; ++set)
            for (const Point& t : kPoints) {
                if (&t == &st) continue;
                const double dx = t.X - st.X, dy = t.Y - st.Y;
                double bearing = std::atan2(dy, dx) * 200.0 / M_PI - orientation;
                while (bearing < 0.0) bearing += 400.0;
                const double c = collimationCc[k] * 1e-4;
                char line[128];
                std::snprintf(line, sizeof line, "M %s R=%.5f Z=100 D=%.4f\nM %s R=%.5f Z=300 D=%.4f\n", t.number,
                              std::fmod(bearing + c + 3e-4 * noise(state), 400.0), std::hypot(dx, dy), t.number,
                              std::fmod(bearing - c + 3e-4 * noise(state), 400.0), std::hypot(dx, dy));
                text += line;
            }
    }
    return text;
}

struct Adjusted {
    double Me = 0.0;
    std::string protocol;
};

Adjusted adjust(const double (&collimationCc)[3], bool threeImports) {
    NetworkFixture net(job(collimationCc));
    net.s.params.planWeightModel = 3;
    net.s.params.geomLevelling = 1;
    for (int k = 1; k <= 3; ++k) net.s.stations[k].importBlock = threeImports ? static_cast<std::uint16_t>(k) : 1;
    runAllStages(net.s, net.host);
    Adjusted r;
    r.protocol = cp1251::toUtf8(net.s.protocolText);
    EXPECT_EQ(net.s.planStage, 3) << r.protocol;
    r.Me = net.s.Np[0].mAlpha;
    return r;
}

TEST(ThreeInstrumentsRoad, EachInstrumentsCollimationLeavesTheMeOfTheNoise) {
    const double none[3] = {0.0, 0.0, 0.0}, three[3] = {24.0, -16.0, 36.0};
    const Adjusted clean = adjust(none, true);
    const Adjusted own = adjust(three, true);
    // Each block's c is its instruments' plus the mean noise of its pairs, in
    // both runs: the corrected readings are the same, and so is Me.
    EXPECT_NEAR(own.Me, clean.Me, 0.01) << own.protocol;
    EXPECT_GT(clean.Me, 0.3);
    EXPECT_LT(clean.Me, 4.0) << clean.protocol;
    // One collimation for the three (their mean, 14.7 cc) leaves 9, 31 and
    // 21 cc in the faces' spreads, and weight model 3 carries them into Me.
    const Adjusted one = adjust(three, false);
    EXPECT_GT(one.Me, 3.0 * own.Me) << one.protocol;
    EXPECT_NE(own.protocol.find("Инструмент 3: Поправка за колимацията c:"), std::string::npos) << own.protocol;
}

}  // namespace
