// What an instrument on the ground reads for a chosen plane distance and
// height difference: the inverse of the preliminary processing's reduction,
// which takes a slope distance and zenith angle to sea level and into the
// projection (zone 9 of the 1970 system) and corrects for earth curvature and
// refraction. The example project and the field-book tests are written with it.
#pragma once

#include <cmath>

namespace field {

constexpr double kRho = 200.0 / M_PI;  // gon per radian
constexpr double kEarthRadius = 6371110.0;
constexpr double kZone9X0 = 4555000.0;  // reference northing of zone 9
constexpr double kRefraction = 0.12 * kRho / (2.0 * kEarthRadius);  // gon per metre

// The reduction of a sighting: slope distance S and zenith angle Z [gon] ->
// plane distance and the height difference between the instrument and the
// target (without Vi - Vs); Ht is the target's height as the processing
// knows it, k the projection's scale term. The station's height drops out:
// the arc at its height is taken back to sea level.
inline void reduce(double S, double Z, double Ht, double k, double& plane, double& rise) {
    const double z = (Z + S * kRefraction) / kRho;
    const double gamma = std::asin(std::sin(z) * S / (kEarthRadius + Ht));
    plane = (1.0 + k) * kEarthRadius * gamma;
    rise = S * std::cos(z - gamma / 2.0) / std::cos(gamma / 2.0);
}

// The slope distance and zenith angle whose reduction gives back the plane
// distance d and the rise between instrument and signal, for a target of
// height Ht and a projection factor taken at northing x; Newton steps on S
// and Z from the flat-earth guess.
inline void sighting(double d, double rise, double Ht, double x, double& S, double& Z) {
    const double offset = (x - kZone9X0) / kEarthRadius;
    const double k = 0.5 * offset * offset;
    S = std::hypot(d, rise);
    Z = std::atan2(d, rise) * kRho;
    for (int i = 0; i < 30; ++i) {
        double plane = 0.0, r = 0.0;
        reduce(S, Z, Ht, k, plane, r);
        S *= d / plane;
        Z += (r - rise) / (S * std::sin(Z / kRho)) * kRho;
    }
}

}  // namespace field
