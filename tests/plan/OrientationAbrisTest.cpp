// Abris and the transfer of orientation angles on small exact networks.
#include "plan/PlanNetwork.h"

#include "pelox/compute/core/ListingFrame.h"
#include "pelox/compute/plan/Abris.h"
#include "pelox/compute/plan/Orientation.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace popmtest;

namespace {

// Orientations wrap at 400 gon, so a plain subtraction would make 399.9995 and 0.0005 differ by
// 399.999; here that becomes -0.001. fmod keeps the sign of its dividend, hence a correction on
// both sides, and the result lies within -200 to 200.
double gonDifference(double a, double b) {
    double d = std::fmod(a - b, 400.0);
    if (d > 200.0) d -= 400.0;
    if (d < -200.0) d += 400.0;
    return d;
}

}  // namespace

TEST(Abris, ExactNetworkGivesTrueOrientationsAndNoResiduals) {
    PlanNetwork net;
    const int A = net.addGiven(5000.0, 5000.0);
    const int B = net.addGiven(5600.0, 5200.0);
    const int C = net.addNew(5300.0, 5500.0, true);
    const int D = net.addNew(5250.0, 4800.0, true);
    net.link(A, B);
    net.link(A, C);
    net.link(B, C);
    net.link(C, D);
    net.link(A, D);
    net.link(B, D);
    ProjectStore& s = net.build();
    ASSERT_TRUE(openListing(s, "Popm.lis"));
    // The range covers the new points as well as the given ones, so C and D need an orientation
    // from their own coordinates, without any transfer.
    EXPECT_EQ(Abris(s, 1, s.networkPointCount), 1);
    closeListing(s);
    for (int i : {A, B, C, D}) EXPECT_NEAR(gonDifference(s.Stn[i].orientation, PlanNetwork::trueOrientation(i)), 0.0, 1e-9);
    EXPECT_EQ(s.grossErrorCount, 0);
    EXPECT_EQ(countOf(s.protocolText, "Голямa разликa"), 0);
    // With exact readings no station has a residual worth listing, so the listing must hold no
    // station entry at all.
    EXPECT_EQ(countOf(net.readListing("Popm.lis"), "Станция"), 0);
    EXPECT_EQ(countOf(s.protocolText, "Абрис на всички точки:"), 1);
}

TEST(Abris, OrientationValuesAcrossZeroAverageToZeroAndListReducedResiduals) {
    // Station A sees B and C; their orientation values are 399.9990 and
    // 0.0010 gon, so the mean is 0 and the residuals are -10 and +10 cc.
    PlanNetwork net;
    const int A = net.addGiven(5000.0, 5000.0);
    const int B = net.addGiven(5300.0, 5100.0);
    const int C = net.addGiven(5100.0, 5300.0);
    net.direction(A, B);
    net.direction(A, C);
    ProjectStore& s = net.build();
    s.m0 = 1.0;  // tolerance 5 cc: both residuals are listed
    // The readings are replaced after build, which lays out the rows; those of A end where the
    // next station's begin.
    for (int r = s.Stn[A].firstNp; r < s.Stn[A + 1].firstNp; ++r) {
        const int t = s.Np[r].n;
        const double az = azimuthGon(s.Stn[t].X - s.Stn[A].X, s.Stn[t].Y - s.Stn[A].Y);
        // Azimuth less reading is the orientation value, so the reading is azimuth less the wanted
        // value. Adding 800 keeps the dividend positive and the result in 0 to 400: for B, az -
        // 399.9990 + 800 reduces to az + 0.0010.
        s.Np[r].p = std::fmod(az - (t == B ? 399.9990 : 0.0010) + 800.0, 400.0);
    }
    ASSERT_TRUE(openListing(s, "Popm.lis"));
    EXPECT_EQ(Abris(s, 1, s.firstNewPoint), 1);
    closeListing(s);
    // A plain mean of 399.9990 and 0.0010 would be 200, the opposite direction. The two checks
    // after this one also hold the stored angle to the range from 0 up to but excluding 400.
    EXPECT_NEAR(gonDifference(s.Stn[A].orientation, 0.0), 0.0, 1e-9);
    EXPECT_GE(s.Stn[A].orientation, 0.0);
    EXPECT_LT(s.Stn[A].orientation, 400.0);
    const std::string listing = net.readListing("Popm.lis");
    EXPECT_EQ(countOf(listing, "v=   0.0010"), 1) << listing;
    EXPECT_EQ(countOf(listing, "v=  -0.0010"), 1);
    // Both residuals share one notice, and at this size they do not count as gross errors.
    EXPECT_EQ(countOf(s.protocolText, "Голямa разликa в ориентации"), 1);
    EXPECT_EQ(s.grossErrorCount, 0);
}

TEST(Abris, WithoutListingReportsToTheProtocolOnly) {
    PlanNetwork net;
    const int A = net.addGiven(5000.0, 5000.0);
    const int B = net.addGiven(5000.2, 5000.1);  // closer than 0.5 m
    net.direction(A, B);
    ProjectStore& s = net.build();
    // The points are about 0.22 m apart, and the negative result tells this stop from the 1 of a
    // completed run.
    EXPECT_EQ(Abris(s, 1, s.firstNewPoint), -2);
    EXPECT_EQ(countOf(s.protocolText, "Безкрайно близки точки"), 1);
    EXPECT_FALSE(s.listingFile.failed());
}

TEST(OrientationTransfer, ReachesEveryLinkedStationOnAnExactNetwork) {
    PlanNetwork net;
    const int A = net.addGiven(5000.0, 5000.0);
    const int B = net.addGiven(5600.0, 5200.0);
    const int C = net.addNew(5300.0, 5500.0);
    const int D = net.addNew(5250.0, 4800.0);
    const int E = net.addNew(5700.0, 4700.0);
    net.link(A, B);
    net.link(A, C);
    net.link(B, C);
    net.link(C, D);
    net.link(A, D);
    net.link(D, E);  // E only through D
    ProjectStore& s = net.build();
    ASSERT_TRUE(openListing(s, "Popm.lis"));
    // Only the given stations are oriented here; the transfer starts from them and must come
    // after. E can get its angle only once D has one.
    ASSERT_EQ(Abris(s, 1, s.firstNewPoint), 1);
    EXPECT_EQ(transferOrientations(s), 1);
    closeListing(s);
    for (int i : {A, B, C, D, E}) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(gonDifference(s.Stn[i].orientation, PlanNetwork::trueOrientation(i)), 0.0, 1e-7);
    }
    EXPECT_EQ(s.grossErrorCount, 0);
    EXPECT_EQ(countOf(s.protocolText, "Пренасяне на ориентировъчните ъгли"), 1);
}

TEST(OrientationTransfer, GrossReciprocalDifferenceIsCounted) {
    PlanNetwork net;
    const int A = net.addGiven(5000.0, 5000.0);
    const int B = net.addGiven(5600.0, 5200.0);
    const int C = net.addNew(5300.0, 5500.0);
    const int D = net.addNew(5250.0, 4800.0);
    net.link(A, B);
    net.link(A, C);
    net.link(B, C);
    net.link(A, D);
    net.direction(C, D, 5.0);  // D's angle takes half of it: 2.5 gon on each of its pairs
    net.direction(D, C);
    // The pair C-D is entered piece by piece so that only the reading from C to D carries the 5
    // gon; the reading back is exact.
    net.distance(C, D);
    ProjectStore& s = net.build();
    ASSERT_TRUE(openListing(s, "Popm.lis"));
    ASSERT_EQ(Abris(s, 1, s.firstNewPoint), 1);
    transferOrientations(s);
    closeListing(s);
    // The error is shared between D's pairs with A and C, so more than one difference may count;
    // the heading still appears once.
    EXPECT_GE(s.grossErrorCount, 1);
    EXPECT_EQ(countOf(s.protocolText, "Големи разлики! Ориентировъчни ъгли"), 1);
}
