// Distances and height differences measured from both ends of a link
// (accuracy estimates 14 and 15).
#include "pelox/compute/core/ComputeConstants.h"
#include "pelox/compute/core/Finders.h"
#include "pelox/compute/core/ListingFrame.h"
#include "pelox/compute/core/NetworkPointName.h"
#include "pelox/compute/core/Statistics.h"
#include "pelox/compute/core/Weights.h"
#include "pelox/compute/pogi/Pogi.h"
#include "pelox/platform/Cp1251.h"

#include <cmath>
#include <vector>

// Each distance is taken from the end with the lower Stn row and compared with the one
// findDistance returns for the opposite way. The differences go to Fin as a series scaled to one
// common variance. Those over the limit are also listed, but stay in the series. The result is 1
// whatever is found.
int checkTwoWayDistances(ProjectStore& s) {
    std::vector<float> series(1, 0.0f);
    bool listed = false;
    const double a = s.params.a, b = s.params.b;
    for (int i = 1; i < s.networkPointCount; ++i) {
        for (int r = s.Stn[i].firstNd; r < s.Stn[i + 1].firstNd; ++r) {
            const int j = s.Nd[r].n;
            // Without this a link measured from both ends would enter the series twice, the second
            // time with the opposite sign.
            if (j < i) continue;
            const int back = findDistance(s, j, i);
            if (back == 0) continue;
            const double delta = (s.Nd[back].d - s.Nd[r].d) * 1000.0;
            const double e = a + b * s.Nd[r].d / 1000.0;
            double m2 = e * e;
            if (s.planWeightModel >= 2) m2 += s.centringVariance;
            // Variance of the difference in square millimetres: the variances of both distances
            // added, each divided by its own k in the odd models. With a = 3, b = 2, d = 1500 and
            // model 0, e is 6, m2 is 36 and v is 72, so the limit below is 4.25 * sqrt(72), about
            // 36 mm.
            const double v = s.planWeightModel % 2 ? m2 / s.Nd[r].k + m2 / s.Nd[back].k : 2.0 * m2;
            if (!(v > 0.0)) continue;
            // Slot 0 is a filler that is not counted, so a full series holds FIN_SERIES_LIMIT
            // values. Later pairs are still tested and listed.
            if (series.size() <= static_cast<size_t>(FIN_SERIES_LIMIT))
                series.push_back(static_cast<float>(std::sqrt(s.aSquared / v) * delta));
            if (std::fabs(delta) > 4.25 * std::sqrt(v)) {
                if (std::fabs(delta) > 1000.0) ++s.grossErrorCount;
                if (!listed) s.listingFile.printf("   ---> Големи разлики в двустранно измерените дължини.\n");
                listed = true;
                s.listingFile.printf(" %11s %11s  %9.3lf  %9.3lf  d %8.3lf \n", stnName(s, i).c_str(),
                                     stnName(s, j).c_str(), s.Nd[r].d, s.Nd[back].d, listedValue(delta / 1000.0, 3));
            }
        }
    }
    if (listed)
        s.protocolText += cp1251::format(
            "      ---> Големи разлики в двустранно измерините дължини. Вижте подробния анализ!!!\n");
    Fin(s, 14, static_cast<int>(series.size()) - 1, series.data());
    const AccuracyEstimate& e = s.accuracyEstimates[14];
    s.protocolText += cp1251::format("%12sСредно квадратични стойности:     a = %.1lf [mm]      b = %.1lf [mm/km]\n", " ",
                                     static_cast<double>(e.rms), a != 0.0 ? e.sigma * b / a : 0.0);
    return 1;
}

// Works as checkTwoWayDistances does, but takes the weight of each direction from Ph and leaves
// out a link where either weight is not positive.
int checkTwoWayHeightDiffs(ProjectStore& s) {
    std::vector<float> series(1, 0.0f);
    bool listed = false;
    for (int i = 1; i < s.networkPointCount; ++i) {
        for (int r = s.Stn[i].firstNh; r < s.Stn[i + 1].firstNh; ++r) {
            const int j = s.Nh[r].n;
            if (j < i) continue;
            const int back = findHeightDiff(s, j, i);
            if (back == 0) continue;
            const double forward = Ph(s, i, j), backward = Ph(s, j, i);
            if (!(forward > 0.0) || !(backward > 0.0)) continue;  // a link without weight
            // Weight of the sum of both measurements, whose variances add: weights 0.5 and 0.5
            // give p = 0.25. With m0hSquared = 25 the limit is then 4.25 * sqrt(100) = 42.5 mm.
            const double p = 1.0 / (1.0 / forward + 1.0 / backward);
            // The two directions have opposite signs, so the sum is the discrepancy: 1.250 and
            // -1.245 give 5 mm.
            const double delta = (s.Nh[back].h + s.Nh[r].h) * 1000.0;
            if (std::fabs(delta) > 4.25 * std::sqrt(s.m0hSquared / p)) {
                // Tested only past the statistical limit, so a difference over 3 m on a link of
                // very low weight may not count as gross.
                const bool gross = std::fabs(delta) > 3000.0;
                if (gross) ++s.grossErrorCount;
                if (!listed) s.listingFile.printf("  ---> Големи разлики в двустранно измерените превишения\n");
                listed = true;
                s.listingFile.printf(" %11s %11s  %9.3lf  %9.3lf  d %8.2lf %s\n", stnName(s, i).c_str(),
                                     stnName(s, j).c_str(), s.Nh[r].h, s.Nh[back].h, listedValue(delta / 1000.0, 2),
                                     gross ? "**" : " ");
            }
            if (series.size() <= static_cast<size_t>(FIN_SERIES_LIMIT))
                series.push_back(static_cast<float>(std::sqrt(p) * delta));
        }
    }
    Fin(s, 15, static_cast<int>(series.size()) - 1, series.data());
    s.protocolText += cp1251::format("%12sСр. кв. гр. за h от двустранно измерените превишения:%11.1lf [mm] %s\n", " ",
                                     static_cast<double>(s.accuracyEstimates[15].sigma), listed ? "***" : "   ");
    return 1;
}
