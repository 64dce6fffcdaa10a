// Face I / face II pairs: the double collimation error 2c (estimate 1, with
// the collimation correction of every direction) and the double index error
// 2i of the vertical circle (estimate 2, each pair corrected by its own).
#include "pelox/compute/core/ComputeConstants.h"
#include "pelox/compute/core/Finders.h"
#include "pelox/compute/core/ListingFrame.h"
#include "pelox/compute/core/NetworkPointName.h"
#include "pelox/compute/core/Statistics.h"
#include "pelox/compute/pogi/Pogi.h"
#include "pelox/platform/Cp1251.h"
#include "pelox/store/FaceTwo.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

using compute::RHO;

namespace {

// The import's rule: a zenith angle of 200 gon and more is face II.
bool faceTwo(const MeasureRecord& m) { return isFaceTwoZenith(m.zenith); }

// Targets negated while the pairs are formed are made positive again.
void unmarkTargets(ProjectStore& s) {
    const int end = s.Stn[s.networkPointCount].firstDpi;
    for (int r = 1; r < end; ++r) s.Dpi[r].target = std::abs(s.Dpi[r].target);
}

// The first row after r in the block [.., end) that pairs with r, else 0.
template <typename Pairs>
int partnerOf(const ProjectStore& s, int r, int end, Pairs pairs) {
    for (int q = r + 1; q < end; ++q)
        if (s.Dpi[q].target == s.Dpi[r].target && pairs(s.Dpi[q])) return q;
    return 0;
}

// Length of the line of a face pair for its weight.
double pairLength(const ProjectStore& s, int station, const MeasureRecord& a, const MeasureRecord& b) {
    double D = std::max(a.slopeDistance, b.slopeDistance);
    if (D < 0.5) D = std::max(a.horizDistance, b.horizDistance);
    if (D < 0.5) D = pointDistance(s, station, a.targetRow);
    if (D < 0.5) D = 1000000.0;
    return D;
}

const char* mark(bool allClear) { return allClear ? "   " : "***"; }

// Fewer face pairs than this give no collimation correction.
constexpr int MIN_COLLIMATION_PAIRS = 5;

// c [cc]: half the weighted mean 2c of the pairs that the statistics kept
// (all pairs when none was tested); 0 without a usable pair. `used` counts
// the pairs it came from.
double collimationOf(int pairs, const std::vector<char>& kept, const std::vector<double>& twoC,
                     const std::vector<double>& weight, int& used) {
    bool tested = false;
    for (int k = 1; k <= pairs; ++k) tested = tested || kept[k];
    double weightedSum = 0.0, weightSum = 0.0;
    used = 0;
    for (int k = 1; k <= pairs; ++k) {
        if ((tested && !kept[k]) || !(weight[k] > 0.0)) continue;
        weightedSum += weight[k] * twoC[k];
        weightSum += weight[k];
        ++used;
    }
    return weightSum > 0.0 ? 0.5 * weightedSum / weightSum : 0.0;
}

}  // namespace

int checkCollimation(ProjectStore& s) {
    const double tolerance = 3.0 * s.params.Mr;
    bool allClear = true;
    std::vector<float> series(1, 0.0f);
    std::vector<double> twoC(1, 0.0), weight(1, 0.0);  // by series position
    for (int i = 1; i < s.networkPointCount; ++i) {
        const int first = s.Stn[i].firstDpi, end = s.Stn[i + 1].firstDpi;
        for (int r = first; r < end - 1; ++r) {
            const MeasureRecord& m = s.Dpi[r];
            if (m.target <= 0 || m.direction < 0.0) continue;
            const bool two = faceTwo(m);
            const int q =
                partnerOf(s, r, end, [two](const MeasureRecord& o) { return o.direction >= 0.0 && faceTwo(o) != two; });
            if (q == 0) continue;
            const MeasureRecord& f1 = faceTwo(m) ? s.Dpi[q] : m;
            const MeasureRecord& f2 = faceTwo(m) ? m : s.Dpi[q];
            double d = f2.direction - f1.direction;
            if (d > 300.0) d -= 400.0;
            if (d < -300.0) d += 400.0;
            if (f1.zenith > 30.0 && f2.zenith < 370.0) d *= std::sin(f1.zenith / RHO);
            d *= compute::CC_PER_GON;
            if (std::fabs(d) > tolerance) {
                s.listingFile.printf("  ---> Голямо 2c:%6.0lf[cc]  Станция: %-11sкъм %-11s Доп. 2с=%.0lf[cc]\n", d,
                                     stnName(s, i).c_str(), networkPointName(s, m.target).c_str(), tolerance);
                allClear = false;
            }
            const bool gross = std::fabs(d) > 800.0;
            if (gross) ++s.grossErrorCount;
            double p = 1.0;
            if (s.planWeightModel >= 2) {
                const double D = pairLength(s, i, f1, f2);
                p = s.m0Squared / (s.m0Squared + 0.25 * s.centringVarianceCc / (D * D));
            }
            if (series.size() <= static_cast<size_t>(FIN_SERIES_LIMIT)) {
                series.push_back(static_cast<float>(std::sqrt(0.5 * p) * d));
                twoC.push_back(gross ? 0.0 : d);
                weight.push_back(gross ? 0.0 : p);
            }
            s.Dpi[q].target = -s.Dpi[q].target;
        }
    }
    unmarkTargets(s);
    const int pairs = static_cast<int>(series.size()) - 1;
    if (pairs == 0) {
        s.protocolText += cp1251::format("      --->  Няма измервания при две положения на тръбата!\n");
        s.listingFile.printf("      Няма измервания при две положения на тръбата!!! \n");
        return 1;
    }
    std::vector<char> kept(series.size(), 0);
    Fin(s, 1, pairs, series.data(), kept.data());
    s.protocolText += cp1251::format("%12sСр. кв. грешка за посока от колимацията:%11.1lf [cc] %s\n", " ",
                                     static_cast<double>(s.accuracyEstimates[1].sigma), mark(allClear));
    int used = 0;
    const double c = collimationOf(pairs, kept, twoC, weight, used);
    // Counted are the pairs c comes from: gross and rejected pairs give none.
    if (used < MIN_COLLIMATION_PAIRS) {
        s.protocolText += cp1251::format("%12sБез поправка за колимация: %d двойки (нужни са поне %d)\n", " ", used,
                                         MIN_COLLIMATION_PAIRS);
        s.listingFile.printf("      Без поправка за колимация: %d двойки (нужни са поне %d)\n", used,
                             MIN_COLLIMATION_PAIRS);
        return 1;
    }
    s.protocolText += cp1251::format("%12sПоправка за колимацията c:%25.1lf [cc]\n", " ", listedValue(c, 1));
    s.listingFile.printf("      Поправка за колимация c = %.1lf [cc] от %d двойки\n", listedValue(c, 1), used);
    // Face I moves by c, face II (sin z < 0) the other way, so the two faces
    // of a pair agree. A reading of exactly 0 is a direction like any other.
    // Sights as steep downwards as the excluded ones upwards stay as read:
    // c / sin z has no bound towards the nadir either.
    const double cGon = c / compute::CC_PER_GON;
    const double steepSine = std::sin(0.47);
    const int end = s.Stn[s.networkPointCount].firstDpi;
    for (int r = 1; r < end; ++r) {
        MeasureRecord& m = s.Dpi[r];
        const double z = m.zenith / RHO;
        const double sine = std::sin(z);
        if (m.direction >= 0.0 && z > 0.47 && z < 5.8 && std::fabs(sine) >= steepSine)
            m.direction = std::fmod(m.direction + cGon / sine + 400.0, 400.0);
    }
    return 1;
}

int checkIndexError(ProjectStore& s) {
    const double tolerance = 6.0 * s.params.Mz;
    bool allClear = true;
    std::vector<float> series(1, 0.0f);
    for (int i = 1; i < s.networkPointCount; ++i) {
        const int first = s.Stn[i].firstDpi, end = s.Stn[i + 1].firstDpi;
        for (int r = first; r < end - 1; ++r) {
            MeasureRecord& m = s.Dpi[r];
            // An absent zenith angle (0) pairs with nothing: it would take
            // half the other face's angle as a value of its own.
            if (m.target <= 0 || std::fabs(m.signalHeight) > 10.0f || !(m.zenith > 0.0)) continue;
            const int q = partnerOf(s, r, end, [&m](const MeasureRecord& o) {
                return o.signalHeight == m.signalHeight && o.zenith > 0.0 && faceTwo(o) != faceTwo(m);
            });
            if (q == 0) continue;
            MeasureRecord& o = s.Dpi[q];
            double e = 400.0 - (m.zenith + o.zenith);
            m.zenith += e / 2.0;
            o.zenith += e / 2.0;
            e *= compute::CC_PER_GON;
            if (series.size() <= static_cast<size_t>(FIN_SERIES_LIMIT)) series.push_back(static_cast<float>(0.707 * e));
            if (std::fabs(e) > tolerance) {
                s.listingFile.printf("  ---> Голямо 2i:%6.0lf[cc]  Станция:%-12sкъм %-12s Доп. 2i=%.3lf[cc]\n", e,
                                     stnName(s, i).c_str(), networkPointName(s, m.target).c_str(), tolerance);
                allClear = false;
            }
            o.target = -o.target;
        }
    }
    unmarkTargets(s);
    const int pairs = static_cast<int>(series.size()) - 1;
    Fin(s, 2, pairs, series.data());
    if (pairs > 0) {
        s.protocolText += cp1251::format("%12sСр. кв. грешка за зенитен ъгъл:%28.1lf [cc] %s\n", " ",
                                         static_cast<double>(s.accuracyEstimates[2].sigma), mark(allClear));
    } else {
        s.protocolText += cp1251::format("      --->  Няма измервания при две положения на тръбата!\n");
        s.listingFile.printf("  --->  Няма измервания при две положения на тръбата \n");
    }
    return 1;
}
