// The methods of the approximate coordinates. Each looks at one point on a
// read-only view of the network and of the placement and proposes where the
// point lies: nowhere, at one solution, or at several that its own
// observations do not tell apart (the stage's measure then chooses, or the
// point waits). A method writes nothing; what it has to say about the point
// (an intersection that cannot be formed) comes back with the proposal.
#pragma once

#include "pelox/compute/plan/approx/Network.h"
#include "pelox/compute/plan/approx/Placement.h"
#include "pelox/compute/plan/approx/Record.h"

#include <vector>

namespace approx {

struct Solution {
    double X = 0.0, Y = 0.0;
    How how = How::Forward;
    int from[3] = {0, 0, 0};  // the points it is computed from (Stn rows)
    // A solution whose position its observations fix no better than two
    // rays crossing under minAngleForward: counted among the solutions, but
    // never taken alone.
    bool narrow = false;

    Made made() const { return Made{how, {from[0], from[1], from[2]}, false}; }
};

struct Proposal {
    std::vector<Solution> at;
    Record said;
};

// Direct problem, part W: an oriented new station from its nearest placed
// target, with the direction and the distance to it.
Proposal polarStation(const View& v, const Placement& p, int i);
// Direct problem, part P: a target of an oriented placed station that
// measured the distance to it.
Proposal polarTarget(const View& v, const Placement& p, int i);
// Forward intersection of the two rays to placed points that cross best
// (above minAngleForward): the point's own directions where its orientation
// is known, and the rays of oriented placed stations.
Proposal forwardIntersection(const View& v, const Placement& p, int i);
// Resection from three directions of the point to placed points: of the
// triples that the angle limit, the danger circle and the triple's own
// sensitivity let through, the one that the point's other directions agree
// with most, then the one that fixes it best.
Proposal resection(const View& v, const Placement& p, int i);
// Linear intersection from two measured distances to placed points, the
// pair that crosses best: both crossings.
Proposal linearIntersection(const View& v, const Placement& p, int i);
// Linear-angular intersection: the distance and direction to the nearest
// placed target and the direction to the farthest; two solutions where the
// base is shorter than the distance.
Proposal linearAngularIntersection(const View& v, const Placement& p, int i);
// A ray of an oriented placed station and the angle that the point's own
// directions to two placed points make: every point of the ray that sees
// the two under that angle.
Proposal rayAndAngle(const View& v, const Placement& p, int i);

// The listing line of point i as the placement holds it: where, how and
// from which points it was placed, and its orientation then.
void listPlaced(Record& r, const ProjectStore& s, const Placement& p, int i);

}  // namespace approx
