// Forward intersection.
#include "pelox/compute/core/Finders.h"
#include "pelox/compute/plan/approx/Methods.h"
#include "pelox/store/ProjectStore.h"

#include <vector>

namespace approx {

namespace {

// A placed point and the azimuth from the point to it.
struct Ray {
    int point;
    double azimuth;
};

// Orientation of i before it is placed: from a sight of an oriented placed
// station to i that i returns, the azimuth from i back is known. Negative
// where no such pair of sights exists.
double returnedOrientation(const View& v, const Placement& p, int i) {
    const ProjectStore& s = v.s();
    const RowsByTarget& towards = v.net.sightings;
    for (int k = towards.begin[i]; k < towards.begin[i + 1]; ++k) {
        const int t = towards.station[k];
        if (t == i || !p.placed(t) || !p.oriented(t)) continue;
        const int back = findDirection(s, i, t);
        if (back > 0) return mod400(p.O[t] + s.Np[towards.row[k]].p + 200.0 - s.Np[back].p);
    }
    return -1.0;
}

// The rays to i, one per placed point (the first found): its own directions
// where its orientation is known (or a returned sight gives it), then the
// directions of oriented placed stations.
std::vector<Ray> raysOf(const View& v, const Placement& p, int i) {
    const ProjectStore& s = v.s();
    std::vector<Ray> rays;
    auto add = [&](int point, double az) {
        for (const Ray& r : rays)
            if (r.point == point) return;
        rays.push_back({point, az});
    };
    const double O = p.oriented(i) ? p.O[i] : returnedOrientation(v, p, i);
    if (O >= 0.0)
        for (int r = npBegin(s, i); r < npEnd(s, i); ++r)
            if (s.Np[r].n != i && p.placed(s.Np[r].n)) add(s.Np[r].n, mod400(O + s.Np[r].p));
    const RowsByTarget& towards = v.net.sightings;
    for (int k = towards.begin[i]; k < towards.begin[i + 1]; ++k) {
        const int t = towards.station[k];
        if (t == i || !p.placed(t) || !p.oriented(t)) continue;
        add(t, mod400(p.O[t] + s.Np[towards.row[k]].p + 200.0));
    }
    return rays;
}

}  // namespace

Proposal forwardIntersection(const View& v, const Placement& p, int i) {
    Proposal out;
    if (p.placed(i)) return out;
    const std::vector<Ray> rays = raysOf(v, p, i);
    const double s0 = std::fabs(sinG(v.s().params.minAngleForward));
    int h = -1, n = -1;
    double best = -1.0;
    for (std::size_t a = 0; a + 1 < rays.size(); ++a)
        for (std::size_t b = a + 1; b < rays.size(); ++b) {
            const double rating = std::fabs(sinG(rays[b].azimuth - rays[a].azimuth));
            if (rating > best) {
                best = rating;
                h = static_cast<int>(a);
                n = static_cast<int>(b);
            }
        }
    if (h < 0 || best <= s0) return out;
    const int A = rays[h].point, B = rays[n].point;
    const double alphaA = mod400(rays[h].azimuth + 200.0), alphaB = mod400(rays[n].azimuth + 200.0);
    // Crossing of the lines A + t e(alphaA) and B + u e(alphaB).
    const double dX = p.X[B] - p.X[A], dY = p.Y[B] - p.Y[A];
    const double t = (dX * sinG(alphaB) - dY * cosG(alphaB)) / sinG(alphaB - alphaA);
    out.at.push_back(Solution{p.X[A] + t * cosG(alphaA), p.Y[A] + t * sinG(alphaA), How::Forward, {A, B, 0}});
    return out;
}

}  // namespace approx
