// Steps 1 to 3 of the approximate coordinates (ApproximateCoordinates.h),
// which the stage runs and a waiting point's two runs compute on with.
#pragma once

#include "pelox/compute/plan/approx/Network.h"
#include "pelox/compute/plan/approx/Run.h"

namespace approx {

// Places every point that the rounds, the distance pairs and the local
// frames can place, leaving the points with two solutions waiting. False
// where a local frame that does not fit stopped it.
bool placeEveryPoint(const Network& net, Run& run);

}  // namespace approx
