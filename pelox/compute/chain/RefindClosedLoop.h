#pragma once

#include "pelox/store/ProjectStore.h"

// The loop of row `row` of closedTraverses (kind 0) or closedLevelLines
// (kind 1) walked again into pathList; its last position, or 0.
int refindClosedLoop(ProjectStore& s, int row, int kind);
