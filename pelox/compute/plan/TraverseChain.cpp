// Shortest chain of plan links between two picked points (scheme view).
#include "pelox/compute/plan/Traverse.h"

#include "pelox/compute/core/Finders.h"
#include "pelox/compute/plan/ApproxGeometry.h"
#include "pelox/compute/solver/TraverseLinks.h"

#include <vector>

using namespace approx;

// Spreads levels breadth-first from the second-last pick until the last one is reached, so the
// chain has the fewest legs, whatever their lengths. The chain is then taken back down the levels
// into the list, and count changes only once that succeeds.
int findPlanChain(ProjectStore& s, int& count, int* list, int capacity) {
    if (count < 2) return 1;
    const int N = s.networkPointCount;
    const int a = list[count - 1], b = list[count];
    if (a < 1 || a >= N || b < 1 || b >= N || !envelope::planTablesValid(s, nullptr)) return -1;
    const int ng = s.firstNewPoint;
    std::vector<int> level(static_cast<size_t>(N) + 1, 0);
    level[a] = 1;
    for (int L = 1; level[b] == 0; ++L) {
        bool added = false;
        for (int i = 1; i < N; ++i) {
            if (level[i] != L) continue;
            for (int r = npBegin(s, i); r < npEnd(s, i); ++r) {
                const int t = s.Np[r].n;
                // A point keeps its first, lowest level; two given points are not linked directly.
                if (level[t] != 0 || (i < ng && t < ng)) continue;
                if (findDirection(s, t, i) > 0 &&
                    (findDistance(s, i, t) > 0 || findDistance(s, t, i) > 0)) {
                    level[t] = L + 1;
                    added = true;
                }
            }
        }
        // Without this stop an unreachable b would keep the loop running.
        if (!added) return -1;
    }
    const int d = level[b];
    // Level k belongs at position count - 2 + k: with count 3 and d 4 the chain fills 2..5. The
    // same point picked twice gives d 1, and count drops by one.
    const int last = count + d - 2;
    if (last + 1 > capacity || last >= MAXPOINTS) return -1;
    if (!traverse::chainDownLevels(s, level, b, list, count - 2)) return -1;
    count = last;
    for (int p = 1; p <= count; ++p) s.pathList[p] = list[p];
    return 1;
}
