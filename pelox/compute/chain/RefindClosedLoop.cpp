// The chain of a stored closed traverse or closed level line, for the scheme
// view.
#include "pelox/compute/chain/RefindClosedLoop.h"

#include "pelox/compute/plan/Traverse.h"

#include "pelox/compute/levelling/LevelLine.h"
#include "pelox/store/ProjectStore.h"

// Rebuilds the point chain of a stored loop from its first two points alone, by repeating the walk
// and then reducing it to a simple loop. The previous contents of pathList are lost.
int refindClosedLoop(ProjectStore& s, int row, int kind) {
    if (row < 1) return 0;
    const bool level = kind == 1;
    const int count = level ? s.closedLevelLineCount : s.closedTraverseCount;
    if (row >= count || row >= MAXPOINTS) return 0;
    const ClosedLoop& loop = level ? s.closedLevelLines[row] : s.closedTraverses[row];
    const int N = s.networkPointCount;
    if (loop.start < 1 || loop.start >= N || loop.next < 1 || loop.next >= N) return 0;
    const int e = level ? walkClosedLevelLine(s, loop.start, loop.next) : walkClosedTraverse(s, loop.start, loop.next);
    // A closed walk repeats its first point at position e, so the triangle A-B-C-A gives 4, the
    // smallest accepted.
    if (e < 4 || s.pathList[e] != s.pathList[1]) return 0;
    return reduceToSimpleLoop(s, e);
}
