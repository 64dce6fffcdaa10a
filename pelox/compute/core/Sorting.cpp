/*
 * Orders the arrays that the computation later searches or sums, and does the searching. Both
 * sorts share one merge routine and differ only in the test that picks the next item, which also
 * settles the order of ties.
 */
#include "pelox/compute/core/Sorting.h"

#include <cmath>
#include <vector>

namespace {

// One bottom-up merge sort of items[lo..hi]: runs of width 1 are merged into
// runs of 2, 4, 8, ...; `takeRight(left, right)` tells when the right run's
// head goes first. The pass structure fixes the order of ties.
template <typename T, typename TakeRight>
void bottomUpMergeSort(T* items, int lo, int hi, TakeRight takeRight) {
    const int count = hi - lo + 1;
    if (count < 2) return;
    std::vector<T> buffer(static_cast<size_t>(count));
    for (int width = 1; width < count;) {
        width *= 2;
        for (int start = lo; start <= hi; start += width) {
            // A run without a partner stays in place for a later pass. Of five items the fifth
            // waits through the passes for 2 and 4 and is merged in the pass for 8.
            const int mid = start + width / 2;
            if (mid > hi) break;
            const int end = start + width < hi + 1 ? start + width : hi + 1;
            int l = start, r = mid, o = 0;
            while (l < mid && r < end) buffer[o++] = takeRight(items[l], items[r]) ? items[r++] : items[l++];
            while (l < mid) buffer[o++] = items[l++];
            while (r < end) buffer[o++] = items[r++];
            for (int i = 0; i < o; ++i) items[start + i] = buffer[i];
        }
    }
}

}  // namespace

// Among duplicates the position returned is the one the bisection meets first, not necessarily the
// lowest.
int findSorted(const int* sorted, int key, int lo, int hi) {
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        if (sorted[mid] == key) return mid;
        if (key < sorted[mid])
            hi = mid - 1;
        else
            lo = mid + 1;
    }
    return -1;
}

void sortIndexByKey(int* index, const int* keys, int lo, int hi, int descending) {
    if (hi < 2 || hi - lo + 1 > SORT_INDEX_LIMIT) return;
    // The strict comparisons leave a tie to the left run, which is what keeps the sort stable.
    if (descending >= 1)
        bottomUpMergeSort(index, lo, hi, [keys](int l, int r) { return keys[r] > keys[l]; });
    else
        bottomUpMergeSort(index, lo, hi, [keys](int l, int r) { return keys[r] < keys[l]; });
}

void sortByAbs(float* values, int lo, int hi) {
    if (hi - lo + 1 > SORT_ABS_LIMIT) return;
    bottomUpMergeSort(values, lo, hi, [](float l, float r) { return std::fabs(r) <= std::fabs(l); });
}
