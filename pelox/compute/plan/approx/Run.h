// One run of the approximate coordinates: the placement it has reached,
// what it has said, the points that wait with two solutions, and what it
// remembers of its steps. Two candidate runs are two copies of one.
#pragma once

#include "pelox/compute/plan/approx/Methods.h"
#include "pelox/compute/plan/approx/Placement.h"
#include "pelox/compute/plan/approx/Record.h"

#include <map>
#include <utility>
#include <vector>

namespace approx {

// A point whose method found two solutions that nothing has told apart yet.
struct Twin {
    Solution at[2];
};

// The crossing of two rays at a point [gon, 0..100]: of the oriented placed
// stations a and b towards `point`, in the local frame from `seed` (0: in
// the network).
struct RayCrossing {
    double angle = 0.0;
    int point = 0, a = 0, b = 0, seed = 0;
};

// The calls of the rounds, in the order a point tries them.
enum class Call { Polar, Forward, Resection, Linear, LinearAngular, RayAndAngle };
constexpr int CALL_COUNT = 6;

// What the last call of a method found on the placement as it stood:
// called again on it, the method finds the same, so its words are said
// again instead of sweeping the network once more.
struct LastCall {
    long version = -1;
    Record said;
    std::vector<std::pair<int, Twin>> twins;
};

// A local frame that the rounds build growing. Its methods chain every
// point upon the points before it, and over a frame of hundreds of points
// (a grid given only at its corners) the errors that resections and
// orientations multiply grow into hundreds of metres, where the frame's
// adjustment no longer settles. Such a frame is built again growing: once
// large, it grows in sweeps, each building only on the points placed
// before it, and after each sweep the points of its last few sweeps are
// solved again together on the points before them, so that the next sweep
// starts from points that the observations about them agree on.
struct GrowingFrame {
    int seed = 0;        // 0: the rounds build no growing frame
    int nominalEnd = 0;  // the end of a nominal first side, held with the seed
    int settles = 0;         // solutions so far
    std::vector<int> since;  // the solution before which each point was placed (0: not yet)
};

struct Run {
    Placement placement;
    GrowingFrame frame;
    Record record;
    std::map<int, Twin> waiting;
    // Stations whose local frames were tried: on measured sides at 1..N-1,
    // on nominal sides at N+1..2N-1; the same again from 2N+2 for frames
    // fitted onto the points the network placed, and from 4N+4 for frames
    // fitted by the rays into them.
    std::vector<char> framesTried;
    // The widest crossing narrower than minAngleForward that kept a given
    // point out of a local frame.
    RayCrossing narrow;
    LastCall calls[CALL_COUNT];
    // The datum of the run's drift solutions (Drift.h): the points they hold
    // where they are, and the stations whose orientation they hold; empty:
    // the run is not solved on its way.
    std::vector<char> anchored, anchoredOrientation;
    // Points placed since the last of them, and how many must be before the
    // next (0: the first wait).
    int placedSinceSettled = 0, driftChain = 0;

    // Places point i where `at` says, with its listing line; it waits no
    // more. False (nothing changed) where the coordinates are no place.
    bool place(const ProjectStore& s, int i, const Solution& at, bool unchecked = false);
};

Run runOn(const Placement& placement);

}  // namespace approx
