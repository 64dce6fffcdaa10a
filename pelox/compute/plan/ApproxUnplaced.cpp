// Why a point stayed without approximate coordinates, from what links it to
// the points that have them.
#include "pelox/compute/plan/ApproxCoordinates.h"

#include "pelox/compute/core/Finders.h"
#include "pelox/compute/core/NetworkPointName.h"
#include "pelox/compute/plan/ApproxGeometry.h"
#include "pelox/platform/Cp1251.h"

#include <set>

using namespace approx;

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
