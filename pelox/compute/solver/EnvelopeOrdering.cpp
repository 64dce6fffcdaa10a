/*
 * Orders the points of a graph so that linked points get nearby positions, which keeps the
 * envelope of the normal matrix small. A graph is reset, given its list sizes and filled by its
 * builder before orderAndNumber takes over. That sorts the lists, searches each connected part
 * from a point near its edge, reverses the order found and has the unknowns numbered from it. The
 * marks carry the state between the parts: a nonzero mark means the point still waits for a
 * position.
 */
#include "pelox/compute/solver/EnvelopeOrdering.h"

#include "pelox/compute/solver/EnvelopeGraphs.h"
#include "pelox/store/ProjectStore.h"

#include "pelox/platform/Cp1251.h"

#include <algorithm>
#include <new>

bool PointGraph::reset(int points) {
    try {
        pointCount = points;
        first.assign(static_cast<std::size_t>(points) + 2, 1);
        links.assign(1, 0);
        degree.assign(static_cast<std::size_t>(points) + 2, 0);
        marks.assign(static_cast<std::size_t>(points) + 2, 1);
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

bool PointGraph::allocateLists(const std::vector<int>& counts) {
    first[1] = 1;
    // Running sums of the counts: 2, 1, 2 give first = 1, 3, 4, 6. links then has 6 elements, with
    // element 0 unused.
    for (int m = 1; m <= pointCount; ++m) first[m + 1] = first[m] + counts[m];
    try {
        links.assign(static_cast<std::size_t>(first[pointCount + 1]), 0);
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

// Rcm takes neighbours in list order, so this sort makes it place those of low degree first. The
// degrees must be final by now.
void sortListsByDegree(PointGraph& graph) {
    for (int m = 1; m <= graph.pointCount; ++m) {
        auto begin = graph.links.begin() + graph.first[m];
        auto end = graph.links.begin() + graph.first[m + 1];
        std::stable_sort(begin, end, [&graph](int a, int b) { return graph.degree[a] < graph.degree[b]; });
    }
}

// Returns the greatest level reached. Points not connected with the root keep level -1, so Fnroot
// never picks them.
int levelStructure(const PointGraph& graph, std::vector<int>& level, int root) {
    level.assign(static_cast<std::size_t>(graph.pointCount) + 2, -1);
    if (root < 1 || root > graph.pointCount) return 0;
    // Breadth first: a point's level is its distance in links from the root.
    std::vector<int> queue;
    queue.reserve(static_cast<std::size_t>(graph.pointCount));
    level[root] = 0;
    queue.push_back(root);
    int depth = 0;
    for (std::size_t q = 0; q < queue.size(); ++q) {
        const int v = queue[q];
        for (int e = graph.first[v]; e < graph.first[v + 1]; ++e) {
            const int w = graph.links[e];
            if (level[w] < 0) {
                level[w] = level[v] + 1;
                depth = std::max(depth, level[w]);
                queue.push_back(w);
            }
        }
    }
    return depth;
}

// Moves repeatedly to the point of lowest degree in the deepest level, which tends towards an end
// of the graph. It stops once the depth has equalled the previous one twice. From the middle of a
// chain of three points the depths run 1, 2, 2, 2 and an end point is returned.
int Fnroot(const PointGraph& graph, std::vector<int>& level, int start) {
    int depth = levelStructure(graph, level, start);
    int previous = 0;
    int repeats = 0;
    int candidate = start;
    do {
        if (depth == previous) ++repeats;
        candidate = 0;
        int best = 9999;
        for (int j = 1; j <= graph.pointCount; ++j)
            if (level[j] == depth && graph.degree[j] < best) {
                best = graph.degree[j];
                candidate = j;
            }
        previous = depth;
        if (candidate == 0) return start;
        depth = levelStructure(graph, level, candidate);
    } while (repeats < 2);
    return candidate;
}

// pathList doubles as the queue of the search. A point loses its mark when it is queued, so it
// cannot be queued again through another neighbour. The result is the first free position, where
// the next connected part starts.
int Rcm(PointGraph& graph, int* pathList, int root, int next) {
    pathList[next] = root;
    graph.marks[root] = 0;
    int last = next;
    int p = next;
    for (; p <= last; ++p) {
        const int v = pathList[p];
        for (int e = graph.first[v]; e < graph.first[v + 1]; ++e) {
            const int w = graph.links[e];
            if (graph.marks[w]) {
                pathList[++last] = w;
                graph.marks[w] = 0;
            }
        }
    }
    return p;
}

int Genrcm(PointGraph& graph, int* pathList, int next, std::string& protocol) {
    const int N = graph.pointCount + 1;
    const int start = next;
    std::vector<int> level;
    for (int v = 1; v < N; ++v) {
        if (!graph.marks[v]) continue;
        const int root = Fnroot(graph, level, v);
        next = Rcm(graph, pathList, root, next);
    }
    if (next != N) {
        protocol += cp1251::format("      ---> Грешен алгоритъм num!=kt%d %d \n", next, N);
        return -1;
    }
    // Reversing this kind of order never enlarges the envelope and often shrinks it. Positions
    // before start, filled by the caller, stay in place.
    std::reverse(pathList + start, pathList + N);
    // Every point exactly once: the positions hold a permutation of 1..N-1.
    std::vector<unsigned char> seen(static_cast<std::size_t>(N) + 1, 0);
    for (int k = 1; k < N; ++k) {
        const int v = pathList[k];
        // The range test comes first because v indexes seen.
        if (v < 1 || v >= N || seen[v]) {
            protocol += cp1251::format("      ---> Rcm Грешен алгоритъм! \n");
            return -1;
        }
        seen[v] = 1;
    }
    return 1;
}

int orderAndNumber(ProjectStore& s, PointGraph& graph, int next, int (*profil)(ProjectStore&)) {
    sortListsByDegree(graph);
    if (Genrcm(graph, s.pathList, next, s.protocolText) < 1) {
        s.protocolText += cp1251::format("      ---> Genrcm Фатална грешка! \n");
        return -1;
    }
    // The numbering reads pathList, so it can run only after the ordering. Every failure of profil
    // is returned as -2.
    if (profil(s) < 1) {
        s.protocolText += cp1251::format("      --->  Profil - Няма неизвестни! \n");
        return -2;
    }
    return 1;
}

int graphMemoryFault(ProjectStore& s) {
    s.protocolText += cp1251::format("      ---> Няма памет за графа на мрежата! \n");
    return -1;
}
