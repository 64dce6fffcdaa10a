// Generated jobs of a total station and a level: the station's sightings
// (with zenith angle and slope distance, with a horizontal distance alone,
// with a direction alone) and the level's legs, in a file of their own, to
// the same points. The readings carry normal noise of exactly their a-priori
// errors, so the levelling's global test must fail at about its own level
// (5 %), and find a gross error of a leg. A zenith angle of 3 cc makes a
// sighting's height difference about as good as a leg's, so that a leg
// weighed by another length than its own shows in the test.
#include "core/NetworkFixture.h"
#include "core/SeededRandom.h"

#include "examples/FieldReadings.h"
#include "pelox/compute/core/AdjustmentTesting.h"
#include "pelox/compute/levelling/Pinm.h"
#include "pelox/compute/levelling/Ponm.h"
#include "pelox/compute/plan/Pipm.h"
#include "pelox/compute/plan/Popm.h"

#include <boost/math/distributions/binomial.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr double kMz = 3.0;    // [cc]
constexpr double kMdh = 2.0;   // [mm per km]
constexpr double kA = 5.0;     // distance error [mm]
constexpr double kVi = 1.5, kVs = 1.5;

struct Point {
    std::string number;
    double X, Y, H;
};

// What a job is made of: the total station's stations and sightings, the
// level's legs.
struct Job {
    std::vector<Point> points;  // 0, 1 given; the others new
    SeededRandom random;
    std::string stations, legs;
    int plantedLeg = -1;  // the leg that carries the gross error
    double gross = 0.0;   // [mm]
    int legCount = 0;

    explicit Job(std::uint64_t seed) : random(seed) {
        points.push_back({"5.1.1", 4556000.0, 8500000.0, 500.0});
        points.push_back({"5.1.2", 4556000.0, 8501200.0, 512.0});
        for (int k = 0; k < 4; ++k)
            points.push_back({"8.2." + std::to_string(k + 3), 4556000.0 + random.uniform(-900.0, 900.0),
                              8500600.0 + random.uniform(-700.0, 700.0), 500.0 + random.uniform(-15.0, 25.0)});
    }

    // One sighting of t from st: "trig" with zenith angle and slope distance
    // (zenith noise Mz, the distance's a and the curvature's 2e-6 L^2 mm,
    // as the weights take them), "distance" a horizontal distance alone,
    // else the direction alone.
    void sight(const Point& st, const Point& t, const char* kind) {
        const double dx = t.X - st.X, dy = t.Y - st.Y;
        double d = std::hypot(dx, dy);
        double R = std::atan2(dy, dx) * field::kRho;
        if (R < 0.0) R += 400.0;
        char line[200];
        if (std::string(kind) == "trig") {
            d += kA * 1e-3 * random.normal();
            const double zenithMm = d * kMz * 1e-4 / field::kRho * 1000.0;
            const double rise = t.H - st.H - kVi + kVs +
                                (zenithMm * random.normal() + 2e-6 * d * d * random.normal()) * 1e-3;
            double S = 0.0, Z = 0.0;
            field::sighting(d, rise, t.H, (st.X + t.X) / 2.0, S, Z);
            std::snprintf(line, sizeof line, "M %s R=%.7f Z=%.8f S=%.6f Vs=%.3f\n", t.number.c_str(), R, Z, S, kVs);
        } else if (std::string(kind) == "distance") {
            const double offset = ((st.X + t.X) / 2.0 - field::kZone9X0) / field::kEarthRadius;
            const double D = (d + kA * 1e-3 * random.normal()) / (1.0 + 0.5 * offset * offset) *
                             (field::kEarthRadius + st.H) / field::kEarthRadius;
            std::snprintf(line, sizeof line, "M %s R=%.7f D=%.6f\n", t.number.c_str(), R, D);
        } else {
            std::snprintf(line, sizeof line, "M %s R=%.7f\n", t.number.c_str(), R);
        }
        stations += line;
    }

    // A leg from a to b along a line 1.5..3.5 times their distance (a level
    // line follows the roads).
    void leg(const Point& a, const Point& b) {
        const double L = std::hypot(b.X - a.X, b.Y - a.Y) * random.uniform(1.5, 3.5);
        double h = b.H - a.H + kMdh * std::sqrt(L / 1000.0) * random.normal() * 1e-3;
        if (legCount++ == plantedLeg) h += gross * 1e-3;
        char line[160];
        std::snprintf(line, sizeof line, "S %s 0\nM %s h=%.6f L=%.3f\n", a.number.c_str(), b.number.c_str(), h, L);
        legs += line;
    }

    std::string text() {
        const Point *A = &points[0], *B = &points[1], *p3 = &points[2], *p4 = &points[3], *p5 = &points[4],
                    *p6 = &points[5];
        stations = "S 5.1.1 1.5\n";
        sight(*A, *B, "distance");
        sight(*A, *p3, "trig");
        sight(*A, *p4, "none");
        sight(*A, *p5, "trig");
        stations += "S 5.1.2 1.5\n";
        sight(*B, *A, "none");
        sight(*B, *p3, "distance");
        sight(*B, *p4, "trig");
        sight(*B, *p6, "trig");
        stations += "S 8.2.3 1.5\n";
        sight(*p3, *A, "trig");
        sight(*p3, *p4, "none");
        sight(*p3, *p6, "distance");
        stations += "S 8.2.4 1.5\n";
        sight(*p4, *p3, "trig");
        sight(*p4, *B, "none");
        sight(*p4, *p5, "distance");
        sight(*p4, *p6, "trig");
        // The level's lines over the same points, two of them closing.
        legs.clear();
        legCount = 0;
        leg(*A, *p3);
        leg(*p3, *p4);
        leg(*p4, *B);
        leg(*B, *p6);
        leg(*p6, *p4);
        leg(*A, *p5);
        leg(*p5, *p4);
        return "P 5.1.1 4556000 8500000 500.000 3\nP 5.1.2 4556000 8501200 512.000 3\n" + stations + legs;
    }
};

constexpr int kLegs = 7;

// The levelling's global test of one generated job; NotPossible when the
// chain did not reach it.
adjtest::Verdict verdictOf(std::uint64_t seed, double grossMm) {
    Job job(seed);
    if (grossMm != 0.0) {
        job.plantedLeg = static_cast<int>(seed % kLegs);
        job.gross = grossMm;
    }
    NetworkFixture net(job.text());
    ProjectStore& s = net.s;
    s.params.geomLevelling = 1;
    s.params.Mr = 10.0f;
    s.params.Mz = static_cast<float>(kMz);
    s.params.mdh = static_cast<float>(kMdh);
    s.params.a = static_cast<float>(kA);
    s.params.b = 0.0f;
    s.params.tci = s.params.tcs = 0.0f;
    s.params.tvi = s.params.tvs = 0.0f;
    // The sightings are the first file, the legs a second.
    for (int st = 1; st < s.stationCount; ++st) s.stations[st].importBlock = st <= 4 ? 1 : 2;
    EXPECT_EQ(net.preliminary(), 1) << cp1251::toUtf8(s.protocolText);
    if (Popm(s, net.host) < 0 || Pipm(s, net.host) < 0 || Ponm(s) < 1) return adjtest::Verdict::NotPossible;
    adjtest::Report report;
    if (Pinm(s, net.host, &report) < 1) return adjtest::Verdict::NotPossible;
    EXPECT_EQ(cp1251::toUtf8(s.protocolText).find("Грешен алгоритъм"), std::string::npos);
    return report.global.verdict;
}

constexpr int kSeeds = 200;

// Clean jobs fail the two-sided 95 % test in about 5 % of the seeds: at most
// the binomial 99.9 % quantile of 200 seeds at 5 %, and not never.
TEST(MixedLevellingGlobal, CleanJobsFailAtAboutTheTestsLevel) {
    int failed = 0, tested = 0;
    for (int seed = 1; seed <= kSeeds; ++seed) {
        const adjtest::Verdict v = verdictOf(static_cast<std::uint64_t>(seed), 0.0);
        ASSERT_NE(v, adjtest::Verdict::NotPossible) << "seed " << seed;
        ++tested;
        if (v == adjtest::Verdict::TooLarge || v == adjtest::Verdict::TooSmall) ++failed;
    }
    const boost::math::binomial clean(tested, 1.0 - adjtest::GLOBAL_LEVEL);
    const double high = boost::math::quantile(clean, 0.999), low = boost::math::quantile(clean, 0.001);
    EXPECT_LE(failed, high) << failed << " of " << tested;
    EXPECT_GE(failed, low) << failed << " of " << tested;
}

// A leg 25 mm off (some ten times its own error) fails the test in nearly
// every job.
TEST(MixedLevellingGlobal, AGrossLegFailsTheTest) {
    int failed = 0;
    for (int seed = 1; seed <= 40; ++seed)
        if (verdictOf(static_cast<std::uint64_t>(seed), seed % 2 ? 25.0 : -25.0) == adjtest::Verdict::TooLarge)
            ++failed;
    EXPECT_GE(failed, 36);
}

}  // namespace
