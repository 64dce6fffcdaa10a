// The preliminary processing as the menu command runs it.
#pragma once

#include "pelox/compute/core/ComputeHost.h"
#include "pelox/compute/pogi/Pogi.h"
#include "pelox/store/ProjectStore.h"

// The preliminary processing as the menu command runs it: an information box
// and 0 when the loaded data hold no measurement; otherwise initComputation,
// an empty protocol, buildWorkingCopy and Pogi. Returns 1 when Pogi finished,
// else 0. `pogiRan` (when given) tells whether Pogi ran, so that the caller
// can show the protocol of a stopped run. `heights` go to Pogi's reductions.
int runPreliminaryProcessing(ProjectStore& s, ComputeHost& host, bool* pogiRan = nullptr,
                             const ReductionHeights* heights = nullptr);
