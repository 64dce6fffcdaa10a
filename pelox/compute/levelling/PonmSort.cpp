#include "pelox/compute/levelling/Ponm.h"

#include "pelox/compute/core/ComputeConstants.h"
#include "pelox/compute/core/Finders.h"
#include "pelox/compute/core/NetworkPointName.h"
#include "pelox/compute/levelling/LevelLine.h"
#include "pelox/platform/Cp1251.h"

#include <algorithm>
#include <cmath>

using namespace levelling;

namespace {

// Azimuth of the link i -> t in radians, 0..2pi; false (azimuth 0) when the
// two points lie within 0.1 m in both X and Y.
bool azimuthOf(const ProjectStore& s, int i, int t, double& azimuth) {
    const double dX = s.Stn[t].X - s.Stn[i].X, dY = s.Stn[t].Y - s.Stn[i].Y;
    azimuth = 0.0;
    if (!(std::fabs(dX) > 0.1 || std::fabs(dY) > 0.1)) return false;
    azimuth = std::atan2(dY, dX);
    if (azimuth < 0.0) azimuth += 2.0 * compute::PI;
    return true;
}

}  // namespace

int sortHeightDiffsByAzimuth(ProjectStore& s) {
    int unsortedTotal = 0;
    double azimuth[AZIMUTH_SORT_LIMIT + 1];
    NhRow rows[AZIMUTH_SORT_LIMIT + 1];
    int order[AZIMUTH_SORT_LIMIT + 1];
    for (int i = 1; i < s.networkPointCount; ++i) {
        const int first = nhBegin(s, i), count = nhCount(s, i);
        if (count > AZIMUTH_SORT_LIMIT) {
            s.protocolText += cp1251::format("  ** Точка %s има повече от %d превишения - не се сортират \n",
                                             stnName(s, i).c_str(), AZIMUTH_SORT_LIMIT);
            return -2;
        }
        int unsorted = 0;
        for (int k = 0; k < count; ++k) {
            const int t = s.Nh[first + k].n;
            // A point of one or two links has one way through it in any
            // order: a line in its measured order is sorted.
            if (!azimuthOf(s, i, t, azimuth[k]) && count > 2) {
                ++unsorted;
                // A link stands at both of its ends: the network counts it once.
                if (i < t || nhCount(s, t) <= 2 || !findHeightDiff(s, t, i)) ++unsortedTotal;
            }
            rows[k] = s.Nh[first + k];
            order[k] = k;
        }
        // Stable, as the exchange of neighbours with a strictly greater azimuth.
        std::stable_sort(order, order + count, [&](int x, int y) { return azimuth[x] < azimuth[y]; });
        for (int k = 0; k < count; ++k) s.Nh[first + k] = rows[order[k]];
        if (unsorted > 0) {
            s.listingFile.printf(" Не са сортирани пространствено %d превишения от станция %s \n", unsorted,
                                 stnName(s, i).c_str());
        }
    }
    if (unsortedTotal > 0) {
        s.protocolText += cp1251::format("  !! В мрежата не са сортирани пространствено %d превишения \n", unsortedTotal);
        s.listingFile.printf("   !! В мрежата не са сортирани пространствено %d превишения \n", unsortedTotal);
        return -1;
    }
    return 1;
}
