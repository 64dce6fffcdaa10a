// The joint solution of the approximate coordinates weighs its observations
// as the adjustment does: by the project's weight model and number of sets.
#include "plan/PlanNetwork.h"

#include "pelox/compute/core/Finders.h"
#include "pelox/compute/plan/approx/JointSolve.h"

#include <gtest/gtest.h>

#include <vector>

using namespace popmtest;

TEST(ApproxJointSolve, TheDistancesPullByTheirWeightsWithTheirSets) {
    // P at (1100, 1100) measured from three given points 100 m off, along
    // the unit vectors u1 = (1, 0) and u2, u3 at 120 degrees; the distance
    // along u1 is 10 mm long. With the weights k w, w, w the normals are
    // w [[k + 1/2, 0], [0, 3/2]]: P moves k / (k + 1/2) of the 10 mm along
    // u1 and not across. Model 1 counts the sets (k = 1: 6.667 mm, k = 3:
    // 8.571 mm), model 0 does not (6.667 mm whatever k).
    const struct {
        int model, k;
        double shift;  // [m]
    } cases[] = {{1, 1, 0.010 / 1.5}, {1, 3, 0.010 * 3.0 / 3.5}, {0, 3, 0.010 / 1.5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "model " << c.model << ", k " << c.k);
        PlanNetwork net;
        const int A = net.addGiven(1000.0, 1100.0);
        const int B = net.addGiven(1150.0, 1013.39745962);
        const int C = net.addGiven(1150.0, 1186.60254038);
        const int P = net.addNew(1100.0, 1100.0, true);
        net.distance(A, P, 0.010);
        net.distance(B, P);
        net.distance(C, P);
        ProjectStore& s = net.build();
        s.planWeightModel = c.model;
        s.Nd[findDistance(s, A, P)].k = c.k;
        s.Nd[findDistance(s, B, P)].k = s.Nd[findDistance(s, C, P)].k = 1;
        const approx::Network network(s);
        approx::Placement p = approx::takePlacement(s);
        std::vector<char> movable(static_cast<std::size_t>(s.networkPointCount), 0), held = movable;
        movable[P] = 1;
        approx::JointSolve joint(approx::networkView(network), p, movable, held);
        ASSERT_TRUE(joint.solve(p));
        EXPECT_NEAR(p.X[P], 1100.0 + c.shift, 2e-5);
        EXPECT_NEAR(p.Y[P], 1100.0, 2e-5);
    }
}
