// Stage V of Popm: angle sums of the observed triangles.
#include "pelox/compute/core/Finders.h"
#include "pelox/compute/core/ListingFrame.h"
#include "pelox/compute/core/NetworkPointName.h"
#include "pelox/compute/core/Statistics.h"
#include "pelox/compute/core/Weights.h"
#include "pelox/compute/plan/ApproxGeometry.h"
#include "pelox/compute/plan/Popm.h"

#include <vector>

using namespace approx;

namespace {

constexpr int TRIANGLE_LIMIT = 4000;
constexpr double GROSS_TRIANGLE_CC = 2000.0;

// Angles are in gon, 400 to the circle. Readings of 390 and 30 differ by 360, which is turned into
// 40. The order of the two does not matter, but both must lie within one circle.
double interiorAngle(double from, double to) {
    double B = std::fabs(to - from);
    if (B > 200.0) B = 400.0 - B;
    return B;
}

}  // namespace

// For each station i it takes pairs of its directions, looks up the other four and compares the
// angle sum with 200 gon. The misclosures, reduced to unit weight, form the series for estimate 5.
int Sumtrn(ProjectStore& s) {
    const int N = s.networkPointCount;
    s.protocolText += cp1251::format("            Сумиране на ъглите в триъгълниците:\n");
    s.listingFile.printf("\n\n\t  V. Сумиране на ъглите в триъгълниците\n");
    s.listingFile.printf("  __ _______________________________ ___________________________________ _______ \n");
    s.listingFile.printf(" |No| Име(клас) Име(клас) Име(клас) |  Bi        Bj        Bk     [B]   |   w   |\n");
    s.listingFile.printf(" |--|-------------------------------|-----------------------------------|-------|\n");
    // Filled from index 1. The two spare elements are the unused 0 and the one after the limit,
    // which is written before the loop gives up.
    std::vector<float> series(TRIANGLE_LIMIT + 2, 0.0f);
    int count = 0;
    for (int i = 1; i < N; ++i)
        for (int j = npBegin(s, i); j < npEnd(s, i) - 1; ++j)
            for (int k = j + 1; k < npEnd(s, i); ++k) {
                const int a = s.Np[j].n, l = s.Np[k].n;
                // Every triangle would turn up at each of its three corners; keeping it only where
                // i is the lowest number counts it once.
                if (a <= i || l <= i) continue;
                const int ai = findDirection(s, a, i), li = findDirection(s, l, i);
                const int al = findDirection(s, a, l), la = findDirection(s, l, a);
                if (ai == 0 || li == 0 || al == 0 || la == 0) continue;
                const double w1 = ftejp(s, i, a), w2 = ftejp(s, i, l), w3 = ftejp(s, a, l);
                // Written as "not greater than 0" so that NaN is caught along with zero and
                // negative weights.
                if (!(w1 > 0.0) || !(w2 > 0.0) || !(w3 > 0.0)) {
                    // A triangle without valid weights has no tolerance: left out.
                    s.protocolText += cp1251::format("      --->  Грешен алгоритъм - Sumtrn!\n");
                    continue;
                }
                // Each side carries two directions, hence the factor 2. With all weights 1, t is
                // 6, and m0 = 10 cc gives a tolerance T of 3*10*2.449 = 73.5 cc.
                const double t = 2.0 * (1.0 / w1 + 1.0 / w2 + 1.0 / w3);
                const double T = 3.0 * s.m0 * std::sqrt(t);
                const double Bi = interiorAngle(s.Np[j].p, s.Np[k].p);
                // Bj is the angle at a between l and i, Bk the one at l between i and a.
                const double Bj = interiorAngle(s.Np[al].p, s.Np[ai].p);
                const double Bk = interiorAngle(s.Np[li].p, s.Np[la].p);
                const double sum = Bi + Bj + Bk;
                // Gon to cc: a sum of 199.9985 gives w = 15 cc.
                const double w = (200.0 - sum) * 10000.0;
                ++count;
                // Division by the root of t makes triangles of different weights comparable: w =
                // 60 with t = 6 enters as 24.5.
                series[count] = static_cast<float>(w * std::sqrt(1.0 / t));
                // The fixed limit, not T, decides what counts as gross. A triangle over T but
                // within 2000 cc gets a star in the listing and is not counted.
                if (std::fabs(w) > GROSS_TRIANGLE_CC) ++s.grossErrorCount;
                s.listingFile.printf(" |%2d|%10s%10s%10s |%8.4lf %8.4lf %8.4lf %8.4lf|%6.1lf |%3s\n", count,
                                     stnName(s, i).c_str(), stnName(s, a).c_str(), stnName(s, l).c_str(), Bi, Bj, Bk,
                                     sum, listedValue(w, 1), std::fabs(w) > T ? "*" : " ");
                if (count > TRIANGLE_LIMIT) {
                    s.protocolText += cp1251::format("      --->  Малък е масива в Sumtrn \n");
                    return 1;
                }
            }
    s.listingFile.printf(" |__|_______________________________|___________________________________|_______|");
    // Fills slot 5, so it must come before the lines that read that estimate.
    Fin(s, 5, count, series.data());
    if (s.accuracyEstimates[5].kept > 1)
        s.protocolText += cp1251::format("%15s- ср. кв. грешка от несъвпаденията в триъгълниците:%29.1f [cc]\n", " ",
                                         s.accuracyEstimates[5].sigma);
    s.listingFile.write(formatStatistics(s, 5));
    return 1;
}
