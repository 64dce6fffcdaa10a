// Forward intersection.
#include "pelox/compute/plan/ApproxCoordinates.h"

#include "pelox/compute/core/Finders.h"
#include "pelox/compute/core/NetworkPointName.h"
#include "pelox/compute/plan/ApproxGeometry.h"

#include <vector>

using namespace approx;

namespace {

// Rays of point i: known points in pathList[1..count], the azimuth from i to
// each in `azimuths`; one ray per known point (the first found).
struct Rays {
    int count = 0;
    std::vector<double> azimuths = std::vector<double>(APPROX_LIST_LIMIT + 1, 0.0);

    void add(ProjectStore& s, int point, double az) {
        for (int k = 1; k <= count; ++k)
            if (s.pathList[k] == point) return;
        if (count >= APPROX_LIST_LIMIT) return;
        s.pathList[++count] = point;
        azimuths[count] = az;
    }
};

// Orientation of station i before it is placed: from a sight of an oriented
// placed station to i that i returns, the azimuth from i back is known.
// Negative when no such pair of sights exists.
double reciprocalOrientation(const ProjectStore& s, int i, const RowsByTarget& towards) {
    for (int k = towards.begin[i]; k < towards.begin[i + 1]; ++k) {
        const int t = towards.station[k];
        if (t == i || !hasPositiveXY(s, t) || !isOriented(s, t)) continue;
        const int back = findDirection(s, i, t);
        if (back > 0) return mod400(s.Stn[t].orientation + s.Np[towards.row[k]].p + 200.0 - s.Np[back].p);
    }
    return -1.0;
}

// The rays to i: its own directions where its orientation is known (or a
// returned sight gives it), and the directions of oriented placed stations.
void collectRays(ProjectStore& s, int i, const RowsByTarget& towards, Rays& rays) {
    rays.count = 0;
    const double O = isOriented(s, i) ? s.Stn[i].orientation : reciprocalOrientation(s, i, towards);
    if (O >= 0.0)
        for (int r = npBegin(s, i); r < npEnd(s, i); ++r)
            if (hasPositiveXY(s, s.Np[r].n)) rays.add(s, s.Np[r].n, mod400(O + s.Np[r].p));
    for (int k = towards.begin[i]; k < towards.begin[i + 1]; ++k) {
        const int t = towards.station[k];
        if (t == i || !hasPositiveXY(s, t) || !isOriented(s, t)) continue;
        rays.add(s, t, mod400(s.Stn[t].orientation + s.Np[towards.row[k]].p + 200.0));
    }
}

}  // namespace

int forwardIntersection(ProjectStore& s) { return forwardIntersection(s, nullptr); }

int forwardIntersection(ProjectStore& s, std::string* echo) {
    const int N = s.networkPointCount;
    const RowsByTarget towards = directionsByTarget(s);
    const double s0 = std::fabs(sinG(s.params.minAngleForward));
    Rays rays;
    bool computed = true;
    while (computed) {
        computed = false;
        for (int i = 1; i < N; ++i) {
            if (hasPositiveXY(s, i)) continue;
            collectRays(s, i, towards, rays);
            if (rays.count < 2) continue;
            int h = 0, n = 0;
            double best = -1.0;
            for (int a = 1; a < rays.count; ++a)
                for (int b = a + 1; b <= rays.count; ++b) {
                    const double rating = std::fabs(sinG(rays.azimuths[b] - rays.azimuths[a]));
                    if (rating > best) {
                        best = rating;
                        h = a;
                        n = b;
                    }
                }
            if (best <= s0) continue;
            const int A = s.pathList[h], B = s.pathList[n];
            const double alphaA = mod400(rays.azimuths[h] + 200.0);
            const double alphaB = mod400(rays.azimuths[n] + 200.0);
            // Crossing of the lines A + t*e(alphaA) and B + u*e(alphaB).
            const double dX = s.Stn[B].X - s.Stn[A].X, dY = s.Stn[B].Y - s.Stn[A].Y;
            const double t = (dX * sinG(alphaB) - dY * cosG(alphaB)) / sinG(alphaB - alphaA);
            if (!placePoint(s, i, s.Stn[A].X + t * cosG(alphaA), s.Stn[A].Y + t * sinG(alphaA))) continue;
            computed = true;
            listLine(s, echo, " %11s %11.3lf %11.3lf %8.4lf Права засечka oт%11s и%11s\n", stnName(s, i).c_str(),
                                 s.Stn[i].X, s.Stn[i].Y, s.Stn[i].orientation, stnName(s, A).c_str(),
                                 stnName(s, B).c_str());
        }
    }
    return 1;
}
