// The order of the network points by number, which Pogi's steps use to find
// the Stn row of a target.
#pragma once

#include "pelox/store/ProjectStore.h"

#include <vector>

// order[1..networkPointCount-1] = the Stn rows sorted by number (stable);
// sortedNumbers[1..] = their numbers in that order.
void sortRowsByNumber(const ProjectStore& s, int* order, std::vector<int>& sortedNumbers);

// Sets the target row of every Dpi row: 0 for a detail target, else the row
// order[p] of the position p that holds the target among the sorted numbers.
// Returns the number of targets that are no point of the table (their target
// row stays 0).
int resolveTargetRows(ProjectStore& s, const int* order, const std::vector<int>& sortedNumbers);
