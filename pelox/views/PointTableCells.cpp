/*
 * Turns point records into cell texts and sort keys, and orders the register by those keys. Texts
 * and keys share the same helpers for missing heights, non-finite values and the plan error, so
 * the order agrees with what is shown. orderRegisterPositions builds one key per position, reduces
 * the keys to small ranks and hands these to the sort.
 */
#include "pelox/views/PointTableCells.h"

#include "pelox/compute/core/Sorting.h"
#include "pelox/store/PointTexts.h"
#include "pelox/store/SurveyRanges.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

const char* const CAPTIONS[POINT_COLUMNS] = {
    "Номер", "Клас", "X[m]", "Y[m]", "Клас", "H[m]", "mx[mm]", "my[mm]", "ms[mm]", "mh[mm]",
};

// A value the list may print or sort by: never NaN or infinity.
double shown(double value)
{
    return std::isfinite(value) ? value : 0.0;
}

double heightShown(const PointRecord& p)
{
    return HasPointHeight(p.H) ? p.H : 0.0;
}

// Combines both errors: mx 3 and my 4 give 5. The outer check is needed because the squares of
// finite values can still overflow to infinity.
double planError(const PointRecord& p)
{
    const double mx = shown(p.mx);
    const double my = shown(p.my);
    return shown(std::sqrt(mx * mx + my * my));
}

std::string fixed3(double value)
{
    char text[64];
    // A text longer than 63 characters is cut to fit the buffer.
    std::snprintf(text, sizeof text, "%.3f", shown(value));
    return text;
}

// value * 1000 truncated toward zero, held within what 64 bits can take.
std::int64_t thousandths(double value)
{
    const double scaled = std::trunc(shown(value) * 1000.0);
    // Just below the 64-bit maximum of about 9.22e18, so the cast stays defined. Values that
    // differ only past the third decimal get equal keys.
    constexpr double LIMIT = 9.0e18;
    return static_cast<std::int64_t>(std::clamp(scaled, -LIMIT, LIMIT));
}

}  // namespace

const char* pointColumnCaption(int column)
{
    return column >= 0 && column < POINT_COLUMNS ? CAPTIONS[column] : "";
}

int sortColumnFromSetting(long stored, bool present)
{
    if (!present)
        return COLUMN_NUMBER;
    return stored >= 0 && stored < POINT_COLUMNS ? static_cast<int>(stored) : COLUMN_H;
}

std::string pointCellText(const PointRecord& p, int column)
{
    switch (column) {
    case COLUMN_NUMBER:
        return registerNumberText(p.number);
    case COLUMN_CLASS:
        // The class is the two digits above the lowest six: 312000457 leaves 12000457, which gives
        // 12.
        return std::to_string((p.number % 100000000u) / 1000000u);
    case COLUMN_X:
        return fixed3(p.X);
    case COLUMN_Y:
        return fixed3(p.Y);
    case COLUMN_HEIGHT_CLASS:
        return std::to_string(p.heightClass);
    case COLUMN_H:
        // A point without height shows none: 0.000 would be a height.
        return HasPointHeight(p.H) ? fixed3(p.H) : std::string();
    case COLUMN_MX:
        return fixed3(p.mx);
    case COLUMN_MY:
        return fixed3(p.my);
    case COLUMN_MS:
        return fixed3(planError(p));
    case COLUMN_MH:
        return fixed3(p.mh);
    default:
        return std::string();
    }
}

std::int64_t pointSortKey(const PointRecord& p, int column)
{
    switch (column) {
    case COLUMN_NUMBER:
        // Drops the class digits: 312000457 becomes 457 + 3 * 1000000 = 3000457.
        return static_cast<std::int64_t>(p.number % 1000000u) + static_cast<std::int64_t>(p.number / 100000000u) * 1000000;
    case COLUMN_CLASS:
        return (p.number / 1000000u) % 100u;
    case COLUMN_X:
        return thousandths(p.X);
    case COLUMN_Y:
        return thousandths(p.Y);
    case COLUMN_HEIGHT_CLASS:
        return p.heightClass;
    case COLUMN_H:
        return thousandths(heightShown(p));
    case COLUMN_MX:
        return thousandths(p.mx);
    case COLUMN_MY:
        return thousandths(p.my);
    case COLUMN_MS:
        return thousandths(planError(p));
    case COLUMN_MH:
        return thousandths(p.mh);
    default:
        return 0;
    }
}

// An empty register leaves keys with its unused entry 0 alone, so the range copied below is empty
// and 0 is returned.
int orderRegisterPositions(const ProjectStore& store, int column, int direction, int* rowPosition)
{
    const int count = std::clamp(store.br_points, 0, MAXREGISTER);
    std::vector<std::int64_t> keys(static_cast<std::size_t>(count) + 1, 0);
    for (int k = 1; k <= count; ++k) {
        rowPosition[k] = k;
        PointRecord point{};
        // A position that cannot be read keeps key 0 but still gets its row.
        if (store.getPointAt(k, point))
            keys[k] = pointSortKey(point, column);
    }
    // The merge sort takes 32-bit keys: sort by the rank of each key among
    // the distinct keys, which orders exactly as the keys do.
    std::vector<std::int64_t> distinct(keys.begin() + 1, keys.end());
    std::sort(distinct.begin(), distinct.end());
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
    // Keys 500, 20, 500 have the distinct values 20, 500 and get ranks 1, 0, 1, so ascending order
    // lists positions 2, 1, 3. A rank is always below count and so fits an int.
    std::vector<int> ranks(keys.size(), 0);
    for (int k = 1; k <= count; ++k)
        ranks[k] = static_cast<int>(std::lower_bound(distinct.begin(), distinct.end(), keys[k]) - distinct.begin());
    sortIndexByKey(rowPosition, ranks.data(), 1, count, direction == SORT_DESCENDING ? 1 : 0);
    return count;
}
