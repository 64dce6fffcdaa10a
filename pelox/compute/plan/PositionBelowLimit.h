// A point of the plan network that has a position the computations cannot
// take: they need X and Y of at least NO_PLAN_BELOW (a local system with
// negative coordinates). Such a point has coordinates; the stop says which
// and why, not that it has none.
#pragma once

#include "pelox/store/ProjectStore.h"

#include <string>

// The Stn row holds a negative X or Y (of NO_PLAN_BELOW and more in size).
bool positionBelowLimit(const ProjectStore& s, int c);

// The reason for the protocol and the listing (cp1251, no line end):
// "X = -23779.460 m, Y = 8500.000 m: изчисленията искат X и Y от поне 0.001 m ...".
std::string positionBelowLimitReason(const ProjectStore& s, int c);
