// Two network points closer together than any observed side may be. Joined
// by a direction or a distance they stop the plan adjustment (no bearing, no
// coefficients); not joined they are a warning after the approximate
// coordinates: a pillar and its eccentric mark, or a misnumbered target that
// became a point of its own beside the real one.
#pragma once

#include "pelox/store/ProjectStore.h"

#include <string>

constexpr double CLOSE_POINTS_M = 0.5;

// The protocol line naming Stn rows a and b.
std::string closePointsLine(const ProjectStore& s, int a, int b);

// Warns of the pairs of plan points closer than CLOSE_POINTS_M that no
// direction or distance joins: one line each with both names and the
// distance, in the protocol and the open listing (the first hundred); the
// number of pairs.
int reportClosePoints(ProjectStore& s);
