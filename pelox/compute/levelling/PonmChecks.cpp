/*
 * Checks and repairs the levelling data before heights are computed. Benchmarks lacking a height
 * are reclassified, one-sided links and weakly tied points are reported, and Nh is completed so
 * that each link can be found from both ends. Nh is a single array of consecutive blocks, one per
 * point, located through firstNh, so an insertion has to shift the rows and the later block starts
 * together.
 */
#include "pelox/compute/levelling/Ponm.h"

#include "pelox/compute/core/Finders.h"
#include "pelox/compute/core/NetworkPointName.h"
#include "pelox/compute/levelling/LevelLine.h"
#include "pelox/platform/Cp1251.h"

using namespace levelling;

namespace {

// The closing count line of a check, in the listing and the protocol.
void reportCount(ProjectStore& s, const char* utf8Label, int u) {
    const char* label = cp1251::lit(utf8Label);
    if (u > 0) {
        s.listingFile.printf("\n\t     %s - %d бр.\n", label, u);
        s.protocolText += cp1251::format("            %s - %d бр.\n", label, u);
    } else {
        s.listingFile.printf("\n\t     %s - няма.", label);
        s.protocolText += cp1251::format("            %s - няма\n", label);
    }
}

}  // namespace

int demoteBenchmarksWithoutHeight(ProjectStore& s) {
    int count = 0;
    for (int i = 1; i < s.networkPointCount; ++i) {
        if (!isBenchmark(s, i) || pointHasHeight(s, i)) continue;
        // Taking class Klasv makes isBenchmark false for the point from here on.
        s.Stn[i].heightClass = s.params.Klasv;
        ++count;
        s.protocolText += cp1251::format("      ---> Репер %s е без кота - приема се за нова точка!\n",
                                         stnName(s, i).c_str());
    }
    return count;
}

int checkOneWayHeightDiffs(ProjectStore& s) {
    TextFile& f = s.listingFile;
    f.printf("\n\n\t  I. Едностранно измерени превишения");
    int u = 0;
    for (int j = 1; j < s.networkPointCount; ++j)
        for (int r = nhBegin(s, j); r < nhEnd(s, j); ++r) {
            const int b = s.Nh[r].n;
            if (findHeightDiff(s, b, j)) continue;
            ++u;
            f.printf("\n\t      ---> Oт %11s към %11s", stnName(s, j).c_str(), stnName(s, b).c_str());
        }
    reportCount(s, "Едностранно измерени превишения", u);
    return 1;
}

int Fppoh(ProjectStore& s) {
    const int N = s.networkPointCount;
    for (int r = 1; r < N; ++r)
        for (int j = nhBegin(s, r); j < nhEnd(s, r); ++j) {
            const int i = s.Nh[j].n;
            if (findHeightDiff(s, i, r)) continue;
            const int e = nhEndRow(s);
            // The insertion moves the end row from e to e + 1, which must stay at or below
            // MAXMEASURES - 1. Rows inserted before an overflow remain in the table.
            if (e > MAXMEASURES - 2) {
                s.protocolText += cp1251::format("  ** Fppoh - Препълване на таблицата на превишенията \n");
                return -1;
            }
            // Copied before the shift, because row j itself moves when the target's block lies
            // before it. In that case the next pass of the loop meets the same row again, finds
            // its reverse and goes on.
            NhRow reverse = s.Nh[j];
            const int first = nhBegin(s, i);
            // Runs from the end downwards so that no row is overwritten before it is moved, and
            // includes the end row.
            for (int row = e; row >= first; --row) s.Nh[row + 1] = s.Nh[row];
            reverse.n = r;
            reverse.h = -reverse.h;
            // With k 0 the row links the points but is not a measurement: a row 1 to 3 with h 1.25
            // gives 3 to 1 with h -1.25, which the adjustment and the height table skip.
            reverse.k = 0;
            s.Nh[first] = reverse;
            // Point i keeps its start, so the new row becomes its first. N is included because its
            // entry marks the end of the last block.
            for (int p = i + 1; p <= N; ++p) ++s.Stn[p].firstNh;
        }
    for (int r = 1; r < N; ++r)
        for (int j = nhBegin(s, r); j < nhEnd(s, r); ++j)
            if (!findHeightDiff(s, s.Nh[j].n, r)) {
                s.protocolText += cp1251::format("  ** Fppoh - Грешен алгоритъм \n");
                return -1;
            }
    return 1;
}

int checkWeakHeightPoints(ProjectStore& s) {
    TextFile& f = s.listingFile;
    f.printf("\n\n\t II. Toчки с по малко от две определящи превишения");
    int u = 0;
    for (int i = 1; i < s.networkPointCount; ++i) {
        if (s.Stn[i].heightClass != s.params.Klasv || nhCount(s, i) >= 2) continue;
        ++u;
        f.printf("\n\t      ---> %11s - %3d бр.", stnName(s, i).c_str(), nhCount(s, i));
    }
    reportCount(s, "Toчки с по малко от две определящи превишения", u);
    return 1;
}
