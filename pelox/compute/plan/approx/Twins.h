// A point that waits with two solutions when nothing else places anything:
// the network is computed on from each of them, deciding the twins it leads
// to in turn, the points so placed are solved together, and the measure
// judges both runs on the same footing.
#pragma once

#include "pelox/compute/plan/approx/Network.h"
#include "pelox/compute/plan/approx/Run.h"

#include <string>

namespace approx {

struct TwinVerdict {
    bool kept = false;        // `run` goes on from the solution kept
    int point = 0;            // else the point nothing decides for,
    std::string reason;       // why (cp1251), naming both solutions
};

// Tries the waiting points in row order; the first whose two runs decide
// gives its run. Where none decides, the first is named.
TwinVerdict decideWaitingPoint(const Network& net, Run& run);

}  // namespace approx
