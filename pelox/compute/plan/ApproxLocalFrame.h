// The local solution of the approximate coordinates: where the given points
// are only sighted, or their stations sight only new points, no station can
// be oriented and the five methods reach nothing. The points are then placed
// in a frame of their own, built from one station with a free orientation by
// the same methods on a copy of the network's tables (so that nothing of the
// network is overwritten and undone), and the frame is fitted onto the given
// points it holds. A point with two solutions stays out of a frame: the
// frame places only what its observations fix, and the network's own rounds
// then place the rest with their usual warnings.
#pragma once

#include "pelox/compute/plan/ApproxCoordinates.h"

#include <vector>

struct ProjectStore;

namespace approx {

// Rounds of the five methods and of the orientation of the points they
// placed, until a round changes nothing. In the network's frame: the new
// points, oriented by Abris. In a local frame (a copy of the tables): every
// point, oriented by its placed targets alone, with a point of two solutions
// left without coordinates. Returns the number of rounds.
int runRounds(ProjectStore& s, bool localFrame, UndecidedCrossings* undecided);

// Orients the placed points without an orientation as a round does (by
// Abris in the network's frame); returns how many it oriented.
int orientPlacedPoints(ProjectStore& s, bool localFrame);

// Stations whose frames could not be fitted, for frames on measured sides
// and for frames on a nominal side; they seed no frame of that kind again.
struct LocalFrameSeeds {
    std::vector<char> tried;
    // Where set, a frame that holds fewer than two given points notes here
    // the narrow crossings that kept its given points out (noteNarrowCrossing).
    RayCrossing* narrow = nullptr;
};

// In a local frame that holds fewer than two given points: the similarity
// from the network's coordinates onto the frame's, fitted on the given points
// the frame holds (two equations each) and on the ray of an oriented station
// towards each given point it lacks that one station alone sights (one
// equation, across the ray), puts those points into the frame where it is
// fixed: the translation, and then the rotation and scale, each fixed as
// well as by two lines crossing under minAngleForward at least, and each
// point ahead of its station. Returns the given points it placed.
std::vector<int> placeGivenOnRays(ProjectStore& frame, const ProjectStore& network);

// First new point without coordinates, or 0.
int firstNewPointWithoutCoordinates(const ProjectStore& s);

// Builds frames on a copy of the network's tables, from the stations not
// yet tried (those with a measured distance first, in row order; a frame on
// a nominal first side uses no distance, so that the fit alone scales it,
// and a seed whose frame reaches too few given points tries other first
// sides), until one holds at least two given points and a point without
// coordinates, and fits them; a frame that holds fewer puts in the given
// points that its rays fix (placeGivenOnRays) and goes on, and its fit,
// which reproduces them, checks nothing. Only a frame that something checks
// and that fits is taken: the residuals at its given points where it holds
// more of them than the fit needs, else the misclosures of its own
// directions (and distances) where they are more than its points need,
// within the tolerance. A frame that nothing of its own checks is taken only where the
// network's other observations confirm it: the rounds go on, on a copy,
// from the network's points and the frame's, and the observations that
// involve the points the network lacked must be more than those points need
// and misclose within the tolerance. The fit and its checks are listed (a
// fit without redundancy says so), then the frame's points without
// coordinates are placed and listed. Returns how many points it placed: 0
// when no frame holds two given points, -1 when none that does is checked
// and fits (the best is listed with the stop message in the protocol and
// the listing, nothing is placed). The tolerance is three times what the
// frame's rounds carry: the distances' a-priori error a, and the
// directions' m0 over the span D of the given points: 3 (a + m0 D)
// sqrt(rounds).
int placeByLocalSolution(ProjectStore& s, LocalFrameSeeds& seeds);

}  // namespace approx
