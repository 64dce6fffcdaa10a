// Which network points belong to the plan network: those that a direction or
// a distance joins. A point reached by height differences alone has no plan
// position to compute, and the plan stages leave it out.
#pragma once

#include "pelox/store/ProjectStore.h"

// Sets outsidePlan for Stn rows 1..networkPointCount-1 from Np and Nd (and
// clears it everywhere else); the number of points in the plan network.
int markPlanNetwork(ProjectStore& s);

inline bool inPlanNetwork(const ProjectStore& s, int m) { return !s.outsidePlan[m]; }

// Does any direction or distance stand in Np or Nd?
bool hasPlanObservations(const ProjectStore& s);
