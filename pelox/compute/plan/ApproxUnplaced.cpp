// Why a point stayed without approximate coordinates, from what links it to
// the points that have them.
#include "pelox/compute/plan/ApproxCoordinates.h"

#include "pelox/compute/core/Finders.h"
#include "pelox/compute/core/NetworkPointName.h"
#include "pelox/compute/plan/ApproxGeometry.h"
#include "pelox/platform/Cp1251.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>
#include <vector>

using namespace approx;

namespace {

// The widest crossing [gon, 0..100] of the rays of the oriented placed
// stations that sight point c; station a 0 with fewer than two rays.
RayCrossing widestCrossing(ProjectStore& s, int c, const RowsByTarget& sightings) {
    std::vector<std::pair<int, double>> rays;
    for (int k = sightings.begin[c]; k < sightings.begin[c + 1]; ++k) {
        const int t = sightings.station[k];
        if (t != c && hasPositiveXY(s, t) && isOriented(s, t))
            rays.emplace_back(t, s.Stn[t].orientation + s.Np[sightings.row[k]].p);
    }
    RayCrossing widest;
    double best = -1.0;
    for (size_t i = 0; i < rays.size(); ++i)
        for (size_t j = i + 1; j < rays.size(); ++j) {
            if (rays[i].first == rays[j].first) continue;
            const double rating = std::fabs(sinG(rays[j].second - rays[i].second));
            if (!(rating > best)) continue;
            best = rating;
            widest.angle = std::asin(std::min(rating, 1.0)) * compute::RHO;
            widest.point = c;
            widest.a = rays[i].first;
            widest.b = rays[j].first;
        }
    return widest;
}

std::string narrowReason(ProjectStore& s, const RayCrossing& at) {
    return cp1251::format("лъчите от %s и %s се пресичат в %s под %.1lf гон, по-малко от допустимите %.1lf гон",
                          stnName(s, at.a).c_str(), stnName(s, at.b).c_str(),
                          at.seed > 0 ? stnName(s, at.point).c_str() : cp1251::lit("нея"), at.angle,
                          static_cast<double>(s.params.minAngleForward));
}

// Does the frame seeded at `seed` bear on point c: c is the seed, one of the
// two stations, or sights or is sighted by the seed?
bool bearsOn(ProjectStore& s, const RayCrossing& at, int c) {
    return at.seed == c || at.a == c || at.b == c || findDirection(s, c, at.seed) > 0 ||
           findDirection(s, at.seed, c) > 0;
}

// The points without coordinates that c sights or that sight it, as the
// tail of a reason: they are what would place it.
std::string linkedWithoutCoordinates(ProjectStore& s, int c) {
    std::string names;
    for (int t = 1; t < s.networkPointCount; ++t) {
        if (t == c || hasPositiveXY(s, t)) continue;
        if (findDirection(s, t, c) > 0 || findDirection(s, c, t) > 0)
            names += (names.empty() ? "" : ",") + stnName(s, t);
    }
    return names.empty() ? names : cp1251::format("; другите посоки са с точки без координати:%s", names.c_str());
}

}  // namespace

namespace approx {

void noteNarrowCrossing(ProjectStore& frame, int firstNewPoint, int seed, RayCrossing& widest) {
    const RowsByTarget sightings = directionsByTarget(frame);
    for (int i = 1; i < firstNewPoint; ++i) {
        if (hasPositiveXY(frame, i)) continue;
        RayCrossing at = widestCrossing(frame, i, sightings);
        if (at.a == 0 || !(at.angle <= frame.params.minAngleForward) || !(at.angle > widest.angle)) continue;
        at.seed = seed;
        widest = at;
    }
}

}  // namespace approx

std::string whyWithoutCoordinates(ProjectStore& s, int c, const RayCrossing& narrowInFrame) {
    const int N = s.networkPointCount;
    std::set<int> sightingStations, ownTargets, measured;
    for (int t = 1; t < N; ++t) {
        if (t == c || !hasPositiveXY(s, t)) continue;
        if (findDirection(s, t, c) > 0) sightingStations.insert(t);
        if (findDirection(s, c, t) > 0) ownTargets.insert(t);
        if (measuredDistance(s, c, t) > 0.0) measured.insert(t);
    }
    const int rays = static_cast<int>(sightingStations.size()), own = static_cast<int>(ownTargets.size());
    const int distances = static_cast<int>(measured.size());
    if (rays + own + distances == 0) return cp1251::format("няма измервания към точки с координати");
    if (own == 0 && distances == 0 && rays == 1) return cp1251::format("само посоки от една станция");
    const RayCrossing crossing = widestCrossing(s, c, directionsByTarget(s));
    if (crossing.a > 0 && distances == 0 && own < 2 && crossing.angle <= s.params.minAngleForward)
        return narrowReason(s, crossing);
    const RayAndAngleSolutions two = rayAndAngleSolutions(s, c, directionsByTarget(s), distancesByTarget(s));
    if (two.found >= 2)
        return cp1251::format("лъч от %s и ъгъл към %s и %s с две решения (%.3lf %.3lf или %.3lf %.3lf), без "
                              "измерване, което да избере едното",
                              stnName(s, two.station[0]).c_str(), stnName(s, two.A[0]).c_str(),
                              stnName(s, two.B[0]).c_str(), two.X[0], two.Y[0], two.X[1], two.Y[1]);
    // The frame that would have placed it met only a narrow crossing at a
    // given point.
    if (distances == 0 && rays < 2 && own < 3 && narrowInFrame.a > 0 && bearsOn(s, narrowInFrame, c))
        return cp1251::format("в локалното решение от станция %s ", stnName(s, narrowInFrame.seed).c_str()) +
               narrowReason(s, narrowInFrame);
    if (distances == 0 && rays < 2 && own < 3)
        return cp1251::format("само %d %s от нея към точки с координати и %d от тях към нея", own,
                              own == 1 ? cp1251::lit("посока") : cp1251::lit("посоки"), rays) +
               linkedWithoutCoordinates(s, c);
    if (distances == 2 && rays == 0 && own < 2)
        return cp1251::format("две разстояния с две решения, без измерване, което да избере едното");
    if (distances + rays + own < 3 || (distances == 0 && rays + (own > 0 ? own - 1 : 0) < 2))
        return cp1251::format("измерванията към точки с координати не стигат, за да я определят");
    return cp1251::format("ъглите на засечките са по-малки от допустимите или точката е на опасната окръжност");
}
