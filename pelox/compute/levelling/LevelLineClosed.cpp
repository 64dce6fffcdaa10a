/*
 * Finds the closed lines of the levelling network by walking its faces and computing every loop
 * met on the way. A walk leaves its points in pathList; the search splits them at repeated points,
 * hands each loop to levelLineOfValidTables and cuts it out before looking further.
 * closedLevelLineCount is raised before a line is computed, because the computation stores its
 * result in that row.
 */
#include "pelox/compute/levelling/LevelLine.h"

#include "pelox/compute/core/Finders.h"
#include "pelox/compute/solver/TraverseLinks.h"
#include "pelox/platform/Cp1251.h"

#include <cmath>
#include <vector>

using namespace levelling;

namespace {

constexpr int WALK_LIMIT = 900;

// Counts, computes and (mode 0) lists the closed line pathList[m..t]. False
// when the table is full.
bool takeClosedLine(ProjectStore& s, int mode, int m, int t, int& c, std::vector<float>& values) {
    if (s.closedLevelLineCount >= LEVEL_LINE_TABLE_LIMIT) {
        if (mode <= 0)
            s.protocolText += cp1251::format("\t    ---> Голям брой затворени ходове. Търсенето им се прекратява \n");
        return false;
    }
    ++s.closedLevelLineCount;
    ++c;
    double Fh = 0.0, pFh = 0.0;
    const std::string text = levelLineOfValidTables(s, m, t, Fh, pFh);
    if (mode <= 0) {
        // The misclosure is scaled by the root of its weight, in millimetres: Fh 0.002 m with pFh
        // 0.25 gives 0.5 * 2 = 1.0. A value that is not finite counts as 0.
        const double v = std::sqrt(pFh) * Fh * 1000.0;
        values[c] = std::isfinite(v) ? static_cast<float>(v) : 0.0f;
        s.listingFile.printf("\n%45s%3d  от %3d точки\n", cp1251::lit("Затворен нивелачен ход №"), c, t - m);
        s.listingFile.write(text);
    }
    return true;
}

}  // namespace

int walkClosedLevelLine(ProjectStore& s, int a, int b) {
    return heightTablesValid(s) ? walkOfValidTables(s, a, b) : -1;
}

int levelling::walkOfValidTables(ProjectStore& s, int a, int b) {
    const int N = s.networkPointCount;
    if (a < 1 || a >= N || b < 1 || b >= N) return -1;
    s.pathList[1] = a;
    s.pathList[2] = b;
    int i = 2;
    int r = findHeightDiff(s, b, a);
    if (r == 0) return -1;
    for (;;) {
        // The walk leaves b by the row after the one it came in by, wrapping round: with rows
        // 10..12, row 12 is followed by 10. This keeps it on one face, and a point with a single
        // row sends it back.
        const int next = r + 1 < nhEnd(s, b) ? r + 1 : nhBegin(s, b);
        const int c = s.Nh[next].n;
        // A face is left to its lowest point with more than two rows, so it is not listed once per
        // corner. Points with fewer rows start no walk and therefore do not count here.
        if (nhCount(s, c) > 2 && c < a) return -1;
        if (i > WALK_LIMIT) {
            s.protocolText += cp1251::format("  !! Много голям полигон \n");
            return -i;
        }
        ++i;
        s.pathList[i] = c;
        r = findHeightDiff(s, c, b);
        b = c;
        if (c == a) return i;
        if (r == 0) return -1;
    }
}

namespace {

// The search; tables that do not hang together (`walk` false) are never
// walked, so no line is found.
int closedLevelLines(ProjectStore& s, int mode, bool walk) {
    s.closedLevelLineCount = 0;
    int c = 0;
    if (mode <= 0) s.protocolText += cp1251::format("            Сумиране на затворени нивелачни ходове  ");
    std::vector<float> values(LEVEL_LINE_TABLE_LIMIT + 2, 0.0f);
    bool full = false;
    const int N = s.networkPointCount;
    for (int i = 1; walk && i < N && !full; ++i) {
        if (nhCount(s, i) < 3) continue;
        for (int r = nhBegin(s, i); r < nhEnd(s, i) && !full; ++r) {
            const int b = s.Nh[r].n;
            if (!(nhCount(s, b) <= 2 || b > i)) continue;
            int len = walkOfValidTables(s, i, b);
            // The shortest loop, a b c a, fills four positions. The length test also catches the
            // negative returns before they could index pathList.
            if (len < 4 || s.pathList[len] != s.pathList[1]) continue;
            while (len > 3) {
                int m = 0, t = 0;
                if (!traverse::findRepeatedPair(s, len, m, t)) break;
                if (m == 1) {
                    if (!takeClosedLine(s, mode, 1, len, c, values)) full = true;
                    break;
                }
                // A stretch with t - m = 2 only goes out and back over one link, so it is cut out
                // without being computed.
                if (t - m > 2 && !takeClosedLine(s, mode, m, t, c, values)) {
                    full = true;
                    break;
                }
                len = traverse::dropPositions(s, len, m, t);
            }
        }
    }
    // From here on the count stands one past the last stored row: three lines leave it at 4, and
    // none leaves it at 1.
    ++s.closedLevelLineCount;
    if (mode <= 0) summariseLevelLines(s, 19, c, values.data());
    return 1;
}

}  // namespace

int findClosedLevelLines(ProjectStore& s, int mode) { return closedLevelLines(s, mode, heightTablesValid(s)); }

int levelling::closedLevelLinesOfValidTables(ProjectStore& s, int mode) { return closedLevelLines(s, mode, true); }

