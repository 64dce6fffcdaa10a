// Where the approximate coordinates are refused (a local frame that does
// not fit its given points, points that miss their observations and no
// joint solution settles), the misfit that refuses them is spread over a
// frame or a chain of points and names no observation. The stage is tried again without the
// observations of one given point, then of one station's set-up, until a
// trial places every point; the observations left out are then measured
// against that placement, which names the wrong ones (or the given point
// they ask for elsewhere).
#pragma once

#include <string>

struct ProjectStore;

namespace approx {
struct Placement;
}

namespace plandiag {

// The protocol lines ("--->", cp1251) that name what a trial found, from
// the placement the refused stage began with, within a budget of trials; "" where no trial places
// every point with the observations left out missing it by far. The
// store's tables and coordinates are as they were on return.
std::string placementTrialLines(ProjectStore& s, const approx::Placement& start);

// The placement of the given points alone (with their orientations), for
// trials after a stage that had placed every point.
approx::Placement givenPlacement(const ProjectStore& s);

}  // namespace plandiag
