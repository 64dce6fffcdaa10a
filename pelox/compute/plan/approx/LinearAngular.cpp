// Linear-angular intersection.
#include "pelox/compute/plan/approx/Methods.h"
#include "pelox/store/ProjectStore.h"

namespace approx {

// Solves the triangle of the point, the placed point its distance leads to and a second sighted
// one by the law of sines, and proposes one or two positions without placing any.
Proposal linearAngularIntersection(const View& v, const Placement& p, int i) {
    Proposal out;
    if (p.placed(i)) return out;
    const ProjectStore& s = v.s();
    double d = 0.0;
    const int nearRow = v.nearestMeasured(p, i, d);
    if (nearRow == 0 || !(d < 19999.0)) return out;
    const int nearest = s.Np[nearRow].n;
    int farRow = 0;
    double b = -1.0;
    // The longest base b keeps d / b small, and with it the sine of F below.
    for (int r = npBegin(s, i); r < npEnd(s, i); ++r) {
        const int m = s.Np[r].n;
        if (m == nearest || m == i || !p.placed(m)) continue;
        const double bm = std::hypot(p.X[m] - p.X[nearest], p.Y[m] - p.Y[nearest]);
        if (bm > b) {
            b = bm;
            farRow = r;
        }
    }
    if (farRow == 0 || b < 1.0) return out;
    const int farthest = s.Np[farRow].n;
    double alpha = s.Np[farRow].p - s.Np[nearRow].p;
    if (alpha < 0.0) alpha += 400.0;
    int side = 1;
    // Readings 380 to the nearest and 20 to the farthest give -360, so 40 on side 1; swapped they
    // give 360, so 40 on side 2, which mirrors the point across the base.
    if (alpha > 200.0) {
        alpha = 400.0 - alpha;
        side = 2;
    }
    const double az = azimuthIn(p, nearest, farthest);
    const double sinF = sinG(alpha) * d / b;
    if (sinF > 1.0) {
        out.said.tell("  Линейно-ъглова засечка ! Синус > 1 n");
        return out;
    }
    const double F = std::asin(sinF) * compute::RHO;
    auto at = [&](double angleAtNearest) {
        const double toPoint = side == 1 ? mod400(az + angleAtNearest) : mod400(az - angleAtNearest + 400.0);
        return Solution{p.X[nearest] + d * cosG(toPoint), p.Y[nearest] + d * sinG(toPoint), How::LinearAngular,
                        {nearest, farthest, 0}};
    };
    out.at.push_back(at(200.0 - alpha - F));
    // With the base shorter than the distance the triangle has a second
    // solution.
    if (b < d) out.at.push_back(at(F - alpha));
    return out;
}

}  // namespace approx
