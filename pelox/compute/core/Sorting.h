// Bisection search and the two stable bottom-up merge sorts of the
// computation (the point list sorts its own index with sortIndexByKey too).
#pragma once

#include "pelox/store/Limits.h"

// Position lo..hi of the sorted (ascending, signed) array that holds key,
// else -1 (also for an empty range, lo > hi).
int findSorted(const int* sorted, int key, int lo, int hi);

// Reorders index[lo..hi] so that keys[index[.]] runs ascending (descending
// when `descending` is 1 or more). Stable: equal keys keep their order. The
// keys are not moved. Nothing happens when hi is below 2 or the range holds
// more than SORT_INDEX_LIMIT positions.
constexpr int SORT_INDEX_LIMIT = 4002;
void sortIndexByKey(int* index, const int* keys, int lo, int hi, int descending);

// Reorders values[lo..hi] by absolute value ascending; of two equal
// magnitudes the one from the right-hand run of a merge comes first (so
// -2, 1, 2 gives 1, 2, -2). At most SORT_ABS_LIMIT values (two observation
// tables' worth); a longer range is left as it is.
constexpr int SORT_ABS_LIMIT = 2 * MAXMEASURES;
void sortByAbs(float* values, int lo, int hi);
