// Why a point stayed without approximate coordinates, from what links it to
// the points that have them.
#include "pelox/compute/core/Finders.h"
#include "pelox/compute/core/NetworkPointName.h"
#include "pelox/compute/plan/approx/ApproximateCoordinates.h"
#include "pelox/compute/plan/approx/LocalFrame.h"
#include "pelox/platform/Cp1251.h"
#include "pelox/store/ProjectStore.h"

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

namespace approx {

// Turns each sighting of c from a placed and oriented station into a bearing, the station's
// orientation plus its reading, and compares the rays in pairs. Where fewer than two such stations
// exist no pair is rated, and the result keeps its initial values; callers test a for that.
RayCrossing widestCrossing(const View& v, const Placement& p, int c) {
    const ProjectStore& s = v.s();
    const RowsByTarget& sightings = v.net.sightings;
    std::vector<std::pair<int, double>> rays;
    for (int k = sightings.begin[c]; k < sightings.begin[c + 1]; ++k) {
        const int t = sightings.station[k];
        if (t != c && p.placed(t) && p.oriented(t)) rays.emplace_back(t, p.O[t] + s.Np[sightings.row[k]].p);
    }
    RayCrossing widest;
    // Starting below zero lets even two parallel rays, rated 0, be reported as a crossing of angle
    // 0.
    double best = -1.0;
    for (std::size_t i = 0; i < rays.size(); ++i)
        for (std::size_t j = i + 1; j < rays.size(); ++j) {
            // Two rays from one station meet only at that station and fix nothing.
            if (rays[i].first == rays[j].first) continue;
            // The sine rates a crossing by its distance from parallel, so 150 gon counts the same
            // as 50 and the angle reported never exceeds 100 gon.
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

// Accumulates over calls: widest is both the best so far and the result, so the caller passes the
// same object for each frame. Only rows below firstNew that the frame left unplaced are looked at.
void noteNarrowCrossing(const View& frame, const Placement& local, int seed, RayCrossing& widest) {
    for (int i = 1; i < frame.net.firstNew; ++i) {
        if (local.placed(i)) continue;
        RayCrossing at = widestCrossing(frame, local, i);
        // Keeps the widest of the crossings that are still too narrow. With a limit of 10 gon,
        // crossings of 4 and 7 leave 7, while one of 15 is passed over. On a tie the earlier one
        // stays.
        if (at.a == 0 || !(at.angle <= frame.s().params.minAngleForward) || !(at.angle > widest.angle)) continue;
        at.seed = seed;
        widest = at;
    }
}

namespace {

// A positive seed marks a crossing met in a local frame, whose point differs from the one being
// explained and so is named; otherwise the text says "her".
std::string narrowReason(const ProjectStore& s, const RayCrossing& at) {
    return cp1251::format("лъчите от %s и %s се пресичат в %s под %.1lf гон, по-малко от допустимите %.1lf гон",
                          stnName(s, at.a).c_str(), stnName(s, at.b).c_str(),
                          at.seed > 0 ? stnName(s, at.point).c_str() : cp1251::lit("нея"), at.angle,
                          static_cast<double>(s.params.minAngleForward));
}

// Does the frame seeded at `seed` bear on point c: c is the seed, one of the
// two stations, or sights or is sighted by the seed?
bool bearsOn(const ProjectStore& s, const RayCrossing& at, int c) {
    return at.seed == c || at.a == c || at.b == c || findDirection(s, c, at.seed) > 0 ||
           findDirection(s, at.seed, c) > 0;
}

// The points without coordinates that c sights or that sight it, as the
// tail of a reason: they are what would place it.
std::string linkedWithoutCoordinates(const ProjectStore& s, const Placement& p, int c) {
    std::string names;
    for (int t = 1; t < s.networkPointCount; ++t) {
        if (t == c || p.placed(t)) continue;
        if (findDirection(s, t, c) > 0 || findDirection(s, c, t) > 0)
            names += (names.empty() ? "" : ",") + stnName(s, t);
    }
    // An empty result lets the caller append the tail unconditionally.
    return names.empty() ? names : cp1251::format("; другите посоки са с точки без координати:%s", names.c_str());
}

}  // namespace

// The tests run from the plainest lack to the subtlest, and the first that holds gives the reason,
// so each relies on the earlier ones having failed; reordering them changes the answers.
std::string whyWithoutCoordinates(const ProjectStore& s, int c, const RayCrossing& narrowInFrame) {
    const Network net(s);
    const View v = networkView(net);
    const Placement p = takePlacement(s);
    // A point sighted in both directions counts in both direction sets.
    std::set<int> sightingStations, ownTargets, measured;
    for (int t = 1; t < net.N; ++t) {
        if (t == c || !p.placed(t)) continue;
        if (findDirection(s, t, c) > 0) sightingStations.insert(t);
        if (findDirection(s, c, t) > 0) ownTargets.insert(t);
        if (v.measuredDistance(c, t) > 0.0) measured.insert(t);
    }
    const int rays = static_cast<int>(sightingStations.size()), own = static_cast<int>(ownTargets.size());
    const int distances = static_cast<int>(measured.size());
    if (rays + own + distances == 0) return cp1251::format("няма измервания към точки с координати");
    if (own == 0 && distances == 0 && rays == 1) return cp1251::format("само посоки от една станция");
    const RayCrossing crossing = widestCrossing(v, p, c);
    // The widest pair is at or below the limit, so no other pair can pass it.
    if (crossing.a > 0 && distances == 0 && own < 2 && crossing.angle <= s.params.minAngleForward)
        return narrowReason(s, crossing);
    // The frame that would have placed it met only a narrow crossing at a
    // given point.
    if (distances == 0 && rays < 2 && own < 3 && narrowInFrame.a > 0 && bearsOn(s, narrowInFrame, c))
        return cp1251::format("в локалното решение от станция %s ", stnName(s, narrowInFrame.seed).c_str()) +
               narrowReason(s, narrowInFrame);
    // A lone ray with no own direction has already returned, so own is 1 or 2 here.
    if (distances == 0 && rays < 2 && own < 3)
        return cp1251::format("само %d %s от нея към точки с координати и %d от тях към нея", own,
                              own == 1 ? cp1251::lit("посока") : cp1251::lit("посоки"), rays) +
               linkedWithoutCoordinates(s, p, c);
    // Two distance circles meet in two points, and a single own direction cannot choose, since it
    // is used up by the unknown orientation.
    if (distances == 2 && rays == 0 && own < 2)
        return cp1251::format("две разстояния с две решения, без измерване, което да избере едното");
    // One distance and one own direction make 2 and end here. Of the own directions one goes to
    // the orientation, so three of them count as two.
    if (distances + rays + own < 3 || (distances == 0 && rays + (own > 0 ? own - 1 : 0) < 2))
        return cp1251::format("измерванията към точки с координати не стигат, за да я определят");
    // Enough observations exist by count, so only their geometry is left to blame.
    return cp1251::format("ъглите на засечките са по-малки от допустимите или точката е на опасната окръжност");
}

}  // namespace approx
