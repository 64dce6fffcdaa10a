// Approximate coordinates: each method on a small exact network that only it
// can solve, and the refusals.
#include "plan/ApproxCall.h"
#include "plan/PlanNetwork.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <utility>

using namespace popmtest;

namespace {

using Method = int (*)(ProjectStore&);

struct MethodCase {
    const char* name;
    int method;  // index into kMethods
    // Builds the network; returns the row of the point to compute.
    std::function<int(PlanNetwork&)> setUp;
};

const Method kMethods[] = {computePolarPoints, forwardIntersection, resection, linearIntersection,
                           linearAngularIntersection};
const char* const kMethodNames[] = {"polar", "forward", "resection", "linear", "linear-angular"};

void orient(PlanNetwork& net, int row) { net.store().Stn[row].orientation = PlanNetwork::trueOrientation(row); }

const MethodCase kCases[] = {
    {"polar target of an oriented station", 0,
     [](PlanNetwork& net) {
         const int A = net.addGiven(5000.0, 5000.0);
         const int U = net.addNew(5123.456, 5234.567);
         net.direction(A, U);
         net.distance(A, U);
         net.build();
         orient(net, A);
         return U;
     }},
    {"polar oriented station from its target", 0,
     [](PlanNetwork& net) {
         const int A = net.addGiven(5000.0, 5000.0);
         const int U = net.addNew(4876.543, 5321.098);
         net.direction(U, A);
         net.distance(U, A);
         net.build();
         orient(net, U);
         return U;
     }},
    {"forward intersection from two oriented stations", 1,
     [](PlanNetwork& net) {
         const int A = net.addGiven(5000.0, 5000.0);
         const int B = net.addGiven(5000.0, 5400.0);
         const int U = net.addNew(5300.123, 5150.456);
         net.direction(A, U);
         net.direction(B, U);
         net.build();
         orient(net, A);
         orient(net, B);
         return U;
     }},
    {"resection from three known points", 2,
     [](PlanNetwork& net) {
         const int A = net.addGiven(5000.0, 5000.0);
         const int B = net.addGiven(5400.0, 5100.0);
         const int C = net.addGiven(5100.0, 5500.0);
         const int U = net.addNew(5150.321, 5200.654);
         net.direction(U, A);
         net.direction(U, B);
         net.direction(U, C);
         net.build();
         return U;
     }},
    {"linear intersection from three distances", 3,
     [](PlanNetwork& net) {
         const int A = net.addGiven(5000.0, 5000.0);
         const int B = net.addGiven(5400.0, 5100.0);
         const int C = net.addGiven(5100.0, 5500.0);
         const int U = net.addNew(5150.321, 5200.654);
         net.distance(U, A);
         net.distance(U, B);
         net.distance(U, C);
         net.build();
         return U;
     }},
    {"linear-angular intersection", 4,
     [](PlanNetwork& net) {
         const int A = net.addGiven(5000.0, 5000.0);
         const int B = net.addGiven(5600.0, 5300.0);
         const int U = net.addNew(5100.777, 5080.333);
         net.direction(U, A);
         net.distance(U, A);
         net.direction(U, B);
         net.build();
         return U;
     }},
};

}  // namespace

TEST(ApproxCoordinates, OnlyTheMethodForItsNetworkPlacesThePoint) {
    for (const MethodCase& c : kCases) {
        for (int m = 0; m < 5; ++m) {
            SCOPED_TRACE(std::string(c.name) + " / " + kMethodNames[m]);
            PlanNetwork net;
            const int U = c.setUp(net);
            ProjectStore& s = net.store();
            EXPECT_EQ(kMethods[m](s), 1);
            if (m == c.method) {
                EXPECT_NEAR(s.Stn[U].X, net.trueX(U), 0.001);
                EXPECT_NEAR(s.Stn[U].Y, net.trueY(U), 0.001);
            } else {
                EXPECT_EQ(s.Stn[U].X, 0.0);
                EXPECT_EQ(s.Stn[U].Y, 0.0);
            }
        }
    }
}

TEST(ApproxCoordinates, ResectionTakesEveryTripleButNearTheDangerCircle) {
    // U sights A, B and C, exact directions. A triple is refused where the
    // a-priori errors of its three directions (10 cc and the centring) carry
    // more error to U than two rays of its longest sight crossing under
    // minAngleResection (10 gon) would: 0.086 m at 600 m. Near the circle
    // through its three targets U is barely fixed: 2 % off it, 10 cc move U
    // by 0.38 m; 20 % off, by 0.050 m. A small angle or two targets
    // (almost) opposite are sound geometry: B almost behind A carries 0.057
    // m against 0.140 m, B and C opposite 0.010 m against 0.072 m.
    const double cx = 5200.0, cy = 5200.0, r = 300.0;
    auto onCircle = [&](double gon, double radius) {
        return std::pair<double, double>{cx + radius * std::cos(gon / RHO), cy + radius * std::sin(gon / RHO)};
    };
    struct Case {
        const char* name;
        std::pair<double, double> A, B, C, U;
        bool placed;
    };
    const Case cases[] = {
        {"on the danger circle", onCircle(0.0, r), onCircle(130.0, r), onCircle(260.0, r), onCircle(65.0, r), false},
        {"half a percent off it", onCircle(0.0, r), onCircle(130.0, r), onCircle(260.0, r),
         onCircle(65.0, 1.005 * r), false},
        {"two percent off it", onCircle(0.0, r), onCircle(130.0, r), onCircle(260.0, r), onCircle(65.0, 1.02 * r),
         false},
        {"twenty percent off it", onCircle(0.0, r), onCircle(130.0, r), onCircle(260.0, r), onCircle(65.0, 1.2 * r),
         true},
        // The angle A-U-B is about 2 gon.
        {"B almost behind A", {5000.0, 5000.0}, {4970.0, 5300.0}, {5400.0, 5600.0}, {5010.0, 4700.0}, true},
        // U on the line BC, 100 m from B.
        {"B and C opposite", {5000.0, 5000.0}, {5300.0, 5300.0}, {5300.0, 4700.0}, {5300.0, 5200.0}, true},
        {"B and C 0.2 gon from opposite", {5000.0, 5000.0}, {5300.0, 5300.0}, {5300.0, 4700.0},
         {5300.3, 5200.0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlanNetwork net;
        const int A = net.addGiven(c.A.first, c.A.second);
        const int B = net.addGiven(c.B.first, c.B.second);
        const int C = net.addGiven(c.C.first, c.C.second);
        const int U = net.addNew(c.U.first, c.U.second);
        for (const int t : {A, B, C}) net.direction(U, t);
        ProjectStore& s = net.build();
        EXPECT_EQ(resection(s), 1);
        if (c.placed) {
            EXPECT_NEAR(s.Stn[U].X, c.U.first, 0.001);
            EXPECT_NEAR(s.Stn[U].Y, c.U.second, 0.001);
        } else {
            EXPECT_EQ(s.Stn[U].X, 0.0);
            EXPECT_EQ(s.Stn[U].Y, 0.0);
        }
    }
}

TEST(ApproxCoordinates, ResectionRefusesTwoTargetsNearlyOneBehindTheOther) {
    // U (5000, 5000) sights A 1000 m out at 50 gon and B 1009 m out at 50.5
    // gon, 12.0 m from A, and C 400 m out at 150 gon. The angle A-U-B of 0.5
    // gon fixes the circle through A and B so loosely that the a-priori
    // errors (30 cc, centring 5 mm) carry 12.3 m to U, against 0.43 m for two
    // rays of 1009 m crossing under 10 gon: a direction to B read 30 cc off
    // would put U 8.7 m away. That triple is refused; with D 500 m out at 280
    // gon the triple A, C, D (0.034 m) places U.
    for (const bool withD : {false, true}) {
        SCOPED_TRACE(withD);
        PlanNetwork net;
        auto at = [&](double gon, double d) {
            return net.addGiven(5000.0 + d * std::cos(gon / RHO), 5000.0 + d * std::sin(gon / RHO));
        };
        const int A = at(50.0, 1000.0), B = at(50.5, 1009.0), C = at(150.0, 400.0), D = at(280.0, 500.0);
        const int U = net.addNew(5000.0, 5000.0);
        net.direction(U, A);
        net.direction(U, B, 0.0030);
        net.direction(U, C);
        if (withD) net.direction(U, D);
        ProjectStore& s = net.build();
        s.m0 = 30.0;
        s.centringVariance = 25.0;
        s.centringVarianceCc = 25.0 * 636.6197723675814 * 636.6197723675814;
        resection(s);
        if (!withD) {
            EXPECT_EQ(s.Stn[U].X, 0.0);
            continue;
        }
        EXPECT_NEAR(s.Stn[U].X, 5000.0, 0.001);
        EXPECT_NEAR(s.Stn[U].Y, 5000.0, 0.001);
    }
}

TEST(ApproxCoordinates, ResectionInsideARingFixesThePoint) {
    // Four given points round U, at azimuths 0, 192.5, 199.3 and 281.9 gon:
    // A and C almost opposite, B 6.8 gon beside C. Every triple holds an
    // angle below 10 gon or within 10 gon of 200, yet each fixes U.
    PlanNetwork net;
    const double UX = 5000.0, UY = 5000.0;
    auto at = [&](double gon, double d) { return net.addGiven(UX + d * std::cos(gon / RHO), UY + d * std::sin(gon / RHO)); };
    const int A = at(0.0, 130.0);
    const int B = at(192.5, 110.0);
    const int C = at(199.3, 125.0);
    const int D = at(281.9, 140.0);
    const int U = net.addNew(UX, UY);
    for (const int t : {A, B, C, D}) net.direction(U, t);
    ProjectStore& s = net.build();
    resection(s);
    EXPECT_NEAR(s.Stn[U].X, UX, 0.001);
    EXPECT_NEAR(s.Stn[U].Y, UY, 0.001);
}

TEST(ApproxCoordinates, ResectionTakesNoTripleThatItsOtherDirectionsDisagreeWith) {
    // U sights A, B, C and E, 150 to 1200 m off within 60 gon of each other
    // (far from any one circle through U), and D 300 m behind it. A triple with D is better conditioned than one
    // of the group alone; with a gross error of 0.5 gon (2.4 m at D) in the
    // direction to D, each of those puts U where the two other directions
    // disagree, while a triple of the group agrees with its fourth. The same
    // error on A leaves triples of B, C, E and D that all agree.
    struct Case {
        const char* name;
        int wrong;  // index into the targets, -1: none
    };
    for (const Case c : {Case{"no error", -1}, Case{"0.5 gon at D", 4}, Case{"0.5 gon at A", 0}}) {
        SCOPED_TRACE(c.name);
        PlanNetwork net;
        const double UX = 5000.0, UY = 5000.0;
        auto at = [&](double gon, double d) {
            return net.addGiven(UX + d * std::cos(gon / RHO), UY + d * std::sin(gon / RHO));
        };
        const int targets[] = {at(0.0, 150.0), at(20.0, 900.0), at(40.0, 300.0), at(60.0, 1200.0), at(200.0, 300.0)};
        const int U = net.addNew(UX, UY);
        for (int k = 0; k < 5; ++k) net.direction(U, targets[k], k == c.wrong ? 0.5 : 0.0);
        ProjectStore& s = net.build();
        resection(s);
        EXPECT_NEAR(s.Stn[U].X, UX, 0.005);
        EXPECT_NEAR(s.Stn[U].Y, UY, 0.005);
    }
}

TEST(ApproxCoordinates, LinearIntersectionNeedsAThirdDistinctPoint) {
    PlanNetwork net;
    const int A = net.addGiven(5000.0, 5000.0);
    const int B = net.addGiven(5400.0, 5100.0);
    const int U = net.addNew(5150.321, 5200.654);
    net.distance(U, A);
    net.distance(U, B);
    net.distance(A, U);  // A a second time: three entries, two points
    ProjectStore& s = net.build();
    linearIntersection(s);
    EXPECT_EQ(s.Stn[U].X, 0.0);
    EXPECT_EQ(countOf(s.protocolText, "Нееднозначна линейна засечка"), 1);
}

TEST(ApproxCoordinates, LinearIntersectionTakesTheCrossingTheObservationsSupport) {
    // The road survey line: only a direction from D tells U from its mirror
    // image. Without it U waits for another method.
    for (const bool withDirection : {true, false}) {
        SCOPED_TRACE(withDirection);
        PlanNetwork net;
        const RoadSurveyLine road(net);
        const int U = road.U;
        if (withDirection) net.direction(road.D, U);
        ProjectStore& s = net.build();
        road.prepare(s);
        linearIntersection(s);
        if (withDirection) {
            EXPECT_NEAR(s.Stn[U].X, 5001.5, 0.001);
            EXPECT_NEAR(s.Stn[U].Y, 5100.0, 0.001);
        } else {
            EXPECT_EQ(s.Stn[U].X, 0.0);
        }
    }
}

TEST(ApproxCoordinates, LinearIntersectionIsNotSwayedByAnApproximatePoint) {
    // U and its mirror image M across AB (4950, 5100) lie 903 m and 913 m
    // from C, which is 0.09 m off the line: C's distance tells them apart by
    // 10 mm, about its error of 9.5 mm. C's approximate position is 0.10 m
    // short along the line, so its distance is 99.8 mm short at U and 89.9 mm
    // at M: M fits 10 mm better, never more, however far off C lies. Without
    // a direction U waits; with D's direction it is placed.
    for (const bool withDirection : {false, true}) {
        SCOPED_TRACE(withDirection);
        PlanNetwork net;
        const int A = net.addGiven(5000.0, 5000.0);
        const int B = net.addGiven(5000.0, 5200.0);
        const int C = net.addGiven(5000.09, 6000.0);
        const int D = net.addGiven(5100.0, 5160.0);
        const int U = net.addNew(5050.0, 5100.0);
        net.distance(A, U);
        net.distance(B, U);
        net.distance(C, U);
        net.direction(D, A);
        if (withDirection) net.direction(D, U);
        ProjectStore& s = net.build();
        s.Stn[D].orientation = PlanNetwork::trueOrientation(D);
        s.Stn[C].Y -= 0.10;
        linearIntersection(s);
        if (withDirection) {
            EXPECT_NEAR(s.Stn[U].X, 5050.0, 0.001);
            EXPECT_NEAR(s.Stn[U].Y, 5100.0, 0.001);
        } else {
            EXPECT_EQ(s.Stn[U].X, 0.0);
        }
    }
}

TEST(ApproxCoordinates, LinearIntersectionTakesNoCrossingThatADirectionContradicts) {
    // D, 1000 m off, sees U and its mirror image M 95 cc apart (9.5 times its
    // error): its direction says U. E's direction was booked towards M; E,
    // 57 m off, says M by far. Observations that clearly contradict each
    // other place no point.
    PlanNetwork net;
    const int A = net.addGiven(5000.0, 5000.0);
    const int B = net.addGiven(5000.0, 5200.0);
    const int C = net.addGiven(5000.3, 5400.0);
    const int D = net.addGiven(6000.0, 5150.0);
    const int E = net.addGiven(5050.0, 5130.0);
    const int U = net.addNew(5001.5, 5100.0);
    net.distance(A, U);
    net.distance(B, U);
    net.distance(C, U);
    net.direction(D, A);
    net.direction(D, U);
    net.direction(E, A);
    net.direction(E, U, azimuthGon(4998.5 - 5050.0, 5100.0 - 5130.0) - azimuthGon(5001.5 - 5050.0, 5100.0 - 5130.0));
    ProjectStore& s = net.build();
    s.params.minAngleLinear = 1.0f;
    s.Stn[D].orientation = PlanNetwork::trueOrientation(D);
    s.Stn[E].orientation = PlanNetwork::trueOrientation(E);
    linearIntersection(s);
    EXPECT_EQ(s.Stn[U].X, 0.0);
}

TEST(ApproxCoordinates, LinearIntersectionReportsCirclesThatDoNotMeet) {
    PlanNetwork net;
    const int A = net.addGiven(5000.0, 5000.0);
    const int B = net.addGiven(5400.0, 5100.0);
    const int C = net.addGiven(5100.0, 5500.0);
    const int U = net.addNew(5150.0, 5200.0);
    net.distance(U, A, -190.0);
    net.distance(U, B, -240.0);
    net.distance(U, C, -290.0);
    ProjectStore& s = net.build();
    linearIntersection(s);
    EXPECT_EQ(s.Stn[U].X, 0.0);
    EXPECT_EQ(countOf(s.protocolText, "Невъзможна линейна засечка"), 1);
}

TEST(ApproxCoordinates, ForwardIntersectionStoresNoNonPositiveCoordinates) {
    PlanNetwork net;
    const int A = net.addGiven(100.0, 100.0);
    const int B = net.addGiven(100.0, 500.0);
    const int U = net.addNew(-200.0, 300.0);
    net.direction(A, U);
    net.direction(B, U);
    ProjectStore& s = net.build();
    orient(net, A);
    orient(net, B);
    forwardIntersection(s);
    EXPECT_EQ(s.Stn[U].X, 0.0);
    EXPECT_EQ(s.Stn[U].Y, 0.0);
}

TEST(ApproxCoordinates, LinearAngularLeavesAPointWithTwoSolutionsWaitingWithBoth) {
    // The base to the far point (about 141 m) is shorter than the distance
    // to the nearest one (about 224 m): two triangles fit, and nothing else
    // bears on U. The method places neither; U waits with both, the truth
    // and a point as far from A that sees A and B under the same angle.
    PlanNetwork net;
    const int A = net.addGiven(5200.0, 5100.0);
    const int B = net.addGiven(5300.0, 5200.0);
    const int U = net.addNew(5000.0, 5000.0);
    net.direction(U, A);
    net.distance(U, A);
    net.direction(U, B);
    ProjectStore& s = net.build();
    const approx::Run run = callOn(s, approx::Call::LinearAngular);
    EXPECT_EQ(s.Stn[U].X, 0.0);
    ASSERT_EQ(run.waiting.count(U), 1u);
    const approx::Twin& twin = run.waiting.at(U);
    const int truth = std::hypot(twin.at[0].X - 5000.0, twin.at[0].Y - 5000.0) < 0.001 ? 0 : 1;
    EXPECT_LT(std::hypot(twin.at[truth].X - 5000.0, twin.at[truth].Y - 5000.0), 0.001);
    const approx::Solution& other = twin.at[1 - truth];
    const double d = std::hypot(5200.0 - 5000.0, 5100.0 - 5000.0);
    EXPECT_NEAR(std::hypot(other.X - 5200.0, other.Y - 5100.0), d, 0.001);
    auto angle = [](double X, double Y) {
        return azimuthGon(5300.0 - X, 5200.0 - Y) - azimuthGon(5200.0 - X, 5100.0 - Y);
    };
    EXPECT_NEAR(angle(other.X, other.Y), angle(5000.0, 5000.0), 1e-6);
    EXPECT_GT(std::hypot(other.X - 5000.0, other.Y - 5000.0), 1.0);
}
