// Graphs of the two adjustments of the plan network, their ordering and the
// numbering of their unknowns with the envelope pointers of the normal
// matrix. Afterwards, in the store's work arrays:
//   pathList[k]      the Stn row at position k (k = 1..N-1)
//   scratchPoints[m] the position of Stn row m
//   unknownIndex[k]  the first unknown of position k; unknownIndex[N] = n + 1
//   scratchRows[j]   index of the diagonal element of unknown j in the packed
//                    matrix; scratchRows[n+1] = one past the last element
// The observation tables are left as they were.
#pragma once

#include "pelox/compute/solver/EnvelopeOrdering.h"

struct ProjectStore;

// Plan adjustment: a new point owns dx, dy; a point with directions owns one
// orientation unknown after those. 1 done; -1 ordering failed; -2 no
// unknowns or a bad target row (with their protocol lines).
int buildPlanGraph(ProjectStore& store);

// Adjustment of orientation angles: one unknown per oriented station; links
// are pairs of reciprocal directions. Results as buildPlanGraph.
int buildOrientationGraph(ProjectStore& store);

// The common end of a graph builder: lists sorted by degree, the points
// still marked ordered into pathList from `next` on, then `profil` numbers
// the unknowns. 1, -1 (ordering failed) or -2 (no unknowns), with the
// builder's protocol lines. A builder without memory for its graph reports
// it through graphMemoryFault (-1).
int orderAndNumber(ProjectStore& store, PointGraph& graph, int next, int (*profil)(ProjectStore&));
int graphMemoryFault(ProjectStore& store);

// Numbers of the unknowns and envelope pointers for the order in pathList.
// 1 done; -1 a target row outside the network; -2 no unknowns.
int ProfilPlan(ProjectStore& store);
int ProfilOrientation(ProjectStore& store);
