/*
 * Tells a position that was computed but lies at or below minus the limit from one that is merely
 * missing, and words the reason with both coordinates.
 */
#include "pelox/compute/plan/PositionBelowLimit.h"

#include "pelox/platform/Cp1251.h"
#include "pelox/store/PointParts.h"

#include <cmath>

bool positionBelowLimit(const ProjectStore& s, int c) {
    const double X = s.Stn[c].X, Y = s.Stn[c].Y;
    // NaN or infinity is no position at all, so it is not reported as too low.
    if (!std::isfinite(X) || !std::isfinite(Y)) return false;
    return X <= -NO_PLAN_BELOW || Y <= -NO_PLAN_BELOW;
}

std::string positionBelowLimitReason(const ProjectStore& s, int c) {
    return cp1251::format("X = %.3f m, Y = %.3f m: изчисленията искат X и Y от поне 0.001 m; "
                          "преместете местната система с константа",
                          s.Stn[c].X, s.Stn[c].Y);
}
