#include "pelox/compute/solver/EnvelopeGraphs.h"

#include "pelox/compute/solver/EnvelopeNetwork.h"
#include "pelox/platform/Cp1251.h"
#include "pelox/store/ProjectStore.h"

#include <algorithm>
#include <new>
#include <vector>

using namespace envelope;

namespace {

// Observation rows left out of the graph while it is built; the tables
// themselves are never touched.
struct Exclusions {
    std::vector<unsigned char> np, nd;
};

// First still included row of station `from` towards `to`, else 0.
int includedRow(const ProjectStore& s, const std::vector<unsigned char>& excluded, bool directions, int from, int to) {
    const int begin = directions ? npBegin(s, from) : ndBegin(s, from);
    const int end = directions ? npEnd(s, from) : ndEnd(s, from);
    for (int r = begin; r < end; ++r) {
        const int target = directions ? s.Np[r].n : s.Nd[r].n;
        if (target == to && !excluded[r]) return r;
    }
    return 0;
}

void exclude(const ProjectStore& s, std::vector<unsigned char>& excluded, bool directions, int from, int to) {
    const int r = includedRow(s, excluded, directions, from, to);
    if (r) excluded[r] = 1;
}

int noUnknowns(ProjectStore& s) {
    s.protocolText += cp1251::format("      --->  Profil - Няма неизвестни! \n");
    return -2;
}

// Checks the tables before any of them is used as an index.
bool checkTables(ProjectStore& s) {
    bool badTarget = false;
    if (envelope::planTablesValid(s, &badTarget)) return true;
    s.protocolText += cp1251::format("  ** Profil Отрицателен номер! \n");
    return false;
}

}  // namespace

int ProfilPlan(ProjectStore& s) {
    const int N = s.networkPointCount;
    s.unknownIndex[0] = 0;
    s.unknownIndex[1] = 1;
    for (int k = 1; k < N; ++k) {
        const int v = s.pathList[k];
        s.unknownIndex[k + 1] = s.unknownIndex[k] + (hasDirections(s, v) ? 1 : 0) + (isNewPoint(s, v) ? 2 : 0);
    }
    for (int k = 1; k < N; ++k) s.scratchPoints[s.pathList[k]] = k;
    std::vector<int> reach(static_cast<std::size_t>(N) + 1);
    for (int k = 0; k <= N; ++k) reach[k] = k;
    for (int k = 1; k < N; ++k) {
        const int v = s.pathList[k];
        auto couple = [&](int t) {
            if (t < 1 || t >= N) return false;
            if (isNewPoint(s, t)) {
                const int p = s.scratchPoints[t];
                reach[k] = std::max(reach[k], p);
                reach[p] = std::max(reach[p], k);
            }
            return true;
        };
        for (int r = npBegin(s, v); r < npEnd(s, v); ++r)
            if (!couple(s.Np[r].n)) {
                s.protocolText += cp1251::format("  ** Profil Отрицателен номер! \n");
                return -1;
            }
        for (int r = ndBegin(s, v); r < ndEnd(s, v); ++r)
            if (!couple(s.Nd[r].n)) {
                s.protocolText += cp1251::format("  ** Profil Отрицателен номер! \n");
                return -1;
            }
    }
    return setEnvelopePointers(s, reach);
}

int buildPlanGraph(ProjectStore& s) {
    if (!checkTables(s)) return noUnknowns(s);
    const int N = s.networkPointCount;
    const int ng = s.firstNewPoint;
    const int npRows = s.Stn[N].firstNp;
    const int ndRows = s.Stn[N].firstNd;
    Exclusions ex;
    PointGraph graph;
    try {
        ex.np.assign(static_cast<std::size_t>(npRows) + 1, 0);
        ex.nd.assign(static_cast<std::size_t>(ndRows) + 1, 0);
    } catch (const std::bad_alloc&) {
        return graphMemoryFault(s);
    }
    if (!graph.reset(N - 1)) return graphMemoryFault(s);

    // Observations of given points couple no unknowns of the target.
    for (int r = 1; r < npRows; ++r)
        if (s.Np[r].n < ng) ex.np[r] = 1;
    for (int r = 1; r < ndRows; ++r)
        if (s.Nd[r].n < ng) ex.nd[r] = 1;
    // A direction stands for the whole pair of points: the reverse
    // direction and the distances of the pair add no further link.
    for (int m = 1; m < N; ++m)
        for (int r = npBegin(s, m); r < npEnd(s, m); ++r) {
            const int t = s.Np[r].n;
            if (ex.np[r] || t <= m) continue;
            exclude(s, ex.np, true, t, m);
            exclude(s, ex.nd, false, m, t);
            exclude(s, ex.nd, false, t, m);
        }
    // A distance from a given point couples nothing of that point; of two
    // reciprocal distances one link is enough.
    for (int m = 1; m < N; ++m)
        for (int r = ndBegin(s, m); r < ndEnd(s, m); ++r) {
            const int t = s.Nd[r].n;
            if (ex.nd[r] || t <= m) continue;
            if (m < ng) ex.nd[r] = 1;
            exclude(s, ex.nd, false, t, m);
        }
    // Lists, every link at both ends, sized from the links found.
    std::vector<int> counts(static_cast<std::size_t>(N) + 1, 0);
    for (int m = 1; m < N; ++m) {
        for (int r = npBegin(s, m); r < npEnd(s, m); ++r)
            if (!ex.np[r]) ++counts[m], ++counts[s.Np[r].n];
        for (int r = ndBegin(s, m); r < ndEnd(s, m); ++r)
            if (!ex.nd[r]) ++counts[m], ++counts[s.Nd[r].n];
    }
    if (!graph.allocateLists(counts)) return graphMemoryFault(s);
    std::vector<int> fill(graph.first.begin(), graph.first.end());
    auto link = [&](int a, int b) {
        graph.links[fill[a]++] = b;
        graph.links[fill[b]++] = a;
    };
    for (int m = 1; m < N; ++m) {
        for (int r = npBegin(s, m); r < npEnd(s, m); ++r)
            if (!ex.np[r]) link(m, s.Np[r].n);
        for (int r = ndBegin(s, m); r < ndEnd(s, m); ++r)
            if (!ex.nd[r]) link(m, s.Nd[r].n);
    }
    // Given points without directions own no unknowns: placed first.
    int next = 1;
    for (int m = 1; m < N; ++m) {
        if (m < ng && !hasDirections(s, m)) {
            s.pathList[next++] = m;
            graph.marks[m] = 0;
            graph.degree[m] = 0;
            continue;
        }
        graph.marks[m] = 1;
        int degree = (m >= ng ? 2 : 0) + (hasDirections(s, m) ? 1 : 0);
        for (int e = graph.first[m]; e < graph.first[m + 1]; ++e)
            if (graph.links[e] >= ng) degree += 2;
        graph.degree[m] = degree;
    }
    // Points without links need no ordering.
    for (int m = 1; m < N; ++m)
        if (graph.marks[m] && graph.listLength(m) == 0) {
            s.pathList[next++] = m;
            graph.marks[m] = 0;
        }
    const int ordered = orderAndNumber(s, graph, next, ProfilPlan);
    if (ordered < 1) return ordered;
    s.protocolText += cp1251::format("            Брой дадени точки: %d        Брой на всички точки: %d \n", ng - 1,
                                     N - 1);
    return 1;
}
