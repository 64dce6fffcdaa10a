// Plane geometry in gon shared by the preliminary processing of the plan
// network and its adjustment: azimuths from coordinates, reductions of
// angles, trigonometry of angles in gon, and the tests for "has
// coordinates" of the stages.
#pragma once

#include "pelox/compute/core/AngleDifference.h"
#include "pelox/compute/core/ComputeConstants.h"
#include "pelox/compute/solver/EnvelopeNetwork.h"
#include "pelox/store/ProjectStore.h"

#include <cmath>

namespace approx {

// Angle reduced into [0, 400); a value a rounding step below 400 is 0, so
// that no angle is stored or printed as 400.
inline double mod400(double g) {
    double r = std::fmod(g, 400.0);
    if (r < 0.0) r += 400.0;
    if (r >= 400.0 - 1e-9) r = 0.0;
    return r;
}

using compute::reduceDifference;

// Azimuth [gon] of the vector (dX north, dY east), in [0, 400).
inline double azimuth(double dX, double dY) {
    double a = std::atan2(dY, dX) * compute::RHO;
    if (a < 0.0) a += 400.0;
    return a;
}

inline double sinG(double g) { return std::sin(g / compute::RHO); }
inline double cosG(double g) { return std::cos(g / compute::RHO); }

// Azimuth from point i to point j of Stn.
inline double azimuthBetween(const ProjectStore& s, int i, int j) {
    return azimuth(s.Stn[j].X - s.Stn[i].X, s.Stn[j].Y - s.Stn[i].Y);
}

inline bool hasPositiveXY(const ProjectStore& s, int i) { return s.Stn[i].X > 0.0 && s.Stn[i].Y > 0.0; }
inline bool isOriented(const ProjectStore& s, int i) { return s.Stn[i].orientation >= 0.0; }

// Rows of point m in Np and Nd: [begin, end).
using envelope::ndBegin;
using envelope::ndEnd;
using envelope::npBegin;
using envelope::npEnd;
inline bool isStation(const ProjectStore& s, int m) { return envelope::hasDirections(s, m); }

// Stores computed coordinates of point i when they are finite and positive
// (0 and below mean "no coordinates" to every reader); false otherwise and
// the point is left as it was.
bool placePoint(ProjectStore& s, int i, double X, double Y);

}  // namespace approx
