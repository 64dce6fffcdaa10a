// Clean levelling networks of 7 to some 7 800 height differences, noise of
// exactly the a-priori error, with the weights of model 0 and with two or
// three sets counted (model 1): the box comes on about 1 - 95 % of them (the
// global test's upper tail and the network value of the largest
// standardised residual together), no more for the large ones than for the
// small, and never where the global test passes and no |w| exceeds the
// network value worked out here.
#include "core/BoxTally.h"
#include "levelling/NoisyLevellingGrid.h"

#include "pelox/compute/core/AdjustmentTesting.h"
#include "pelox/compute/levelling/Pinm.h"
#include "pelox/compute/levelling/Ponm.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

using namespace grosstest;

namespace {

struct SizeRuns {
    int rows, cols;
    int sets;
    int seeds;  // small networks many, large few
};

// 2 rows cols - rows - cols links: 7 for 2 x 3, 7 812 for 63 x 63.
const SizeRuns kRuns[] = {{2, 3, 1, 150}, {2, 3, 2, 100}, {3, 4, 1, 100}, {3, 4, 3, 60}, {10, 10, 1, 40},
                          {10, 10, 2, 30}, {30, 30, 1, 10}, {30, 30, 2, 6},  {63, 63, 1, 5}, {45, 45, 3, 3}};

TEST(CleanBoxRateLevelling, NetworksOfEverySizeGetTheBoxAtTheTestsLevel) {
    BoxTally tally;
    for (const SizeRuns& size : kRuns)
        for (int seed = 1; seed <= size.seeds; ++seed) {
            SCOPED_TRACE(std::to_string(size.rows) + "x" + std::to_string(size.cols) + ", " +
                         std::to_string(size.sets) + " sets, seed " + std::to_string(seed));
            SeededRandom r(static_cast<std::uint64_t>(seed) * 104729 +
                           static_cast<std::uint64_t>(size.rows * 100 + size.cols * 10 + size.sets));
            NoisyLevelling g(size.rows, size.cols, r, false, 0.0, 0.0, size.sets);
            ProjectStore& s = g.store();
            const int links = static_cast<int>(g.links.size());
            // Every link has redundancy; with sets, every reading is tested
            // as well.
            const int family = links * (size.sets > 1 ? 1 + size.sets : 1);
            ASSERT_EQ(Ponm(s), PONM_DONE) << cp1251::toUtf8(s.protocolText);
            adjtest::Report report;
            ASSERT_EQ(Pinm(s, g.net->host, &report), PINM_DONE) << cp1251::toUtf8(s.protocolText);

            tally.add(report, family, g.net->host.messages.empty() ? nullptr : &g.net->host.messages[0].text, links >= 1000);
        }
    tally.expectRates();
}

}  // namespace
