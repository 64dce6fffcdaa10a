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

bool refusedAt(const View& v, const Placement& p, int i) {
    for (const Misfit& m : misfitsOf(v, Positions(p), i))
        if (m.rejects()) return true;
    return false;
}

}  // namespace

bool settleDrift(const View& v, Run& run, int i) {
    const int N = v.N();
    if (static_cast<int>(run.anchored.size()) != N || ++run.placedSinceSettled < DRIFT_CHAIN) return false;
    if (!refusedAt(v, run.placement, i)) return false;
    run.placedSinceSettled = 0;
    std::vector<char> movable(static_cast<std::size_t>(N), 0);
    for (int c = 1; c < N; ++c) movable[c] = run.placement.placed(c) && !run.anchored[c];
    JointSolve solve(v, run.placement, movable, run.anchoredOrientation);
    Placement solved = run.placement;
    if (!solve.solve(solved)) return false;
    // Kept wherever the observations fit it better than the methods' points:
    // a gross error among them is spread over the points about it by some
    // centimetres, where the drift it stops would carry them kilometres
    // off; the stage's last joint solution, and Pipm, still judge it.
    const double before = sumOfSquares(misfitsTouching(v, run.placement, movable));
    if (!(sumOfSquares(misfitsTouching(v, solved, movable)) < before)) return false;
    const Placement was = run.placement;
    Placement& p = run.placement;
    for (int c = 1; c < N; ++c)
        if (movable[c]) p.place(c, solved.X[c], solved.Y[c], p.made[c]);
    // The orientations the rounds gave on the points as they were.
    const ProjectStore& s = v.s();
    for (int c = 1; c < N; ++c) {
        if (!p.oriented(c) || !p.placed(c) || run.anchoredOrientation[c] || !isStation(s, c)) continue;
        if (run.anchored[c] && !movable[c]) {
            bool moves = false;
            for (int r = npBegin(s, c); r < npEnd(s, c) && !moves; ++r) moves = movable[s.Np[r].n];
            if (!moves) continue;
        }
        double O = 0.0;
        if (meanOrientation(v, Positions(p), c, O)) p.orient(c, O);
    }
    listJointMoves(v, run.record, was, p, movable);
    return true;
}

}  // namespace approx
