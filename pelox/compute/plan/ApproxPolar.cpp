// Direct problem (polar points).
#include "pelox/compute/plan/ApproxCoordinates.h"

#include "pelox/compute/core/Finders.h"
#include "pelox/compute/core/NetworkPointName.h"
#include "pelox/compute/plan/ApproxGeometry.h"

using namespace approx;

namespace {

// Start value of the nearest-target search in part W, so a target at 20000 m or farther never
// becomes the best.
constexpr double DISTANCE_CUTOFF = 20000.0;
constexpr double DISTANCE_LIMIT = 19999.0;

// Part W: an oriented new station without coordinates from its nearest known
// target; true when a station was computed.
bool placeStationsFromTargets(ProjectStore& s, std::string* echo) {
    const int N = s.networkPointCount;
    bool computed = false;
    for (int st = s.firstNewPoint; st < N; ++st) {
        const NetworkPoint& P = s.Stn[st];
        // A coordinate at or below 0.01 counts as missing. Without an orientation the station's
        // own directions give no azimuth.
        if (!(P.X <= 0.01 || P.Y <= 0.01) || !isOriented(s, st)) continue;
        int best = 0, bestRow = 0;
        double bestD = DISTANCE_CUTOFF;
        for (int r = npBegin(s, st); r < npEnd(s, st); ++r) {
            const int m = s.Np[r].n;
            if (s.Stn[m].X < 0.02 || s.Stn[m].Y < 0.02) continue;
            const double d = measuredDistance(s, st, m);
            if (d > 0.0 && d < bestD) {
                bestD = d;
                best = m;
                bestRow = r;
            }
        }
        if (best == 0 || bestD > DISTANCE_LIMIT) continue;
        // Orientation plus direction points from the station to the target; the 200 gon reverse
        // it, because the position is reckoned from the target. With 50 and 30 the result is 280.
        const double az1 = mod400(P.orientation + s.Np[bestRow].p + 200.0);
        double az = az1;
        const int back = findDirection(s, best, st);
        if (back > 0 && isOriented(s, best)) {
            const double az2 = mod400(s.Stn[best].orientation + s.Np[back].p);
            az = 0.5 * (az1 + az2);
            // Two azimuths on either side of zero average to the opposite direction: 399.9 and 0.1
            // give 200, and the half turn brings that back to zero.
            if (std::fabs(az1 - az2) > 390.0) az = mod400(az + 200.0);
        }
        const NetworkPoint& M = s.Stn[best];
        if (!placePoint(s, st, M.X + bestD * cosG(az), M.Y + bestD * sinG(az))) continue;
        computed = true;
        listLine(s, echo, " %11s %11.3lf %11.3lf %8.4lf   Права задача oт %11s W\n", stnName(s, st).c_str(),
                             P.X, P.Y, P.orientation, stnName(s, best).c_str());
    }
    return computed;
}

// Part P: every target of an oriented known station; the list of stations
// (pathList) grows with the points computed, so they serve in the same pass.
bool placeTargetsOfStations(ProjectStore& s, std::string* echo) {
    const int N = s.networkPointCount;
    int count = 0;
    for (int i = 1; i < N && count < APPROX_LIST_LIMIT; ++i)
        if (hasPositiveXY(s, i)) s.pathList[++count] = i;
    bool computed = false;
    // The bound is read anew on each turn, so points appended below are visited too; each still
    // needs an orientation to serve as a station.
    for (int q = 1; q <= count; ++q) {
        const int st = s.pathList[q];
        if (!isOriented(s, st)) continue;
        for (int r = npBegin(s, st); r < npEnd(s, st); ++r) {
            const int u = s.Np[r].n;
            // The first listed station with a measured distance fixes the point; later ones
            // neither replace nor average it.
            if (hasPositiveXY(s, u)) continue;
            const double d = measuredDistance(s, st, u);
            if (d <= 0.0) continue;
            const double az = s.Stn[st].orientation + s.Np[r].p;
            if (!placePoint(s, u, s.Stn[st].X + d * cosG(az), s.Stn[st].Y + d * sinG(az))) continue;
            computed = true;
            // With the list full, the point keeps its coordinates but does not serve as a station
            // in this pass.
            if (count < APPROX_LIST_LIMIT) s.pathList[++count] = u;
            listLine(s, echo, " %11s %11.3lf %11.3lf %8.4lf Права задача oт %11s P\n", stnName(s, u).c_str(),
                                 s.Stn[u].X, s.Stn[u].Y, s.Stn[u].orientation, stnName(s, st).c_str());
        }
    }
    return computed;
}

}  // namespace

int computePolarPoints(ProjectStore& s) { return computePolarPoints(s, nullptr); }

int computePolarPoints(ProjectStore& s, std::string* echo) {
    // Part W runs until a pass places nothing, then part P does the same; W is not resumed with
    // the points P adds. The result is 1 even when nothing was placed.
    while (placeStationsFromTargets(s, echo)) {
    }
    while (placeTargetsOfStations(s, echo)) {
    }
    return 1;
}
