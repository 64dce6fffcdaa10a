// Read-only views of the plan network in the store that the graph builders
// and the plan adjustment share: row ranges, point kinds, table checks.
#pragma once

#include "pelox/store/ProjectStore.h"

#include <string>
#include <vector>

namespace envelope {

// Rows of point m's directions and distances: [begin, end).
inline int npBegin(const ProjectStore& s, int m) { return s.Stn[m].firstNp; }
inline int npEnd(const ProjectStore& s, int m) { return s.Stn[m + 1].firstNp; }
inline int ndBegin(const ProjectStore& s, int m) { return s.Stn[m].firstNd; }
inline int ndEnd(const ProjectStore& s, int m) { return s.Stn[m + 1].firstNd; }

inline bool hasDirections(const ProjectStore& s, int m) { return npEnd(s, m) > npBegin(s, m); }
// A new point of the plan network: a point of the levelling alone owns no
// plan unknowns.
inline bool isNewPoint(const ProjectStore& s, int m) { return m >= s.firstNewPoint && !s.outsidePlan[m]; }
inline bool hasOrientation(const ProjectStore& s, int m) { return s.Stn[m].orientation >= 0.0; }

// True when the point count, the row pointers of Np and Nd and every target
// row stand inside the tables; otherwise `badTarget` tells whether a target
// row (rather than a pointer) is what is wrong.
bool planTablesValid(const ProjectStore& s, bool* badTarget);

// Envelope pointers (scratchRows) for the unknowns numbered in unknownIndex,
// where position k is coupled with positions up to reach[k]: each row of
// position k reaches the last unknown of the farthest position coupled so
// far (the running maximum keeps the envelope free of fill-in outside it).
// -2 with its protocol line when there are no unknowns, else 1.
int setEnvelopePointers(ProjectStore& s, const std::vector<int>& reach);
// The same for any numbering: positions 1..`positions`, position k owning
// the unknowns firstUnknown[k] .. firstUnknown[k+1]-1, into rowStart[1..n+1].
void envelopePointers(int positions, const int* firstUnknown, const std::vector<int>& reach, int* rowStart);

}  // namespace envelope
