/*
 * Helpers for tracing traverses and loops over plan links and for reporting their misclosures.
 * chainDownLevels walks from a point back to level 1, and planLinksBack prepares its link tests
 * for repeated walks over unchanged rows. findRepeatedPair and dropPositions together cut a closed
 * stretch out of pathList, while placeLoopLabel shifts a label position by the points of a loop.
 */
#include "pelox/compute/solver/TraverseLinks.h"

#include "pelox/compute/core/Finders.h"
#include "pelox/compute/core/Statistics.h"
#include "pelox/compute/solver/EnvelopeNetwork.h"

namespace traverse {

// Directions must exist both ways but one distance is enough, so exchanging a and b gives the same
// answer.
bool planLink(const ProjectStore& s, int a, int b) {
    return findDirection(s, a, b) > 0 && findDirection(s, b, a) > 0 &&
           (findDistance(s, a, b) > 0 || findDistance(s, b, a) > 0);
}

bool chainDownLevels(const ProjectStore& s, const std::vector<int>& level, int from, int* list, int base) {
    list[base + level[from]] = from;
    int cur = from;
    // The first suitable row is taken without going back on a dead end, and false leaves the
    // entries already written. Level 3 with base 10 fills list[13], list[12], list[11].
    for (int L = level[from]; L > 1; --L) {
        int prev = 0;
        for (int r = envelope::npBegin(s, cur); r < envelope::npEnd(s, cur) && prev == 0; ++r) {
            const int t = s.Np[r].n;
            if (level[t] == L - 1 && planLink(s, t, cur)) prev = t;
        }
        if (prev == 0) return false;
        list[base + L - 1] = prev;
        cur = prev;
    }
    return true;
}

// Entry r is the target of row r where a plan link exists, else 0, which no point uses.
std::vector<int> planLinksBack(const ProjectStore& s) {
    const int N = s.networkPointCount;
    std::vector<int> linked(static_cast<std::size_t>(N > 0 ? envelope::npEnd(s, N - 1) : 0) + 1, 0);
    for (int a = 1; a < N; ++a)
        for (int r = envelope::npBegin(s, a); r < envelope::npEnd(s, a); ++r)
            if (planLink(s, s.Np[r].n, a)) linked[static_cast<std::size_t>(r)] = s.Np[r].n;
    return linked;
}

bool chainDownLevels(const ProjectStore& s, const std::vector<int>& level, int from, int* list, int base,
                     const std::vector<int>& linkedBack) {
    list[base + level[from]] = from;
    int cur = from;
    for (int L = level[from]; L > 1; --L) {
        int prev = 0;
        for (int r = envelope::npBegin(s, cur); r < envelope::npEnd(s, cur) && prev == 0; ++r) {
            const int t = linkedBack[static_cast<std::size_t>(r)];
            if (t != 0 && level[t] == L - 1) prev = t;
        }
        if (prev == 0) return false;
        list[base + L - 1] = prev;
        cur = prev;
    }
    return true;
}

bool findRepeatedPair(const ProjectStore& s, int e, int& i1, int& j1) {
    // The highest i wins, so the pair encloses no smaller loop: points 4 7 9 7 4 with e = 5 give 2
    // and 4.
    for (int i = e - 1; i >= 1; --i)
        for (int j = e; j > i; --j)
            if (s.pathList[i] == s.pathList[j]) {
                i1 = i;
                j1 = j;
                return true;
            }
    return false;
}

void writeTraverseEstimates(ProjectStore& s, int firstSlot, int count, float* fb, float* fx, float* fy,
                            int slotsNeeded, bool includedTraverses) {
    Fin(s, firstSlot, count, fb);
    Fin(s, firstSlot + 1, count, fx);
    Fin(s, firstSlot + 2, count, fy);
    const AccuracyEstimate* e = s.accuracyEstimates + firstSlot;
    bool enough = true;
    // The first slotsNeeded slots decide whether the mean errors are printed; all three reach the
    // listing either way.
    for (int k = 0; k < slotsNeeded; ++k) enough = enough && e[k].kept > 2;
    if (enough) {
        s.protocolText += cp1251::format("( %d броя ):\n", count);
        s.protocolText += cp1251::format("%15s- ср. кв. грешка от несъвпаденията   fb:%53.1f [cc]\n", " ", e[0].sigma);
        s.protocolText += cp1251::format("%15s- ср. кв. грешка от несъвпаденията   fx:%53.1f [cc]\n", " ", e[1].sigma);
        s.protocolText +=
            includedTraverses
                ? cp1251::format("%15s- ср. кв. грешка от nесъвпаденията   fy:%53.1f [cc]\n", " ", e[2].sigma)
                : cp1251::format("%15s- ср. кв. грешка от несъвпаденията   fy:%53.1f [cc]\n", " ", e[2].sigma);
    } else {
        s.protocolText += cp1251::format("( %d броя )\n", count);
    }
    for (int slot = firstSlot; slot < firstSlot + 3; ++slot) s.listingFile.write(formatStatistics(s, slot));
}

int dropPositions(ProjectStore& s, int e, int i1, int j1) {
    const int gap = j1 - i1;
    // Ascending order keeps overlapping ranges intact. Position i1 stays and j1 goes: e = 5, i1 =
    // 2, j1 = 4 moves position 5 to 3 and returns 3.
    for (int p = j1 + 1; p <= e; ++p) s.pathList[p - gap] = s.pathList[p];
    return e - gap;
}

}  // namespace traverse

void placeLoopLabel(const ProjectStore& s, double& X, double& Y, int start, int end) {
    const int n = end - start;
    if (n < 6) return;
    auto dist2 = [&](int pos) {
        const NetworkPoint& P = s.Stn[s.pathList[pos]];
        return (P.X - X) * (P.X - X) + (P.Y - Y) * (P.Y - Y);
    };
    int k = start;
    for (int p = start + 1; p < end; ++p)
        if (dist2(p) < dist2(k)) k = p;
    // Positions start and end count as the same point, so the neighbour before start is end - 1.
    const int after = k + 1, before = k == start ? end - 1 : k - 1;
    const int j = dist2(after) < dist2(before) ? after : before;
    const int h = n / 2;
    // Half a loop onward with wrapping: for start 1, end 7 and h 3, position 5 gives 2.
    auto opposite = [&](int pos) { return pos + h > end ? pos + h - n : pos + h; };
    const int pts[4] = {k, j, opposite(k), opposite(j)};
    double sx = 0.0, sy = 0.0;
    for (int p : pts) {
        sx += s.Stn[s.pathList[p]].X;
        sy += s.Stn[s.pathList[p]].Y;
    }
    X = 0.25 * sx;
    Y = 0.25 * sy;
}
