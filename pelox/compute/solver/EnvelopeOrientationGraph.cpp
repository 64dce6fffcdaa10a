/*
 * Numbers the orientation unknowns, at most one per point, so that their normal matrix fits a
 * narrow envelope. buildOrientationGraph checks the tables, flags the direction rows that form no
 * link, builds neighbour lists from the rest and hands the graph to orderAndNumber together with
 * ProfilOrientation. The latter needs pathList filled at every position 1..N-1 and turns that
 * order into unknownIndex and the reach of each position.
 */
#include "pelox/compute/solver/EnvelopeGraphs.h"

#include "pelox/compute/solver/EnvelopeNetwork.h"
#include "pelox/platform/Cp1251.h"
#include "pelox/store/ProjectStore.h"

#include <algorithm>
#include <new>
#include <vector>

using namespace envelope;

namespace {

bool hasIncludedDirection(const ProjectStore& s, const std::vector<unsigned char>& excluded, int from, int to) {
    for (int r = npBegin(s, from); r < npEnd(s, from); ++r)
        if (s.Np[r].n == to && !excluded[r]) return true;
    return false;
}

bool hasDirectionTo(const ProjectStore& s, int from, int to) {
    for (int r = npBegin(s, from); r < npEnd(s, from); ++r)
        if (s.Np[r].n == to) return true;
    return false;
}

}  // namespace

int ProfilOrientation(ProjectStore& s) {
    const int N = s.networkPointCount;
    s.unknownIndex[0] = 0;
    s.unknownIndex[1] = 1;
    // A running count in which a point without orientation adds nothing: orientation yes, no, yes
    // gives 1, 2, 2, 3, so unknownIndex[N] - 1 is the number of unknowns.
    for (int k = 1; k < N; ++k)
        s.unknownIndex[k + 1] = s.unknownIndex[k] + (hasOrientation(s, s.pathList[k]) ? 1 : 0);
    for (int k = 1; k < N; ++k) s.scratchPoints[s.pathList[k]] = k;
    std::vector<int> reach(static_cast<std::size_t>(N) + 1);
    for (int k = 0; k <= N; ++k) reach[k] = k;
    for (int k = 1; k < N; ++k) {
        const int v = s.pathList[k];
        if (!hasOrientation(s, v)) continue;
        for (int r = npBegin(s, v); r < npEnd(s, v); ++r) {
            const int t = s.Np[r].n;
            if (t < 1 || t >= N) {
                s.protocolText += cp1251::format("  ** Profil Отрицателен номер! \n");
                return -1;
            }
            if (!hasOrientation(s, t) || (!isNewPoint(s, v) && !isNewPoint(s, t)) || !hasDirectionTo(s, t, v))
                continue;
            const int p = s.scratchPoints[t];
            // Either end may come first in the order, so both are raised: a link between positions
            // 2 and 5 lifts reach[2] to at least 5.
            reach[k] = std::max(reach[k], p);
            reach[p] = std::max(reach[p], k);
        }
    }
    return setEnvelopePointers(s, reach);
}

int buildOrientationGraph(ProjectStore& s) {
    bool badTarget = false;
    if (!planTablesValid(s, &badTarget)) {
        s.protocolText += cp1251::format("  ** Profil Отрицателен номер! \n");
        s.protocolText += cp1251::format("      --->  Profil - Няма неизвестни! \n");
        return -2;
    }
    const int N = s.networkPointCount;
    const int npRows = s.Stn[N].firstNp;
    std::vector<unsigned char> excluded;
    PointGraph graph;
    try {
        excluded.assign(static_cast<std::size_t>(npRows) + 1, 0);
    } catch (const std::bad_alloc&) {
        return graphMemoryFault(s);
    }
    if (!graph.reset(N - 1)) return graphMemoryFault(s);
    // A link is a pair of reciprocal directions between oriented stations
    // that are not both given.
    for (int m = 1; m < N; ++m)
        for (int r = npBegin(s, m); r < npEnd(s, m); ++r) {
            // A row excluded here no longer counts as the reciprocal of a row met later, so its
            // partner at a higher station drops out too.
            const int t = s.Np[r].n;
            if (!hasOrientation(s, m) || (!isNewPoint(s, m) && !isNewPoint(s, t)) ||
                !hasIncludedDirection(s, excluded, t, m))
                excluded[r] = 1;
        }
    // One-sided lists: each of two reciprocal stations lists the other.
    std::vector<int> counts(static_cast<std::size_t>(N) + 1, 0);
    for (int m = 1; m < N; ++m)
        if (hasOrientation(s, m))
            for (int r = npBegin(s, m); r < npEnd(s, m); ++r)
                if (!excluded[r]) ++counts[m];
    if (!graph.allocateLists(counts)) return graphMemoryFault(s);
    // The tests must match the counting pass, or e would run past first[m+1] into the next list.
    for (int m = 1; m < N; ++m) {
        int e = graph.first[m];
        if (hasOrientation(s, m))
            for (int r = npBegin(s, m); r < npEnd(s, m); ++r)
                if (!excluded[r]) graph.links[e++] = s.Np[r].n;
    }
    // Degrees; points without links are placed at once.
    int next = 1;
    // An oriented station placed here still gets its unknown, since ProfilOrientation goes by
    // hasOrientation and not by links.
    for (int m = 1; m < N; ++m) {
        graph.degree[m] = graph.listLength(m);
        if (graph.listLength(m) == 0) {
            s.pathList[next++] = m;
            graph.marks[m] = 0;
        } else {
            graph.marks[m] = 1;
        }
    }
    return orderAndNumber(s, graph, next, ProfilOrientation);
}
