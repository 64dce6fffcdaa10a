// One method of the approximate coordinates called on the points of a store
// as the stage's rounds call it, its placements and words written back into
// Stn, the open listing and the protocol.
#pragma once

#include "pelox/compute/plan/approx/Network.h"
#include "pelox/compute/plan/approx/Rounds.h"
#include "pelox/store/ProjectStore.h"

namespace popmtest {

// The run after the call (its waiting points, its record).
inline approx::Run callOn(ProjectStore& s, approx::Call call) {
    const approx::Network net(s);
    approx::Run run = approx::runOn(approx::takePlacement(s));
    approx::callMethod(approx::networkView(net), run, call);
    for (int i = 1; i < s.networkPointCount; ++i) {
        s.Stn[i].X = run.placement.X[i];
        s.Stn[i].Y = run.placement.Y[i];
    }
    approx::writeRecord(s, run.record);
    return run;
}

inline int computePolarPoints(ProjectStore& s) { return callOn(s, approx::Call::Polar), 1; }
inline int forwardIntersection(ProjectStore& s) { return callOn(s, approx::Call::Forward), 1; }
inline int resection(ProjectStore& s) { return callOn(s, approx::Call::Resection), 1; }
inline int linearIntersection(ProjectStore& s) { return callOn(s, approx::Call::Linear), 1; }
inline int linearAngularIntersection(ProjectStore& s) { return callOn(s, approx::Call::LinearAngular), 1; }

}  // namespace popmtest
