/*
 * Compares measured directions and distances with those computed from coordinates, for the
 * stations from a up to but not including b. Each direction implies an orientation of its station;
 * their weighted mean is stored where none is set yet, and deviations from it are the direction
 * residuals. Distances give plain differences in mm. Both passes write their residuals into one
 * shared buffer, which Abris hands to Fin between them. Deviations beyond tolerance are reported
 * in the protocol, and in the listing when it is open.
 */
#include "pelox/compute/plan/Abris.h"
#include "pelox/compute/core/ListingFrame.h"

#include "pelox/compute/core/Finders.h"
#include "pelox/compute/core/NetworkPointName.h"
#include "pelox/compute/core/Statistics.h"
#include "pelox/compute/core/Weights.h"
#include "pelox/compute/plan/ApproxGeometry.h"

#include <algorithm>
#include <memory>
#include <new>
#include <vector>

using namespace approx;

namespace {

// Equals 5 gon, as 1 gon is 10000 cc.
constexpr double GROSS_DIRECTION_CC = 50000.0;
constexpr double CLOSE_POINTS_M = 0.5;

// One direction of a station towards a point with coordinates.
struct AbrisEntry {
    double O;     // orientation that this direction implies [gon]
    int target;   // Stn row
};

// State shared by the two passes of one Abris call. It is initialised by position there, so the
// order of the fields matters. Ma is borrowed from a buffer that Abris owns, and n is the index of
// the last value written, the first being at 1.
struct AbrisCall {
    ProjectStore& s;
    int a, b;
    bool givenMode, allMode;
    double Td, Ts;   // tolerances [cc], [mm]
    float* Ma;
    int n = 0;
    bool listing;

    bool usableTarget(int t) const {
        // Limits the check of given points to directions between given points.
        if (givenMode && t >= s.firstNewPoint) return false;
        // An X below 0.01 is taken to mean that the point has no coordinates yet.
        return s.Stn[t].X >= 0.01;
    }
};

// Orientation values of station c; false (and -2 in `result`) when a target
// lies closer than 0.5 m.
bool collectOrientations(AbrisCall& call, int c, std::vector<AbrisEntry>& entries, double& sumOW, double& sumW,
                         int& result) {
    ProjectStore& s = call.s;
    entries.clear();
    sumOW = sumW = 0.0;
    int rule = 0;
    for (int r = npBegin(s, c); r < npEnd(s, c); ++r) {
        const int t = s.Np[r].n;
        if (!call.usableTarget(t)) continue;
        const double dX = s.Stn[t].X - s.Stn[c].X, dY = s.Stn[t].Y - s.Stn[c].Y;
        if (std::hypot(dX, dY) < CLOSE_POINTS_M) {
            s.protocolText += cp1251::format("      ---> Безкрайно близки точки: %s - %s !!!\n",
                                             stnName(s, c).c_str(), stnName(s, t).c_str());
            if (call.listing)
                s.listingFile.printf("\n\t       ---> Безкрайно близки точки: %s - %s !!!\n", stnName(s, c).c_str(),
                                     stnName(s, t).c_str());
            result = -2;
            return false;
        }
        double O = azimuth(dX, dY) - s.Np[r].p;
        // A computed azimuth of 10 gon with a reading of 12 gives -2, which becomes 398.
        if (O < 0.0) O += 400.0;
        // The first value decides on which side of zero the station's values lie.
        if (entries.empty()) rule = O < 5.0 ? 1 : (O > 395.0 ? 2 : 0);
        // Brings values on both sides of zero together before averaging. After a first value of
        // 399.9990, a following 0.0010 becomes 400.0010 and the mean is 400.0000, which mod400
        // then reduces; unshifted, the mean would be near 200.
        if (rule == 1 && O > 395.0) O -= 400.0;
        if (rule == 2 && O < 5.0) O += 400.0;
        entries.push_back({O, t});
        const double w = ftejp(s, c, t);
        // A direction without positive weight stays in `entries` but does not affect the mean;
        // directionResiduals reports it in the protocol.
        if (w > 0.0) {
            sumOW += O * w;
            sumW += w;
        }
    }
    return true;
}

// Stores weighted residuals but judges tolerance on the unweighted ones: a deviation of 0.0030 gon
// is 30 cc, and with weight 4 it enters Ma as 60. `messaged` lives in the caller, so the protocol
// gets one notice per run while the listing details each marked station.
void directionResiduals(AbrisCall& call, int c, const std::vector<AbrisEntry>& entries, double Om,
                        bool& messaged) {
    ProjectStore& s = call.s;
    std::vector<double> v(entries.size());
    bool marked = false;
    for (size_t k = 0; k < entries.size(); ++k) {
        const double w = ftejp(s, c, entries[k].target);
        const double vk = reduceDifference(Om - entries[k].O) * 10000.0;
        v[k] = vk;
        call.Ma[++call.n] = static_cast<float>(std::sqrt(std::fabs(w)) * vk);
        if (std::fabs(vk) > call.Td) marked = true;
        if (std::fabs(vk) > GROSS_DIRECTION_CC) ++s.grossErrorCount;
        if (!(w > 0.0)) s.protocolText += cp1251::format("      --->  Грешен алгоритъм - Abris!\n");
    }
    if (!marked) return;
    if (!messaged) {
        messaged = true;
        s.protocolText += cp1251::format("      ---> Голямa разликa в ориентации. Вижте подробния анализ!\n");
    }
    if (!call.listing) return;
    s.listingFile.printf("\n\t       ---> Големи разлики в ориентацията на:");
    s.listingFile.printf("\n\t              Станция %s\n", stnName(s, c).c_str());
    for (size_t k = 0; k < entries.size(); ++k)
        s.listingFile.printf("\t       %11s  Oik=%8.4lf  v=%9.4lf  допуск: %-8.2lf \n",
                             stnName(s, entries[k].target).c_str(), entries[k].O, listedValue(v[k] * 0.0001, 4),
                             call.Td * 0.0001);
}

int directions(AbrisCall& call) {
    ProjectStore& s = call.s;
    std::vector<AbrisEntry> entries;
    bool messaged = false;
    for (int c = call.a; c < call.b; ++c) {
        if (s.Stn[c].X < 0.01) continue;
        double sumOW = 0.0, sumW = 0.0;
        int result = 1;
        if (!collectOrientations(call, c, entries, sumOW, sumW, result)) return result;
        if (entries.empty()) continue;
        if (!(sumW > 0.0)) {
            s.protocolText += cp1251::format("      --->  Грешен алгоритъм - Abris!\n");
            continue;
        }
        const double Om = mod400(sumOW / sumW);
        if (!std::isfinite(Om)) continue;
        // Negative means not yet set. An existing orientation is kept, though the residuals below
        // still refer to the new mean Om.
        if (s.Stn[c].orientation < 0.0) s.Stn[c].orientation = Om;
        // A single direction equals its own mean and would only add a zero residual.
        if (entries.size() >= 2) directionResiduals(call, c, entries, Om, messaged);
    }
    return 1;
}

void distances(AbrisCall& call) {
    ProjectStore& s = call.s;
    bool messaged = false;
    // Restarts the shared buffer, overwriting the direction residuals.
    call.n = 0;
    for (int c = call.a; c < call.b; ++c) {
        bool marked = false;
        for (int r = ndBegin(s, c); r < ndEnd(s, c); ++r) {
            const int t = s.Nd[r].n;
            const double Dc = pointDistance(s, c, t);
            // Skips pairs whose computed distance is practically zero and targets at or beyond the
            // end of the range. The listing loop below has no such range test, so it can show
            // distances that took no part in the marking.
            if (Dc < 0.001 || t >= call.b) continue;
            const double v = (Dc - s.Nd[r].d) * 1000.0;
            call.Ma[++call.n] = static_cast<float>(v);
            if (std::fabs(v) > call.Ts) marked = true;
        }
        if (!marked) continue;
        if (!messaged) {
            messaged = true;
            s.protocolText += cp1251::format(
                "      ---> Голямa разликa м/у измерена и изчислена дължина. Вижте подробния анализ!\n");
        }
        if (!call.listing) continue;
        s.listingFile.printf("\n\t       ---> Големи  разлики в разстоянията:");
        s.listingFile.printf("\n\t              Станция %s\n", stnName(s, c).c_str());
        for (int r = ndBegin(s, c); r < ndEnd(s, c); ++r) {
            const double Dc = pointDistance(s, c, s.Nd[r].n);
            if (Dc < 0.001) continue;
            s.listingFile.printf("  %11s  Изчислено: %9.4lf  Измерено: %9.4lf  v=%6.3lf  Доп.: %-8.3lf\n",
                                 stnName(s, s.Nd[r].n).c_str(), Dc, s.Nd[r].d, listedValue(Dc - s.Nd[r].d, 3),
                                 call.Ts * 0.001);
        }
    }
}

}  // namespace

// Returns 1 when done, -1 when the buffer cannot be allocated and -2 when two points nearly
// coincide; orientations set before a -2 remain.
int Abris(ProjectStore& s, int a, int b) {
    const int N = s.networkPointCount;
    const int ng = s.firstNewPoint;
    a = std::max(a, 1);
    b = std::min(b, N);
    // The modes are tested on the clamped range, so an oversized b still counts as all points.
    // When there are no new points ng equals N and both modes hold. A partial range sets
    // orientations and reports deviations but produces no estimates.
    AbrisCall call{s, a, b, a == 1 && b == ng, a == 1 && b == N, 5.0 * s.m0, 10.0 * s.params.a, nullptr, 0,
                   s.listingFile.isOpen()};
    if (b > ng) {
        // Tolerances widen with network size once new points are included. With N 100 and m0 10,
        // Td rises from 50 to 1000 cc, and Ts from 10 to 30 times params.a.
        call.Td = std::max(5.0 * s.m0, 10.0 * N);
        call.Ts = 3.0 * std::sqrt(static_cast<double>(N)) * s.params.a;
    }
    if (call.allMode) {
        if (call.listing) s.listingFile.printf("\n\n\t IX. Абрис на всички точки:\n");
        s.protocolText += cp1251::format("            Абрис на всички точки:\n");
    }
    if (call.givenMode) {
        if (call.listing) s.listingFile.printf("\n\n\tIII. Абрис на дадените точки:\n");
        s.protocolText += cp1251::format("            Абрис на дадените точки:\n");
    }
    // One buffer serves both passes, so it takes the larger row count. Each row yields at most one
    // value, and the spare elements cover the start at index 1.
    const int rows = a < b ? std::max(npBegin(s, b) - npBegin(s, a), ndBegin(s, b) - ndBegin(s, a)) : 0;
    std::unique_ptr<float[]> Ma(new (std::nothrow) float[static_cast<size_t>(std::max(rows, 0)) + 8]());
    if (!Ma) {
        s.protocolText += cp1251::format("      --->  Не може да се задели памет за Ma !\n");
        return -1;
    }
    call.Ma = Ma.get();

    const int result = directions(call);
    if (result < 1) return result;
    if (call.givenMode) {
        Fin(s, 3, call.n, call.Ma);
        if (s.accuracyEstimates[3].given > 2)
            s.protocolText += cp1251::format("%15s- ср. кв. грешка за посока от абрисите на дадените точки:%21.1f [cc]\n",
                                             " ", s.accuracyEstimates[3].rms);
    }
    if (call.allMode) {
        Fin(s, 13, call.n, call.Ma);
        s.protocolText += cp1251::format("%15s- оценка от свободните членове за ъгловите измервания:%21.1f [cc]\n", " ",
                                         s.accuracyEstimates[13].rms);
    }

    // Must follow the Fin calls for directions, because it reuses Ma and n.
    distances(call);
    if (call.allMode) {
        Fin(s, 17, call.n, call.Ma);
        s.protocolText += cp1251::format("%15s- оценка от свободните членове за измерените дължини:%23.1f [mm]\n", " ",
                                         s.accuracyEstimates[17].rms);
    }
    if (call.givenMode) {
        Fin(s, 16, call.n, call.Ma);
        if (s.accuracyEstimates[16].given > 2)
            s.protocolText += cp1251::format(
                "%15s- оценка от разликите от изм. и изчисл. д-ни м/у дадените точки:%10.1f [mm]\n", " ",
                s.accuracyEstimates[16].rms);
    }
    return 1;
}
