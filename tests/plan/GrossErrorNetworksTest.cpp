// Generated plan networks with one gross error each (a direction, a
// distance, a given point moved in the register) at several sizes: where
// the error's standardised residual, by an independent dense adjustment,
// passes the network value, the plan adjustment's box names its
// observation (or, for a moved given point, the point through the
// observations around it), and the results stay. Clean networks whose
// reading noise is the a-priori error fail the global test at about its
// level and no more.
#include "core/NetworkCritical.h"
#include "plan/NoisyPlanGrid.h"
#include "solver/DenseAdjustment.h"

#include "pelox/compute/core/AdjustmentTesting.h"
#include "pelox/compute/core/NetworkPointName.h"
#include "pelox/compute/plan/Pipm.h"
#include "pelox/compute/plan/PipmSteps.h"
#include "pelox/platform/Cp1251.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

using namespace grosstest;

namespace {

struct Size {
    int rows, cols;
};
const Size kSizes[] = {{3, 3}, {3, 5}, {4, 5}, {5, 6}};

// Degrees of freedom: observations less the coordinates of the new points
// and one orientation per station (every point is one).
int degreesOfFreedom(const ProjectStore& s) {
    const int N = s.networkPointCount;
    const int observations = (s.Stn[N].firstNp - 1) + (s.Stn[N].firstNd - 1);
    return observations - 2 * (N - s.firstNewPoint) - (N - 1);
}

// The standardised residuals of the planted error by the dense adjustment:
// the largest |w| among the rows that the error touches.
struct Planted {
    double w = 0.0;
    double critical = 0.0;
};

Planted plantedResidual(const ProjectStore& s, const NoisyGrid& g, const solvertest::DenseResult& ref) {
    const int dof = degreesOfFreedom(s);
    const adjtest::GlobalTest global = adjtest::globalTest(ref.Me, MR, dof);
    const bool tau = global.verdict == adjtest::Verdict::TooLarge;
    const double scale = tau ? ref.Me : MR;
    // Every observation of the grids has redundancy.
    const int N = s.networkPointCount;
    const int observations = (s.Stn[N].firstNp - 1) + (s.Stn[N].firstNd - 1);
    Planted p;
    p.critical = tau ? testvalues::networkTau(observations, dof) : testvalues::networkValue(observations);
    auto touches = [&](int from, int to, bool distance) {
        switch (g.kind) {
        case Gross::Direction: return !distance && from == g.station && to == g.target;
        case Gross::Distance: return distance && from == g.station && to == g.target;
        case Gross::MovedGiven: return from == g.station || to == g.station;
        case Gross::None:
        case Gross::Reading: return false;
        }
        return false;
    };
    auto consider = [&](double v, double qvv) {
        const double w = v / (scale * std::sqrt(qvv));
        if (qvv > 0.0 && std::fabs(w) > std::fabs(p.w)) p.w = w;
    };
    for (int m = 1; m < s.networkPointCount; ++m) {
        for (int r = s.Stn[m].firstNp; r < s.Stn[m + 1].firstNp; ++r)
            if (touches(m, s.Np[r].n, false)) consider(ref.vDirection[r], ref.qvvDirection[r]);
        for (int r = s.Stn[m].firstNd; r < s.Stn[m + 1].firstNd; ++r)
            if (touches(m, s.Nd[r].n, true)) consider(ref.vDistance[r], ref.qvvDistance[r]);
    }
    return p;
}

// What the box must name: the observation, or the moved point.
std::string named(const ProjectStore& s, const NoisyGrid& g) {
    auto name = [&](int row) { return networkPointName(s, s.Stn[row].number); };
    switch (g.kind) {
    case Gross::Direction: return cp1251::fromUtf8("посока ") + name(g.station) + " - " + name(g.target) + ":";
    case Gross::Distance: return cp1251::fromUtf8("дължина ") + name(g.station) + " - " + name(g.target) + ":";
    case Gross::MovedGiven: return name(g.station);
    case Gross::None:
    case Gross::Reading: break;
    }
    return "";
}

struct GrossKind {
    const char* name;
    Gross kind;
    double low, high;  // size: cc, mm, m
};

TEST(GrossErrorNetworks, TheBoxNamesAnErrorWhoseStandardisedResidualPassesTheCriticalValue) {
    const GrossKind kinds[] = {{"direction", Gross::Direction, 12.0, 60.0},
                               {"distance", Gross::Distance, 8.0, 50.0},
                               {"given point moved", Gross::MovedGiven, 0.03, 0.3}};
    for (const GrossKind& k : kinds) {
        int detectable = 0, boxes = 0, cases = 0;
        for (const Size& size : kSizes)
            for (std::uint64_t seed = 1; seed <= 4; ++seed) {
                SCOPED_TRACE(std::string(k.name) + " " + std::to_string(size.rows) + "x" + std::to_string(size.cols) +
                             ", seed " + std::to_string(seed));
                Random r(seed * 1000 + static_cast<std::uint64_t>(size.rows * 10 + size.cols));
                NoisyGrid g(size.rows, size.cols, r, k.kind, k.low, k.high);
                ProjectStore& s = g.store();
                solvertest::DenseAdjustment reference(s);
                const solvertest::DenseResult ref = reference.run(4);
                const Planted planted = plantedResidual(s, g, ref);

                popmtest::RecordingHost host;
                ASSERT_EQ(PIPM_DONE, Pipm(s, host)) << cp1251::toUtf8(s.protocolText);
                EXPECT_EQ(s.planStage, 3);
                ASSERT_NEAR(s.Np[0].mAlpha, ref.Me, 0.01 * ref.Me + 0.01);
                ++cases;
                // A margin keeps the rounding of two adjustments from
                // deciding a case right at the critical value.
                const bool passes = std::fabs(planted.w) > 1.05 * planted.critical;
                detectable += passes;
                if (passes) {
                    ASSERT_EQ(host.messages.size(), 1u) << "w = " << planted.w << " > " << planted.critical;
                }
                // A moved given point fails the global test long before
                // one of its observations passes Pope's tau (Me carries the
                // error): the largest residuals that the box lists are
                // still the observations around it.
                const bool moved = g.kind == Gross::MovedGiven && !host.messages.empty();
                boxes += !host.messages.empty();
                if (!passes && !moved) continue;
                const std::string& box = host.messages[0].second;
                EXPECT_NE(box.find(named(s, g)), std::string::npos)
                    << cp1251::toUtf8(named(s, g)) << " (w = " << planted.w << ", size " << g.size << ")\n"
                    << cp1251::toUtf8(box);
                EXPECT_NE(box.find(cp1251::fromUtf8("Резултатите от изравнението са запазени.")), std::string::npos);
            }
        // Most of the planted errors are large enough to be found.
        if (k.kind == Gross::MovedGiven) {
            EXPECT_GE(boxes, cases * 3 / 4);
        } else {
            EXPECT_GE(detectable, cases / 2) << k.name;
        }
    }
}

TEST(GrossErrorNetworks, CleanNetworksFailTheGlobalTestAtItsLevel) {
    int failed = 0, above = 0;
    for (std::uint64_t seed = 1; seed <= 200; ++seed) {
        Random r(seed);
        NoisyGrid g(3, 4, r, Gross::None);
        ProjectStore& s = g.store();
        adjtest::Report report;
        ASSERT_EQ(PIPM_DONE, pipm::adjustPlanNetwork(s, pipm::PASS_LIMIT, nullptr, &report))
            << cp1251::toUtf8(s.protocolText);
        ASSERT_EQ(report.global.dof, degreesOfFreedom(s));
        failed += report.global.failed();
        above += report.global.verdict == adjtest::Verdict::TooLarge;
    }
    // 10 of 200 expected at 95 %, half of them above the interval; the
    // bounds leave a correct test a chance of 1 in 40 or less to miss them.
    EXPECT_LE(failed, 16);
    EXPECT_GE(failed, 4);
    EXPECT_LE(above, 12);
}

}  // namespace
