// Given points that a local frame reaches by rays alone: the similarity from
// the network onto the frame, fitted on the given points the frame placed and
// on the rays of its oriented stations towards the others, puts those others
// into the frame.
#include "pelox/compute/plan/ApproxLocalFrame.h"

#include "pelox/compute/plan/ApproxGeometry.h"
#include "pelox/compute/plan/DenseCholesky.h"

#include <algorithm>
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

// Solves by Cholesky; false where the translation or, once the translation
// is eliminated, the rotation and scale are fixed no better than two lines
// crossing under sqrt(minCrossing): the rays then meet the given points too
// flat to fix the similarity, as a forward intersection would be refused.
bool solve(NormalEquations& e, double minCrossing, double (&x)[UNKNOWNS]) {
    const double(&N)[UNKNOWNS][UNKNOWNS] = e.N;
    const double detT = N[0][0] * N[1][1] - N[0][1] * N[0][1];
    if (!(crossing(N[0][0], N[0][1], N[1][1]) > minCrossing) || !(detT > 0.0)) return false;
    // S = C - B' T^-1 B, T the translation's block, C the other's.
    double S[2][2];
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 2; ++j) {
            const double b0 = N[0][2 + j], b1 = N[1][2 + j];
            const double t0 = (N[1][1] * b0 - N[0][1] * b1) / detT, t1 = (N[0][0] * b1 - N[0][1] * b0) / detT;
            S[i][j] = N[2 + i][2 + j] - (N[0][2 + i] * t0 + N[1][2 + i] * t1);
        }
    if (!(crossing(S[0][0], S[0][1], S[1][1]) > minCrossing)) return false;
    std::vector<double> Nm, rhs(e.n, e.n + UNKNOWNS), solution;
    for (int i = 0; i < UNKNOWNS; ++i) Nm.insert(Nm.end(), N[i], N[i] + UNKNOWNS);
    if (!choleskySolve(Nm, rhs, UNKNOWNS, solution)) return false;
    for (int i = 0; i < UNKNOWNS; ++i) x[i] = solution[static_cast<size_t>(i)];
    return true;
}

// Do the rays come from one station? Rays from two that the rounds did not
// intersect cross too narrowly to be used.
bool oneStation(const std::vector<Ray>& rays) {
    return std::all_of(rays.begin(), rays.end(), [&](const Ray& r) { return r.station == rays.front().station; });
}

}  // namespace

std::vector<int> placeGivenOnRays(ProjectStore& frame, const ProjectStore& network) {
    const int N = network.networkPointCount;
    const RowsByTarget sightings = directionsByTarget(frame);
    std::vector<int> held, onRays;
    std::vector<std::vector<Ray>> rays(static_cast<size_t>(N));
    double cX = 0.0, cY = 0.0, count = 0.0;
    for (int i = 1; i < network.firstNewPoint; ++i) {
        if (!hasPositiveXY(network, i)) continue;
        if (hasPositiveXY(frame, i)) {
            held.push_back(i);
        } else {
            rays[i] = raysTowards(frame, i, sightings);
            if (rays[i].empty() || !oneStation(rays[i])) continue;
            rays[i].resize(1);
            onRays.push_back(i);
        }
        cX += network.Stn[i].X;
        cY += network.Stn[i].Y;
        ++count;
    }
    if (onRays.empty() || held.size() + onRays.size() < 2) return {};
    // Centred on the given points, so that the normal equations keep their
    // digits.
    cX /= count;
    cY /= count;
    NormalEquations e;
    for (const int i : held) {
        const double gX = network.Stn[i].X - cX, gY = network.Stn[i].Y - cY;
        e.add({1.0, 0.0, gX, -gY}, frame.Stn[i].X);
        e.add({0.0, 1.0, gY, gX}, frame.Stn[i].Y);
    }
    // The point on the ray from P with the direction (eX, eY): its offset
    // across the ray, -eY (X - PX) + eX (Y - PY), is zero.
    for (const int i : onRays) {
        const double gX = network.Stn[i].X - cX, gY = network.Stn[i].Y - cY;
        for (const Ray& ray : rays[i]) {
            const double eX = cosG(ray.azimuth), eY = sinG(ray.azimuth);
            const NetworkPoint& P = frame.Stn[ray.station];
            e.add({-eY, eX, -eY * gX + eX * gY, eY * gY + eX * gX}, -eY * P.X + eX * P.Y);
        }
    }
    if (e.rows < UNKNOWNS) return {};
    const double minCrossing = sinG(frame.params.minAngleForward);
    double x[UNKNOWNS];
    if (!solve(e, minCrossing * minCrossing, x) || !(std::hypot(x[2], x[3]) > 0.0)) return {};
    std::vector<double> X(static_cast<size_t>(N)), Y(static_cast<size_t>(N));
    for (const int i : onRays) {
        const double gX = network.Stn[i].X - cX, gY = network.Stn[i].Y - cY;
        X[i] = x[0] + x[2] * gX - x[3] * gY;
        Y[i] = x[1] + x[3] * gX + x[2] * gY;
        // Ahead of every station that sights it.
        for (const Ray& ray : rays[i]) {
            const NetworkPoint& P = frame.Stn[ray.station];
            if (!(cosG(ray.azimuth) * (X[i] - P.X) + sinG(ray.azimuth) * (Y[i] - P.Y) > 0.0)) return {};
        }
    }
    std::vector<int> placed;
    for (const int i : onRays)
        if (placePoint(frame, i, X[i], Y[i])) placed.push_back(i);
    return placed;
}

}  // namespace approx
