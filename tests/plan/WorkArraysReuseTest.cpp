// The normal equations live in work arrays of the store that one run leaves
// to the next: whatever an earlier run left in them, a run gives to the last
// bit what it gives in a fresh store.
#include "levelling/LevellingNetwork.h"
#include "plan/PlanNetwork.h"
#include "solver/PlanNetworkFixture.h"

#include "pelox/compute/core/ListingFrame.h"
#include "pelox/compute/levelling/Pinm.h"
#include "pelox/compute/levelling/Ponm.h"
#include "pelox/compute/plan/Abris.h"
#include "pelox/compute/plan/Orientation.h"
#include "pelox/compute/plan/Pipm.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <limits>
#include <memory>
#include <string>

namespace {

// What a larger earlier run might have left: not a number anywhere.
void leaveLeftovers(ProjectStore& s) {
    // NaN is the hardest leftover to hide: it passes through sums and products, so one element
    // read before the run writes it spoils the results. NaN is also unequal to itself, so
    // EXPECT_EQ would fail even if both stores ended up with it.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (WorkArray* work : {&s.normalMatrix, &s.normalTerms}) {
        // Asks for 65536 doubles, 512 KiB. The array may be larger than the request, so the loop
        // below runs to size() and leaves no element with an earlier value.
        double* data = work->room(1 << 16);
        // A fatal assertion returns from this helper only; the calling test carries on after it.
        ASSERT_NE(nullptr, data);
        for (std::size_t i = 0; i < work->size(); ++i) data[i] = nan;
    }
}

TEST(WorkArraysReuse, PipmGivesWhatAFreshStoreGives) {
    solvertest::NetworkSpec spec = solvertest::sixPointNetwork(2, 6.0, 6.0);
    // The points from index 4 on are shifted before either store is built. Both stores come from
    // the same spec, so the leftovers are the difference under test.
    for (std::size_t m = 4; m < spec.points.size(); ++m) {
        spec.points[m].dX = 0.03;
        spec.points[m].dY = -0.03;
    }
    auto fresh = std::make_unique<ProjectStore>();
    auto reused = std::make_unique<ProjectStore>();
    // Each store gets its own project path, so the two projects do not write over each other's
    // files.
    solvertest::buildNetwork(*fresh, spec, solvertest::tempProjectPath("fresh"));
    solvertest::buildNetwork(*reused, spec, solvertest::tempProjectPath("reused"));
    // The leftovers go in after the network is built and right before the run, so nothing in the
    // setup can replace them.
    leaveLeftovers(*reused);
    ASSERT_EQ(PIPM_DONE, Pipm(*fresh));
    ASSERT_EQ(PIPM_DONE, Pipm(*reused)) << cp1251::toUtf8(reused->protocolText);
    const ProjectStore& a = *fresh;
    const ProjectStore& b = *reused;
    // Plain EXPECT_EQ on floating-point values is intended throughout: a tolerance would hide a
    // leftover that changes just the last bits.
    EXPECT_EQ(a.Np[0].mAlpha, b.Np[0].mAlpha);
    for (int m = 1; m < a.networkPointCount; ++m) {
        SCOPED_TRACE(m);
        EXPECT_EQ(a.Stn[m].X, b.Stn[m].X);
        EXPECT_EQ(a.Stn[m].Y, b.Stn[m].Y);
        EXPECT_EQ(a.Stn[m].orientation, b.Stn[m].orientation);
        EXPECT_EQ(a.Stn[m].Qxx, b.Stn[m].Qxx);
        EXPECT_EQ(a.Stn[m].Qyy, b.Stn[m].Qyy);
        EXPECT_EQ(a.Stn[m].Qxy, b.Stn[m].Qxy);
    }
    // The station entry at networkPointCount lies one past the last point compared, and its
    // firstNp is the end of the rows in use. Rows 1 to firstNp - 1 are compared here, and the next
    // loop does the same for Nd.
    for (int r = 1; r < a.Stn[a.networkPointCount].firstNp; ++r) EXPECT_EQ(a.Np[r].mv, b.Np[r].mv) << "Np row " << r;
    for (int r = 1; r < a.Stn[a.networkPointCount].firstNd; ++r) EXPECT_EQ(a.Nd[r].mv, b.Nd[r].mv) << "Nd row " << r;
}

TEST(WorkArraysReuse, OrientationTransferGivesWhatAFreshStoreGives) {
    // A direction 5 gon off: the adjustment of the angles has work to do.
    auto build = [](popmtest::PlanNetwork& net) -> ProjectStore& {
        const int A = net.addGiven(5000.0, 5000.0);
        const int B = net.addGiven(5600.0, 5200.0);
        const int C = net.addNew(5300.0, 5500.0);
        const int D = net.addNew(5250.0, 4800.0);
        const int E = net.addNew(5700.0, 4700.0);
        net.link(A, B);
        net.link(A, C);
        net.link(B, C);
        net.link(A, D);
        net.link(D, E);
        // Only the sight from C to D carries the 5.0; the sight back from D has no such argument,
        // so the two ends of the line disagree.
        net.direction(C, D, 5.0);
        net.direction(D, C);
        net.distance(C, D);
        return net.build();
    };
    // Both nets are declared at test scope because the references a and b are used until the last
    // comparison.
    popmtest::PlanNetwork freshNet, reusedNet;
    ProjectStore& a = build(freshNet);
    ProjectStore& b = build(reusedNet);
    leaveLeftovers(b);
    // Both stores go through the same steps in the same order: the listing is opened, Abris runs
    // from point 1 and the first new point, then the orientations are transferred and the listing
    // is closed.
    for (ProjectStore* s : {&a, &b}) {
        ASSERT_TRUE(openListing(*s, "Popm.lis"));
        ASSERT_EQ(Abris(*s, 1, s->firstNewPoint), 1);
        EXPECT_EQ(transferOrientations(*s), 1);
        closeListing(*s);
    }
    for (int m = 1; m < a.networkPointCount; ++m) EXPECT_EQ(a.Stn[m].orientation, b.Stn[m].orientation) << m;
    EXPECT_EQ(a.grossErrorCount, b.grossErrorCount);
    // Comparing the protocol as well catches a leftover that changes a message but no orientation.
    EXPECT_EQ(a.protocolText, b.protocolText);
}

TEST(WorkArraysReuse, PinmGivesWhatAFreshStoreGives) {
    // A loop of four with a misclosure and a spur: both passes have work.
    auto build = [](LevellingNetwork& net) {
        net.heightDiffs({{1, 2, 1.234, 500},
                         {2, 3, 0.512, 700},
                         {3, 4, -0.911, 600},
                         {4, 1, -0.829, 400},
                         {2, 4, -0.397, 900},
                         {3, 5, 2.001, 300}});
        ASSERT_EQ(PONM_DONE, Ponm(net.s));
    };
    const std::vector<LevellingNetwork::Point> points = {{"3.0.1", 0, 0, 100.0, 3},
                                                         {"6.0.2", 500, 0, 100000.0, 6},
                                                         {"6.0.3", 500, 700, 100000.0, 6},
                                                         {"6.0.4", 0, 600, 100000.0, 6},
                                                         {"6.0.5", 800, 700, 100000.0, 6}};
    LevellingNetwork fresh(points), reused(points);
    build(fresh);
    build(reused);
    // Ponm has already run on both stores inside build, so the NaN values are met by Pinm alone.
    leaveLeftovers(reused.s);
    ASSERT_EQ(PINM_DONE, Pinm(fresh.s)) << cp1251::toUtf8(fresh.s.protocolText);
    ASSERT_EQ(PINM_DONE, Pinm(reused.s)) << cp1251::toUtf8(reused.s.protocolText);
    const ProjectStore& a = fresh.s;
    const ProjectStore& b = reused.s;
    EXPECT_EQ(a.Nh[0].mh, b.Nh[0].mh);
    // Guards against an empty comparison: two runs that adjusted nothing could agree on a zero
    // here.
    EXPECT_GT(a.Nh[0].mh, 0.0f);
    for (int m = 1; m < a.networkPointCount; ++m) {
        SCOPED_TRACE(m);
        EXPECT_EQ(a.Stn[m].H, b.Stn[m].H);
        EXPECT_EQ(a.Stn[m].mh, b.Stn[m].mh);
    }
    for (int r = 0; r < a.Stn[a.networkPointCount].firstNh; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(a.Nh[r].h, b.Nh[r].h);
        EXPECT_EQ(a.Nh[r].mh, b.Nh[r].mh);
        EXPECT_EQ(a.Nh[r].mv, b.Nh[r].mv);
    }
    // The listings from their results on: the banner names each project.
    const std::string results = cp1251::lit("Р Е З У Л Т А Т И");
    const std::string la = fresh.listing("Pinm.lis"), lb = reused.listing("Pinm.lis");
    ASSERT_NE(std::string::npos, la.find(results));
    EXPECT_EQ(la.substr(la.find(results)), lb.substr(lb.find(results)));
}

}  // namespace
