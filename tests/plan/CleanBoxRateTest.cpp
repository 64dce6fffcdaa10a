// Clean plan networks of some 100 to 39 000 observations, their readings
// carrying normal noise of exactly the a-priori errors, with the weights of
// model 2 and with two or three sets counted (model 3): the box comes on
// about 1 - 95 % of them (the global test's upper tail and the network value
// of the largest standardised residual together), no more for the large ones
// than for the small, and never where the global test passes and no |w|
// exceeds the network value worked out here.
#include "core/BoxTally.h"
#include "plan/NoisyPlanGrid.h"

#include "pelox/compute/core/AdjustmentTesting.h"
#include "pelox/compute/plan/Pipm.h"
#include "pelox/compute/plan/PipmSteps.h"
#include "pelox/platform/Cp1251.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace grosstest;

namespace {

struct SizeRuns {
    int side;   // points a side of the square grid
    int sets;   // readings of each observation
    int seeds;  // small networks many, large few
    bool diagonals = false;  // directions along one diagonal as well
};

// 8 (side - 1) side observations: 96 for 3 points a side, 28 320 for 60;
// with the diagonals 2 (side - 1)^2 more: 24 402 for 50, and 38 936 for 63,
// whose 3 969 points and 23 312 directions are what the store holds (4 002
// points; 30 000 rows of a table, and of the readings of repeated sets).
const SizeRuns kRuns[] = {{3, 1, 120}, {3, 2, 100}, {5, 1, 60}, {5, 3, 50}, {10, 1, 25}, {10, 2, 25},
                          {20, 1, 8},  {20, 2, 6},  {40, 1, 3}, {60, 1, 3}, {35, 2, 2}, {50, 1, 2, true},
                          {63, 1, 3, true}};

TEST(CleanBoxRate, PlanNetworksOfEverySizeGetTheBoxAtTheTestsLevel) {
    BoxTally tally;
    for (const SizeRuns& size : kRuns)
        for (int seed = 1; seed <= size.seeds; ++seed) {
            SCOPED_TRACE(std::to_string(size.side) + " a side, " + std::to_string(size.sets) + " sets, seed " +
                         std::to_string(seed));
            Random r(static_cast<std::uint64_t>(seed) * 7919 + static_cast<std::uint64_t>(size.side * 10 + size.sets));
            NoisyGrid g(size.side, size.side, r, Gross::None, 0.0, 0.0, size.sets, 1.0f, GridShape{false, false, size.diagonals});
            ProjectStore& s = g.store();
            const int N = s.networkPointCount;
            const int observations = (s.Stn[N].firstNp - 1) + (s.Stn[N].firstNd - 1);
            // Every observation has redundancy; with sets, every reading is
            // tested as well.
            const int family = observations * (size.sets > 1 ? 1 + size.sets : 1);
            if (size.diagonals) {
                ASSERT_EQ(observations, 8 * size.side * (size.side - 1) + 2 * (size.side - 1) * (size.side - 1));
            }
            popmtest::RecordingHost host;
            adjtest::Report report;
            ASSERT_EQ(PIPM_DONE, Pipm(s, host, &report)) << cp1251::toUtf8(s.protocolText);

            tally.add(report, family, host.messages.empty() ? nullptr : &host.messages[0].second, observations >= 10000);
        }
    tally.expectRates();
}

}  // namespace
