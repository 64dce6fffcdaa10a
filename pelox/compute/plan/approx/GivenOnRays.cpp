// Given points that a local frame reaches by rays alone: the similarity from
// the network onto the frame, fitted on the given points the frame placed and
// on the rays of its oriented stations towards the others, puts those others
// into the frame.
#include "pelox/compute/plan/approx/LocalFrame.h"
#include "pelox/store/ProjectStore.h"

#include <cmath>
#include <vector>

namespace approx {

namespace {

// Unknowns of the similarity local = t + w g: tX, tY, and w = a + ib.
constexpr int UNKNOWNS = 4;

struct NormalEquations {
    double N[UNKNOWNS][UNKNOWNS] = {};
    double n[UNKNOWNS] = {};
    int rows = 0;
    void add(const double (&row)[UNKNOWNS], double rhs) {
        for (int i = 0; i < UNKNOWNS; ++i) {
            for (int j = 0; j < UNKNOWNS; ++j) N[i][j] += row[i] * row[j];
            n[i] += row[i] * rhs;
        }
        ++rows;
    }
};

// How well a symmetric 2x2 block fixes its two unknowns: 4 det / trace^2,
// which for two lines of equal weight crossing under theta is sin^2 theta.
double crossing(double a, double b, double d) {
    const double trace = a + d;
    return trace > 0.0 ? 4.0 * (a * d - b * b) / (trace * trace) : 0.0;
}

// x = T^-1 y for the symmetric 2x2 block T (determinant det).
void solve2(const double (&T)[2][2], double det, const double (&y)[2], double (&x)[2]) {
    x[0] = (T[1][1] * y[0] - T[0][1] * y[1]) / det;
    x[1] = (T[0][0] * y[1] - T[0][1] * y[0]) / det;
}

// Solves by the translation's block and its Schur complement; false where
// the translation or, once the translation is eliminated, the rotation and
// scale are fixed no better than two lines crossing under sqrt(minCrossing):
// the rays then meet the given points too flat to fix the similarity, as a
// forward intersection would be refused.
bool solve(const NormalEquations& e, double minCrossing, double (&x)[UNKNOWNS]) {
    const double T[2][2] = {{e.N[0][0], e.N[0][1]}, {e.N[0][1], e.N[1][1]}};
    const double detT = T[0][0] * T[1][1] - T[0][1] * T[0][1];
    if (!(crossing(T[0][0], T[0][1], T[1][1]) > minCrossing) || !(detT > 0.0)) return false;
    // S = C - B' T^-1 B, with B the coupling block and C the other's.
    double TinvB[2][2];
    for (int j = 0; j < 2; ++j) {
        double col[2];
        solve2(T, detT, {e.N[0][2 + j], e.N[1][2 + j]}, col);
        TinvB[0][j] = col[0];
        TinvB[1][j] = col[1];
    }
    double S[2][2];
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 2; ++j) S[i][j] = e.N[2 + i][2 + j] - (e.N[0][2 + i] * TinvB[0][j] + e.N[1][2 + i] * TinvB[1][j]);
    const double detS = S[0][0] * S[1][1] - S[0][1] * S[1][0];
    if (!(crossing(S[0][0], S[0][1], S[1][1]) > minCrossing) || !(detS > 0.0)) return false;
    double Tn[2];
    solve2(T, detT, {e.n[0], e.n[1]}, Tn);
    const double reduced[2] = {e.n[2] - (e.N[0][2] * Tn[0] + e.N[1][2] * Tn[1]),
                               e.n[3] - (e.N[0][3] * Tn[0] + e.N[1][3] * Tn[1])};
    const double Ssym[2][2] = {{S[0][0], 0.5 * (S[0][1] + S[1][0])}, {0.5 * (S[0][1] + S[1][0]), S[1][1]}};
    double w[2];
    solve2(Ssym, Ssym[0][0] * Ssym[1][1] - Ssym[0][1] * Ssym[0][1], reduced, w);
    x[2] = w[0];
    x[3] = w[1];
    x[0] = Tn[0] - (TinvB[0][0] * w[0] + TinvB[0][1] * w[1]);
    x[1] = Tn[1] - (TinvB[1][0] * w[0] + TinvB[1][1] * w[1]);
    for (const double value : x)
        if (!std::isfinite(value)) return false;
    return true;
}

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
