// A ray from an oriented station and the angle that the point's own
// directions to two placed points make.
#include "pelox/compute/plan/approx/Methods.h"
#include "pelox/store/ProjectStore.h"

#include <vector>

namespace approx {

namespace {

// Solutions closer than this [m] are one.
constexpr double SAME_SOLUTION = 0.01;
// A solution nearer than this [m] to the station or to a target is none.
constexpr double TOO_CLOSE = 0.1;

}  // namespace

Proposal rayAndAngle(const View& v, const Placement& p, int i) {
    Proposal out;
    if (p.placed(i)) return out;
    const ProjectStore& s = v.s();
    std::vector<int> own;
    for (int r = npBegin(s, i); r < npEnd(s, i); ++r)
        if (s.Np[r].n != i && p.placed(s.Np[r].n)) own.push_back(r);
    if (own.size() < 2) return out;
    const double crossing = std::fabs(sinG(s.params.minAngleForward));
    auto take = [&](const Solution& at) {
        for (const Solution& other : out.at)
            if (std::hypot(other.X - at.X, other.Y - at.Y) < SAME_SOLUTION) return;
        out.at.push_back(at);
    };
    const RowsByTarget& sightings = v.net.sightings;
    for (int k = sightings.begin[i]; k < sightings.begin[i + 1]; ++k) {
        const int st = sightings.station[k];
        if (st == i || !p.placed(st) || !p.oriented(st)) continue;
        const double ray = mod400(p.O[st] + s.Np[sightings.row[k]].p);
        const double eX = cosG(ray), eY = sinG(ray);
        for (std::size_t a = 0; a < own.size(); ++a)
            for (std::size_t b = a + 1; b < own.size(); ++b) {
                const int ta = s.Np[own[a]].n, tb = s.Np[own[b]].n;
                if (ta == tb) continue;
                const double AX = p.X[ta], AY = p.Y[ta], BX = p.X[tb], BY = p.Y[tb];
                // The points that see A and B under the angle delta lie on one
                // arc of a circle through A and B; of the two circles with that
                // chord and radius, the arc is checked below.
                const double delta = s.Np[own[b]].p - s.Np[own[a]].p;
                const double chord = std::hypot(BX - AX, BY - AY);
                if (!(std::fabs(sinG(delta)) > 1e-6) || !(chord > TOO_CLOSE)) continue;
                const double R = chord / (2.0 * std::fabs(sinG(delta)));
                const double h = 0.5 * chord * cosG(delta) / sinG(delta);
                const double nX = -(BY - AY) / chord, nY = (BX - AX) / chord;
                for (const double side : {1.0, -1.0}) {
                    const double cX = 0.5 * (AX + BX) + side * h * nX, cY = 0.5 * (AY + BY) + side * h * nY;
                    const double wX = p.X[st] - cX, wY = p.Y[st] - cY;
                    const double half = eX * wX + eY * wY, c = wX * wX + wY * wY - R * R;
                    const double disc = half * half - c;
                    if (!(disc > 0.0)) continue;
                    for (const double u : {-half - std::sqrt(disc), -half + std::sqrt(disc)}) {
                        const double x = p.X[st] + u * eX, y = p.Y[st] + u * eY;
                        if (!(u > TOO_CLOSE) || std::hypot(x - AX, y - AY) < TOO_CLOSE ||
                            std::hypot(x - BX, y - BY) < TOO_CLOSE)
                            continue;
                        const double seen = azimuth(BX - x, BY - y) - azimuth(AX - x, AY - y) - delta;
                        if (std::fabs(reduceDifference(mod400(seen))) > 1e-6) continue;
                        // How fast the angle at the point turns as the point
                        // runs along the ray [rad/m], times the longer sight:
                        // the sine of the crossing that a forward intersection
                        // as well fixed would have.
                        const double aX = AX - x, aY = AY - y, bX = BX - x, bY = BY - y;
                        const double turn =
                            (eX * bY - eY * bX) / (bX * bX + bY * bY) - (eX * aY - eY * aX) / (aX * aX + aY * aY);
                        Solution at{x, y, How::RayAndAngle, {st, ta, tb}};
                        at.narrow = !(std::fabs(turn) * std::max(std::hypot(aX, aY), std::hypot(bX, bY)) > crossing);
                        take(at);
                    }
                }
            }
    }
    return out;
}

}  // namespace approx
