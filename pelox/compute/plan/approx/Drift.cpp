#include "pelox/compute/plan/approx/Drift.h"

#include "pelox/compute/plan/approx/JointListing.h"
#include "pelox/compute/plan/approx/JointSolve.h"
#include "pelox/compute/plan/approx/Measure.h"
#include "pelox/store/ProjectStore.h"

#include <vector>

namespace approx {

namespace {

// So many points placed since the run was last solved before a misfit is
// taken for drift: a chain this short carries no reading's error far, and a
// small network is left to its final joint solution.
constexpr int DRIFT_CHAIN = 20;
// A misfit of this share of its sight turns a station's rays by some
// 1900 cc, half a metre over a sight of 200 m: enough, a few links on, for
// a check between two solutions to go wrong. Below it the methods'
// points are good approximations, and the stage's last joint solution
// takes them as they are (a network of free stations whose distances carry
// a scale misfits by less, and is not solved again on its way).
constexpr double DRIFT_SHARE = 0.003;
// A drift grows over many links, and the measure of a point's observations
// costs: every so many points placed, one is looked at.
constexpr int DRIFT_LOOK = 4;

// Do point i's observations refuse it, and by a share of their sights that
// the chains are to be solved again for?
bool driftedAt(const View& v, const Placement& p, int i) {
    for (const Misfit& m : misfitsOf(v, Positions(p), i))
        if (m.rejects() && m.misclosure() > DRIFT_SHARE * distanceIn(p, m.station, m.target)) return true;
    return false;
}

}  // namespace

bool settleDrift(const View& v, Run& run, int i) {
    const int N = v.N();
    if (run.driftChain < DRIFT_CHAIN) run.driftChain = DRIFT_CHAIN;
    if (static_cast<int>(run.anchored.size()) != N) return false;
    if (++run.placedSinceSettled < run.driftChain || run.placedSinceSettled % DRIFT_LOOK != 0) return false;
    if (!driftedAt(v, run.placement, i)) return false;
    run.placedSinceSettled = 0;
    // A misfit that the solution does not remove is no drift (a scale the
    // distances were not reduced by, a gross error): the next solution waits
    // twice as long, so that such a network pays for a few solutions only.
    run.driftChain *= 2;
    std::vector<char> movable(static_cast<std::size_t>(N), 0);
    for (int c = 1; c < N; ++c) movable[c] = run.placement.placed(c) && !run.anchored[c];
    JointSolve solve(v, run.placement, movable, run.anchoredOrientation);
    Placement solved = run.placement;
    if (!solve.solve(solved)) return false;
    // Kept wherever the observations fit it better than the methods' points:
    // a gross error among them is spread over the points about it by some
    // centimetres, where the drift it stops would carry them kilometres
    // off; the stage's last joint solution, and Pipm, still judge it.
    const std::vector<Misfit> wasMisfits = misfitsTouching(v, run.placement, movable);
    const double before = sumOfSquares(wasMisfits);
    if (!(sumOfSquares(misfitsTouching(v, solved, movable)) < before)) return false;
    const Placement was = run.placement;
    Placement& p = run.placement;
    for (int c = 1; c < N; ++c)
        if (movable[c]) p.place(c, solved.X[c], solved.Y[c], p.made[c]);
    // The orientations the rounds gave on the points as they were.
    const ProjectStore& s = v.s();
    for (int c = 1; c < N; ++c) {
        if (!p.oriented(c) || !p.placed(c) || run.anchoredOrientation[c] || !isStation(s, c)) continue;
        bool moves = movable[c];
        for (int r = npBegin(s, c); r < npEnd(s, c) && !moves; ++r) moves = movable[s.Np[r].n];
        if (!moves) continue;
        double O = 0.0;
        if (meanOrientation(v, Positions(p), c, O)) p.orient(c, O);
    }
    listJointMoves(v, run.record, was, p, movable, wasMisfits);
    if (!driftedAt(v, p, i)) run.driftChain = DRIFT_CHAIN;
    return true;
}

}  // namespace approx
