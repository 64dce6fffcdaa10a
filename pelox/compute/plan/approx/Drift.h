// A chain of methods carries each point's error on to the points placed
// from it: a station oriented on points a decimetre off turns its rays by
// hundreds of cc, and the points it intersects are off by more again. Over
// a few dozen links of an areal network of directions the errors reach
// metres, a point with two solutions is then told apart by a check that
// its drifted neighbours no longer give, and the chain walks onto the wrong
// branch, kilometres off, where no joint solution comes back from. So where
// a point just placed misses its own observations beyond their a-priori
// errors and by a share of their sights that can mislead such a check, the
// points the run has placed are solved together on the way, and the methods
// go on from where their observations fit them best.
#pragma once

#include "pelox/compute/plan/approx/Network.h"
#include "pelox/compute/plan/approx/Run.h"

namespace approx {

// After point i was placed: where the run has a datum for its drift
// solutions, has placed enough points since the last one for a drift to
// build up, and i's observations refuse it by such a share, solves the
// run's points together and keeps the solution where their observations
// fit it better.
// True where it moved the points.
bool settleDrift(const View& v, Run& run, int i);

}  // namespace approx
