// Large areal networks of directions alone, each point sighting its six
// nearest, read with 10 cc of noise: the methods can chain a point upon
// points placed on a wrong branch, kilometres off. Such a run must not end
// as done: either every placed point lies near its truth, or the stage
// stops naming the observations that refuse the points.
#include "core/SeededRandom.h"
#include "plan/PlanNetwork.h"

#include "pelox/compute/plan/approx/ApproximateCoordinates.h"
#include "pelox/platform/Cp1251.h"
#include "pelox/store/ProjectStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {

constexpr int POINTS = 530, GIVEN = 17, SIGHTED = 6;
constexpr double SPACING = 200.0, MR_CC = 10.0;

}  // namespace

TEST(UnsettledPlacement, AnArealNetworkIsPlacedNearItsTruthOrStopsNamingWhatMisses) {
    int stopped = 0;
    for (int seed = 1; seed <= 6; ++seed) {
        SeededRandom r(seed);
        popmtest::PlanNetwork net;
        const double side = SPACING * std::sqrt(double(POINTS));
        std::vector<double> X(POINTS), Y(POINTS);
        for (int k = 0; k < POINTS; ++k) {
            X[k] = 5000.0 + r.uniform(0, side);
            Y[k] = 5000.0 + r.uniform(0, side);
        }
        std::vector<int> row(POINTS);
        for (int k = 0; k < POINTS; ++k) row[k] = k < GIVEN ? net.addGiven(X[k], Y[k]) : net.addNew(X[k], Y[k]);
        for (int a = 0; a < POINTS; ++a) {
            std::vector<std::pair<double, int>> d;
            for (int b = 0; b < POINTS; ++b)
                if (b != a) d.push_back({std::hypot(X[a] - X[b], Y[a] - Y[b]), b});
            std::partial_sort(d.begin(), d.begin() + SIGHTED, d.end());
            for (int k = 0; k < SIGHTED; ++k)
                net.direction(row[a], row[d[k].second], MR_CC * r.normal() / 10000.0);
        }
        ProjectStore& s = net.build();
        const approx::ApproxOutcome o = approx::approximateCoordinates(s);
        if (o.result != approx::ApproxOutcome::Done) {
            ++stopped;
            EXPECT_NE(s.protocolText.find(cp1251::lit("--->")), std::string::npos) << seed;
            continue;
        }
        // 10 cc over chains of some 25 sights of 200 m: a few decimetres at most.
        double worst = 0.0;
        int worstAt = 0;
        for (int k = 0; k < POINTS; ++k) {
            const int i = row[k];
            if (!(s.Stn[i].X > 0.0)) continue;
            const double off = std::hypot(s.Stn[i].X - X[k], s.Stn[i].Y - Y[k]);
            if (off > worst) worst = off, worstAt = i;
        }
        EXPECT_LT(worst, 1.0) << "seed " << seed << ": point row " << worstAt << " placed " << worst
                              << " m off, yet the stage is done";
    }
    RecordProperty("stopped", stopped);
}
