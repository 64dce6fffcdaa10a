// Stage VIII of Popm, step by step (ApproximateCoordinates.h).
#include "pelox/compute/core/NetworkPointName.h"
#include "pelox/compute/plan/approx/ApproximateCoordinates.h"
#include "pelox/compute/plan/approx/DistancePairs.h"
#include "pelox/compute/plan/approx/JointListing.h"
#include "pelox/compute/plan/approx/JointSolve.h"
#include "pelox/compute/plan/approx/LocalFrame.h"
#include "pelox/compute/plan/approx/Measure.h"
#include "pelox/compute/plan/approx/Rounds.h"
#include "pelox/compute/plan/approx/Stage.h"
#include "pelox/compute/plan/approx/Twins.h"
#include "pelox/platform/Cp1251.h"
#include "pelox/store/ProjectStore.h"

#include <algorithm>
#include <vector>

namespace approx {

// Steps 1 to 3: the rounds (1), the distance pairs (2) and a local frame (3),
// each followed by the rounds again, until none places anything.
bool placeEveryPoint(const Network& net, Run& run) {
    const View v = networkView(net);
    for (;;) {
        runRounds(v, run);
        if (placeDistancePairs(v, run) > 0) continue;
        bool left = false;
        for (int i = net.firstNew; i < net.N && !left; ++i) left = v.toPlace(run.placement, i);
        if (!left) return true;
        int framed = placeByLocalFrame(net, run);
        if (framed < 0) return false;
        if (framed == 0) framed = placeByLocalFrame(net, run, Anchors::Placed);
        if (framed == 0) framed = placeByLocalFrame(net, run, Anchors::Sighted);
        if (framed == 0) return true;
        // The frame's stations sight the points it left; oriented, they place
        // them by polar points and forward intersections before a resection
        // on the frame's approximate points could.
        orientPlaced(v, run);
    }
}

namespace {

// Step 5: the points placed here, solved again together where the observations
// that touch them do not fit within their a-priori errors as the methods
// placed them. The solution stands where they then fit: a gross error is the
// abris's to show, not to be spread over the points. The stations oriented
// here take their orientations anew. False, with the stop written, where the
// observations refuse the methods' points and no solution of them settles:
// such points may lie anywhere, and nothing is to be built on them.
bool solveJointly(const Network& net, Run& run, const Placement& before) {
    const int N = net.N;
    const View v = networkView(net);
    std::vector<char> placedHere(static_cast<std::size_t>(N), 0), none = placedHere;
    bool any = false;
    for (int i = 1; i < N; ++i) any = (placedHere[i] = !before.placed(i) && run.placement.placed(i)) || any;
    if (!any) return true;
    JointSolve solve(v, run.placement, placedHere, none);
    const std::vector<Misfit> placedMisfits = misfitsTouching(v, run.placement, placedHere);
    if (fitsWithin(placedMisfits, solve.redundancy())) return true;
    Placement solved = run.placement;
    if (!solve.solve(solved)) {
        const ProjectStore& s = net.s;
        const std::string words = misfitWords(s, placedMisfits, solve.redundancy()) + missingMost(s, placedMisfits);
        run.record.tell("\n      --->  Приблизителните координати не пасват на измерванията и съвместното им решение не "
                        "се получава: %s\n",
                        words.c_str());
        run.record.list("\t   --->  Приблизителните координати не пасват на измерванията и съвместното им решение не "
                        "се получава: %s\n",
                        words.c_str());
        return false;
    }
    if (!fitsWithin(misfitsTouching(v, solved, placedHere), solve.redundancy())) return true;
    std::vector<double> moved(static_cast<std::size_t>(N), 0.0);
    double largest = 0.0;
    for (int i = 1; i < N; ++i) {
        moved[i] = std::hypot(solved.X[i] - run.placement.X[i], solved.Y[i] - run.placement.Y[i]);
        largest = std::max(largest, moved[i]);
    }
    if (!(largest >= LISTED_MOVE)) return true;
    const ProjectStore& s = net.s;
    for (int c = 1; c < N; ++c) {
        if (before.oriented(c) || !solved.oriented(c) || !isStation(s, c)) continue;
        bool moves = moved[c] > 0.0;
        for (int r = npBegin(s, c); r < npEnd(s, c) && !moves; ++r) moves = moved[s.Np[r].n] > 0.0;
        double O = 0.0;
        if (moves && meanOrientation(v, Positions(solved), c, O)) solved.orient(c, O);
    }
    listJointMoves(v, run.record, run.placement, solved, placedHere, placedMisfits);
    run.placement = solved;
    return true;
}

// The stage's coordinates into Stn, and the orientations of the stations
// that had none.
void writePlacement(ProjectStore& s, const Placement& p, const Placement& before) {
    for (int i = 1; i < s.networkPointCount; ++i) {
        if (p.placed(i) && (p.X[i] != before.X[i] || p.Y[i] != before.Y[i])) {
            s.Stn[i].X = p.X[i];
            s.Stn[i].Y = p.Y[i];
        }
        if (!before.oriented(i) && p.oriented(i)) s.Stn[i].orientation = p.O[i];
    }
}

}  // namespace

ApproxOutcome approximateCoordinates(ProjectStore& s) {
    const Network net(s);
    Run run = runOn(takePlacement(s));
    const Placement before = run.placement;
    run.anchored.assign(static_cast<std::size_t>(net.N), 0);
    run.anchoredOrientation = run.anchored;
    // A solution on the way holds the points and orientations the stage
    // began with, as the given ones.
    for (int i = 1; i < net.N; ++i) {
        run.anchored[i] = before.placed(i);
        run.anchoredOrientation[i] = before.oriented(i);
    }
    ApproxOutcome outcome;
    // Steps 1 to 3, and step 4 wherever they leave a point waiting.
    for (;;) {
        if (!placeEveryPoint(net, run)) {
            outcome.result = ApproxOutcome::FrameRefused;
            break;
        }
        if (run.waiting.empty()) break;
        const TwinVerdict verdict = decideWaitingPoint(net, run);
        if (verdict.kept) continue;
        if (verdict.point > 0) {
            outcome.result = ApproxOutcome::Undecided;
            outcome.point = verdict.point;
            outcome.reason = verdict.reason;
        }
        break;
    }
    if (outcome.result == ApproxOutcome::Done && !solveJointly(net, run, before))
        outcome.result = ApproxOutcome::Unconfirmed;
    outcome.narrow = run.narrow;
    for (int i = 1; i < net.N; ++i)
        if (run.placement.placed(i) && run.placement.made[i].unchecked) outcome.unchecked.push_back(i);
    writeRecord(s, run.record);
    writePlacement(s, run.placement, before);
    return outcome;
}

}  // namespace approx
