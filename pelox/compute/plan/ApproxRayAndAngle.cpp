// A ray from an oriented station and the angle that the point's own
// directions to two placed points make.
#include "pelox/compute/plan/ApproxCoordinates.h"

#include "pelox/compute/core/NetworkPointName.h"
#include "pelox/compute/plan/ApproxGeometry.h"

#include <algorithm>
#include <cmath>
#include <vector>

using namespace approx;

namespace {

// Solutions closer than this [m] are one.
constexpr double SAME_SOLUTION = 0.01;
// A solution nearer than this [m] to the station or to a target is none.
constexpr double TOO_CLOSE = 0.1;

}  // namespace

namespace approx {

RayAndAngleSolutions rayAndAngleSolutions(ProjectStore& s, int i, const RowsByTarget& sightings,
                                          const RowsByTarget& measured) {
    RayAndAngleSolutions out;
    const std::vector<Ray> rays = raysTowards(s, i, sightings);
    std::vector<int> own;
    for (int r = npBegin(s, i); r < npEnd(s, i); ++r)
        if (s.Np[r].n != i && hasPositiveXY(s, s.Np[r].n)) own.push_back(r);
    if (rays.empty() || own.size() < 2) return out;
    const double crossing = std::fabs(sinG(s.params.minAngleForward));
    auto take = [&](double x, double y, int station, int A, int B) {
        for (int k = 0; k < std::min(out.found, 2); ++k)
            if (std::hypot(out.X[k] - x, out.Y[k] - y) < SAME_SOLUTION) return;
        if (!agreesWithAll(s, i, x, y, rays, measured)) return;
        if (out.found < 2) {
            out.X[out.found] = x;
            out.Y[out.found] = y;
            out.station[out.found] = station;
            out.A[out.found] = A;
            out.B[out.found] = B;
        }
        ++out.found;
    };
    for (const Ray& ray : rays) {
        const NetworkPoint& T = s.Stn[ray.station];
        const double eX = cosG(ray.azimuth), eY = sinG(ray.azimuth);
        for (size_t a = 0; a < own.size(); ++a)
            for (size_t b = a + 1; b < own.size(); ++b) {
                const NetworkPoint &A = s.Stn[s.Np[own[a]].n], &B = s.Stn[s.Np[own[b]].n];
                if (s.Np[own[a]].n == s.Np[own[b]].n) continue;
                // The points that see A and B under the angle delta lie on
                // one arc of a circle through A and B; of the two circles
                // with that chord and radius, the arc is checked below.
                const double delta = s.Np[own[b]].p - s.Np[own[a]].p;
                const double chord = std::hypot(B.X - A.X, B.Y - A.Y);
                if (!(std::fabs(sinG(delta)) > 1e-6) || !(chord > TOO_CLOSE)) continue;
                const double R = chord / (2.0 * std::fabs(sinG(delta)));
                const double h = 0.5 * chord * cosG(delta) / sinG(delta);
                const double nX = -(B.Y - A.Y) / chord, nY = (B.X - A.X) / chord;
                for (const double side : {1.0, -1.0}) {
                    const double cX = 0.5 * (A.X + B.X) + side * h * nX, cY = 0.5 * (A.Y + B.Y) + side * h * nY;
                    const double wX = T.X - cX, wY = T.Y - cY;
                    const double half = eX * wX + eY * wY, c = wX * wX + wY * wY - R * R;
                    const double disc = half * half - c;
                    if (!(disc > 0.0)) continue;
                    for (const double u : {-half - std::sqrt(disc), -half + std::sqrt(disc)}) {
                        const double x = T.X + u * eX, y = T.Y + u * eY;
                        if (!(u > TOO_CLOSE) || std::hypot(x - A.X, y - A.Y) < TOO_CLOSE ||
                            std::hypot(x - B.X, y - B.Y) < TOO_CLOSE)
                            continue;
                        // How fast the angle at the point turns as the point
                        // runs along the ray [rad/m], times the longer sight:
                        // the sine of the crossing that a forward
                        // intersection as well fixed would have.
                        const double aX = A.X - x, aY = A.Y - y, bX = B.X - x, bY = B.Y - y;
                        const double turn = (eX * bY - eY * bX) / (bX * bX + bY * bY) -
                                            (eX * aY - eY * aX) / (aX * aX + aY * aY);
                        if (!(std::fabs(turn) * std::max(std::hypot(aX, aY), std::hypot(bX, bY)) > crossing))
                            continue;
                        const double seen = azimuth(B.X - x, B.Y - y) - azimuth(A.X - x, A.Y - y) - delta;
                        if (std::fabs(reduceDifference(mod400(seen))) > 1e-6) continue;
                        take(x, y, ray.station, s.Np[own[a]].n, s.Np[own[b]].n);
                    }
                }
            }
    }
    return out;
}

}  // namespace approx

int rayAndAngle(ProjectStore& s, std::string* echo) {
    const int N = s.networkPointCount;
    const RowsByTarget sightings = directionsByTarget(s), measured = distancesByTarget(s);
    bool computed = true;
    while (computed) {
        computed = false;
        for (int i = 1; i < N; ++i) {
            if (hasPositiveXY(s, i)) continue;
            const RayAndAngleSolutions at = rayAndAngleSolutions(s, i, sightings, measured);
            if (at.found != 1 || !placePoint(s, i, at.X[0], at.Y[0])) continue;
            computed = true;
            listLine(s, echo, " %11s %11.3lf %11.3lf %8.4lf Лъч oт%11s и ъгъл към%11s и%11s\n", stnName(s, i).c_str(),
                     s.Stn[i].X, s.Stn[i].Y, s.Stn[i].orientation, stnName(s, at.station[0]).c_str(),
                     stnName(s, at.A[0]).c_str(), stnName(s, at.B[0]).c_str());
        }
    }
    return 1;
}
