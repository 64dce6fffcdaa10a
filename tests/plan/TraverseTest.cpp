// Traverse misclosures, closed-traverse search and triangle sums.
#include "plan/PlanNetwork.h"

#include "pelox/compute/chain/RefindClosedLoop.h"
#include "pelox/compute/core/ListingFrame.h"
#include "pelox/compute/plan/Popm.h"
#include "pelox/compute/plan/Traverse.h"
#include "pelox/platform/Cp1251.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

using namespace popmtest;

namespace {

// S given and oriented; P1..P3 new stations with their orientations; the
// loop S-P1-P2-P3-S in pathList[1..5]. `error` is added to the direction
// P2 -> P3 [gon].
struct Loop {
    PlanNetwork net;
    int S, P1, P2, P3;

    explicit Loop(double error = 0.0, bool diagonal = false) {
        S = net.addGiven(5000.0, 5000.0);
        P1 = net.addNew(5300.0, 5100.0);
        P2 = net.addNew(5400.0, 5400.0);
        P3 = net.addNew(5100.0, 5500.0);
        net.link(S, P1);
        net.link(P1, P2);
        net.direction(P2, P3, error);
        net.direction(P3, P2);
        net.distance(P2, P3);
        net.link(P3, S);
        if (diagonal) net.link(S, P2);
        ProjectStore& s = net.build();
        for (int i = 1; i < s.networkPointCount; ++i) s.Stn[i].orientation = PlanNetwork::trueOrientation(i);
        s.Stn[S].X = 5000.0;
        s.Stn[S].Y = 5000.0;
        const int chain[] = {S, P1, P2, P3, S};
        for (int k = 0; k < 5; ++k) s.pathList[k + 1] = chain[k];
    }
};

}  // namespace

TEST(Traverse, ExactClosedLoopHasNoMisclosuresAndPlacesItsPoints) {
    Loop loop;
    ProjectStore& s = loop.net.store();
    TraverseMisclosures m;
    const std::string text = Poligon(s, 1, 5, 0, m);
    ASSERT_FALSE(text.empty());
    EXPECT_NEAR(m.Fb, 0.0, 1e-9);
    EXPECT_NEAR(m.Fx, 0.0, 1e-7);
    EXPECT_NEAR(m.Fy, 0.0, 1e-7);
    EXPECT_GT(m.pFb, 0.0);
    EXPECT_EQ(countOf(text, "O(начало)="), 1);
    for (int p : {loop.P1, loop.P2, loop.P3}) {
        EXPECT_NEAR(s.Stn[p].X, loop.net.trueX(p), 0.001);
        EXPECT_NEAR(s.Stn[p].Y, loop.net.trueY(p), 0.001);
        EXPECT_EQ(s.scratchRows[p], loop.S);
        EXPECT_EQ(s.scratchPoints[p], loop.S);
    }
}

TEST(Traverse, AngularErrorOfOneDirectionIsTheAngularMisclosure) {
    // The bearing of every leg from P2 on is carried 0.0050 gon too far.
    Loop loop(0.0050);
    TraverseMisclosures m;
    ASSERT_FALSE(Poligon(loop.net.store(), 1, 5, 0, m).empty());
    EXPECT_NEAR(m.Fb, 0.0050, 1e-9);
    EXPECT_GT(std::hypot(m.Fx, m.Fy), 0.0);
}

TEST(Traverse, LegWithoutReverseDirectionRejectsTheTraverse) {
    PlanNetwork net;
    const int S = net.addGiven(5000.0, 5000.0);
    const int P = net.addNew(5300.0, 5100.0);
    net.direction(S, P);
    net.distance(S, P);
    ProjectStore& s = net.build();
    s.pathList[1] = S;
    s.pathList[2] = P;
    TraverseMisclosures m;
    m.Fx = 99.0;
    EXPECT_TRUE(Poligon(s, 1, 2, 0, m).empty());
    EXPECT_EQ(m.Fx, 0.0);  // initialised, not left over
    EXPECT_EQ(countOf(s.protocolText, "Poligon - Грешен алгоритъм"), 1);
}

TEST(Traverse, ClosedSearchFindsEachFaceOnceAndRefillsTheTable) {
    // A quadrilateral with the diagonal S-P2: two triangles and the outline.
    Loop loop(0.0, true);
    ProjectStore& s = loop.net.store();
    EXPECT_EQ(findClosedTraverses(s, 2), 1);
    EXPECT_EQ(s.closedTraverseCount, 4);
    const int first = s.closedTraverseCount;
    EXPECT_EQ(findClosedTraverses(s, 2), 1);
    EXPECT_EQ(s.closedTraverseCount, first);
    for (int r = 1; r < s.closedTraverseCount; ++r) {
        EXPECT_EQ(s.closedTraverses[r].overTolerance, 0);
        EXPECT_GE(s.closedTraverses[r].labelX, 5000.0);
        EXPECT_LE(s.closedTraverses[r].labelX, 5400.0);
        const int e = refindClosedLoop(s, r, 0);
        EXPECT_GE(e, 4);
        EXPECT_EQ(s.pathList[e], s.pathList[1]);
    }
    EXPECT_EQ(refindClosedLoop(s, 0, 0), 0);
    EXPECT_EQ(refindClosedLoop(s, s.closedTraverseCount, 0), 0);
}

TEST(Traverse, SameClosedTraverseTwiceIsADuplicate) {
    Loop loop;
    ProjectStore& s = loop.net.store();
    TraverseMisclosures m;
    s.closedTraverseCount = 1;
    ASSERT_FALSE(Poligon(s, 1, 5, 2, m).empty());
    EXPECT_EQ(s.closedTraverses[1].start, loop.S);
    EXPECT_EQ(s.closedTraverses[1].next, loop.P1);
    s.closedTraverseCount = 2;
    EXPECT_TRUE(Poligon(s, 1, 5, 2, m).empty());
    EXPECT_EQ(s.closedTraverseCount, 1);
}

TEST(Traverse, OnlyStoredLoopsCountAsDuplicates) {
    // A loop of 4 legs keeps its centroid as label:
    // X = (5000 + 5300 + 5400 + 5100) / 4 = 5200, Y = (5000 + 5100 + 5400 + 5500) / 4 = 5250.
    Loop loop;
    ProjectStore& s = loop.net.store();
    TraverseMisclosures m;
    // The search counts a loop before it calls Poligon, which stores it in
    // that row. Row 0 is no loop, whatever it holds: the loop is stored.
    s.closedTraverses[0].labelX = 5200.5;
    s.closedTraverses[0].labelY = 5249.5;
    s.closedTraverseCount = 1;
    ASSERT_FALSE(Poligon(s, 1, 5, 2, m).empty());
    ASSERT_EQ(s.closedTraverseCount, 1);
    EXPECT_NEAR(s.closedTraverses[1].labelX, 5200.0, 1e-6);
    EXPECT_NEAR(s.closedTraverses[1].labelY, 5250.0, 1e-6);
    // The same loop again lies within 1 m of row 1: a duplicate, taken back.
    s.closedTraverseCount = 2;
    EXPECT_TRUE(Poligon(s, 1, 5, 2, m).empty());
    EXPECT_EQ(s.closedTraverseCount, 1);
}

TEST(Traverse, PlanChainJoinsTwoPicksThroughTheNetwork) {
    Loop loop;
    ProjectStore& s = loop.net.store();
    int list[16] = {0, loop.P1, loop.P3};
    int count = 2;
    ASSERT_EQ(findPlanChain(s, count, list, 16), 1);
    ASSERT_EQ(count, 3);
    EXPECT_EQ(s.pathList[1], loop.P1);
    EXPECT_EQ(s.pathList[3], loop.P3);
    EXPECT_TRUE(s.pathList[2] == loop.S || s.pathList[2] == loop.P2);
    int shortList[3] = {0, loop.P1, loop.P3};
    count = 2;
    EXPECT_EQ(findPlanChain(s, count, shortList, 3), -1);  // no room for the middle point
}

namespace {

// Triangle A (given), B, C, all observing each other; `error` on A -> C.
// Returns the row of triangle 1 from the listing of Sumtrn.
std::string triangleRow(double error, int& gross) {
    PlanNetwork net;
    const int A = net.addGiven(5000.0, 5000.0);
    const int B = net.addNew(5300.0, 5100.0);
    const int C = net.addNew(5100.0, 5300.0);
    net.direction(A, B);
    net.direction(A, C, error);
    net.direction(B, A);
    net.direction(B, C);
    net.direction(C, A);
    net.direction(C, B);
    ProjectStore& s = net.build();
    if (!openListing(s, "Popm.lis")) return std::string();
    Sumtrn(s);
    closeListing(s);
    gross = s.grossErrorCount;
    const std::string listing = net.readListing("Popm.lis");
    const size_t at = listing.find(" | 1|");
    if (at == std::string::npos) return std::string();
    return listing.substr(at, listing.find('\r', at) - at);
}

}  // namespace

TEST(Traverse, TriangleSumShowsItsMisclosureAgainstTheTolerance) {
    // The angle at A grows by 0.0150 gon: [B] = 200.0150, w = -150.0 cc;
    // model 0 weights give t = 6, tolerance 3 * 10 * sqrt(6) = 73.5 cc.
    int gross = -1;
    std::string row = triangleRow(0.0150, gross);
    ASSERT_GT(row.size(), 37u);
    double Bi, Bj, Bk, sum, w;
    ASSERT_EQ(std::sscanf(row.substr(37).c_str(), "%lf%lf%lf%lf|%lf", &Bi, &Bj, &Bk,
                          &sum, &w),
              5)
        << row;
    EXPECT_NEAR(sum, 200.0150, 0.00005);
    EXPECT_NEAR(w, -150.0, 0.05);
    EXPECT_EQ(row.substr(row.size() - 3), "  *");
    EXPECT_EQ(gross, 0);

    row = triangleRow(0.0, gross);
    ASSERT_EQ(std::sscanf(row.substr(37).c_str(), "%lf%lf%lf%lf|%lf", &Bi, &Bj, &Bk, &sum, &w), 5) << row;
    EXPECT_NEAR(w, 0.0, 0.05);
    EXPECT_EQ(row.substr(row.size() - 3), "   ");

    triangleRow(0.25, gross);  // 2500 cc: a gross error
    EXPECT_EQ(gross, 1);
}

TEST(Traverse, UnorientedStartIsSummedButPlacesNoPoints) {
    Loop loop;
    ProjectStore& s = loop.net.store();
    s.Stn[loop.S].orientation = -10.0;
    TraverseMisclosures m;
    const std::string text = Poligon(s, 1, 5, 0, m);
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(countOf(text, "O(начало)=100.0000"), 1);  // taken as 100 for the sum
    for (int p : {loop.P1, loop.P2, loop.P3}) EXPECT_EQ(s.Stn[p].X, 0.0);
}

TEST(Traverse, IncludedTraverseWithALargeMisclosureGivesUpItsNumber) {
    // A-P-B has a distance 40 m too long; A-Q-C is exact.
    PlanNetwork net;
    const int A = net.addGiven(5000.0, 5000.0);
    const int B = net.addGiven(5600.0, 5000.0);
    const int C = net.addGiven(5000.0, 5600.0);
    const int P = net.addNew(5300.0, 5000.0);
    const int Q = net.addNew(5000.0, 5300.0);
    net.direction(A, P);
    net.direction(P, A);
    net.distance(A, P, 40.0);
    net.link(P, B);
    net.link(A, Q);
    net.link(Q, C);
    ProjectStore& s = net.build();
    for (int i = 1; i < s.networkPointCount; ++i) s.Stn[i].orientation = PlanNetwork::trueOrientation(i);
    RecordingHost host;
    ASSERT_TRUE(openListing(s, "Popm.lis"));
    EXPECT_EQ(sumIncludedTraverses(s, host), 1);
    closeListing(s);
    const std::string listing = net.readListing("Popm.lis");
    // A-P-B and A-Q-C are both number 1; B-P-A-Q-C (through A) is number 2
    // and, with the long leg, gives it up again.
    EXPECT_EQ(countOf(listing, "Включен  полигон №    1"), 2) << listing;
    EXPECT_EQ(countOf(listing, "Включен  полигон №    2"), 1);
}

TEST(Traverse, TriangleWithoutAValidWeightIsSkipped) {
    PlanNetwork net;
    const int A = net.addGiven(5000.0, 5000.0);
    const int B = net.addNew(5300.0, 5100.0);
    const int C = net.addNew(5100.0, 5300.0);
    for (int a : {A, B, C})
        for (int b : {A, B, C})
            if (a != b) net.direction(a, b);
    ProjectStore& s = net.build();
    s.planWeightModel = 1;  // weight = number of sets
    s.Np[s.Stn[A].firstNp].k = 0;
    ASSERT_TRUE(openListing(s, "Popm.lis"));
    EXPECT_EQ(Sumtrn(s), 1);
    closeListing(s);
    EXPECT_EQ(countOf(s.protocolText, "Грешен алгоритъм - Sumtrn!"), 1);
    EXPECT_EQ(net.readListing("Popm.lis").find(" | 1|"), std::string::npos);
}
