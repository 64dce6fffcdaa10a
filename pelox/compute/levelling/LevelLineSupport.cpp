/*
 * Groundwork shared by the level line searches: the table check that lets them index without
 * further tests, the lookup of a link in both directions, the breadth-first levels and the closing
 * statistics. Levels start at 1, with 0 meaning not reached; a search raises them round by round
 * and then steps back down from its target.
 */
#include "pelox/compute/core/Finders.h"
#include "pelox/compute/core/Statistics.h"
#include "pelox/compute/levelling/LevelLine.h"
#include "pelox/platform/Cp1251.h"

namespace levelling {

bool heightTablesValid(const ProjectStore& s) {
    const int N = s.networkPointCount;
    if (N < 1 || N >= MAXPOINTS) return false;
    if (N == 1) return true;
    // Row 0 must stay free of measurements, since the lookups use 0 for a missing row.
    if (s.Stn[1].firstNh < 1) return false;
    // Pointers may be equal, which is a point without rows, but must not fall, as each point's
    // rows end where the next point's begin.
    for (int i = 1; i < N; ++i)
        if (s.Stn[i + 1].firstNh < s.Stn[i].firstNh) return false;
    const int end = s.Stn[N].firstNh;
    if (end >= MAXMEASURES) return false;
    for (int r = s.Stn[1].firstNh; r < end; ++r)
        if (s.Nh[r].n < 1 || s.Nh[r].n >= N) return false;
    return true;
}

LinkRows linkRows(const ProjectStore& s, int a, int b) {
    LinkRows l;
    l.r1 = findHeightDiff(s, a, b);
    l.r2 = findHeightDiff(s, b, a);
    if (l.r1 > 0) {
        l.k1 = s.Nh[l.r1].k > 0 ? s.Nh[l.r1].k : 0;
        l.h1 = s.Nh[l.r1].h;
        l.s1 = s.Nh[l.r1].s;
    }
    if (l.r2 > 0) {
        l.k2 = s.Nh[l.r2].k > 0 ? s.Nh[l.r2].k : 0;
        l.h2 = s.Nh[l.r2].h;
        l.s2 = s.Nh[l.r2].s;
    }
    return l;
}

void summariseLevelLines(ProjectStore& s, int slot, int count, float* values) {
    clearEstimate(s, slot);
    Fin(s, slot, count, values);
    const AccuracyEstimate& e = s.accuracyEstimates[slot];
    if (e.kept > 2) {
        s.protocolText += cp1251::format("( %d броя ):\n", count);
        s.protocolText += cp1251::format("%15s- ср. кв. грешка от несъвпаденията   fh:%33.1f [mm]\n", " ",
                                         static_cast<double>(e.sigma));
    } else {
        s.protocolText += cp1251::format("( %d броя )\n", count);
    }
}

bool labelNextLevel(const ProjectStore& s, std::vector<std::uint8_t>& level, int L,
                    const std::function<bool(int, int)>& allowed) {
    // Round 254 gives level 255, the largest a byte holds; one more would wrap to 0 and read as
    // not reached.
    if (L > LEVEL_SEARCH_DEPTH) return false;
    bool labelled = false;
    for (int i = 1; i < s.networkPointCount; ++i) {
        // Points labelled in this round carry L + 1 and are not expanded until the next one, which
        // keeps the levels equal to the shortest distance.
        if (level[i] != L) continue;
        for (int r = nhBegin(s, i); r < nhEnd(s, i); ++r) {
            const int t = s.Nh[r].n;
            if (level[t] != 0 || !allowed(i, t)) continue;
            level[t] = static_cast<std::uint8_t>(L + 1);
            labelled = true;
        }
    }
    return labelled;
}

int lowerNeighbour(const ProjectStore& s, const std::vector<std::uint8_t>& level, int cur) {
    // Call this for levels above 1 only: at level 1 an unreached neighbour would match, as 0 + 1 =
    // 1. Rows can exist in one direction only, so a reached point may still have no way back.
    for (int r = nhBegin(s, cur); r < nhEnd(s, cur); ++r)
        if (level[s.Nh[r].n] + 1 == level[cur]) return s.Nh[r].n;
    return 0;
}


}  // namespace levelling
