/*
 * Orders the unknown heights and lays out the envelope of their normal matrix. buildLevellingGraph
 * puts the fixed points at the front of pathList, links unknowns that share a height difference
 * and lets Genrcm order them from the next free position. ProfilLevelling then turns that order
 * into unknown numbers (unknownIndex), positions by Stn row (scratchPoints) and row starts
 * (scratchRows). heightUnknownNumber depends on the first two, so it is valid once ProfilLevelling
 * has filled them.
 */
#include "pelox/compute/levelling/Pinm.h"

#include "pelox/compute/levelling/LevelLine.h"
#include "pelox/compute/solver/EnvelopeOrdering.h"
#include "pelox/platform/Cp1251.h"
#include "pelox/store/ProjectStore.h"

#include <algorithm>
#include <vector>

using namespace levelling;

// A new point without Nh rows would enter no observation and leave a zero on the diagonal, so it
// is kept out of the unknowns.
bool isHeightUnknown(const ProjectStore& s, int i) { return !isBenchmark(s, i) && nhCount(s, i) > 0; }

// Goes from Stn row to position in pathList, then to number. The test has to come first: at a
// fixed point's position unknownIndex holds the number of the next unknown, not 0.
int heightUnknownNumber(const ProjectStore& s, int e) {
    return isHeightUnknown(s, e) ? s.unknownIndex[s.scratchPoints[e]] : 0;
}

int ProfilLevelling(ProjectStore& s) {
    const int N = s.networkPointCount;
    s.unknownIndex[0] = 0;
    s.unknownIndex[1] = 1;
    // A running count: with a fixed point followed by two unknowns, entries 1 to 4 become 1, 1, 2,
    // 3, and n is the last less 1, here 2.
    for (int k = 1; k < N; ++k) s.unknownIndex[k + 1] = s.unknownIndex[k] + (isHeightUnknown(s, s.pathList[k]) ? 1 : 0);
    for (int k = 1; k < N; ++k) s.scratchPoints[s.pathList[k]] = k;
    std::vector<int> last(static_cast<std::size_t>(N) + 1, 0);
    for (int k = 1; k < N; ++k) last[k] = isBenchmark(s, s.pathList[k]) ? 0 : s.unknownIndex[k];
    for (int k = 1; k < N; ++k) {
        const int v = s.pathList[k];
        if (isBenchmark(s, v)) continue;
        for (int r = nhBegin(s, v); r < nhEnd(s, v); ++r) {
            const int m = s.Nh[r].n;
            if (m < 1 || m >= N) {
                s.protocolText += "  ** Profil " + std::string(cp1251::lit("Отрицателен номер")) + " \\n";
                return -1;
            }
            if (!isHeightUnknown(s, m)) continue;
            const int p = s.scratchPoints[m];
            // Both ends are raised, so a link widens the envelope whichever of its points comes
            // first in the order.
            last[k] = std::max(last[k], s.unknownIndex[p]);
            last[p] = std::max(last[p], s.unknownIndex[k]);
        }
    }
    const int n = s.unknownIndex[N] - 1;
    if (n < 1) {
        s.protocolText += cp1251::format("  ** Profil - Няма неизвестни \n");
        return -2;
    }
    s.scratchRows[0] = 0;
    s.scratchRows[1] = 1;
    int R = 0;
    for (int k = 1; k < N; ++k) {
        // R never falls, which leaves room for the elements that elimination fills in. With n = 3
        // and a single link 1-3, the rows hold 3, 2 and 1 elements and start at 1, 4 and 6; the
        // closing pointer is 7.
        R = std::min(n, std::max(R, last[k]));
        if (!isHeightUnknown(s, s.pathList[k])) continue;
        const int j = s.unknownIndex[k];
        s.scratchRows[j + 1] = s.scratchRows[j] + R - j + 1;
    }
    return 1;
}

int buildLevellingGraph(ProjectStore& s) {
    const int N = s.networkPointCount;
    PointGraph graph;
    if (!graph.reset(N - 1)) {
        s.protocolText += cp1251::format("      ---> Няма памет за графа на мрежата! \n");
        return -1;
    }
    int next = 1, fixed = 0;
    for (int i = 1; i < N; ++i)
        if (!isHeightUnknown(s, i)) {
            s.pathList[next++] = i;
            graph.marks[i] = 0;
            ++fixed;
        }
    // The lists are sized here and filled below under the same condition; the two must agree or
    // links would run past a point's list.
    std::vector<int> counts(static_cast<std::size_t>(N) + 1, 0);
    for (int i = 1; i < N; ++i) {
        if (!isHeightUnknown(s, i)) continue;
        for (int r = nhBegin(s, i); r < nhEnd(s, i); ++r)
            if (isHeightUnknown(s, s.Nh[r].n)) ++counts[i];
    }
    if (!graph.allocateLists(counts)) {
        s.protocolText += cp1251::format("      ---> Няма памет за графа на мрежата! \n");
        return -1;
    }
    for (int i = 1; i < N; ++i) {
        int e = graph.first[i];
        if (isHeightUnknown(s, i))
            for (int r = nhBegin(s, i); r < nhEnd(s, i); ++r)
                if (isHeightUnknown(s, s.Nh[r].n)) graph.links[e++] = s.Nh[r].n;
        graph.degree[i] = graph.listLength(i);
    }
    // Unknowns linked to no other unknown are numbered by Genrcm in their
    // Stn order among the other components, so the reversal puts them where
    // the listing expects them.
    sortListsByDegree(graph);
    if (Genrcm(graph, s.pathList, next, s.protocolText) < 1) {
        s.protocolText += cp1251::format("      --->  Genrcm Фатална грешка \n");
        return -1;
    }
    if (ProfilLevelling(s) < 1) {
        s.protocolText += cp1251::format("      --->  Profil - Няма неизвестни \n");
        return -2;
    }
    s.protocolText += cp1251::format("            Брой дадени репери: %d        Брой на всички точки: %d \n", fixed,
                                     N - 1);
    return 1;
}
