/*
 * Writes a computed position to Stn, both coordinates or neither.
 */
#include "pelox/compute/plan/ApproxGeometry.h"

namespace approx {

bool placePoint(ProjectStore& s, int i, double X, double Y) {
    // NaN would pass the sign tests alone.
    if (!std::isfinite(X) || !std::isfinite(Y) || X <= 0.0 || Y <= 0.0) return false;
    s.Stn[i].X = X;
    s.Stn[i].Y = Y;
    return true;
}

}  // namespace approx
