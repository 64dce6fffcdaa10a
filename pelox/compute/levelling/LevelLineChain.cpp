/*
 * Joins the last two picks by a breadth-first search over the height differences, then traces the
 * chain back from the target through ever lower levels. The chain replaces both picks in the list,
 * and the extended list is copied to pathList for the line computation.
 */
#include "pelox/compute/levelling/LevelLine.h"

#include <cstdint>
#include <vector>

using namespace levelling;

int findLevelChain(ProjectStore& s, int& count, int* list, int capacity) {
    if (count < 2) return 1;
    const int N = s.networkPointCount;
    if (!heightTablesValid(s) || count >= capacity) return -1;
    const int start = list[count - 1], target = list[count];
    if (start < 1 || start >= N || target < 1 || target >= N) return -1;

    std::vector<std::uint8_t> level(static_cast<std::size_t>(N) + 1, 0);
    level[start] = 1;
    // A link between two given benchmarks is no part of a chain.
    auto allowed = [&](int i, int u) { return !isBenchmark(s, i) || !isBenchmark(s, u); };
    for (int L = 1; level[target] == 0; ++L)
        if (!labelNextLevel(s, level, L, allowed)) return -1;

    const int lambda = level[target];
    // The start keeps its place, so lambda - 2 entries are added: count 3 and level 4 give 5, with
    // the chain in list[2..5]. The same point picked twice has level 1 and shrinks the list by
    // one.
    const int newCount = count + lambda - 2;
    if (count - 1 + lambda - 1 >= capacity || newCount >= MAXPOINTS) return -1;
    int cur = target;
    for (int L = lambda; L >= 1; --L) {
        list[count - 1 + L - 1] = cur;
        if (L > 1 && (cur = lowerNeighbour(s, level, cur)) == 0) return -1;
    }
    count = newCount;
    if (count > 1)
        for (int i = 1; i <= count; ++i) s.pathList[i] = list[i];
    return 1;
}
