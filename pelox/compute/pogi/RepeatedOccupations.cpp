// Repeated occupations of one station: each set is oriented on a common
// target and the blocks are joined into one, sorted by target.
#include "pelox/compute/core/ComputeConstants.h"
#include "pelox/compute/core/NetworkPointName.h"
#include "pelox/compute/core/PointOrder.h"
#include "pelox/compute/pogi/Pogi.h"
#include "pelox/platform/Cp1251.h"
#include "pelox/store/PointNumbers.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The common target with a direction in both blocks whose longer sighting is
// the longest; on equal lengths the later pair found wins. 0 when none.
int referenceTarget(const ProjectStore& s, int i) {
    int reference = 0;
    double best = -1.0;
    const int aFirst = s.Stn[i].firstDpi, aEnd = s.Stn[i + 1].firstDpi, bEnd = s.Stn[i + 2].firstDpi;
    for (int u = aFirst; u < aEnd; ++u) {
        const MeasureRecord& a = s.Dpi[u];
        if (a.direction < 0.0 || a.target <= 0) continue;
        for (int w = aEnd; w < bEnd; ++w) {
            const MeasureRecord& b = s.Dpi[w];
            if (b.target != a.target || b.direction < 0.0) continue;
            const double length = std::max(std::fabs(a.horizDistance), std::fabs(b.horizDistance));
            if (length >= best) {
                best = length;
                reference = a.target;
            }
        }
    }
    return reference;
}

// Removes Stn row `row`; the rows after it and the sentinel move up by one.
void removeStnRow(ProjectStore& s, int row, std::vector<int>& directionCount) {
    for (int r = row; r < s.networkPointCount; ++r) {
        s.Stn[r] = s.Stn[r + 1];
        directionCount[r] = directionCount[r + 1];
    }
    --s.networkPointCount;
}

}  // namespace

void reorientSet(ProjectStore& s, int a, int t) {
    if (a < 1 || a >= s.networkPointCount) return;
    const int first = s.Stn[a].firstDpi, end = s.Stn[a + 1].firstDpi;
    double largest = -1.0, smallest = 1e30, sum = 0.0, sumAcrossZero = 0.0;
    int count = 0;
    for (int r = first; r < end; ++r) {
        const MeasureRecord& m = s.Dpi[r];
        if (m.target != t || m.direction < 0.0) continue;
        largest = std::max(largest, m.direction);
        smallest = std::min(smallest, m.direction);
        sum += m.direction;
        sumAcrossZero += m.direction > 395.0 ? m.direction - 400.0 : m.direction;
        ++count;
    }
    if (count == 0) return;
    double mean = (smallest < 5.0 && largest > 395.0 ? sumAcrossZero : sum) / count;
    if (mean < 0.0) mean += 400.0;
    for (int r = first; r < end; ++r) {
        MeasureRecord& m = s.Dpi[r];
        if (m.direction >= 0.0) m.direction = std::fmod(m.direction - mean + 400.0, 400.0);
    }
}

int ObStn(ProjectStore& s) {
    int result = 1;
    std::vector<int> directionCount(MAXPOINTS + 1, 0);
    for (int i = 1; i < s.networkPointCount; ++i)
        for (int r = s.Stn[i].firstDpi; r < s.Stn[i + 1].firstDpi; ++r)
            if (s.Dpi[r].direction >= 0.0) ++directionCount[i];

    for (bool merged = true; merged;) {
        merged = false;
        for (int i = 1; i < s.networkPointCount - 1; ++i) {
            while (i + 1 < s.networkPointCount && s.Stn[i + 1].number == s.Stn[i].number) {
                const int reference = referenceTarget(s, i);
                if (reference != 0) {
                    reorientSet(s, i, reference);
                    reorientSet(s, i + 1, reference);
                } else if (directionCount[i] > 0 && directionCount[i + 1] > 0) {
                    break;  // two sets that share no target stay apart
                }
                directionCount[i] += directionCount[i + 1];
                removeStnRow(s, i + 1, directionCount);
                merged = true;
            }
        }
    }

    for (int i = 1; i < s.networkPointCount - 1; ++i) {
        if (s.Stn[i + 1].number != s.Stn[i].number) continue;
        const std::string name = stnName(s, i);
        s.listingFile.printf("  ---> Станция %s не може да бъде обединена - няма свързващи посоки! %d %s %d\n",
                             name.c_str(), directionCount[i], stnName(s, i + 1).c_str(), directionCount[i + 1]);
        s.protocolText += cp1251::format(
            "      --->  Станция %s не може да бъде обединена - няма свързващи посоки! \n", name.c_str());
        ++s.grossErrorCount;
        result = -1;
    }

    // Each block in ascending order of target, so repeated sightings of one
    // target are consecutive (a stable sort, as exchanging neighbours is).
    for (int i = 1; i < s.networkPointCount; ++i)
        std::stable_sort(s.Dpi + s.Stn[i].firstDpi, s.Dpi + s.Stn[i + 1].firstDpi,
                         [](const MeasureRecord& a, const MeasureRecord& b) { return a.target < b.target; });

    std::vector<int> sortedNumbers;
    sortRowsByNumber(s, s.pathList, sortedNumbers);
    if (resolveTargetRows(s, s.pathList, sortedNumbers) > 0) {
        s.protocolText += cp1251::format("      --->  ObStn - Грешен алгоритъм  ?\?!! \n");
        result = -2;
    }
    return result;
}
