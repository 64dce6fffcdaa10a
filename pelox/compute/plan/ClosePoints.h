// Two network points closer together than any observed side may be: after
// the approximate coordinates usually a misnumbered target that became a
// point of its own beside the real one.
#pragma once

#include "pelox/store/ProjectStore.h"

#include <string>

constexpr double CLOSE_POINTS_M = 0.5;

// The protocol line naming Stn rows a and b.
std::string closePointsLine(const ProjectStore& s, int a, int b);

// Names the pairs of points 1..networkPointCount-1 closer than
// CLOSE_POINTS_M in the protocol and the open listing (the first hundred);
// the number of pairs.
int reportClosePoints(ProjectStore& s);
