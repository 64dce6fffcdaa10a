/*
 * Averages measured distances between two points and stores plane coordinates that pass a check.
 */
#include "pelox/compute/ApproxGeometry.h"

#include "pelox/compute/Finders.h"
#include "pelox/compute/NetworkPointName.h"

namespace approx {

double measuredDistance(ProjectStore& s, int a, int b) {
    const int r1 = findDistance(s, a, b);
    const int r2 = findDistance(s, b, a);
    // Readings of 100.02 and 100.04 give 100.03; 0.0 means no distance was found.
    if (r1 > 0 && r2 > 0) return 0.5 * (s.Nd[r1].d + s.Nd[r2].d);
    if (r1 > 0) return s.Nd[r1].d;
    if (r2 > 0) return s.Nd[r2].d;
    return 0.0;
}

bool placePoint(ProjectStore& s, int i, double X, double Y) {
    if (!std::isfinite(X) || !std::isfinite(Y) || X <= 0.0 || Y <= 0.0) return false;
    s.Stn[i].X = X;
    s.Stn[i].Y = Y;
    return true;
}

}  // namespace approx
