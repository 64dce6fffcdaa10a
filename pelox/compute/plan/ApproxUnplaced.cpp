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
// stations that sight c, with the two stations; 0 stations with fewer than
// two rays.
struct Crossing {
    double angle = 0.0;
    int a = 0, b = 0;
};

Crossing widestCrossing(ProjectStore& s, int c) {
    const RowsByTarget sightings = directionsByTarget(s);
    std::vector<std::pair<int, double>> rays;
    for (int k = sightings.begin[c]; k < sightings.begin[c + 1]; ++k) {
        const int t = sightings.station[k];
        if (t != c && hasPositiveXY(s, t) && isOriented(s, t))
            rays.emplace_back(t, s.Stn[t].orientation + s.Np[sightings.row[k]].p);
    }
    Crossing widest;
    double best = -1.0;
    for (size_t i = 0; i < rays.size(); ++i)
        for (size_t j = i + 1; j < rays.size(); ++j) {
            if (rays[i].first == rays[j].first) continue;
            const double rating = std::fabs(sinG(rays[j].second - rays[i].second));
            if (!(rating > best)) continue;
            best = rating;
            widest = {std::asin(std::min(rating, 1.0)) * compute::RHO, rays[i].first, rays[j].first};
        }
    return widest;
}

}  // namespace

std::string whyWithoutCoordinates(ProjectStore& s, int c) {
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
    const Crossing crossing = widestCrossing(s, c);
    if (crossing.a > 0 && distances == 0 && own < 2 && crossing.angle <= s.params.minAngleForward)
        return cp1251::format("лъчите от %s и %s се пресичат в нея под %.1lf гон, по-малко от допустимите %.1lf гон",
                              stnName(s, crossing.a).c_str(), stnName(s, crossing.b).c_str(), crossing.angle,
                              static_cast<double>(s.params.minAngleForward));
    const RayAndAngleSolutions two = rayAndAngleSolutions(s, c, directionsByTarget(s));
    if (two.found >= 2)
        return cp1251::format("лъч от %s и ъгъл към %s и %s с две решения (%.3lf %.3lf или %.3lf %.3lf), без "
                              "измерване, което да избере едното",
                              stnName(s, two.station[0]).c_str(), stnName(s, two.A[0]).c_str(),
                              stnName(s, two.B[0]).c_str(), two.X[0], two.Y[0], two.X[1], two.Y[1]);
    if (distances == 0 && rays < 2 && own < 3)
        return cp1251::format("само %d посоки към точки с координати и %d от тях", own, rays);
    if (distances == 2 && rays == 0 && own < 2)
        return cp1251::format("две разстояния с две решения, без измерване, което да избере едното");
    if (distances + rays + own < 3 || (distances == 0 && rays + (own > 0 ? own - 1 : 0) < 2))
        return cp1251::format("измерванията към точки с координати не стигат, за да я определят");
    return cp1251::format("ъглите на засечките са по-малки от допустимите или точката е на опасната окръжност");
}
