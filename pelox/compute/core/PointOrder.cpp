/*
 * Builds an index of the network points by number and uses it to turn target numbers into Stn
 * rows. sortRowsByNumber has to run first on the same point table, because resolveTargetRows reads
 * its two results in parallel.
 */
#include "pelox/compute/core/PointOrder.h"

#include "pelox/compute/core/Sorting.h"
#include "pelox/store/PointNumbers.h"

void sortRowsByNumber(const ProjectStore& s, int* order, std::vector<int>& sortedNumbers) {
    const int count = s.networkPointCount;
    std::vector<int> keys(static_cast<size_t>(count) + 1, 0);
    for (int i = 1; i < count; ++i) {
        order[i] = i;
        keys[i] = s.Stn[i].number;
    }
    // With a single point hi is 1 and the sort returns at once; order[1] = 1 is already right.
    sortIndexByKey(order, keys.data(), 1, count - 1, 0);
    sortedNumbers.assign(static_cast<size_t>(count) + 1, 0);
    for (int i = 1; i < count; ++i) sortedNumbers[i] = s.Stn[order[i]].number;
}

int resolveTargetRows(ProjectStore& s, const int* order, const std::vector<int>& sortedNumbers) {
    const int count = s.networkPointCount;
    // The marker row's firstDpi is one past the last Dpi row.
    const int end = s.Stn[count].firstDpi;
    int missing = 0;
    for (int r = 1; r < end; ++r) {
        MeasureRecord& m = s.Dpi[r];
        m.targetRow = 0;
        if (m.target < TYPE_FACTOR_P) continue;
        const int pos = findSorted(sortedNumbers.data(), m.target, 1, count - 1);
        if (pos < 0)
            ++missing;
        else
            m.targetRow = order[pos];
    }
    return missing;
}
