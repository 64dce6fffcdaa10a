// The points placed one upon another carry the errors of those before them
// on: a resection on resected points, a frame's chains. Solved again
// together by least squares over every observation that touches them, with
// the a-priori errors of the measure as weights, they meet their
// observations as closely as the readings allow. The normal equations are
// ordered and solved in envelope storage, as the adjustment solves its own.
#pragma once

#include "pelox/compute/plan/approx/Network.h"
#include "pelox/compute/plan/approx/Placement.h"
#include "pelox/platform/WorkArray.h"

#include <vector>

namespace approx {

class JointSolve {
public:
    // The unknowns: the coordinates of the placed points marked `movable`,
    // and the orientation of every station one of whose directions touches
    // one, but for the stations marked in `heldOrientation`. The
    // observations: every distance that touches a movable point, and all
    // the directions to placed points of each station with an unknown
    // orientation (they fix it), or those that touch a movable point.
    JointSolve(const View& v, const Placement& p, const std::vector<char>& movable,
               const std::vector<char>& heldOrientation);

    // Gauss-Newton from the placement until the corrections no longer
    // matter. False, with the placement as it was, where the observations
    // do not fix every unknown or the iterations do not settle.
    bool solve(Placement& p);

    int unknowns() const { return n_; }
    int redundancy() const { return static_cast<int>(observations_.size()) - n_; }
    // The solved orientation of station c [gon]; below 0 where it was no
    // unknown.
    double orientation(int c) const { return orientation_[c]; }
    // After solve(): the cofactors [m^2] of the coordinates of `points`, 2k x
    // 2k row-major, X before Y of each; a point held where it is has none
    // (0). False before a solution.
    bool cofactors(const std::vector<int>& points, std::vector<double>& Q) const;

private:
    struct Observation {
        int row;
        bool distance;
        int station, target;
    };
    void order();
    void form(const Placement& p);

    const View v_;  // a copy: callers may pass a view made for the call
    std::vector<Observation> observations_;
    std::vector<char> moves_, orients_;  // does a point own coordinate unknowns, an orientation unknown?
    std::vector<int> x_, o_;  // first coordinate unknown and orientation unknown of each point, or 0
    std::vector<double> orientation_;
    int n_ = 0;
    std::vector<int> rowStart_;
    // The normal matrix in envelope storage: megabytes on a large network,
    // which a fresh vector would fault in page by page on every frame.
    WorkArray A_;
    std::size_t stored_ = 0;  // elements of A_ in use
    std::vector<double> b_;
};

}  // namespace approx
