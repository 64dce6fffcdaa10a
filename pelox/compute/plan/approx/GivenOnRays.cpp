// Given points that a local frame reaches by rays alone: the similarity from
// the network onto the frame, fitted on the given points the frame placed and
// on the rays of its oriented stations towards the others, puts those others
// into the frame.
#include "pelox/compute/plan/approx/LocalFrame.h"
#include "pelox/compute/plan/approx/RayNormals.h"
#include "pelox/store/ProjectStore.h"

#include <cmath>
#include <vector>

namespace approx {

namespace {

using rays::NormalEquations;
using rays::solve;
using rays::UNKNOWNS;

// A ray from an oriented placed station of the frame towards a point.
struct Ray {
    int station;
    double azimuth;  // from the station to the point [gon]
};

std::vector<Ray> raysTowards(const View& frame, const Placement& local, int i) {
    const ProjectStore& s = frame.s();
    const RowsByTarget& sightings = frame.net.sightings;
    std::vector<Ray> rays;
    for (int k = sightings.begin[i]; k < sightings.begin[i + 1]; ++k) {
        const int t = sightings.station[k];
        if (t == i || !local.placed(t) || !local.oriented(t)) continue;
        rays.push_back({t, mod400(local.O[t] + s.Np[sightings.row[k]].p)});
    }
    return rays;
}

}  // namespace

std::vector<int> placeGivenOnRays(const View& frame, Placement& local, const Placement& network, int anchorsEnd) {
    const int given = anchorsEnd > 0 ? anchorsEnd : frame.net.firstNew;
    std::vector<int> held, onRays;
    // Every ray towards a given point is one equation of the similarity: the
    // point's coordinates are known, so the rays need not cross there (a
    // narrow crossing the rounds refused counts as well); the similarity as
    // a whole must be fixed.
    std::vector<std::vector<Ray>> rayTo(static_cast<std::size_t>(frame.N()));
    double cX = 0.0, cY = 0.0, count = 0.0;
    for (int i = 1; i < given; ++i) {
        if (!network.placed(i)) continue;
        if (local.placed(i)) {
            held.push_back(i);
        } else {
            rayTo[i] = raysTowards(frame, local, i);
            if (rayTo[i].empty()) continue;
            onRays.push_back(i);
        }
        cX += network.X[i];
        cY += network.Y[i];
        ++count;
    }
    if (onRays.empty() || held.size() + onRays.size() < 2) return {};
    // Centred on the given points, so that the normal equations keep their
    // digits.
    cX /= count;
    cY /= count;
    NormalEquations e;
    for (const int i : held) {
        const double gX = network.X[i] - cX, gY = network.Y[i] - cY;
        e.add({1.0, 0.0, gX, -gY}, local.X[i]);
        e.add({0.0, 1.0, gY, gX}, local.Y[i]);
    }
    // The point on the ray from P with the direction (eX, eY): its offset
    // across the ray, -eY (X - PX) + eX (Y - PY), is zero.
    for (const int i : onRays) {
        const double gX = network.X[i] - cX, gY = network.Y[i] - cY;
        for (const Ray& ray : rayTo[i]) {
            const double eX = cosG(ray.azimuth), eY = sinG(ray.azimuth);
            const double PX = local.X[ray.station], PY = local.Y[ray.station];
            e.add({-eY, eX, -eY * gX + eX * gY, eY * gY + eX * gX}, -eY * PX + eX * PY);
        }
    }
    if (e.rows < UNKNOWNS) return {};
    const double minCrossing = sinG(frame.s().params.minAngleForward);
    double x[UNKNOWNS];
    if (!solve(e, minCrossing * minCrossing, x) || !(std::hypot(x[2], x[3]) > 0.0)) return {};
    std::vector<double> X(static_cast<std::size_t>(frame.N())), Y(X.size());
    for (const int i : onRays) {
        const double gX = network.X[i] - cX, gY = network.Y[i] - cY;
        X[i] = x[0] + x[2] * gX - x[3] * gY;
        Y[i] = x[1] + x[3] * gX + x[2] * gY;
        // Ahead of every station that sights it.
        for (const Ray& ray : rayTo[i])
            if (!(cosG(ray.azimuth) * (X[i] - local.X[ray.station]) +
                      sinG(ray.azimuth) * (Y[i] - local.Y[ray.station]) >
                  0.0))
                return {};
    }
    std::vector<int> placed;
    for (const int i : onRays)
        if (local.place(i, X[i], Y[i])) placed.push_back(i);
    return placed;
}

}  // namespace approx
