// The local solution of the approximate coordinates: where the given points
// are only sighted, or their stations sight only new points, no station can
// be oriented and the five methods reach nothing. The points are then placed
// in a frame of their own, built from one station with a free orientation by
// the same methods, and the frame is fitted onto the given points it holds.
#pragma once

#include "pelox/compute/plan/ApproxCoordinates.h"

#include <vector>

struct ProjectStore;

namespace approx {

// Rounds of the five methods and of the orientation of the points they
// placed, until a round changes nothing. In the network's frame: the new
// points, oriented by Abris. In a local frame: every point, oriented by its
// placed targets alone (nothing listed there is the network's). Returns the
// number of rounds.
int runRounds(ProjectStore& s, bool localFrame, UndecidedCrossings* undecided);

// Stations whose frames could not be fitted; they seed no frame again.
struct LocalFrameSeeds {
    std::vector<char> tried;
};

// First new point without coordinates, or 0.
int firstNewPointWithoutCoordinates(const ProjectStore& s);

// Builds frames from the stations not yet tried (those whose first
// direction has a measured distance first, in row order) until one holds at
// least two given points and a point without coordinates. Fits it onto its
// given points by rotation and shift (and scale, when no distance fixes the
// frame's), lists the fit with its residuals at the given points, and places
// and lists the frame's points without coordinates. Returns how many points
// it placed: 0 when no frame fits, -1 when a residual exceeds the tolerance
// (the stop message is in the protocol and the listing, nothing is placed).
// The tolerance is that of approximate coordinates in the abris of all
// points, 3 sqrt(N) a, plus three times what the directions' a-priori error
// m0 carries over the span D of the given points through the frame's rounds
// of orientation: 3 m0 D sqrt(rounds).
int placeByLocalSolution(ProjectStore& s, LocalFrameSeeds& seeds);

}  // namespace approx
