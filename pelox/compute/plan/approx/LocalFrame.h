// The local solution: where the given points are only sighted, or their
// stations sight only new points, no station can be oriented and the
// methods reach nothing. The points are then placed in a frame of their
// own, built from one station with a free orientation by the same rounds
// on a placement of its own, adjusted on its own observations and fitted
// onto the given points it holds. A point with two solutions stays out of
// a frame: the frame places only what its observations fix.
#pragma once

#include "pelox/compute/plan/approx/Network.h"
#include "pelox/compute/plan/approx/Run.h"

#include <vector>

namespace approx {

// Builds frames from the stations not yet tried (those with a measured
// distance first, in row order; a frame on a nominal first side uses no
// distance, so that the fit alone scales it, and a seed whose frame reaches
// too few given points tries other first sides), until one holds at least
// two given points and a point that the network lacks, and is checked and
// fits:
//  - adjusted on its own observations, they fit within their a-priori
//    errors;
//  - fitted onto its given points, each misses by no more than the error
//    that the a-priori errors carry to it through the frame's geometry
//    (five times that, as every observation is allowed five of its own);
//  - where neither checks anything (its observations just fix it, its given
//    points just fix the fit), the network's other observations do: the
//    rounds go on from the network's points and the frame's, and the
//    observations of the points the network lacked, solved together, are
//    more than those points need and fit.
// The fit and its checks are listed, then the frame's points that the
// network lacks are placed. Returns how many it placed: 0 where no frame
// holds two given points, -1 where none that does is checked and fits (the
// best is listed with the stop message in the protocol and the listing,
// nothing is placed). A frame that nothing checks, of its own or in the
// network, where no frame fits, is placed with its points marked unchecked.
//
// With `Anchors::Placed`, where no frame holds two given points and points
// are left that the methods cannot reach from the network (a group that
// the network sees only by single rays), a frame is fitted onto the points
// the network has placed, as onto given ones. Such a frame places its
// points where it fits; where none fits it places nothing and stops
// nothing: the points stay without coordinates, each named with its reason.
//
// With `Anchors::Sighted`, where even those leave points, a group that the
// network sees only by rays into it and directions out of it: the frame is
// fitted onto the network by those rays as well (placeNetworkOnRays), and
// placed only where the network's observations, solved together with it,
// check it and fit; else it places nothing and stops nothing.
enum class Anchors { Given, Placed, Sighted };
int placeByLocalFrame(const Network& net, Run& run, Anchors anchors = Anchors::Given);

// In a local frame that holds fewer than two given points: the similarity
// from the network's coordinates onto the frame's, fitted on the given
// points the frame holds (two equations each) and on every ray of an
// oriented station towards a given point it lacks (one equation, across the
// ray; the rays need not cross at the point, whose coordinates are known),
// puts those points into the frame where it is fixed: the translation, and
// then the rotation and scale, each fixed as well as by two lines crossing
// under minAngleForward at least, and each point ahead of its stations.
// Returns the given points it placed. With `anchorsEnd`, every point below
// that row that the network placed counts as given.
std::vector<int> placeGivenOnRays(const View& frame, Placement& local, const Placement& network, int anchorsEnd = 0);

// In a local frame fitted by its rays (Anchors::Sighted): the similarity
// from the network onto the frame, fitted (by Gauss-Newton, from the linear
// fit of one kind of ray, or from a scan of its turn) on every ray of an
// oriented station of the network into the frame, every ray of an oriented
// station of the frame towards a point the network placed, and the points
// both hold, puts those stations and points into the frame where the rays
// are at least its four unknowns and fix it (the directions' a-priori
// errors carry to no point of the frame more than a small share of the
// rays' length: a scale that its rays fix far less well than its turn still
// is fixed), each ray pointing at its target. Returns the points it placed;
// `redundancy` receives the rays' count beyond the unknowns. Where they just
// fix it (none beyond), it places them only where no other similarity has
// every ray meet its target, and nothing checks the fit.
std::vector<int> placeNetworkOnRays(const View& frame, Placement& local, const Placement& network,
                                    int& redundancy);

// Notes in `widest` the widest crossing, narrower than minAngleForward, of
// the rays to a given point that the local frame from `seed` left out.
void noteNarrowCrossing(const View& frame, const Placement& local, int seed, RayCrossing& widest);

// The widest crossing of the rays of the oriented placed stations that
// sight point c; station a 0 with fewer than two rays.
RayCrossing widestCrossing(const View& v, const Placement& p, int c);

}  // namespace approx
