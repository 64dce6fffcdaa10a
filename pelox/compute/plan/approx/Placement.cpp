/*
 * Keeps the working copy of coordinates and orientations consistent: place, orient and remove
 * raise version with each accepted change, and a rejected value leaves both data and version
 * untouched.
 */
#include "pelox/compute/plan/approx/Placement.h"

#include "pelox/compute/core/ComputeConstants.h"
#include "pelox/store/ProjectStore.h"

#include <cmath>

namespace approx {

bool Placement::place(int i, double x, double y, const Made& how) {
    if (!std::isfinite(x) || !std::isfinite(y) || !(x > 0.0) || !(y > 0.0)) return false;
    X[i] = x;
    Y[i] = y;
    made[i] = how;
    ++version;
    return true;
}

void Placement::orient(int i, double o) {
    if (!std::isfinite(o)) return;
    O[i] = o;
    ++version;
}

void Placement::remove(int i) {
    X[i] = Y[i] = 0.0;
    // Zero would not do here, since 0 gon counts as oriented.
    O[i] = compute::NO_ORIENTATION;
    made[i] = Made{};
    ++version;
}

Placement emptyPlacement(int networkPointCount) {
    Placement p;
    const auto n = static_cast<std::size_t>(networkPointCount > 0 ? networkPointCount : 1);
    p.X.assign(n, 0.0);
    p.Y.assign(n, 0.0);
    p.O.assign(n, compute::NO_ORIENTATION);
    p.made.assign(n, Made{});
    return p;
}

// Made stays at Earlier for the rows taken over, so listPlaced prints nothing for them, and
// version starts at 0.
Placement takePlacement(const ProjectStore& s) {
    Placement p = emptyPlacement(s.networkPointCount);
    for (int i = 1; i < s.networkPointCount; ++i) {
        p.X[i] = s.Stn[i].X;
        p.Y[i] = s.Stn[i].Y;
        p.O[i] = s.Stn[i].orientation;
    }
    return p;
}

}  // namespace approx
