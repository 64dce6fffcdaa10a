/*
 * Decides which Stn rows take part in the plan computation, from the observation ranges that
 * consecutive Stn rows delimit in Np and Nd. Row networkPointCount is no point but the end marker
 * of those ranges.
 */
#include "pelox/compute/core/PlanNetwork.h"

#include <algorithm>

int markPlanNetwork(ProjectStore& s) {
    std::fill(std::begin(s.outsidePlan), std::end(s.outsidePlan), std::uint8_t{0});
    const int N = s.networkPointCount;
    if (N < 1 || N >= MAXPOINTS) return 0;
    // Provisional: equal starts mean that point m has no direction or distance of its own, and
    // join below clears the flag if another point observes it.
    for (int m = 1; m < N; ++m)
        s.outsidePlan[m] = s.Stn[m + 1].firstNp == s.Stn[m].firstNp && s.Stn[m + 1].firstNd == s.Stn[m].firstNd;
    auto join = [&](int target) {
        if (target >= 1 && target < N) s.outsidePlan[target] = 0;
    };
    for (int r = 1; r < s.Stn[N].firstNp && r < MAXMEASURES; ++r) join(s.Np[r].n);
    for (int r = 1; r < s.Stn[N].firstNd && r < MAXMEASURES; ++r) join(s.Nd[r].n);
    int planPoints = 0;
    for (int m = 1; m < N; ++m) planPoints += inPlanNetwork(s, m) ? 1 : 0;
    return planPoints;
}

bool hasPlanObservations(const ProjectStore& s) {
    const int N = s.networkPointCount;
    if (N < 1 || N >= MAXPOINTS) return false;
    return s.Stn[N].firstNp > s.Stn[1].firstNp || s.Stn[N].firstNd > s.Stn[1].firstNd;
}
