// The one measure of the approximate coordinates worked out by hand: a
// station's residuals about its mean orientation and their own errors, the
// choice between two positions, and the error that a frame's fit leaves at
// its given points.
#include "plan/PlanNetwork.h"

#include "pelox/compute/core/Finders.h"
#include "pelox/compute/plan/approx/FrameFit.h"
#include "pelox/compute/plan/approx/Measure.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace popmtest;

namespace {

approx::Misfit misfit(int row, double v) {
    approx::Misfit m;
    m.row = row;
    m.v = v;
    return m;
}

// Station S (row 1) sights A (row 2) and B (row 3), both 100 m off; the
// direction to B is read 20 cc off, the distance to A, when measured, 10 mm
// long. Mr 10 cc, no centring.
ProjectStore& twoSights(PlanNetwork& net, bool distance) {
    const int S = net.addGiven(5000.0, 5000.0);
    const int A = net.addGiven(5100.0, 5000.0);
    const int B = net.addGiven(5000.0, 5100.0);
    net.direction(S, A);
    net.direction(S, B, 0.0020);
    if (distance) net.distance(S, A, 0.010);
    ProjectStore& s = net.build();
    s.centringVariance = s.centringVarianceCc = 0.0;
    return s;
}

constexpr int S = 1, A = 2, B = 3;

// The directions of S with its mean orientation, at the given coordinates.
std::vector<approx::Misfit> directionsOfS(const ProjectStore& s) {
    const approx::Network network(s);
    const approx::Placement p = approx::takePlacement(s);
    std::vector<approx::Misfit> out;
    approx::directionMisfits(approx::networkView(network), approx::Positions(p), S, 0, out);
    return out;
}

}  // namespace

TEST(ApproxMeasure, AStationsResidualsAboutItsMeanOrientationOverTheirOwnErrors) {
    // Station S sights A and B, both 100 m off, Mr 10 cc and no centring;
    // the direction to B is read 20 cc off. The mean orientation takes half:
    // the residuals are -10 and +10 cc. Each residual's own error is
    // 10 sqrt(1 - 1/2) = 7.071 cc, so each lies 1.414 of its errors off; over
    // the directions' own 10 cc the weighted squares are 1 and 1.
    PlanNetwork net;
    std::vector<approx::Misfit> out = directionsOfS(twoSights(net, false));
    ASSERT_EQ(out.size(), 2u);
    for (const approx::Misfit& m : out) {
        EXPECT_NEAR(std::fabs(m.v), std::sqrt(2.0), 1e-6);
        EXPECT_NEAR(m.weighted, 1.0, 1e-6);
        // 7.071 cc at 100 m: 1.111 mm.
        EXPECT_NEAR(m.error, 10.0 * std::sqrt(0.5) / (RHO * 1e4) * 100.0, 1e-9);
    }
    EXPECT_NEAR(out[0].v, -out[1].v, 1e-9);
    // A station's only direction takes its orientation whole: no residual.
    out.clear();
    PlanNetwork single;
    const int T = single.addGiven(5000.0, 5000.0);
    const int C = single.addGiven(5100.0, 5000.0);
    single.direction(T, C, 0.0050);
    ProjectStore& t = single.build();
    t.m0 = 10.0;
    const approx::Network lone(t);
    const approx::Placement q = approx::takePlacement(t);
    approx::directionMisfits(approx::networkView(lone), approx::Positions(q), T, 0, out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_NEAR(out[0].v, 0.0, 1e-6);
    // A direction that all but fixes the orientation alone: U sights D
    // 1000 m off and E 1 m off, Mr 1 cc and a centring of 1000 cc at 1 m.
    // E's error is sqrt(1 + 1e6 / 1) = 1000 cc, D's sqrt(1 + 1e6 / 1e6) =
    // 1.414 cc, so D's share of the orientation is 1 - 1e-6 / 2 and its
    // residual's own error 1.414 sqrt(1e-6 / 2) = 0.001 cc: never judged
    // finer than the 1 cc of a reading, 1.571 mm at D.
    out.clear();
    PlanNetwork dominant;
    const int U = dominant.addGiven(5000.0, 5000.0);
    const int D = dominant.addGiven(6000.0, 5000.0);
    const int E = dominant.addGiven(5000.0, 5001.0);
    dominant.direction(U, D, 0.0001);
    dominant.direction(U, E);
    ProjectStore& d = dominant.build();
    d.m0 = 1.0;
    d.m0Squared = 1.0;
    d.params.Mr = 1.0f;
    d.planWeightModel = 2;
    d.centringVariance = 0.0;
    d.centringVarianceCc = 1.0e6;
    const approx::Network fixed(d);
    const approx::Placement r = approx::takePlacement(d);
    approx::directionMisfits(approx::networkView(fixed), approx::Positions(r), U, D, out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_NEAR(out[0].error, 1.0 / (RHO * 1e4) * 1000.0, 1e-9);
    EXPECT_LT(std::fabs(out[0].v), approx::MISFIT_LIMIT);
}

TEST(ApproxMeasure, ObservationsWeighAsInTheAdjustmentByWeightModelAndSets) {
    // Model 1, Mr 10 cc: the direction to A of one set has the variance
    // 100 cc^2, that to B of three sets 100 / 3. B read 20 cc off: the mean
    // orientation, weighted 1 : 3, takes 15 cc of it, leaving +15 and -5 cc.
    // The mean's cofactor 1 / (1/100 + 3/100) = 25 leaves the residuals 75
    // and 8.333 cc^2: both lie sqrt 3 of their errors off; the weighted
    // squares are 225 / 100 and 25 / 33.33.
    PlanNetwork net;
    ProjectStore& s = twoSights(net, true);
    s.planWeightModel = 1;
    s.Np[findDirection(s, S, A)].k = 1;
    s.Np[findDirection(s, S, B)].k = 3;
    const std::vector<approx::Misfit> out = directionsOfS(s);
    ASSERT_EQ(out.size(), 2u);
    for (const approx::Misfit& m : out) {
        const bool toA = m.target == A;
        EXPECT_NEAR(m.v, toA ? std::sqrt(3.0) : -std::sqrt(3.0), 1e-6) << m.target;
        EXPECT_NEAR(m.weighted, toA ? 2.25 : 0.75, 1e-6) << m.target;
    }
    // The distance of 100 m measured 10 mm long (-10 mm), k 2, a 5 mm, b 5
    // mm/km, centring 1 mm^2: (5 + 0.5)^2 = 30.25 mm^2, the centring added by
    // models 2 and 3, halved by models 1 and 3.
    s.centringVariance = 1.0;
    const approx::Network network(s);
    const approx::Placement p = approx::takePlacement(s);
    const int r = findDistance(s, S, A);
    const double variances[4] = {30.25, 30.25 / 2.0, 31.25, 31.25 / 2.0};
    for (int model = 0; model < 4; ++model) {
        s.planWeightModel = model;
        const approx::Misfit m = approx::distanceMisfit(approx::networkView(network), approx::Positions(p), S, r);
        EXPECT_NEAR(m.v, -10.0 / std::sqrt(variances[model]), 1e-4) << model;
        EXPECT_NEAR(m.error, std::sqrt(variances[model]) / 1000.0, 1e-7) << model;
    }
}

TEST(ApproxMeasure, AnObservationThatRejectsOnePositionAndNotTheOtherChooses) {
    // Beyond five a-priori errors an observation rejects a position. One that
    // rejects the second and accepts the first speaks for the first; one that
    // rejects both, or accepts both, says nothing; two that speak for
    // different positions leave the choice open, and so does silence.
    struct Case {
        const char* what;
        std::vector<approx::Misfit> first, second;
        int chosen;
    };
    const Case cases[] = {
        {"one rejects the second", {misfit(1, 0.3), misfit(2, 1.0)}, {misfit(1, 9.0), misfit(2, 1.2)}, 0},
        {"one rejects the first", {misfit(1, -6.0)}, {misfit(1, 0.1)}, 1},
        {"both rejected by one, the other accepts both", {misfit(1, 10.5), misfit(2, 0.5)},
         {misfit(1, 9.4), misfit(2, 0.8)}, -1},
        {"each rejected by one", {misfit(1, 9.5), misfit(2, 0.0)}, {misfit(1, 0.0), misfit(2, 40.0)}, -1},
        {"all within five errors", {misfit(1, 4.9), misfit(2, 0.1)}, {misfit(1, 0.1), misfit(2, 4.9)}, -1},
        {"one held by the first alone, rejecting it", {misfit(1, 0.0), misfit(3, 7.0)}, {misfit(1, 0.0)}, 1},
        // A direction and a distance of one row number are two observations:
        // the distance, held by the second alone, rejects it.
        {"a distance and a direction of one row number", {misfit(4, 0.0)},
         {[] { approx::Misfit m = misfit(4, 8.0); m.distance = true; return m; }()}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(approx::preferred(c.first, c.second), c.chosen);
    }
}

TEST(ApproxMeasure, TheErrorThatAFitLeavesAtItsGivenPoints) {
    // Two given points 100 m apart on the X axis, each known in the adjusted
    // frame to 10 mm in X and in Y, independently. A rotation and a
    // translation fit them except for the change in their distance, which
    // has the error 10 sqrt(2) mm and is left half at each: 7.071 mm along
    // the line, five times 35.36 mm. A fit with a scale takes up that too
    // and leaves nothing.
    const double sigma2 = 1e-4;  // [m^2]
    approx::Placement fitted = approx::emptyPlacement(5);
    fitted.place(1, 1000.0, 1000.0);
    fitted.place(2, 1100.0, 1000.0);
    fitted.place(3, 1050.0, 1100.0);
    const approx::Similarity identity{};
    {
        std::vector<double> Q(16, 0.0);
        for (int i = 0; i < 4; ++i) Q[static_cast<size_t>(i * 4 + i)] = sigma2;
        const std::vector<double> rigid = approx::givenTolerances(fitted, {1, 2}, false, identity, Q, 5.0);
        for (const double t : rigid) EXPECT_NEAR(t, 5.0 * std::sqrt(sigma2 / 2.0), 1e-9);
        const std::vector<double> scaled = approx::givenTolerances(fitted, {1, 2}, true, identity, Q, 5.0);
        for (const double t : scaled) EXPECT_NEAR(t, 0.0, 1e-9);
    }
    {
        // Three points, rigid, centred at (50, 33.33): with equal independent
        // errors the residuals' covariance is sigma^2 (I - P), P = G (G'G)^-1
        // G' with G'G = diag(3, 3, S), S = sum(x^2 + y^2) = 11666.7 m^2. At
        // (0, 66.67) the block of P is diag(1/3 + 4444.4/S, 1/3) and I - P
        // keeps 2/3 across X; at (-50, -33.33) the block of I - P is
        // [0.5714 0.1429; 0.1429 0.4524], whose larger eigenvalue is 2/3 as
        // well. Each point's tolerance is sigma sqrt(2/3).
        std::vector<double> Q(36, 0.0);
        for (int i = 0; i < 6; ++i) Q[static_cast<size_t>(i * 6 + i)] = sigma2;
        const std::vector<double> t = approx::givenTolerances(fitted, {1, 2, 3}, false, identity, Q, 1.0);
        ASSERT_EQ(t.size(), 3u);
        for (const double v : t) EXPECT_NEAR(v, std::sqrt(sigma2 * 2.0 / 3.0), 1e-9);
    }
}

