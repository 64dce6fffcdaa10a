// Helpers of the traverse searches: links of the plan network and the
// repeated points of a closed walk held in pathList.
#pragma once

#include "pelox/store/ProjectStore.h"

#include <vector>

namespace traverse {

// a and b observe each other and a distance is measured in either direction.
bool planLink(const ProjectStore& s, int a, int b);

// Goes down the breadth-first levels from point `from` to level 1: the point
// of level L goes to list[base + L]; the one below a point is the first
// target in its direction rows that has the level below and a plan link to
// it. False when a step finds none.
bool chainDownLevels(const ProjectStore& s, const std::vector<int>& level, int from, int* list, int base);

// For every direction row r of a point a towards b: b where planLink(s, b, a),
// else 0, for searches that ask it of the same rows many times.
std::vector<int> planLinksBack(const ProjectStore& s);

// chainDownLevels with the links read from planLinksBack.
bool chainDownLevels(const ProjectStore& s, const std::vector<int>& level, int from, int* list, int base,
                     const std::vector<int>& linkedBack);

// The repeated point of the walk pathList[1..e]: of all position pairs
// i1 < j1 <= e holding the same point, the largest i1 and for it the largest
// j1. False when there is none.
bool findRepeatedPair(const ProjectStore& s, int e, int& i1, int& j1);

// Fills estimates firstSlot..firstSlot+2 from the normalised misclosures
// fb, fx, fy[1..count]; appends "( count броя )" to the protocol, with the
// three sigmas when each of the first `slotsNeeded` estimates keeps more than
// two values, and writes the three statistics texts to the listing. The fy
// line of the included traverses keeps its own spelling.
void writeTraverseEstimates(ProjectStore& s, int firstSlot, int count, float* fb, float* fx, float* fy,
                            int slotsNeeded, bool includedTraverses);

// Removes positions i1+1..j1 of pathList[1..e]; returns the new last position.
int dropPositions(ProjectStore& s, int e, int i1, int j1);

}  // namespace traverse

// Moves the centroid (X, Y) of the loop pathList[start..end] to a label
// position inside it (loops of 6 legs and more).
void placeLoopLabel(const ProjectStore& s, double& X, double& Y, int start, int end);
