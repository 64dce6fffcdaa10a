// The one model of a plan observation worked out by hand: the rows of a
// direction and a distance, their a-priori errors under each weight model
// with one and with several sets, and the cofactors of a row from those of
// its unknowns against a small dense reference.
#include "plan/PlanNetwork.h"

#include "pelox/compute/plan/observations/PlanObservation.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace popmtest;
using planobs::Row;

namespace {

// Station S at (1000, 1000), target T at (1300, 1400): the side of 500 m
// with dX = 300, dY = 400. The direction is read 25 cc beyond the bearing,
// the distance 10 mm long; Mr 10 cc, a 5 mm, b 5 mm/km, both centrings 1 mm.
struct Side {
    PlanNetwork net;
    int S = net.addGiven(1000.0, 1000.0);
    int T = net.addNew(1300.0, 1400.0);
    ProjectStore& s;
    Side() : s(build(net, S, T)) {}
    static ProjectStore& build(PlanNetwork& net, int S, int T) {
        net.direction(S, T, 0.0025);
        net.distance(S, T, 0.010);
        return net.build();
    }
    int directionRow() const { return s.Stn[S].firstNp; }
    int distanceRow() const { return s.Stn[S].firstNd; }
};

// 2000/pi * 400 / 500^2 and -2000/pi * 300 / 500^2 [cc per mm].
constexpr double A_DIRECTION = 1.0185916357881302;
constexpr double B_DIRECTION = -0.7639437268410977;

}  // namespace

TEST(PlanObservation, RowsOfADirectionAndADistance) {
    Side side;
    const planobs::PointUnknowns station{0, 0, 3}, target{1, 2, 0};
    // The bearing less the reading less the orientation: -25 cc; a held
    // station owns only its orientation.
    const Row d = planobs::directionRow(station, target, 300.0, 400.0, side.s.Np[side.directionRow()].p,
                                        PlanNetwork::trueOrientation(side.S));
    const int dUnknowns[Row::SLOTS] = {0, 0, 3, 1, 2};
    const double dCoefficients[Row::SLOTS] = {A_DIRECTION, B_DIRECTION, -1.0, -A_DIRECTION, -B_DIRECTION};
    for (int i = 0; i < Row::SLOTS; ++i) {
        EXPECT_EQ(d.unknown[i], dUnknowns[i]) << i;
        EXPECT_NEAR(d.coefficient[i], dCoefficients[i], 1e-12) << i;
    }
    EXPECT_NEAR(d.misclosure, -25.0, 1e-6);
    EXPECT_NEAR(d.length, 500.0, 1e-9);

    // 500 m computed, 500.010 m measured: -10 mm; -dX/S = -0.6, -dY/S =
    // -0.8 at the station; no orientation, whatever the station owns.
    const Row m = planobs::distanceRow(station, target, 300.0, 400.0, side.s.Nd[side.distanceRow()].d);
    const int mUnknowns[Row::SLOTS] = {0, 0, 0, 1, 2};
    const double mCoefficients[Row::SLOTS] = {-0.6, -0.8, 0.0, 0.6, 0.8};
    for (int i = 0; i < Row::SLOTS; ++i) {
        EXPECT_EQ(m.unknown[i], mUnknowns[i]) << i;
        EXPECT_NEAR(m.coefficient[i], mCoefficients[i], 1e-12) << i;
    }
    EXPECT_NEAR(m.misclosure, -10.0, 1e-6);
}

TEST(PlanObservation, APrioriErrorsByEveryWeightModelWithOneAndSeveralSets) {
    // The direction over its measured 500.010 m: Mr^2 = 100 cc^2, the
    // centring (1 + 1) / 2 = 1 mm^2 as rho'^2 / 500.010^2 = 1.621074 cc^2.
    // The distance: (a + b d)^2 = (5 + 2.50005)^2 = 56.250750 mm^2, the
    // centring 1 mm^2. m0^2 = Mr^2 = 100. Models 0 and 2 take no count of
    // the sets, 1 and 3 divide by k; model 0 leaves the centring out.
    const double centringCc = 405284.7346 / (500.010 * 500.010);
    const double meter = 56.250750;
    const struct {
        int model, k;
        double direction, distance;
    } cases[] = {
        {0, 1, 100.0, meter},
        {0, 3, 100.0, meter},
        {1, 1, 100.0, meter},
        {1, 3, 100.0 / 3.0, meter / 3.0},
        {2, 1, 100.0 + centringCc, meter + 1.0},
        {2, 3, 100.0 + centringCc, meter + 1.0},
        {3, 1, 100.0 + centringCc, meter + 1.0},
        {3, 3, (100.0 + centringCc) / 3.0, (meter + 1.0) / 3.0},
    };
    Side side;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "model " << c.model << ", k " << c.k);
        side.s.planWeightModel = c.model;
        side.s.Np[side.directionRow()].k = c.k;
        side.s.Nd[side.distanceRow()].k = c.k;
        const APriori d = planobs::directionAPriori(side.s, side.S, side.directionRow(), 499.0);
        EXPECT_NEAR(d.variance, c.direction, 1e-5);
        EXPECT_NEAR(d.weight, 100.0 / c.direction, 1e-7);
        const APriori m = planobs::distanceAPriori(side.s, side.distanceRow());
        EXPECT_NEAR(m.variance, c.distance, 1e-5);
        EXPECT_NEAR(m.weight, 100.0 / c.distance, 1e-7);
        // The one rule: the adjustment's weights are the same.
        EXPECT_EQ(d.weight, ftejp(side.s, side.S, side.T));
        EXPECT_EQ(m.weight, ftejd(side.s, side.S, side.T));
    }
    // Where the sets are counted, no set is no error at all.
    side.s.Np[side.directionRow()].k = side.s.Nd[side.distanceRow()].k = 0;
    for (const int model : {1, 2, 3}) {
        side.s.planWeightModel = model;
        EXPECT_FALSE(planobs::directionAPriori(side.s, side.S, side.directionRow(), 500.0).valid()) << model;
        EXPECT_FALSE(planobs::distanceAPriori(side.s, side.distanceRow()).valid()) << model;
    }
}

TEST(PlanObservation, ADirectionIsWeighedOverItsMeasuredLineElseItsCurrentLength) {
    // Model 2, centring rho'^2 cc^2 m^2: over D m the variance is
    // 100 + 405284.7346 / D^2.
    const struct {
        const char* what;
        bool forward, backward;
        double current, D;
    } cases[] = {
        {"the distance measured from the station", true, false, 480.0, 500.010},
        {"the distance measured back from the target", false, true, 480.0, 500.010},
        {"no distance: the current length", false, false, 480.0, 480.0},
        {"no distance, no length", false, false, 0.2, 10000.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PlanNetwork net;
        const int S = net.addGiven(1000.0, 1000.0), T = net.addGiven(1300.0, 1400.0);
        net.direction(S, T);
        if (c.forward) net.distance(S, T, 0.010);
        if (c.backward) net.distance(T, S, 0.010);
        ProjectStore& s = net.build();
        s.planWeightModel = 2;
        const APriori e = planobs::directionAPriori(s, S, s.Stn[S].firstNp, c.current);
        EXPECT_NEAR(e.variance, 100.0 + 405284.7346 / (c.D * c.D), 1e-6);
    }
}

TEST(PlanObservation, CofactorsOfARowAgainstADenseReference) {
    // Unknowns 1..5: the station's x, y, orientation, the target's x, y; a
    // symmetric positive definite Q with every coupling. The reference is
    // c^T Q c over all five, and over the four coordinates for the side.
    const double Q[6][6] = {{0, 0, 0, 0, 0, 0},           {0, 4.0, 1.0, 0.5, 0.3, -0.2},
                            {0, 1.0, 9.0, -0.4, 0.1, 0.6}, {0, 0.5, -0.4, 2.0, 0.7, 0.2},
                            {0, 0.3, 0.1, 0.7, 5.0, 1.5},  {0, -0.2, 0.6, 0.2, 1.5, 6.0}};
    auto cofactor = [&](int i, int j) { return Q[i][j]; };
    auto dense = [&](const double (&c)[6], bool withOrientation) {
        double sum = 0.0;
        for (int i = 1; i <= 5; ++i)
            for (int j = 1; j <= 5; ++j)
                if (withOrientation || (i != 3 && j != 3)) sum += c[i] * c[j] * Q[i][j];
        return sum;
    };
    const planobs::PointUnknowns station{1, 2, 3}, target{4, 5, 0};
    const double own = 100.0;
    {
        const Row d = planobs::directionRow(station, target, 300.0, 400.0, 59.0, 0.0);
        const double c[6] = {0, A_DIRECTION, B_DIRECTION, -1.0, -A_DIRECTION, -B_DIRECTION};
        const planobs::RowCofactors q = planobs::rowCofactors(d, own, cofactor);
        EXPECT_NEAR(q.side, dense(c, false), 1e-9);
        EXPECT_NEAR(q.residual, own - dense(c, true), 1e-9);
    }
    {
        const Row m = planobs::distanceRow(station, target, 300.0, 400.0, 500.0);
        const double c[6] = {0, -0.6, -0.8, 0.0, 0.6, 0.8};
        const planobs::RowCofactors q = planobs::rowCofactors(m, own, cofactor);
        EXPECT_NEAR(q.side, dense(c, false), 1e-9);
        EXPECT_NEAR(q.residual, own - dense(c, false), 1e-9);
        // The coordinate difference: 4 + 9 + 5 + 6 - 2 (0.3 + 0.6).
        EXPECT_NEAR(planobs::differenceTrace(m, cofactor), 22.2, 1e-12);
    }
    {
        // A held station and target, the mean orientation the one unknown
        // (1 / W of W = 1 / 100 + 1 / 50): the residual keeps 100 - 33.33.
        const Row d = planobs::directionRow({0, 0, 1}, {}, 300.0, 400.0, 59.0, 0.0);
        const planobs::RowCofactors q = planobs::rowCofactors(d, own, [](int, int) { return 100.0 / 3.0; });
        EXPECT_EQ(q.side, 0.0);
        EXPECT_NEAR(q.residual, 100.0 - 100.0 / 3.0, 1e-12);
    }
}
