// Whether a candidate position of a point agrees with every observation that
// ties it to points already placed.
#include "pelox/compute/plan/ApproxGeometry.h"

#include <algorithm>
#include <cmath>

namespace approx {

bool meanOrientation(const ProjectStore& s, int i, double X, double Y, double& O) {
    double sumSin = 0.0, sumCos = 0.0;
    for (int r = npBegin(s, i); r < npEnd(s, i); ++r) {
        const int t = s.Np[r].n;
        if (t == i || !hasPositiveXY(s, t)) continue;
        const double implied = azimuth(s.Stn[t].X - X, s.Stn[t].Y - Y) - s.Np[r].p;
        sumSin += sinG(implied);
        sumCos += cosG(implied);
    }
    if (sumSin == 0.0 && sumCos == 0.0) return false;
    O = mod400(azimuth(sumCos, sumSin));
    return true;
}

std::vector<Ray> raysTowards(const ProjectStore& s, int i, const RowsByTarget& sightings) {
    std::vector<Ray> rays;
    for (int k = sightings.begin[i]; k < sightings.begin[i + 1]; ++k) {
        const int t = sightings.station[k];
        if (t == i || !hasPositiveXY(s, t) || !isOriented(s, t)) continue;
        rays.push_back({t, mod400(s.Stn[t].orientation + s.Np[sightings.row[k]].p)});
    }
    return rays;
}

// Its own directions with the orientation that they give on the mean and the
// rays of oriented stations each allowed 5 cm, or ten a-priori errors m0, at
// its other end; the measured distances 5 cm.
double worstMisfit(ProjectStore& s, int i, double X, double Y, const std::vector<Ray>& rays,
                   const RowsByTarget& measured) {
    const double m0 = s.m0 / (compute::CC_PER_GON * compute::RHO);  // [rad]
    double worst = 0.0;
    auto direction = [&](double gon, double d) {
        worst = std::max(worst, std::fabs(reduceDifference(gon)) / compute::RHO * d / std::max(0.05, 10.0 * m0 * d));
    };
    double O = 0.0;
    meanOrientation(s, i, X, Y, O);
    for (int r = npBegin(s, i); r < npEnd(s, i); ++r) {
        const int t = s.Np[r].n;
        if (t == i || !hasPositiveXY(s, t)) continue;
        const double dX = s.Stn[t].X - X, dY = s.Stn[t].Y - Y;
        direction(azimuth(dX, dY) - O - s.Np[r].p, std::hypot(dX, dY));
    }
    for (const Ray& ray : rays) {
        const double dX = X - s.Stn[ray.station].X, dY = Y - s.Stn[ray.station].Y;
        direction(azimuth(dX, dY) - ray.azimuth, std::hypot(dX, dY));
    }
    auto distance = [&](int t, double d) {
        if (t != i && hasPositiveXY(s, t))
            worst = std::max(worst, std::fabs(std::hypot(s.Stn[t].X - X, s.Stn[t].Y - Y) - d) / 0.05);
    };
    for (int r = ndBegin(s, i); r < ndEnd(s, i); ++r) distance(s.Nd[r].n, s.Nd[r].d);
    for (int k = measured.begin[i]; k < measured.begin[i + 1]; ++k)
        distance(measured.station[k], s.Nd[measured.row[k]].d);
    return worst;
}

bool agreesWithAll(ProjectStore& s, int i, double X, double Y, const std::vector<Ray>& rays,
                   const RowsByTarget& measured) {
    return worstMisfit(s, i, X, Y, rays, measured) <= 1.0;
}

}  // namespace approx
