// Stage VIII of Popm: approximate coordinates of the new points of the plan
// network that the traverses left without them, the starting values of the
// plan adjustment. The steps, in this order:
//  1. rounds of the methods and of the orientation of the stations they
//     place, until a round places nothing (Rounds.h);
//  2. pairs of points that distances alone fix together, then the rounds
//     again (DistancePairs.h);
//  3. where points are left, a local frame of their own, adjusted and fitted
//     onto its given points with a scale, then the rounds again; a frame
//     that nothing checks places its points marked unchecked (LocalFrame.h);
//  4. where a point waits with two solutions that nothing told apart, the
//     network is computed on from each, through the twins it leads to, the
//     points so placed are solved together, and the solution whose network
//     fits its observations is kept; where both fit, or neither, nothing
//     decides (Twins.h);
//  5. the points placed one upon another solved again together by every
//     observation that touches them (JointSolve.h).
// Each step reads the network and proposes; the stage alone places, and it
// writes Popm.lis and the protocol once, from the run it keeps.
#pragma once

#include "pelox/compute/plan/approx/Run.h"

#include <string>
#include <vector>

struct ProjectStore;

namespace approx {

struct ApproxOutcome {
    enum Result {
        Done,          // every point placed that could be; Stn holds them
        FrameRefused,  // no local frame that holds two given points is checked and fits (stop written)
        Undecided,     // `point` has two solutions and nothing decides between them
        Unconfirmed,   // the points placed miss their observations and no joint solution settles (stop written)
    };
    Result result = Done;
    int point = 0;
    std::string reason;  // Undecided: why, naming both solutions (cp1251)
    // The widest crossing narrower than allowed that kept a given point out
    // of a local frame, for the reason of a point left without coordinates.
    RayCrossing narrow;
    // The points placed that no observation beyond those that fix them
    // checks, in row order: a gross error in their observations cannot show.
    std::vector<int> unchecked;
};

ApproxOutcome approximateCoordinates(ProjectStore& s);

// Why point c stayed without coordinates (cp1251), from its directions and
// distances to the points placed, and from the narrow crossing that kept a
// local frame bearing on it from its given points: for the surveyor, beside
// the stop.
std::string whyWithoutCoordinates(const ProjectStore& s, int c, const RayCrossing& narrowInFrame = {});

}  // namespace approx
