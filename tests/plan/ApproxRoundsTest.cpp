// The rounds of approximate coordinates against a plain reference of the
// same rule (every new point without coordinates calls the methods in turn
// until one places it; then the new points placed are oriented), on a network
// that needs every method, two rounds, and has points that no method reaches.
#include "plan/PlanNetwork.h"

#include "pelox/compute/core/ListingFrame.h"
#include "pelox/compute/core/NetworkPointName.h"
#include "pelox/compute/plan/approx/ApproximateCoordinates.h"
#include "pelox/compute/plan/approx/Rounds.h"
#include "pelox/platform/Cp1251.h"

#include <gtest/gtest.h>

using namespace popmtest;

namespace {

bool placed(const ProjectStore& s, int i) { return s.Stn[i].X > 0.0 && s.Stn[i].Y > 0.0; }
bool isOrientedForTest(const ProjectStore& s, int i) { return s.Stn[i].orientation >= 0.0; }

// The rule of the rounds, each method swept afresh at every call.
void referenceRounds(const approx::View& v, approx::Run& run) {
    using approx::Call;
    const Call methods[] = {Call::Polar, Call::Forward, Call::Resection, Call::Linear, Call::LinearAngular,
                            Call::RayAndAngle};
    for (int changes = 1; changes > 0;) {
        changes = 0;
        for (int c = v.firstNew; c < v.N(); ++c) {
            if (run.placement.placed(c)) continue;
            for (const Call m : methods) {
                for (approx::LastCall& last : run.calls) last = approx::LastCall{};
                approx::callMethod(v, run, m);
                if (run.placement.placed(c)) {
                    ++changes;
                    break;
                }
            }
        }
        changes += approx::orientPlaced(v, run);
    }
}

struct MixedNetwork {
    PlanNetwork net;
    int V1, V2, impossible, forward, polar, resected, linear, linearAngular, second;

    MixedNetwork() {
        const int A = net.addGiven(5000.0, 5000.0);
        const int B = net.addGiven(5400.0, 5100.0);
        const int C = net.addGiven(5100.0, 5500.0);
        // V1 and V2 see only each other and come first: every method is
        // called for each of them, and again for every point after them.
        V1 = net.addNew(6000.0, 6000.0);
        V2 = net.addNew(6100.0, 6050.0);
        impossible = net.addNew(5150.0, 5200.0);
        forward = net.addNew(5300.123, 5350.456);
        polar = net.addNew(4900.5, 5200.7);
        resected = net.addNew(5250.0, 5250.0);
        linear = net.addNew(5200.0, 5050.0);
        linearAngular = net.addNew(4800.0, 4900.0);
        second = net.addNew(5350.0, 5400.0);
        net.link(V1, V2);
        // Three distances whose circles do not meet: reported at every call.
        net.distance(impossible, A, -190.0);
        net.distance(impossible, B, -240.0);
        net.distance(impossible, C, -290.0);
        net.direction(A, forward);
        net.direction(B, forward);
        net.direction(A, polar);
        net.distance(A, polar);
        net.direction(resected, A);
        net.direction(resected, B);
        net.direction(resected, C);
        net.distance(linear, A);
        net.distance(linear, B);
        net.distance(linear, C);
        net.direction(linearAngular, A);
        net.distance(linearAngular, A);
        net.direction(linearAngular, C);
        // Reached only once the resected point has been oriented.
        net.direction(resected, second);
        net.distance(resected, second);
        ProjectStore& s = net.build();
        for (int g : {A, B, C}) s.Stn[g].orientation = PlanNetwork::trueOrientation(g);
        openListing(s, "Popm.lis");
    }
};

TEST(ApproxRounds, GiveWhatCallingEveryMethodForEveryPointGives) {
    MixedNetwork network;
    ProjectStore& s = network.net.store();
    closeListing(s);
    const approx::Network net(s);
    const approx::View v = approx::networkView(net);
    approx::Run fast = approx::runOn(approx::takePlacement(s)), reference = fast;
    approx::runRounds(v, fast);
    referenceRounds(v, reference);
    const approx::Placement &p = fast.placement, &r = reference.placement;
    for (int i : {network.forward, network.polar, network.resected, network.linear, network.linearAngular,
                  network.second}) {
        EXPECT_TRUE(p.placed(i)) << i;
        EXPECT_NEAR(p.X[i], network.net.trueX(i), 0.01) << i;
        EXPECT_NEAR(p.Y[i], network.net.trueY(i), 0.01) << i;
    }
    for (int i : {network.V1, network.V2, network.impossible}) EXPECT_FALSE(p.placed(i)) << i;
    for (int i = 1; i < s.networkPointCount; ++i) {
        EXPECT_EQ(p.X[i], r.X[i]) << i;
        EXPECT_EQ(p.Y[i], r.Y[i]) << i;
        EXPECT_EQ(p.O[i], r.O[i]) << i;
    }
    EXPECT_EQ(fast.record.protocol, reference.record.protocol);
    EXPECT_EQ(fast.record.listing, reference.record.listing);
    // The impossible point is reported at every call of the linear
    // intersection: more than once.
    EXPECT_GT(countOf(fast.record.listing, "Невъзможна линейна засечка"), 2);
}

TEST(ApproxRounds, NameOnceAPointWhoseTwoCrossingsNothingTellsApart) {
    // U 1.5 m beside the line A-B-C (as a road survey has it): the distances
    // from A and B cross at U (5001.5, 5100) and at its mirror image
    // (4998.5, 5100); C's distance, 4 mm long, cannot tell them apart. V is
    // placed and oriented in the first round, so the rounds meet U twice.
    // With a direction from D towards U the crossing is told and no line
    // is written.
    for (const bool withDirection : {false, true}) {
        SCOPED_TRACE(withDirection);
        PlanNetwork net;
        const RoadSurveyLine road(net);
        const int D = road.D, U = road.U;
        const int V = net.addNew(5150.0, 5300.0);
        net.link(D, V);
        if (withDirection) net.direction(D, U);
        ProjectStore& s = net.build();
        road.prepare(s);
        openListing(s, "Popm.lis");
        const approx::ApproxOutcome outcome = approx::approximateCoordinates(s);
        closeListing(s);
        EXPECT_TRUE(placed(s, V));
        EXPECT_TRUE(isOrientedForTest(s, V));
        const std::string listing = net.readListing("Popm.lis");
        const int lines = countOf(listing, "линейната засечка дава");
        if (withDirection) {
            EXPECT_TRUE(placed(s, U));
            EXPECT_EQ(lines, 0);
        } else {
            EXPECT_FALSE(placed(s, U));
            EXPECT_EQ(outcome.result, approx::ApproxOutcome::Undecided);
            EXPECT_EQ(outcome.point, U);
            ASSERT_EQ(lines, 1) << listing;
            const std::size_t at = listing.find(cp1251::fromUtf8("линейната засечка дава"));
            const std::size_t begin = listing.rfind('\n', at) + 1;
            const std::string line = listing.substr(begin, listing.find('\n', at) - begin);
            EXPECT_NE(line.find(cp1251::fromUtf8("Точка ") + stnName(s, U) + ":"), std::string::npos) << line;
            EXPECT_NE(line.find("5001.500 5100.000"), std::string::npos) << line;
            EXPECT_NE(line.find("4998.500 5100.000"), std::string::npos) << line;
        }
    }
}

}  // namespace
