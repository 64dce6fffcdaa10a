// Large areal networks of directions alone, 500 to 720 points each sighting
// its six nearest, 17 of them given, read with 10 cc of noise. A chain of
// methods carries each point's error on to the next: placed one upon
// another over dozens of links, the points drift metres off, a point with
// two solutions is then told apart by its drifted neighbours, and the
// chain walks onto a wrong branch kilometres off, where no joint solution
// comes back from. The stage must place them all where their observations
// put them: near the truth, within what the network's own least squares
// leaves of the noise; a stop is allowed only where it names a point and
// the reason (two solutions that nothing decides).
#include "core/SeededRandom.h"
#include "plan/PlanNetwork.h"

#include "pelox/compute/core/NetworkPointName.h"
#include "pelox/compute/plan/approx/ApproximateCoordinates.h"
#include "pelox/compute/plan/approx/JointSolve.h"
#include "pelox/compute/plan/approx/Network.h"
#include "pelox/platform/Cp1251.h"
#include "pelox/store/ProjectStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {

constexpr int GIVEN = 17, SIGHTED = 6;
constexpr double SPACING = 200.0, MR_CC = 10.0;
constexpr int GROSS_AT = GIVEN + 100;

// The generated network, built, with the truth of each point by Stn row.
struct ArealNetwork {
    popmtest::PlanNetwork net;
    std::vector<double> X, Y;  // by Stn row
    std::vector<int> rows;     // the new points' rows
    ProjectStore* s = nullptr;
    int grossFrom = 0, grossTo = 0;  // the direction `grossCc` is added to, by Stn row
    std::vector<std::pair<int, int>> sights;  // every direction, from and to by Stn row

    // `grossCc`: so much added to the first direction of the new point
    // `grossAt` (by the generator's count).
    explicit ArealNetwork(int seed, double grossCc = 0.0, int grossAt = GROSS_AT) {
        SeededRandom r(static_cast<std::uint64_t>(seed));
        const int points = r.integer(500, 720);
        const double side = SPACING * std::sqrt(double(points));
        std::vector<double> x(static_cast<std::size_t>(points)), y = x;
        for (int k = 0; k < points; ++k) {
            x[k] = 5000.0 + r.uniform(0, side);
            y[k] = 5000.0 + r.uniform(0, side);
        }
        std::vector<int> row(static_cast<std::size_t>(points));
        for (int k = 0; k < points; ++k) row[k] = k < GIVEN ? net.addGiven(x[k], y[k]) : net.addNew(x[k], y[k]);
        for (int a = 0; a < points; ++a) {
            std::vector<std::pair<double, int>> d;
            for (int b = 0; b < points; ++b)
                if (b != a) d.push_back({std::hypot(x[a] - x[b], y[a] - y[b]), b});
            std::partial_sort(d.begin(), d.begin() + SIGHTED, d.end());
            for (int k = 0; k < SIGHTED; ++k) {
                const double gross = a == grossAt && k == 0 ? grossCc : 0.0;
                if (gross != 0.0) grossFrom = row[a], grossTo = row[d[k].second];
                sights.push_back({row[a], row[d[k].second]});
                net.direction(row[a], row[d[k].second], (MR_CC * r.normal() + gross) / 10000.0);
            }
        }
        s = &net.build();
        X.assign(static_cast<std::size_t>(s->networkPointCount), 0.0);
        Y = X;
        for (int k = 0; k < points; ++k) {
            X[row[k]] = x[k];
            Y[row[k]] = y[k];
            if (k >= GIVEN) rows.push_back(row[k]);
        }
    }

    // The mean error [m] of each new point (by Stn row) that the network's
    // own least squares gives for directions of the a-priori error: the
    // normals formed at the truth, every new point and orientation unknown
    // but those `held` (by Stn row) at their truth. False (errors 0) where
    // the least squares does not solve: the observations leave a point
    // free.
    bool adjustFromTruth(const std::vector<char>& held, std::vector<double>& errors) const {
        const approx::Network network(*s);
        approx::Placement truth = approx::takePlacement(*s);
        std::vector<char> movable(X.size(), 0), none = movable;
        for (const int i : rows) {
            truth.place(i, X[i], Y[i]);
            movable[i] = !held[i];
        }
        approx::JointSolve solve(approx::networkView(network), truth, movable, none);
        errors.assign(X.size(), 0.0);
        approx::Placement solved = truth;
        if (!solve.solve(solved)) return false;
        for (const int i : rows) {
            std::vector<double> Q;
            if (movable[i] && solve.cofactors({i}, Q)) errors[i] = std::sqrt(std::max(0.0, Q[0] + Q[3]));
        }
        return true;
    }

    std::vector<double> meanErrors() const {
        std::vector<double> errors;
        adjustFromTruth(std::vector<char>(X.size(), 0), errors);
        return errors;
    }
};

}  // namespace

TEST(UnsettledPlacement, AnArealNetworkIsPlacedNearItsTruthOrStopsNamingThePointAndWhy) {
    int undecided = 0;
    for (int seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        ArealNetwork a(seed);
        const std::vector<double> error = a.meanErrors();
        const approx::ApproxOutcome o = approx::approximateCoordinates(*a.s);
        // Determined many times over, its frames and its joint solution
        // never refuse it.
        ASSERT_TRUE(o.result == approx::ApproxOutcome::Done || o.result == approx::ApproxOutcome::Undecided)
            << cp1251::toUtf8(a.s->protocolText);
        if (o.result == approx::ApproxOutcome::Undecided) {
            ++undecided;
            EXPECT_GT(o.point, 0);
            EXPECT_NE(o.reason.find(cp1251::lit("с две решения")), std::string::npos) << cp1251::toUtf8(o.reason);
            continue;
        }
        // Every point placed, though a group that the network sees only by
        // single rays takes a frame fitted onto the points around it; five
        // mean errors of the least squares at the point, and never less
        // than 5 cm: the joint solution of the approximate points stops
        // short of the last millimetres.
        for (const int i : a.rows) {
            ASSERT_GT(a.s->Stn[i].X, 0.0) << "row " << i << " left without coordinates";
            const double off = std::hypot(a.s->Stn[i].X - a.X[i], a.s->Stn[i].Y - a.Y[i]);
            EXPECT_LE(off, std::max(0.05, 5.0 * error[i])) << "row " << i;
        }
    }
    RecordProperty("undecided", undecided);
}

TEST(UnsettledPlacement, AGrossErrorInAnArealNetworkIsNoWrongBranch) {
    // One direction 300 cc off, 0.1 m across its 200 m sight: the stage's
    // last joint solution does not fit with it and is not taken, so the
    // methods' points stay as the chains put them, held by the solutions on
    // the way within a few metres (a wrong branch is kilometres off), and
    // the stage goes on, for Pipm to name the direction.
    for (int seed = 1; seed <= 3; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        ArealNetwork a(seed, 300.0);
        const approx::ApproxOutcome o = approx::approximateCoordinates(*a.s);
        ASSERT_TRUE(o.result == approx::ApproxOutcome::Done || o.result == approx::ApproxOutcome::Undecided)
            << cp1251::toUtf8(a.s->protocolText);
        for (const int i : a.rows) {
            if (!(a.s->Stn[i].X > 0.0)) continue;
            EXPECT_LE(std::hypot(a.s->Stn[i].X - a.X[i], a.s->Stn[i].Y - a.Y[i]), 5.0) << "row " << i;
        }
    }
}

TEST(UnsettledPlacement, AGroupSeenOnlyByRaysIntoItAndOutOfItIsPlacedWhereTheNetworkChecksIt) {
    // Seeds whose networks hold groups of 7 to 44 points that the network
    // sees by a few rays into them and directions out of them (2 and 5 for
    // 11 points): fitted onto the network by those rays, each group is
    // placed where the network's observations solved with it confirm it
    // (9 and 50 hold a point with two solutions that such a group decides;
    // 62 and 66 are groups whose rays fix their scale far less well than
    // their turn; 39 a group that holds 12 points the network placed, which
    // misfit it alone; 37 and 73 groups that their rays just fix, placed
    // without a check; 87 a frame on two given points that the network's
    // observations check through points long chains placed centimetres
    // off). A point stays without coordinates only where the
    // least squares from the truth cannot solve with it (21, 30: a group
    // held by fewer rays than its frame's four unknowns).
    for (const int seed : {9, 16, 19, 20, 21, 26, 30, 37, 39, 50, 62, 66, 73, 87}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        ArealNetwork a(seed);
        const approx::ApproxOutcome o = approx::approximateCoordinates(*a.s);
        EXPECT_EQ(o.result, approx::ApproxOutcome::Done) << cp1251::toUtf8(o.reason);
        if (o.result != approx::ApproxOutcome::Done) continue;
        std::vector<char> unplaced(a.X.size(), 0);
        int left = 0;
        for (const int i : a.rows) left += unplaced[i] = !(a.s->Stn[i].X > 0.0);
        std::vector<double> error;
        if (left > 0) {
            EXPECT_FALSE(a.adjustFromTruth(std::vector<char>(a.X.size(), 0), error)) << left << " left";
        }
        EXPECT_TRUE(a.adjustFromTruth(unplaced, error));
        for (const int i : a.rows) {
            if (unplaced[i]) continue;
            const double off = std::hypot(a.s->Stn[i].X - a.X[i], a.s->Stn[i].Y - a.Y[i]);
            EXPECT_LE(off, std::max(0.05, 5.0 * error[i])) << "row " << i;
        }
    }
}

TEST(UnsettledPlacement, AFrameCheckedThroughDriftedPointsStillNamesAGrossErrorInIt) {
    // Seed 87's frame on two given points is checked by the network's other
    // observations through points that long chains of resections placed
    // centimetres off; solved with them it fits. A direction 200 cc off in
    // it (from one of its points towards the point's nearest) misfits there
    // too: the frame is refused and the stop names that direction among
    // those that miss most, not the drifted points' directions.
    for (const int at : {20, 180, 216}) {
        SCOPED_TRACE("point " + std::to_string(at));
        ArealNetwork a(87, 200.0, at);
        const approx::ApproxOutcome o = approx::approximateCoordinates(*a.s);
        ASSERT_EQ(o.result, approx::ApproxOutcome::FrameRefused);
        const auto name = [&](int i) {
            std::string n = cp1251::toUtf8(stnName(*a.s, i));
            return n.erase(0, n.find_first_not_of(' '));
        };
        const std::string stop = cp1251::toUtf8(a.s->protocolText);
        const std::size_t most = stop.find("най-много се разминават: ");
        ASSERT_NE(most, std::string::npos) << stop;
        EXPECT_NE(stop.find("посоката от " + name(a.grossFrom) + " към " + name(a.grossTo) + " ", most),
                  std::string::npos)
            << stop;
    }
}

TEST(UnsettledPlacement, AGroupThatItsRaysJustFixIsPlacedWithoutACheck) {
    // Seed 37 holds a group that the network sees by one ray into it and
    // three out of it: four equations for the four unknowns of its fit, a
    // single solution with every ray pointing at its target. Its points are
    // placed (within the tolerance of the table above) and named unchecked:
    // exactly the four directions join them to the rest of the network.
    ArealNetwork a(37);
    const approx::ApproxOutcome o = approx::approximateCoordinates(*a.s);
    ASSERT_EQ(o.result, approx::ApproxOutcome::Done) << cp1251::toUtf8(o.reason);
    ASSERT_FALSE(o.unchecked.empty());
    std::vector<char> inGroup(a.X.size(), 0);
    for (const int i : o.unchecked) {
        ASSERT_GT(a.s->Stn[i].X, 0.0);
        inGroup[i] = 1;
    }
    int joining = 0;
    for (const auto& [from, to] : a.sights) joining += inGroup[from] != inGroup[to];
    EXPECT_EQ(joining, 4);
}
