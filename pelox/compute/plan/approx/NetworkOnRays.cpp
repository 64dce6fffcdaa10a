// A group of points that the network sees only by rays into it and
// directions out of it: its local frame is fitted onto the network by those
// rays, and the stations and points of the network they join are put into
// the frame.
#include "pelox/compute/core/ComputeConstants.h"
#include "pelox/compute/plan/approx/FrameFit.h"
#include "pelox/compute/plan/approx/LocalFrame.h"
#include "pelox/compute/plan/approx/Measure.h"
#include "pelox/compute/plan/approx/RayNormals.h"
#include "pelox/store/ProjectStore.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace approx {

using rays::NormalEquations;
using rays::solve;
using rays::UNKNOWNS;

namespace {

// A frame that its rays fix no better than this share of their length
// [m/m] may lie beyond where the network's joint solution of it settles.
constexpr double REACH = 0.01;

// The network's points on rays into a local frame and out of it: the
// similarity network = c + w (local - lc) has its rays into the frame (from
// oriented stations of the network) linear in its unknowns, and its rays out
// of the frame (from the frame's oriented stations towards points the network
// placed) linear in those of its inverse. Each ray is one equation, its
// offset across the ray divided by its length (an angle, as the directions
// are read); a point both hold gives two, divided by the rays' mean length.
struct SightedRay {
    int station, point;
    double azimuth;    // in the frame of the station [gon]
    bool intoFrame;    // from a station of the network
};

// The similarity's unknowns: the translation at the frame's centre and w.
struct SimilarityOnRays {
    std::vector<SightedRay> rays;
    std::vector<int> held;
    double lX = 0, lY = 0, gX = 0, gY = 0;  // the centres of the frame's and the network's points
    double length = 1.0;                    // the rays' mean length [m]

    // The offsets (as above) for the unknowns x, and their rows by numerical
    // differences.
    std::vector<double> residuals(const double (&x)[UNKNOWNS], const Placement& local,
                                  const Placement& network) const {
        std::vector<double> r;
        const auto toNetwork = [&](int i, double& X, double& Y) {
            const double u = local.X[i] - lX, v = local.Y[i] - lY;
            X = x[0] + x[2] * u - x[3] * v;
            Y = x[1] + x[3] * u + x[2] * v;
        };
        const double turn = std::atan2(x[3], x[2]);
        for (const SightedRay& ray : rays) {
            double SX, SY, PX, PY, az;
            if (ray.intoFrame) {
                SX = network.X[ray.station] - gX, SY = network.Y[ray.station] - gY;
                toNetwork(ray.point, PX, PY);
                az = ray.azimuth / compute::RHO;
            } else {
                toNetwork(ray.station, SX, SY);
                PX = network.X[ray.point] - gX, PY = network.Y[ray.point] - gY;
                az = ray.azimuth / compute::RHO + turn;
            }
            const double dX = PX - SX, dY = PY - SY, d = std::hypot(dX, dY);
            r.push_back(d > 0.0 ? (-std::sin(az) * dX + std::cos(az) * dY) / d : 0.0);
        }
        for (const int i : held) {
            double X, Y;
            toNetwork(i, X, Y);
            r.push_back((X - (network.X[i] - gX)) / length);
            r.push_back((Y - (network.Y[i] - gY)) / length);
        }
        return r;
    }
};

// A start for the similarity: the linear equations of the rays into the
// frame and of the points both hold (or, inverse, of the rays out of it);
// false where they do not fix it.
bool linearStart(const SimilarityOnRays& e, const Placement& local, const Placement& network, bool inverse,
                 double minCrossing, double (&x)[UNKNOWNS]) {
    NormalEquations n;
    // The point Q (in the other frame, centred) on the ray from P along e.
    const auto add = [&n](double eX, double eY, double PX, double PY, double QX, double QY, double weight) {
        n.add({-eY * weight, eX * weight, (-eY * QX + eX * QY) * weight, (eY * QY + eX * QX) * weight},
              (-eY * PX + eX * PY) * weight);
    };
    for (const SightedRay& ray : e.rays) {
        if (ray.intoFrame == inverse) continue;
        const double eX = cosG(ray.azimuth), eY = sinG(ray.azimuth);
        const int from = ray.station, to = ray.point;
        if (!inverse)
            add(eX, eY, network.X[from] - e.gX, network.Y[from] - e.gY, local.X[to] - e.lX, local.Y[to] - e.lY,
                1.0 / e.length);
        else
            add(eX, eY, local.X[from] - e.lX, local.Y[from] - e.lY, network.X[to] - e.gX, network.Y[to] - e.gY,
                1.0 / e.length);
    }
    for (const int i : e.held) {
        const double u = (inverse ? network.X[i] - e.gX : local.X[i] - e.lX);
        const double v = (inverse ? network.Y[i] - e.gY : local.Y[i] - e.lY);
        const double toX = inverse ? local.X[i] - e.lX : network.X[i] - e.gX;
        const double toY = inverse ? local.Y[i] - e.lY : network.Y[i] - e.gY;
        const double w = 1.0 / e.length;
        n.add({w, 0.0, u * w, -v * w}, toX * w);
        n.add({0.0, w, v * w, u * w}, toY * w);
    }
    if (n.rows < UNKNOWNS || !solve(n, minCrossing, x)) return false;
    if (!inverse) return true;
    // local - lc = t + w (g - gc)  ->  g - gc = (local - lc - t) / w.
    const double q = x[2] * x[2] + x[3] * x[3];
    if (!(q > 0.0)) return false;
    const double a = x[2] / q, b = -x[3] / q;
    const double tX = -(a * x[0] - b * x[1]), tY = -(b * x[0] + a * x[1]);
    x[0] = tX, x[1] = tY, x[2] = a, x[3] = b;
    return true;
}

// Where neither kind of ray fixes the similarity alone: for a fixed turn θ
// of w = ρ e^iθ every equation is linear in the translation and ρ, so the
// turn is scanned and the best, by the rays' angles, starts Gauss-Newton.
struct ScannedTurn {
    double x[UNKNOWNS];
    double sum;
};

constexpr int TURNS = 800;

bool scannedStart(const SimilarityOnRays& e, const Placement& local, const Placement& network,
                  double (&x)[UNKNOWNS], std::vector<ScannedTurn>* turns = nullptr) {
    double best = std::numeric_limits<double>::infinity();
    for (int k = 0; k < TURNS; ++k) {
        const double turn = 2.0 * compute::PI * k / TURNS, c = std::cos(turn), sn = std::sin(turn);
        // Unknowns tX, tY, ρ; twice, the second weighted by the rays'
        // lengths at the first solution.
        double y[3] = {0.0, 0.0, 0.0};
        bool solved = false;
        for (int pass = 0; pass < 2; ++pass) {
            double N[3][3] = {}, n[3] = {};
            const auto add = [&](double a0, double a1, double a2, double rhs, double weight) {
                const double row[3] = {a0 * weight, a1 * weight, a2 * weight};
                for (int i = 0; i < 3; ++i) {
                    for (int j = 0; j < 3; ++j) N[i][j] += row[i] * row[j];
                    n[i] += row[i] * rhs * weight;
                }
            };
            for (const SightedRay& ray : e.rays) {
                double az = ray.azimuth / compute::RHO;
                const int inFrame = ray.intoFrame ? ray.point : ray.station;
                const int inNetwork = ray.intoFrame ? ray.station : ray.point;
                if (!ray.intoFrame) az += turn;
                const double nX = -std::sin(az), nY = std::cos(az);
                const double u = local.X[inFrame] - e.lX, v = local.Y[inFrame] - e.lY;
                const double RX = c * u - sn * v, RY = sn * u + c * v;  // R(θ) l
                const double GX = network.X[inNetwork] - e.gX, GY = network.Y[inNetwork] - e.gY;
                double weight = 1.0;
                if (pass == 1) weight = 1.0 / std::max(std::hypot(y[0] + y[2] * RX - GX, y[1] + y[2] * RY - GY), 1.0e-3);
                add(nX, nY, nX * RX + nY * RY, nX * GX + nY * GY, weight);
            }
            for (const int i : e.held) {
                const double u = local.X[i] - e.lX, v = local.Y[i] - e.lY;
                const double weight = pass == 1 ? 1.0 / e.length : 1.0;
                add(1.0, 0.0, c * u - sn * v, network.X[i] - e.gX, weight);
                add(0.0, 1.0, sn * u + c * v, network.Y[i] - e.gY, weight);
            }
            // Cramer's rule on the 3 x 3 normals.
            const auto det3 = [](const double (&A)[3][3]) {
                return A[0][0] * (A[1][1] * A[2][2] - A[1][2] * A[2][1]) -
                       A[0][1] * (A[1][0] * A[2][2] - A[1][2] * A[2][0]) +
                       A[0][2] * (A[1][0] * A[2][1] - A[1][1] * A[2][0]);
            };
            const double d = det3(N);
            if (!(std::fabs(d) > 0.0)) break;
            for (int j = 0; j < 3; ++j) {
                double A[3][3];
                for (int r = 0; r < 3; ++r)
                    for (int q = 0; q < 3; ++q) A[r][q] = q == j ? n[r] : N[r][q];
                y[j] = det3(A) / d;
            }
            solved = pass == 1 && y[2] > 0.0;
        }
        if (!solved) {
            if (turns) turns->push_back({{0.0, 0.0, 0.0, 0.0}, std::numeric_limits<double>::infinity()});
            continue;
        }
        const double trial[UNKNOWNS] = {y[0], y[1], y[2] * c, y[2] * sn};
        double sum = 0.0;
        for (const double r : e.residuals(trial, local, network)) sum += r * r;
        if (turns) turns->push_back({{trial[0], trial[1], trial[2], trial[3]}, sum});
        if (sum < best) {
            best = sum;
            for (int j = 0; j < UNKNOWNS; ++j) x[j] = trial[j];
        }
    }
    return std::isfinite(best);
}

// Gauss-Newton on every ray and point together, from x; `n` receives the
// normals of the last step. False where it does not settle.
bool settle(const SimilarityOnRays& e, const Placement& local, const Placement& network, double (&x)[UNKNOWNS],
            NormalEquations& n) {
    constexpr int STEPS = 20;
    bool settled = false;
    for (int step = 0; step < STEPS && !settled; ++step) {
        const std::vector<double> r = e.residuals(x, local, network);
        std::vector<std::vector<double>> columns(UNKNOWNS);
        for (int j = 0; j < UNKNOWNS; ++j) {
            double moved[UNKNOWNS] = {x[0], x[1], x[2], x[3]};
            const double h = j < 2 ? 1.0e-3 : 1.0e-7 * std::max(std::hypot(x[2], x[3]), 1.0e-9);
            moved[j] += h;
            columns[j] = e.residuals(moved, local, network);
            for (std::size_t k = 0; k < r.size(); ++k) columns[j][k] = (columns[j][k] - r[k]) / h;
        }
        n = NormalEquations{};
        for (std::size_t k = 0; k < r.size(); ++k)
            n.add({columns[0][k], columns[1][k], columns[2][k], columns[3][k]}, -r[k]);
        double dx[UNKNOWNS];
        if (!solve(n, 0.0, dx)) return false;
        for (int j = 0; j < UNKNOWNS; ++j) x[j] += dx[j];
        settled = std::hypot(dx[0], dx[1]) < 1.0e-4 && std::hypot(dx[2], dx[3]) < 1.0e-9 * std::hypot(x[2], x[3]);
    }
    return settled && x[2] * x[2] + x[3] * x[3] > 0.0;
}

// The network's points on the rays, put into the frame by x:
// local - lc = (g - gc - t) / w; false where a ray points away from its
// target.
bool intoFrame(const SimilarityOnRays& e, const Placement& local, const Placement& network,
               const double (&x)[UNKNOWNS], std::vector<double>& X, std::vector<double>& Y) {
    const double q = x[2] * x[2] + x[3] * x[3];
    for (const SightedRay& ray : e.rays) {
        const int i = ray.intoFrame ? ray.station : ray.point;
        const double u = network.X[i] - e.gX - x[0], v = network.Y[i] - e.gY - x[1];
        X[i] = e.lX + (x[2] * u + x[3] * v) / q;
        Y[i] = e.lY + (-x[3] * u + x[2] * v) / q;
    }
    for (const SightedRay& ray : e.rays) {
        const double az = ray.intoFrame ? mod400(ray.azimuth - azimuth(x[2], x[3])) : ray.azimuth;
        const double fX = ray.intoFrame ? X[ray.station] : local.X[ray.station];
        const double fY = ray.intoFrame ? Y[ray.station] : local.Y[ray.station];
        const double tX = ray.intoFrame ? local.X[ray.point] : X[ray.point];
        const double tY = ray.intoFrame ? local.Y[ray.point] : Y[ray.point];
        if (!(cosG(az) * (tX - fX) + sinG(az) * (tY - fY) > 0.0)) return false;
    }
    return true;
}

// As many rays as unknowns meet exactly at every root of the turn's
// equation: the frame is placed only where a single one has every ray
// pointing at its target. Each dip of the scanned turn is settled; true
// where one settles elsewhere than x, as the rays need it.
bool anotherSolution(const SimilarityOnRays& e, const Placement& local, const Placement& network,
                     const double (&x)[UNKNOWNS]) {
    std::vector<ScannedTurn> turns;
    double unused[UNKNOWNS];
    scannedStart(e, local, network, unused, &turns);
    const int count = static_cast<int>(turns.size());
    const double turn = std::atan2(x[3], x[2]), scale = std::hypot(x[2], x[3]);
    std::vector<double> X(local.X.size(), 0.0), Y = X;
    for (int k = 0; k < count; ++k) {
        const double here = turns[k].sum;
        if (!std::isfinite(here) || here > turns[(k + count - 1) % count].sum || here > turns[(k + 1) % count].sum)
            continue;
        double y[UNKNOWNS] = {turns[k].x[0], turns[k].x[1], turns[k].x[2], turns[k].x[3]};
        NormalEquations n;
        if (!settle(e, local, network, y, n)) continue;
        double sum = 0.0;
        for (const double r : e.residuals(y, local, network)) sum += r * r;
        // A root, not a dip that misses.
        if (!(sum < 1.0e-16 * static_cast<double>(e.rays.size()))) continue;
        const double apart = std::fabs(std::remainder(std::atan2(y[3], y[2]) - turn, 2.0 * compute::PI));
        if (apart < 1.0e-6 && std::fabs(std::hypot(y[2], y[3]) / scale - 1.0) < 1.0e-6 &&
            std::hypot(y[0] - x[0], y[1] - x[1]) < 1.0e-3)
            continue;
        if (intoFrame(e, local, network, y, X, Y)) return true;
    }
    return false;
}

}  // namespace

std::vector<int> placeNetworkOnRays(const View& frame, Placement& local, const Placement& network,
                                    int& redundancy) {
    const ProjectStore& s = frame.s();
    const RowsByTarget& sightings = frame.net.sightings;
    SimilarityOnRays e;
    double count = 0.0, gCount = 0.0;
    std::vector<char> seen(static_cast<std::size_t>(frame.N()), 0);
    for (int i = 1; i < frame.N(); ++i) {
        if (local.placed(i) && network.placed(i)) e.held.push_back(i);
        for (int k = sightings.begin[i]; k < sightings.begin[i + 1]; ++k) {
            const int t = sightings.station[k];
            const double p = s.Np[sightings.row[k]].p;
            if (t == i) continue;
            // Into the frame: an oriented station the frame lacks towards a
            // point only the frame has.
            if (local.placed(i) && !network.placed(i) && !local.placed(t) && network.placed(t) && network.oriented(t))
                e.rays.push_back({t, i, mod400(network.O[t] + p), true});
            // Out of it: an oriented station of the frame towards a point
            // only the network has.
            else if (!local.placed(i) && network.placed(i) && local.placed(t) && local.oriented(t))
                e.rays.push_back({t, i, mod400(local.O[t] + p), false});
        }
    }
    for (const SightedRay& ray : e.rays)
        for (const int i : {ray.station, ray.point}) {
            if (seen[i]) continue;
            seen[i] = 1;
            if (local.placed(i)) e.lX += local.X[i], e.lY += local.Y[i], ++count;
            if (network.placed(i)) e.gX += network.X[i], e.gY += network.Y[i], ++gCount;
        }
    for (const int i : e.held) e.lX += local.X[i], e.lY += local.Y[i], e.gX += network.X[i], e.gY += network.Y[i];
    count += static_cast<double>(e.held.size());
    gCount += static_cast<double>(e.held.size());
    redundancy = static_cast<int>(e.rays.size()) + 2 * static_cast<int>(e.held.size()) - UNKNOWNS;
    if (redundancy < 0 || !(count > 0.0) ||
        !(gCount > 0.0))
        return {};
    e.lX /= count, e.lY /= count, e.gX /= gCount, e.gY /= gCount;
    // The rays' lengths, from the local centre to the network's: a start
    // for the weights only.
    double total = 0.0;
    for (const SightedRay& ray : e.rays) {
        const int inNetwork = ray.intoFrame ? ray.station : ray.point;
        total += std::hypot(network.X[inNetwork] - e.gX, network.Y[inNetwork] - e.gY);
    }
    e.length = e.rays.empty() ? 1.0 : std::max(total / static_cast<double>(e.rays.size()), 1.0);
    const double minCrossing = sinG(s.params.minAngleForward) * sinG(s.params.minAngleForward);
    double x[UNKNOWNS];
    if (!linearStart(e, local, network, false, minCrossing, x) && !linearStart(e, local, network, true, minCrossing, x) &&
        !scannedStart(e, local, network, x))
        return {};
    NormalEquations n;
    if (!settle(e, local, network, x, n)) return {};
    // The rays must fix the frame: the error that the directions' a-priori
    // error carries through the fit to each of its points.
    std::vector<double> Q(UNKNOWNS * UNKNOWNS);
    for (int i = 0; i < UNKNOWNS; ++i)
        for (int j = 0; j < UNKNOWNS; ++j) Q[i * UNKNOWNS + j] = n.N[i][j];
    if (!invertSmall(Q, UNKNOWNS)) return {};
    const double sigma = directionError(frame.net, e.length) / (10000.0 * compute::RHO);  // [rad]
    double largest = 0.0;
    for (int i = 1; i < frame.N(); ++i) {
        if (!local.placed(i) || network.placed(i)) continue;
        const double u = local.X[i] - e.lX, v = local.Y[i] - e.lY;
        const double J[2][UNKNOWNS] = {{1.0, 0.0, u, -v}, {0.0, 1.0, v, u}};
        double variance = 0.0;
        for (const auto& row : J)
            for (int a = 0; a < UNKNOWNS; ++a)
                for (int b = 0; b < UNKNOWNS; ++b) variance += row[a] * Q[a * UNKNOWNS + b] * row[b];
        largest = std::max(largest, sigma * std::sqrt(std::max(variance, 0.0)));
    }
    if (!(largest <= REACH * e.length)) return {};
    std::vector<int> placed;
    std::vector<double> X(static_cast<std::size_t>(frame.N()), 0.0), Y = X;
    if (!intoFrame(e, local, network, x, X, Y)) return {};
    if (redundancy == 0 && anotherSolution(e, local, network, x)) return {};
    for (const SightedRay& ray : e.rays) {
        const int i = ray.intoFrame ? ray.station : ray.point;
        if (!local.placed(i) && local.place(i, X[i], Y[i])) placed.push_back(i);
    }
    return placed;
}

}  // namespace approx
