// Faces whose legs are partly observed by directions only: such a figure is
// no traverse. It is named once in the listing, adds no misclosure and no
// gross error, and the network adjusts as a dense least-squares solution does.
#include "plan/PlanNetwork.h"
#include "solver/DenseAdjustment.h"

#include "pelox/compute/plan/Pipm.h"
#include "pelox/compute/plan/Popm.h"
#include "pelox/compute/plan/Traverse.h"
#include "pelox/platform/Cp1251.h"

#include <gtest/gtest.h>

#include <cstdint>

using namespace popmtest;

namespace {

const char* const kLeftOut = "пропуснат: страната";

// Small deterministic errors: directions within +-12 cc, distances +-4 mm.
struct Noise {
    std::uint32_t state = 12345u;
    double next() {  // -1..1
        state = state * 1664525u + 1013904223u;
        return (state >> 8) / double(1u << 24) * 2.0 - 1.0;
    }
    double direction() { return 0.0012 * next(); }
    double distance() { return 0.004 * next(); }
};

void linkNoisy(PlanNetwork& net, Noise& noise, int a, int b, bool withDistance) {
    net.direction(a, b, noise.direction());
    net.direction(b, a, noise.direction());
    if (withDistance) {
        net.distance(a, b, noise.distance());
        net.distance(b, a, noise.distance());
    }
}

// Popm, then the dense reference from the approximate values Popm left, then
// Pipm: coordinates agree within a millimetre.
void adjustAndCompare(PlanNetwork& net) {
    ProjectStore& s = net.store();
    RecordingHost host;
    ASSERT_EQ(Popm(s, host), POPM_DONE) << cp1251::toUtf8(s.protocolText);
    EXPECT_EQ(s.grossErrorCount, 0);
    EXPECT_TRUE(host.messages.empty());
    const solvertest::DenseResult expect = solvertest::DenseAdjustment(s).run();
    ASSERT_EQ(Pipm(s), PIPM_DONE) << cp1251::toUtf8(s.protocolText);
    for (int m = s.firstNewPoint; m < s.networkPointCount; ++m) {
        EXPECT_NEAR(s.Stn[m].X, expect.X[m], 0.001) << m;
        EXPECT_NEAR(s.Stn[m].Y, expect.Y[m], 0.001) << m;
        EXPECT_NEAR(s.Stn[m].X, net.trueX(m), 0.05) << m;
        EXPECT_NEAR(s.Stn[m].Y, net.trueY(m), 0.05) << m;
    }
}

}  // namespace

TEST(LegWithoutLength, QuadrilateralWithDiagonalsByDirectionsOnlyAdjusts) {
    // Four new points with their four sides measured and both diagonals by
    // directions only, sighted by directions from two given points: no
    // traverse gives them coordinates before the closed faces are summed.
    PlanNetwork net;
    Noise noise;
    const int G1 = net.addGiven(4000.0, 5000.0);
    const int G2 = net.addGiven(4100.0, 6200.0);
    const int A = net.addNew(5000.0, 5000.0);
    const int B = net.addNew(5000.0, 5600.0);
    const int C = net.addNew(5550.0, 5620.0);
    const int D = net.addNew(5580.0, 4980.0);
    linkNoisy(net, noise, G1, G2, true);
    for (int p : {A, B, C, D}) {
        linkNoisy(net, noise, G1, p, false);
        linkNoisy(net, noise, G2, p, false);
    }
    linkNoisy(net, noise, A, B, true);
    linkNoisy(net, noise, B, C, true);
    linkNoisy(net, noise, C, D, true);
    linkNoisy(net, noise, D, A, true);
    linkNoisy(net, noise, A, C, false);
    linkNoisy(net, noise, B, D, false);
    net.build();
    adjustAndCompare(net);
    EXPECT_GE(countOf(net.readListing("Popm.lis"), kLeftOut), 1);
}

TEST(LegWithoutLength, GridWithDiagonalSightsAdjustsAsTheDenseSolution) {
    // 10 x 10 stations 200 m apart, the first line given; each sights its
    // eight neighbours, distances only to the four along the grid lines.
    PlanNetwork net;
    Noise noise;
    int row[10][10];
    for (int pass = 0; pass < 2; ++pass)
        for (int i = 0; i < 10; ++i)
            for (int j = 0; j < 10; ++j) {
                const bool given = i == 0;
                if (given != (pass == 0)) continue;
                const double X = 10000.0 + 200.0 * i + 3.0 * j, Y = 20000.0 + 200.0 * j - 2.0 * i;
                row[i][j] = given ? net.addGiven(X, Y) : net.addNew(X, Y);
            }
    for (int i = 0; i < 10; ++i)
        for (int j = 0; j < 10; ++j) {
            if (i + 1 < 10) linkNoisy(net, noise, row[i][j], row[i + 1][j], true);
            if (j + 1 < 10) linkNoisy(net, noise, row[i][j], row[i][j + 1], true);
            if (i + 1 < 10 && j + 1 < 10) linkNoisy(net, noise, row[i][j], row[i + 1][j + 1], false);
            if (i + 1 < 10 && j > 0) linkNoisy(net, noise, row[i][j], row[i + 1][j - 1], false);
        }
    net.build();
    adjustAndCompare(net);
    EXPECT_GE(countOf(net.readListing("Popm.lis"), kLeftOut), 1);
}

TEST(LegWithoutLength, TriangleWithALegWithoutLengthIsNotEvaluatedInAnyMode) {
    // S given and oriented; P1, P2 new without coordinates; P1-P2 has
    // directions only.
    PlanNetwork net;
    const int S = net.addGiven(5000.0, 5000.0);
    const int P1 = net.addNew(5300.0, 5100.0);
    const int P2 = net.addNew(5100.0, 5400.0);
    net.link(S, P1);
    net.link(S, P2);
    net.direction(P1, P2);
    net.direction(P2, P1);
    ProjectStore& s = net.build();
    for (int i = 1; i < s.networkPointCount; ++i) s.Stn[i].orientation = PlanNetwork::trueOrientation(i);
    const int loop[] = {S, P1, P2, S};
    for (int mode : {0, 2}) {
        SCOPED_TRACE(mode);
        for (int k = 0; k < 4; ++k) s.pathList[k + 1] = loop[k];
        s.grossErrorCount = 0;
        s.closedTraverseCount = 1;
        TraverseMisclosures m;
        const std::string text = Poligon(s, 1, 4, mode, m);
        EXPECT_TRUE(m.legWithoutLength);
        EXPECT_EQ(countOf(text, kLeftOut), 1);
        EXPECT_EQ(text.find('\n'), text.size() - 1);  // one line
        EXPECT_EQ(m.Fx, 0.0);
        EXPECT_EQ(m.Fy, 0.0);
        EXPECT_EQ(s.grossErrorCount, 0);
        EXPECT_EQ(s.closedTraverseCount, 1);
        EXPECT_EQ(s.Stn[P1].X, 0.0);
        EXPECT_EQ(s.Stn[P2].X, 0.0);
    }
    // The silent search of the scheme view stores nothing for it.
    EXPECT_EQ(findClosedTraverses(s, 2), 1);
    EXPECT_EQ(s.closedTraverseCount, 1);
}
