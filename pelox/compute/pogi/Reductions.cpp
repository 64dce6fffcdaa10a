// Reduction of the measured distances to horizontal distances at sea level
// in the projection plane, and the trigonometric height differences.
#include "pelox/compute/core/ComputeConstants.h"
#include "pelox/compute/core/Finders.h"
#include "pelox/compute/core/ListingFrame.h"
#include "pelox/compute/core/NetworkPointName.h"
#include "pelox/compute/core/WorkingCopy.h"
#include "pelox/compute/pogi/Pogi.h"
#include "pelox/platform/Cp1251.h"
#include "pelox/store/PointNumbers.h"

#include "pelox/store/SurveyRanges.h"

#include <algorithm>
#include <cmath>
#include <vector>

using compute::RHO;

namespace {

constexpr double EARTH_RADIUS = 6371110.0;
// Refraction angle of a line in gon per metre (coefficient 0.12).
constexpr double REFRACTION = 0.12 * RHO / (2.0 * EARTH_RADIUS);
constexpr double MAX_PROJECTION_FACTOR = 0.0005;

// Reference of the projection by zone index: a northing X0 for the zones
// 3, 5, 7, 9 of the 1970 system, an easting Y0 for the 1950 system (8).
constexpr double kZoneReference[10] = {0, 500000, 500000, 4724000, 8500000, 4638400, 0, 4720000, 8500000, 4555000};

// Mean of the coordinates of two points that have one, else the fallback.
double lineMean(double a, double b, double fallback) {
    const bool hasA = a > 0.0001, hasB = b > 0.0001;
    if (hasA && hasB) return (a + b) * 0.5;
    if (hasA) return a;
    if (hasB) return b;
    return fallback;
}

// A horizontal distance Sx at the station's height Hs, brought to sea level
// and into the projection plane (factor 1 + k).
double planeDistance(double Sx, double Hs, double k) { return (1.0 + k) * (Sx * EARTH_RADIUS / (EARTH_RADIUS + Hs)); }

// A row whose reduction gives no number (a slope distance beyond the
// earth's radius makes the asin argument exceed 1) is left out of the
// network: its target turns negative, so the averaging drops it, and the
// protocol names it.
void refuseRow(ProjectStore& s, int station, MeasureRecord& m) {
    s.protocolText += cp1251::format("      ---> Нередуцируемо измерване %s - %s. Пропуска се!\n",
                                     stnName(s, station).c_str(), networkPointName(s, m.target).c_str());
    s.listingFile.printf("  ---> Нередуцируемо измерване %11s - %11s. Пропуска се!\n", stnName(s, station).c_str(),
                         networkPointName(s, m.target).c_str());
    m.target = -m.target;
}

bool givenPoint(const ProjectStore& s, int row) {
    return row > 0 && row < s.networkPointCount && pointClass(s.Stn[row].number) < s.params.Klasp;
}

// A zenith angle without a length to or from a new point gives no height
// difference; the listing says so for each, the protocol once.
void lengthlessSighting(ProjectStore& s, int station, const MeasureRecord& m, bool& noted) {
    s.listingFile.printf("  ---> Зенитен ъгъл без дължина %11s - %11s: нова точка, без тригонометрично превишение\n",
                         stnName(s, station).c_str(), networkPointName(s, m.target).c_str());
    if (!noted)
        s.protocolText += cp1251::format(
            "      ---> Зенитни ъгли без дължина към нови точки не дават превишения - Вижте подробния анализ!\n");
    noted = true;
}

}  // namespace

double givenPointsDistance(const ProjectStore& s, int a, int b) {
    return givenPoint(s, a) && givenPoint(s, b) ? pointDistance(s, a, b) : 0.0;
}

namespace {

// The height each Stn row is reduced with: its own, else the one an earlier
// pass computed for it; none (100000) for a point without either.
std::vector<double> reductionHeights(const ProjectStore& s, const ReductionHeights* computed, int& taken) {
    std::vector<double> H(static_cast<size_t>(std::max(s.networkPointCount, 1)), 100000.0);
    ReductionHeights sorted = computed ? *computed : ReductionHeights();
    const auto byNumber = [](const ReductionHeight& a, const ReductionHeight& b) { return a.number < b.number; };
    std::sort(sorted.begin(), sorted.end(), byNumber);
    taken = 0;
    for (int i = 1; i < s.networkPointCount; ++i) {
        H[static_cast<size_t>(i)] = s.Stn[i].H;
        if (HasPointHeight(s.Stn[i].H)) continue;
        const ReductionHeight key{s.Stn[i].number, 0.0};
        const auto at = std::lower_bound(sorted.begin(), sorted.end(), key, byNumber);
        if (at == sorted.end() || at->number != key.number || !HasPointHeight(at->H)) continue;
        H[static_cast<size_t>(i)] = at->H;
        ++taken;
    }
    return H;
}

}  // namespace

int reduceDistances(ProjectStore& s, const ReductionHeights* computed) {
    int zone = s.koorDat.zone;
    const std::string& system = s.koorDat.planSystem;
    if (system.find(cp1251::lit("Локална")) != std::string::npos) {
        s.protocolText += cp1251::format("      --->  ** Предупреждение ** - Локална координатна система!\n");
        s.protocolText += cp1251::format("      --->     Корекции за прокция  не се нанасят!\n");
        zone = 0;
    } else if (system.find("1950") != std::string::npos) {
        zone = 8;
    }
    if (zone < 0 || zone > 9) zone = 0;  // no projection for an unknown zone

    const int count = s.networkPointCount;
    int taken = 0;
    const std::vector<double> height = reductionHeights(s, computed, taken);
    if (taken > 0)
        s.protocolText += cp1251::format("            Разстоянията са редуцирани с изчислените коти на %d нови точки.\n",
                                         taken);
    double sumX = 0, sumY = 0, sumH = 0;
    int nX = 0, nY = 0, nH = 0;
    for (int i = 1; i < count; ++i) {
        const NetworkPoint& p = s.Stn[i];
        if (p.X > 0.0) sumX += p.X, ++nX;
        if (p.Y > 0.0) sumY += p.Y, ++nY;
        if (HasPointHeight(height[static_cast<size_t>(i)])) sumH += height[static_cast<size_t>(i)], ++nH;
    }
    const double meanX = nX ? sumX / nX : 0.0, meanY = nY ? sumY / nY : 0.0, meanH = nH ? sumH / nH : 0.0;
    if (std::fabs(meanH) < 0.001) {
        s.listingFile.printf(
            "  --->  ** Предупреждение ** - Няма зададена нито една кота\n"
            "  --->     Корекции за надморски височини не са нанесени!!!?? \n");
        s.protocolText += cp1251::format("      --->  ** Предупреждение ** - Няма зададена нито една кота!\n");
        s.protocolText += cp1251::format("      --->     Корекции за надморски височини не са нанесени!\n");
    }

    const double R = EARTH_RADIUS;
    bool projectionBad = false, lengthlessNoted = false;
    for (int i = 1; i < count; ++i) {
        const NetworkPoint& st = s.Stn[i];
        for (int r = st.firstDpi; r < s.Stn[i + 1].firstDpi; ++r) {
            MeasureRecord& m = s.Dpi[r];
            if (m.target <= 0) continue;
            const int t = m.targetRow >= 0 && m.targetRow < count ? m.targetRow : 0;
            const NetworkPoint& tp = s.Stn[t];
            const double Hs = HasPointHeight(height[static_cast<size_t>(i)]) ? height[static_cast<size_t>(i)] : meanH;
            const double Ht = HasPointHeight(height[static_cast<size_t>(t)]) ? height[static_cast<size_t>(t)] : meanH;
            const double x = lineMean(st.X, tp.X, meanX);
            const double y = lineMean(st.Y, tp.Y, meanY);

            double k = 0.0;
            // A line whose position is unknown (no point of the network has
            // coordinates) gets no projection factor rather than one for the
            // origin of the plane.
            const double position = zone % 2 ? x : y;
            if (zone > 0 && position > 0.0001) {
                const double offset = position - kZoneReference[zone];
                k = 0.5 * (offset / R) * (offset / R);
                if (k > MAX_PROJECTION_FACTOR) {
                    s.listingFile.printf("  ---> Недопустим коефициент за проекцията k= %s %d  \n", listedNumber(k, 12, 8).c_str(), zone);
                    if (!projectionBad)
                        s.protocolText += cp1251::format(
                            "      --->  Недопустим коефициент за проекцията - Вижте подробния анализ!\n");
                    projectionBad = true;
                }
            }

            const double Z = m.zenith > 200.0 ? 400.0 - m.zenith : m.zenith;
            double dh = st.instrumentHeight - m.signalHeight;
            bool hasTrigHeight = false;
            double D = m.horizDistance;
            if (Z > 50.0 && Z < 150.0) {
                if (m.slopeDistance > 0.0) {
                    const double S = m.slopeDistance;
                    const double zr = (Z + S * REFRACTION) / RHO;
                    const double sinGamma = std::sin(zr) * S / (R + Ht);
                    if (!(std::fabs(sinGamma) <= 1.0)) {
                        refuseRow(s, i, m);
                        continue;
                    }
                    const double gamma = std::asin(sinGamma);
                    D = planeDistance((R + Hs) * gamma, Hs, k);
                    dh += S * std::cos(zr - gamma / 2.0) / std::cos(gamma / 2.0);
                    hasTrigHeight = true;
                } else {
                    double Sx;
                    if (m.horizDistance > 0.0) {
                        Sx = m.horizDistance;
                        D = planeDistance(Sx, Hs, k);
                    } else if (givenPoint(s, i) && givenPoint(s, t)) {
                        const double Sp = givenPointsDistance(s, i, t);
                        Sx = (R + Hs) * (Sp / (1.0 + k)) / R;
                        D = -Sp;
                    } else {
                        Sx = 0.0;
                        if (t > 0 && m.signalHeight > compute::SIGNAL_HEIGHT_LIMIT)
                            lengthlessSighting(s, i, m, lengthlessNoted);
                    }
                    if (Sx > 0.0) {
                        const double gamma = Sx / (R + Hs);
                        const double zr = (Z + Sx * REFRACTION) / RHO;
                        dh += Sx * std::cos(zr - gamma / 2.0) / std::sin(zr - gamma);
                        hasTrigHeight = true;
                    }
                }
            } else if (m.horizDistance > 0.0 && isPlanDistance(m)) {
                // A distance the instrument gave as horizontal (no zenith
                // angle, or a steep one) is in the projection as any other;
                // a levelling section's length is no plan distance.
                D = planeDistance(m.horizDistance, Hs, k);
            }
            if (!std::isfinite(D) || !std::isfinite(dh)) {
                refuseRow(s, i, m);
                continue;
            }
            m.horizDistance = D;
            // A sighting without a usable zenith angle or length keeps its
            // measured height difference (or none). Both levelling modes
            // take the trigonometric ones: a point that only a total station
            // reaches gets its height beside a level's lines too, each
            // height difference weighed by its own kind.
            if (hasTrigHeight) {
                const bool signal = m.signalHeight > compute::SIGNAL_HEIGHT_LIMIT;
                m.heightDiff = signal ? dh : compute::NO_TRIG_HEIGHT_DIFF;
                if (signal) m.flags |= TRIG_HEIGHT_DIFF;
            }
        }
    }
    if (projectionBad) {
        s.protocolText += cp1251::format("      --->  Проверете правилно ли сте задали проекцията!\n");
        return -1;
    }
    return 1;
}
