// Pairs of new points that distances alone fix together.
#pragma once

#include "pelox/compute/plan/approx/Network.h"
#include "pelox/compute/plan/approx/Run.h"

namespace approx {

// Points each with distances to exactly two placed points and a distance
// between them: where that distance accepts one of the four combinations of
// their crossings alone, both are placed there. How many points it placed.
int placeDistancePairs(const View& v, Run& run);

}  // namespace approx
