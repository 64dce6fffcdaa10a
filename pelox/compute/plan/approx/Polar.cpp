// Direct problem (polar points).
#include "pelox/compute/core/Finders.h"
#include "pelox/compute/plan/approx/Methods.h"
#include "pelox/store/ProjectStore.h"

namespace approx {

namespace {

// A station is placed from a target no farther than this [m].
constexpr double DISTANCE_LIMIT = 19999.0;

}  // namespace

Proposal polarStation(const View& v, const Placement& p, int i) {
    Proposal out;
    if (!v.isNew(i) || p.placed(i) || !p.oriented(i)) return out;
    const ProjectStore& s = v.s();
    double bestD = 0.0;
    const int bestRow = v.nearestMeasured(p, i, bestD);
    if (bestRow == 0 || bestD > DISTANCE_LIMIT) return out;
    const int best = s.Np[bestRow].n;
    // From the target back to the station; with the target's own sight to
    // the station, the mean of both azimuths.
    const double az1 = mod400(p.O[i] + s.Np[bestRow].p + 200.0);
    double az = az1;
    const int back = findDirection(s, best, i);
    if (back > 0 && p.oriented(best)) {
        const double az2 = mod400(p.O[best] + s.Np[back].p);
        az = 0.5 * (az1 + az2);
        if (std::fabs(az1 - az2) > 390.0) az = mod400(az + 200.0);
    }
    Solution at{p.X[best] + bestD * cosG(az), p.Y[best] + bestD * sinG(az), How::PolarStation, {best, 0, 0}};
    out.at.push_back(at);
    return out;
}

Proposal polarTarget(const View& v, const Placement& p, int i) {
    Proposal out;
    if (p.placed(i)) return out;
    const ProjectStore& s = v.s();
    const RowsByTarget& sightings = v.net.sightings;
    for (int k = sightings.begin[i]; k < sightings.begin[i + 1]; ++k) {
        const int st = sightings.station[k];
        if (st == i || !p.placed(st) || !p.oriented(st)) continue;
        const double d = v.measuredDistance(st, i);
        if (!(d > 0.0)) continue;
        const double az = p.O[st] + s.Np[sightings.row[k]].p;
        out.at.push_back(Solution{p.X[st] + d * cosG(az), p.Y[st] + d * sinG(az), How::PolarTarget, {st, 0, 0}});
        break;
    }
    return out;
}

}  // namespace approx
