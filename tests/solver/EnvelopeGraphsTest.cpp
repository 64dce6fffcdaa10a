// The graphs of the plan and orientation adjustments: order, numbers of the
// unknowns and envelope pointers, on networks worked out by hand.
#include "pelox/compute/solver/EnvelopeGraphs.h"

#include "solver/PlanNetworkFixture.h"

#include "pelox/compute/solver/EnvelopeNetwork.h"
#include "pelox/compute/solver/EnvelopeSolver.h"
#include "pelox/platform/Cp1251.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

using namespace solvertest;

namespace {

TEST(EnvelopeGraphs, NoPointsMeansNoUnknowns) {
    auto store = std::make_unique<ProjectStore>();
    ProjectStore& s = *store;
    s.networkPointCount = 1;
    s.firstNewPoint = 1;
    s.Stn[1].firstNp = 1;
    s.Stn[1].firstNd = 1;
    EXPECT_EQ(-2, buildPlanGraph(s));
    EXPECT_EQ(cp1251::format(" **  Profil - Няма неизвестни! \n      --->  Profil - Няма неизвестни! \n"),
              s.protocolText);
}

TEST(EnvelopeGraphs, PlanGraphCoversEveryCouplingAndLeavesTablesAlone) {
    auto store = std::make_unique<ProjectStore>();
    ProjectStore& s = *store;
    buildNetwork(s, sixPointNetwork(0, 0.0, 0.0), tempProjectPath("graph"));
    std::vector<int> npTargets, ndTargets;
    for (int r = 0; r <= s.Stn[7].firstNp; ++r) npTargets.push_back(s.Np[r].n);
    for (int r = 0; r <= s.Stn[7].firstNd; ++r) ndTargets.push_back(s.Nd[r].n);

    ASSERT_EQ(1, buildPlanGraph(s)) << cp1251::toUtf8(s.protocolText);
    EXPECT_NE(std::string::npos,
              s.protocolText.find(cp1251::format("            Брой дадени точки: 3        Брой на всички точки: 6 \n")));
    std::set<int> placed(s.pathList + 1, s.pathList + 7);
    EXPECT_EQ((std::set<int>{1, 2, 3, 4, 5, 6}), placed);
    for (int k = 1; k <= 6; ++k) EXPECT_EQ(k, s.scratchPoints[s.pathList[k]]);
    const int n = s.unknownIndex[7] - 1;
    EXPECT_EQ(12, n);  // three new points (dx, dy) and six stations
    ASSERT_TRUE(envelopeLayoutValid(s.scratchRows, n));
    // Every pair of points joined by an observation meets inside the envelope.
    auto span = [&](int m, int& first, int& last) {
        const int k = s.scratchPoints[m];
        first = s.unknownIndex[k];
        last = s.unknownIndex[k + 1] - 1;
    };
    for (int e = 1; e <= 6; ++e)
        for (int r = s.Stn[e].firstNp; r < s.Stn[e + 1].firstNp; ++r) {
            const int t = s.Np[r].n;
            if (t < s.firstNewPoint) continue;
            int ef, el, tf, tl;
            span(e, ef, el);
            span(t, tf, tl);
            for (int i = ef; i <= el; ++i)
                for (int j = tf; j <= tl; ++j) EXPECT_NE(0, envelopeIndex(s.scratchRows, i, j)) << e << "->" << t;
        }
    for (int r = 0; r <= s.Stn[7].firstNp; ++r) EXPECT_EQ(npTargets[r], s.Np[r].n);
    for (int r = 0; r <= s.Stn[7].firstNd; ++r) EXPECT_EQ(ndTargets[r], s.Nd[r].n);
}

TEST(EnvelopeGraphs, OrientationGraphLinksReciprocalDirections) {
    // Given station 1, new stations 2 and 3, all oriented. Directions 1-2 and
    // 2-3 both ways, 1->3 one way only. Lists 1:[2] 2:[1,3] 3:[2]; the root
    // search ends at 3, numbering 3 2 1, reversed 1 2 3. Positions couple
    // 1-2 and 2-3: rows reach to unknowns 2, 3, 3.
    auto store = std::make_unique<ProjectStore>();
    ProjectStore& s = *store;
    s.networkPointCount = 4;
    s.firstNewPoint = 2;
    const int targets[][2] = {{1, 2}, {1, 3}, {2, 1}, {2, 3}, {3, 2}};
    int row = 1;
    for (int m = 1; m <= 3; ++m) {
        s.Stn[m].orientation = 10.0 * m;
        s.Stn[m].firstNp = row;
        s.Stn[m].firstNd = 1;
        for (const auto& t : targets)
            if (t[0] == m) s.Np[row++].n = t[1];
    }
    s.Stn[4].firstNp = row;
    s.Stn[4].firstNd = 1;
    ASSERT_EQ(1, buildOrientationGraph(s)) << cp1251::toUtf8(s.protocolText);
    EXPECT_EQ(1, s.pathList[1]);
    EXPECT_EQ(2, s.pathList[2]);
    EXPECT_EQ(3, s.pathList[3]);
    EXPECT_EQ(4, s.unknownIndex[4]);
    EXPECT_EQ(1, s.scratchRows[1]);
    EXPECT_EQ(3, s.scratchRows[2]);
    EXPECT_EQ(5, s.scratchRows[3]);
    EXPECT_EQ(6, s.scratchRows[4]);
    EXPECT_EQ("", s.protocolText);

    // The solver on that envelope: [[2,-1,.],[-1,3,-1],[.,-1,2]].
    std::vector<double> A = {0, 2, -1, 3, -1, 2, 0, 0, 0, 0, 0, 0, 0, 0};
    std::vector<double> x = {0, 1, 0, 1, 10, 0, 0, 0, 0, 0, 0, 0};
    ASSERT_EQ(ENVELOPE_OK, Issm(s, A.data(), x.data(), ISSM_INVERSE));
    // Determinant 8; inverse row 1: 5/8, 2/8, 1/8; row 2: 4/8, 2/8; row 3: 5/8.
    EXPECT_NEAR(5.0 / 8, A[1], 1e-12);
    EXPECT_NEAR(2.0 / 8, A[2], 1e-12);
    EXPECT_NEAR(4.0 / 8, A[3], 1e-12);
    EXPECT_NEAR(2.0 / 8, A[4], 1e-12);
    EXPECT_NEAR(5.0 / 8, A[5], 1e-12);
    EXPECT_NEAR(0.75, x[1], 1e-12);
    EXPECT_NEAR(0.5, x[2], 1e-12);
    EXPECT_NEAR(0.75, x[3], 1e-12);
    EXPECT_NEAR(10.0 - 1.5, x[4], 1e-12);  // [pff] - b^T A^-1 b
    EXPECT_EQ(cp1251::format("            Изчисляване на тежестните коефициенти       [pff.3] = 8.5\n"),
              s.protocolText);
}

}  // namespace

TEST(EnvelopeGraphs, EnvelopePointersOfAnyNumbering) {
    // Three positions owning 2, 1 and 2 unknowns (1-2, 3, 4-5); position 1
    // coupled up to 2, position 2 to none beyond itself, position 3 alone.
    // Rows 1 and 2 reach unknown 3, row 3 keeps that reach, rows 4 and 5
    // reach 5: 3 + 2 + 1 + 2 + 1 elements.
    const int firstUnknown[] = {0, 1, 3, 4, 6};
    const std::vector<int> reach = {0, 2, 2, 3};
    int rowStart[7] = {};
    envelope::envelopePointers(3, firstUnknown, reach, rowStart);
    const int expected[7] = {0, 1, 4, 6, 7, 9, 10};
    for (int j = 1; j <= 6; ++j) EXPECT_EQ(rowStart[j], expected[j]) << j;
    EXPECT_TRUE(envelopeLayoutValid(rowStart, 5));
}
