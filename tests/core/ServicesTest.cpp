// Shared services: sorts, bisection, finders, names, weights and the reset of
// the run state.
#include "core/NetworkFixture.h"

#include "pelox/compute/core/Finders.h"
#include "pelox/compute/core/NetworkPointName.h"
#include "pelox/compute/core/Sorting.h"
#include "pelox/compute/core/Weights.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(Sorting, SortByAbsTakesTheRightRunFirstOnTies) {
    float a[] = {0, -2, 1, 2};
    sortByAbs(a, 1, 3);
    EXPECT_EQ(std::vector<float>(a + 1, a + 4), (std::vector<float>{1, 2, -2}));
    // Worked through the passes by hand: (0 1)(0 -1)(-2 2)(0) -> (0 0 -1 1)(0 -2 2) -> ...
    float b[] = {0, 0, 1, -1, 0, 2, -2, 0};
    sortByAbs(b, 1, 7);
    EXPECT_EQ(std::vector<float>(b + 1, b + 8), (std::vector<float>{0, 0, 0, -1, 1, -2, 2}));
}

TEST(Sorting, SortIndexByKeyIsStableBothWays) {
    const int keys[] = {0, 5, 3, 5, 1, 3};
    int up[] = {0, 1, 2, 3, 4, 5};
    sortIndexByKey(up, keys, 1, 5, 0);
    EXPECT_EQ(std::vector<int>(up + 1, up + 6), (std::vector<int>{4, 2, 5, 1, 3}));
    int down[] = {0, 1, 2, 3, 4, 5};
    sortIndexByKey(down, keys, 1, 5, 1);
    EXPECT_EQ(std::vector<int>(down + 1, down + 6), (std::vector<int>{1, 3, 2, 5, 4}));
    int one[] = {0, 1};
    sortIndexByKey(one, keys, 1, 1, 0);
    EXPECT_EQ(one[1], 1);
}

TEST(Sorting, FindSorted) {
    const int v[] = {0, 2, 4, 6, 8};
    EXPECT_EQ(findSorted(v, 6, 1, 4), 3);
    EXPECT_EQ(findSorted(v, 5, 1, 4), -1);
    EXPECT_EQ(findSorted(v, 2, 3, 2), -1);  // empty range
}

TEST(Names, NetworkPointName) {
    NetworkFixture net;
    EXPECT_EQ(networkPointName(net.s, 999999), "999999");
    EXPECT_EQ(networkPointName(net.s, 1000000), cp1251::fromUtf8("тт0(0)"));
    EXPECT_EQ(networkPointName(net.s, pn("8.2.15")), cp1251::fromUtf8("пт15(8)"));
    EXPECT_EQ(networkPointName(net.s, pn("8.20.15")), "15(8)");  // beyond the prefix table
}

// Two points with one averaged observation of each kind from row 1 to row 2.
struct TwoPoints {
    NetworkFixture net;
    ProjectStore& s = net.s;
    TwoPoints(int planModel, int heightModel, int k) {
        initComputation(s);
        s.networkPointCount = 3;
        for (int i = 1; i <= 3; ++i) {
            const int first = i == 1 ? 1 : 2;
            s.Stn[i].firstNp = s.Stn[i].firstNd = s.Stn[i].firstNz = s.Stn[i].firstNh = first;
        }
        s.Np[1] = NpRow{2, k, 50.0, 0, 0, 0};
        s.Nd[1] = NdRow{2, k, 500.0, 0, 0, 0};
        s.Nz[1] = NzRow{2, k, 100.0};
        s.Nh[1] = NhRow{2, k, 1.0, 500.0, 0, 0};
        s.planWeightModel = planModel;
        s.heightWeightModel = heightModel;
        s.m0hSquared = 1000.0;
    }
};

TEST(Weights, FourModelsWithDefaultParameters) {
    // Mr 30, a 5 mm, b 5 mm/km, tci = tcs = 5 mm, Mz 50 cc, tvi = tvs = 5 mm;
    // d = 500 m, k = 2. Distance: (a + b'd)^2 = 7.5^2 = 56.25, mc^2 = 25.
    // Direction: rho^2 mc^2 / D^2 = 25 * 636.62^2 / 500^2 = 40.53 cc^2.
    // Height (trig., Z = 100 so the distance term vanishes): v = s^2 (Mz pi/2000)^2
    // + (2e-6 s^2)^2 = 1542.376; models 2, 3 add tvi^2 + tvs^2 = 50.
    struct Case {
        int model;
        double ftejp, ftejd, ph;
    } cases[] = {
        {0, 1.0, 16.0, 0.6483504686919171},
        {1, 2.0, 32.0, 1.2967009373838342},
        {2, 0.9569088288119851, 11.076923076923077, 0.6279925068832779},
        {3, 1.9138176576239703, 22.153846153846153, 1.2559850137665558},
    };
    for (const Case& c : cases) {
        TwoPoints t(c.model, c.model, 2);
        EXPECT_NEAR(ftejp(t.s, 1, 2), c.ftejp, 1e-9) << c.model;
        EXPECT_NEAR(ftejd(t.s, 1, 2), c.ftejd, 1e-9) << c.model;
        EXPECT_NEAR(Ph(t.s, 1, 2), c.ph, 1e-9) << c.model;
    }
}

TEST(Weights, GeometricLevellingAndMissingRows) {
    TwoPoints t(2, 0, 2);
    t.s.trigLevelling = 0;
    EXPECT_NEAR(Ph(t.s, 1, 2), 1000.0 / (50.0 * 50.0 * 500.0 * 0.001), 1e-12);
    t.s.Nh[1].k = 0;  // a reverse row
    EXPECT_EQ(Ph(t.s, 1, 2), 0.0);
    EXPECT_EQ(Ph(t.s, 2, 1), 1.0);  // no row back
    EXPECT_TRUE(holds(t.s.protocolText, "  ** Ph - Грешен алгоритъм \n"));
    EXPECT_EQ(ftejp(t.s, 2, 1), -1.0);
    t.s.Nd[1].k = 0;  // would divide by zero with model 3
    t.s.planWeightModel = 3;
    EXPECT_EQ(ftejd(t.s, 1, 2), -1.0);
    EXPECT_TRUE(holds(t.s.protocolText, "  **! ftejd - Грешен алгоритъм \n"));
}

TEST(Weights, DirectionWithoutLengthUsesTenKilometres) {
    TwoPoints t(2, 0, 1);
    t.s.Stn[2].firstNd = t.s.Stn[3].firstNd = 1;  // no distances at all
    t.s.Stn[1].firstNd = 1;
    EXPECT_NEAR(ftejp(t.s, 1, 2), 0.9998874335796896, 1e-12);
}

TEST(Finders, OneSidedAndOutOfRange) {
    TwoPoints t(0, 0, 1);
    EXPECT_EQ(findDirection(t.s, 1, 2), 1);
    int row = -5;
    EXPECT_EQ(findDistance(t.s, 2, 1, &row), 0);
    EXPECT_EQ(row, 0);
    EXPECT_EQ(findHeightDiff(t.s, 3, 2), 0);   // the sentinel row is no station
    EXPECT_EQ(findZenith(t.s, -1, 2), 0);
    t.s.Stn[1].X = 0.005;
    t.s.Stn[2].X = 100.0;
    EXPECT_EQ(pointDistance(t.s, 1, 2), 0.0);
    t.s.Stn[1].X = 103.0;
    t.s.Stn[1].Y = 4.0;
    t.s.Stn[2].Y = 0.0;
    EXPECT_NEAR(pointDistance(t.s, 1, 2), 5.0, 1e-12);
}

TEST(InitComputation, ClampsWritesBackAndEmptiesSlots) {
    NetworkFixture net;
    ProjectStore& s = net.s;
    initComputation(s);
    EXPECT_EQ(s.projectModified, 0);  // defaults need no change
    EXPECT_EQ(s.dataModified, 0);
    s.params.mdh = 0.0f;
    s.params.minAngleResection = 0.5f;
    s.params.planWeightModel = 7;
    s.params.heightWeightModel = 3;
    s.params.geomLevelling = 1;
    s.accuracyEstimates[5].kept = 9;
    s.planStage = s.heightStage = 3;
    initComputation(s);
    EXPECT_EQ(s.params.mdh, 5.0f);
    EXPECT_EQ(s.params.minAngleResection, 10.0f);
    EXPECT_EQ(s.planWeightModel, 3);
    EXPECT_EQ(s.heightWeightModel, 1);
    EXPECT_EQ(s.params.planWeightModel, 3);   // 7 was out of range: clamped and written back
    EXPECT_EQ(s.params.heightWeightModel, 3);  // lowered for geometric levelling in the working copy only
    EXPECT_EQ(s.projectModified, 1);
    EXPECT_EQ(s.dataModified, 1);  // the parameters live in the data file
    EXPECT_EQ(s.trigLevelling, 0);
    EXPECT_EQ(s.accuracyEstimates[5].kept, 0);
    EXPECT_EQ(s.networkPointCount, 1);
    EXPECT_EQ(s.firstNewPoint, 1);
    EXPECT_EQ(s.planStage, 0);
    EXPECT_EQ(s.heightStage, 0);
    EXPECT_EQ(std::string(s.accuracyEstimates[1].title), cp1251::fromUtf8("двойната колимационна грешка"));
    EXPECT_EQ(s.Stn[0].H, 100000.0);
    EXPECT_NEAR(s.centringVarianceCc, 25.0 * 636.6197723675814 * 636.6197723675814, 1e-6);
    s.params.planWeightModel = -2;
    initComputation(s);
    EXPECT_EQ(s.planWeightModel, 0);

    // Geometric levelling with the default height model 3 runs with model 1
    // and changes nothing that would need saving.
    s.params = defaultNetworkParams();
    s.params.geomLevelling = 1;
    s.projectModified = s.dataModified = 0;
    initComputation(s);
    EXPECT_EQ(s.heightWeightModel, 1);
    EXPECT_EQ(s.params.heightWeightModel, 3);
    EXPECT_EQ(s.projectModified, 0);
    EXPECT_EQ(s.dataModified, 0);
}

}  // namespace
