// The rounds of the methods: every point to be placed tries the methods in
// turn (direct problem, forward intersection, resection, linear, linear-
// angular intersection, ray and angle) until one places it, each method
// sweeping the points as a routine of its own does, and then the placed
// stations are oriented; until a round changes nothing. A point whose
// method finds two solutions is placed on the one the measure chooses, or
// waits.
#pragma once

#include "pelox/compute/plan/approx/Network.h"
#include "pelox/compute/plan/approx/Run.h"

namespace approx {

// One call of a method: its sweeps over the points, repeated as the method's
// rule says, a point placed early serving the points after it. A call on the
// placement as the method's last call left it says the same words again.
void callMethod(const View& v, Run& run, Call c);

// The stations placed but not oriented (of the view's new points) take their
// mean orientation; how many did.
int orientPlaced(const View& v, Run& run);

// Does the placement hold so many points that a frame that chained them
// would rather grow in sweeps, solved as it grows (GrowingFrame)?
bool isLargeFrame(const View& v, const Placement& p);

// The rounds until one changes nothing; how many rounds ran.
int runRounds(const View& v, Run& run);

// Of the solutions a method found for point i, the one that the point's
// observations choose (Measure: preferred over every other); -1 for none.
int chooseSolution(const View& v, const Placement& p, int i, const std::vector<Solution>& at);

}  // namespace approx
