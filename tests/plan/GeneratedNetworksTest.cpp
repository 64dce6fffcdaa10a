// Networks generated from chosen true coordinates, with exact readings at the
// resolution of a field book and with reading noise within the a-priori
// errors, through the whole chain: every approximate coordinate of Popm lies
// within the tolerance that Popm.lis states of its truth (or Popm stops
// naming the point it cannot place, or both solutions of a point that
// nothing decides), and the adjustment lies within a few millimetres of the
// truth, or of its own propagated error.
#include "core/SeededRandom.h"
#include "plan/FreeStationGrid.h"
#include "plan/SurveyedNetwork.h"

#include "pelox/compute/chain/CalcChain.h"
#include "pelox/compute/plan/Popm.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

using namespace surveyed;

namespace {

using Random = SeededRandom;

// A generated network; the numbers live in `names` so that the sites and
// sights can point at them.
struct Generated {
    std::deque<std::string> names;
    std::vector<Site> sites;
    std::vector<Sight> sights;
    // Every new point must be placed and adjusted (no refusal is right).
    bool mustAdjust = true;
    // A given point's register coordinates are off the truth (Site::shiftX):
    // Popm must stop naming the misfit, or the adjustment must show it.
    bool shiftedGiven = false;
    // How far an approximate point placed by the network's own methods
    // (no tolerance stated) may lie from its truth [m]: they are exact but
    // for the rounding of the readings and the weakest geometry.
    double approximateFloor = 0.05;
    // A-priori errors of a total station (directions [cc], distances [mm])
    // where the network's frame must be held to them; 0: the project's.
    float directionError = 0.0f, distanceError = 0.0f;
    // Reading noise (none: exact readings, rounded as a field book rounds
    // them).
    Noise noise{};

    const char* add(double X, double Y, bool given) {
        const int serial = static_cast<int>(sites.size()) + 1;
        names.push_back((given ? "5.0." : "8.0.") + std::to_string(serial));
        sites.push_back({names.back().c_str(), X, Y, given});
        return names.back().c_str();
    }
    void sight(const char* from, const char* to, bool distance) { sights.push_back({from, to, distance}); }
    // The sights ordered by station, as a field book holds them.
    void orderByStation() {
        std::stable_sort(sights.begin(), sights.end(),
                         [](const Sight& a, const Sight& b) { return std::string(a.from) < std::string(b.from); });
    }
};

constexpr double X0 = 4556000.0, Y0 = 8500000.0;

// A traverse between two given points that are not occupied, its legs 120 to
// 300 m, every leg measured both ways.
Generated unoccupiedTraverse(Random& r) {
    Generated g;
    double X = X0, Y = Y0, bearing = r.uniform(0.0, 400.0);
    const char* first = g.add(X, Y, true);
    std::vector<const char*> stations;
    const int legs = r.integer(3, 6);
    for (int k = 0; k < legs; ++k) {
        bearing += r.uniform(-60.0, 60.0);
        const double d = r.uniform(120.0, 300.0);
        X += d * std::cos(bearing / RHO_GON);
        Y += d * std::sin(bearing / RHO_GON);
        if (k + 1 < legs) stations.push_back(g.add(X, Y, false));
    }
    const char* last = g.add(X, Y, true);
    for (size_t k = 0; k < stations.size(); ++k) {
        g.sight(stations[k], k == 0 ? first : stations[k - 1], true);
        g.sight(stations[k], k + 1 == stations.size() ? last : stations[k + 1], true);
    }
    return g;
}

// Free stations round given points that nobody occupies: each station sights
// two or three given points (some with distances) and its neighbours.
Generated freeStations(Random& r) {
    Generated g;
    std::vector<const char*> given, stations;
    const int nGiven = r.integer(3, 4), nNew = r.integer(3, 5);
    for (int k = 0; k < nGiven; ++k) given.push_back(g.add(X0 + r.uniform(0, 800), Y0 + r.uniform(0, 800), true));
    for (int k = 0; k < nNew; ++k)
        stations.push_back(g.add(X0 + 100 + r.uniform(0, 600), Y0 + 100 + r.uniform(0, 600), false));
    for (size_t k = 0; k < stations.size(); ++k) {
        int seen = 0;
        for (const char* p : given)
            if (seen < 2 || r.chance(0.5)) {
                g.sight(stations[k], p, r.chance(0.5));
                ++seen;
            }
        if (k > 0) g.sight(stations[k], stations[k - 1], true);
        if (k + 1 < stations.size()) g.sight(stations[k], stations[k + 1], true);
    }
    return g;
}

// A station that sights four given points by direction alone, three of them
// on a circle that passes near the station (the danger circle of that
// triple), the fourth elsewhere; some triples have narrow angles.
Generated resectionNearDangerCircle(Random& r) {
    Generated g;
    const double R = r.uniform(200.0, 600.0);
    auto onCircle = [&](double gon, double radius) {
        return g.add(X0 + radius * std::cos(gon / RHO_GON), Y0 + radius * std::sin(gon / RHO_GON), true);
    };
    const double a = r.uniform(0, 400);
    const char* A = onCircle(a, R);
    const char* B = onCircle(a + r.uniform(8, 40), R);
    const char* C = onCircle(a + r.uniform(100, 200), R);
    const char* D = g.add(X0 + r.uniform(-0.3, 0.3) * R, Y0 + r.uniform(-0.3, 0.3) * R, true);
    const double at = a + r.uniform(230, 370);
    const char* P = g.add(X0 + R * r.uniform(0.97, 1.03) * std::cos(at / RHO_GON),
                          Y0 + R * r.uniform(0.97, 1.03) * std::sin(at / RHO_GON), false);
    for (const char* t : {A, B, C, D}) g.sight(P, t, false);
    g.mustAdjust = false;  // right on the circle the point is not fixed
    return g;
}

// Directions only: the stations see each other and the given points G1 and
// G2, which (where occupied) sight every station.
void seeEachOther(Generated& g, const char* G1, const char* G2, const std::vector<const char*>& stations,
                  bool givenOccupied) {
    for (const char* G : {G1, G2})
        if (givenOccupied)
            for (const char* t : stations) g.sight(G, t, false);
    for (const char* a : stations) {
        g.sight(a, G1, false);
        g.sight(a, G2, false);
        for (const char* b : stations)
            if (a != b) g.sight(a, b, false);
    }
}

// Directions only: two given points, occupied or only sighted, and new
// stations that see each other and the given points; the scale comes from
// the given points alone.
Generated directionsOnly(Random& r) {
    Generated g;
    const char* G1 = g.add(X0, Y0, true);
    const char* G2 = g.add(X0 + r.uniform(-200, 200), Y0 + r.uniform(700, 1200), true);
    std::vector<const char*> stations;
    const int nNew = r.integer(3, 5);
    for (int k = 0; k < nNew; ++k)
        stations.push_back(g.add(X0 + r.uniform(-500, 500), Y0 + r.uniform(100, 900), false));
    seeEachOther(g, G1, G2, stations, r.chance(0.5));
    return g;
}

// A station with a direction and a distance to one given point and a
// direction to another nearer the first than the distance: the triangle has
// two solutions. A second given point sighted by direction decides in half
// of the cases.
Generated linearAngularTwoSolutions(Random& r) {
    Generated g;
    const double b = r.uniform(80, 180);
    const char* A = g.add(X0, Y0, true);
    const char* B = g.add(X0 + b * std::cos(0.7), Y0 + b * std::sin(0.7), true);
    const double d = r.uniform(1.2, 2.5) * b, at = r.uniform(0, 400);
    const char* P = g.add(X0 + d * std::cos(at / RHO_GON), Y0 + d * std::sin(at / RHO_GON), false);
    const bool decided = r.chance(0.5);
    const char* C = decided ? g.add(X0 - r.uniform(200, 400), Y0 + r.uniform(-300, 300), true) : nullptr;
    g.sight(P, A, true);
    g.sight(P, B, false);
    if (C) g.sight(P, C, false);
    g.mustAdjust = decided;
    return g;
}

// The network of directions with a single distance: two given stations that
// sight only new points, new stations that see each other and them, and a
// station that two of them sight and that sights them back by direction and
// a third given point with the network's only distance.
Generated singleDistance(Random& r) {
    Generated g;
    const char* G1 = g.add(X0, Y0, true);
    const char* G2 = g.add(X0 + r.uniform(-100, 100), Y0 + r.uniform(800, 1100), true);
    const char* G3 = g.add(X0 + r.uniform(700, 1000), Y0 + r.uniform(300, 700), true);
    std::vector<const char*> stations;
    for (int k = 0; k < 4; ++k)
        stations.push_back(g.add(X0 + r.uniform(-500, 500), Y0 + r.uniform(100, 900), false));
    const char* S = g.add(X0 + r.uniform(500, 700), Y0 + r.uniform(400, 600), false);
    seeEachOther(g, G1, G2, stations, true);
    g.sight(stations[0], S, false);
    g.sight(stations[1], S, false);
    g.sight(S, stations[0], false);
    g.sight(S, stations[1], false);
    g.sight(S, G3, true);
    return g;
}

// Two new points, each with distances alone from two given points and a
// distance between them, which may or may not tell their crossings apart.
Generated distancePairs(Random& r) {
    Generated g;
    const char* A = g.add(X0 + r.uniform(0, 300), Y0 + r.uniform(0, 300), true);
    const char* B = g.add(X0 + r.uniform(0, 300), Y0 + r.uniform(400, 700), true);
    const char* C = g.add(X0 + r.uniform(600, 900), Y0 + r.uniform(0, 300), true);
    const char* D = g.add(X0 + r.uniform(600, 900), Y0 + r.uniform(400, 700), true);
    const char* P = g.add(X0 + r.uniform(100, 500), Y0 + r.uniform(100, 600), false);
    const char* Q = g.add(X0 + r.uniform(400, 800), Y0 + r.uniform(100, 600), false);
    for (const auto& [from, to] : {std::pair{A, P}, {B, P}, {C, Q}, {D, Q}, {P, Q}})
        g.sights.push_back({from, to, true, false});
    g.mustAdjust = false;
    return g;
}

// A grid of free stations (FreeStationGrid.h) of 12 to 300 points.
Generated freeStationGrid(Random& r) {
    Generated g;
    const bool large = r.chance(0.25);
    const int rows = large ? r.integer(10, 15) : r.integer(3, 7), cols = large ? r.integer(14, 20) : r.integer(4, 9);
    surveyed::freeStationGrid(
        rows, cols, X0, Y0, [&](double X, double Y, bool given) { return g.add(X, Y, given); },
        [&](const char* from, const char* to) { g.sight(from, to, true); }, [&] { return r.uniform(-1, 1); });
    g.directionError = 2.0f;
    g.distanceError = 2.0f;
    return g;
}

// Free stations, a few or a grid, with one given point 1.0 m off its truth
// in the register.
Generated shiftedGivenPoint(Random& r) {
    Generated g = r.chance(0.5) ? freeStationGrid(r) : freeStations(r);
    std::vector<Site*> given;
    for (Site& p : g.sites)
        if (p.given) given.push_back(&p);
    Site& p = *given[static_cast<size_t>(r.integer(0, static_cast<int>(given.size()) - 1))];
    const double bearing = r.uniform(0.0, 400.0);
    p.shiftX = std::cos(bearing / RHO_GON);
    p.shiftY = std::sin(bearing / RHO_GON);
    g.shiftedGiven = true;
    return g;
}

// Position error [m] of point p fixed by directions of 1 cc alone: its own
// directions to the points `to` with a free orientation, and the directions
// of the oriented stations `from` to it (least squares, 2 or 3 unknowns).
double directionsFix(const Site& p, const std::vector<const Site*>& to, const std::vector<const Site*>& from) {
    double N[3][3] = {};
    auto add = [&](const double a[3]) {
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) N[i][j] += a[i] * a[j];
    };
    const double sigma = 1e-4 / RHO_GON;  // 1 cc [rad]
    for (const Site* t : to) {
        const double dx = t->X - p.X, dy = t->Y - p.Y, d2 = dx * dx + dy * dy;
        const double a[3] = {dy / d2 / sigma, -dx / d2 / sigma, -1.0 / sigma};
        add(a);
    }
    for (const Site* c : from) {
        const double dx = p.X - c->X, dy = p.Y - c->Y, d2 = dx * dx + dy * dy;
        const double a[3] = {-dy / d2 / sigma, dx / d2 / sigma, 0.0};
        add(a);
    }
    if (to.empty()) N[2][2] = 1.0;  // no orientation unknown
    // Qxx + Qyy of the inverse by cofactors.
    const double det = N[0][0] * (N[1][1] * N[2][2] - N[1][2] * N[2][1]) -
                       N[0][1] * (N[1][0] * N[2][2] - N[1][2] * N[2][0]) +
                       N[0][2] * (N[1][0] * N[2][1] - N[1][1] * N[2][0]);
    if (!(std::fabs(det) > 0.0)) return 1e9;
    const double qxx = (N[1][1] * N[2][2] - N[1][2] * N[2][1]) / det;
    const double qyy = (N[0][0] * N[2][2] - N[0][2] * N[2][0]) / det;
    return qxx + qyy > 0.0 ? std::sqrt(qxx + qyy) : 1e9;
}

// Directions only, at random: given points that nobody occupies, free
// stations each of which sights three or more of the points fixed before it
// (the given points and the stations before it: a resection) and some of
// the other stations, and new points that two or more stations sight (an
// intersection once the stations are oriented). Positions and sights are
// drawn again until 1 cc of direction moves the point by 3 mm at most, so
// that every point is fixed, and fixed well enough for the tolerances.
Generated randomDirectionsOnly(Random& r) {
    constexpr double WELL_FIXED = 0.003;  // [m] for 1 cc
    Generated g;
    std::vector<size_t> fixed;  // site indices of the points fixed so far
    const int nGiven = r.integer(3, 5), nStations = r.integer(3, 7), nTargets = r.integer(0, 3);
    for (int k = 0; k < nGiven; ++k) {
        g.add(X0 + r.uniform(0, 1000), Y0 + r.uniform(0, 1000), true);
        fixed.push_back(g.sites.size() - 1);
    }
    auto sites = [&](const std::vector<size_t>& at) {
        std::vector<const Site*> list;
        for (const size_t k : at) list.push_back(&g.sites[k]);
        return list;
    };
    std::vector<std::pair<size_t, size_t>> sights;  // from, to
    std::vector<size_t> stations;
    for (int k = 0; k < nStations; ++k) {
        g.add(0.0, 0.0, false);
        const size_t c = g.sites.size() - 1;
        std::vector<size_t> seen;
        do {
            g.sites[c].X = X0 + r.uniform(100, 900);
            g.sites[c].Y = Y0 + r.uniform(100, 900);
            std::vector<size_t> order = fixed;
            for (size_t n = order.size(); n > 1; --n)
                std::swap(order[n - 1], order[static_cast<size_t>(r.integer(0, static_cast<int>(n) - 1))]);
            seen.clear();
            for (size_t n = 0; n < order.size(); ++n)
                if (n < 3 || r.chance(0.4)) seen.push_back(order[n]);
        } while (directionsFix(g.sites[c], sites(seen), {}) > WELL_FIXED);
        for (const size_t t : seen) sights.push_back({c, t});
        stations.push_back(c);
        fixed.push_back(c);
    }
    for (const size_t c : stations)
        for (const size_t t : stations)
            if (t > c && r.chance(0.3)) sights.push_back({c, t});  // a sight the resection did not need
    for (int k = 0; k < nTargets; ++k) {
        g.add(0.0, 0.0, false);
        const size_t t = g.sites.size() - 1;
        std::vector<size_t> from;
        do {
            g.sites[t].X = X0 + r.uniform(0, 1000);
            g.sites[t].Y = Y0 + r.uniform(0, 1000);
            from.clear();
            for (const size_t c : stations)
                if (from.size() < 2 || r.chance(0.5)) from.push_back(c);
        } while (directionsFix(g.sites[t], {}, sites(from)) > WELL_FIXED);
        for (const size_t c : from) sights.push_back({c, t});
    }
    for (const auto& [from, to] : sights) g.sight(g.sites[from].number, g.sites[to].number, false);
    return g;
}

// Position errors [m] of the new points for directions of 1 cc and
// distances of 1 mm, by least squares over the whole network (the new
// points' coordinates and one orientation per station with directions
// unknown, the given points fixed, or with `givenErrors` their coordinates
// known to 1 mm), in the order of the points' numbers as text; 1e9 for
// every point where the observations leave the network undetermined.
std::vector<double> networkFix(const Generated& g, bool givenErrors = false) {
    std::map<std::string, int> column;  // first column of a point's X, Y
    std::map<std::string, int> orientation;
    int n = 0;
    for (const Site& p : g.sites)
        if (!p.given) column[p.number] = (n += 2) - 2;
    std::map<std::string, int> given;
    for (const Site& p : g.sites)
        if (p.given && givenErrors) given[p.number] = column[p.number] = (n += 2) - 2;
    for (const Sight& o : g.sights)
        if (o.withDirection && !orientation.count(o.from)) orientation[o.from] = n++;
    std::vector<double> N(static_cast<size_t>(n * n), 0.0), row(static_cast<size_t>(n));
    std::map<std::string, const Site*> at;
    for (const Site& p : g.sites) at[p.number] = &p;
    const double sigma = 1e-4 / RHO_GON;  // 1 cc [rad]
    auto addRow = [&] {
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j) N[static_cast<size_t>(i * n + j)] += row[i] * row[j];
    };
    for (const auto& [number, c] : given)
        for (const int k : {c, c + 1}) {
            std::fill(row.begin(), row.end(), 0.0);
            row[static_cast<size_t>(k)] = 1e3;  // a row per 1 mm
            addRow();
        }
    for (const Sight& o : g.sights) {
        const Site& a = *at[o.from];
        const Site& b = *at[o.to];
        const double dx = b.X - a.X, dy = b.Y - a.Y, d2 = dx * dx + dy * dy;
        if (o.withDistance) {
            const double mm = std::sqrt(d2) * 1e-3;  // a row per 1 mm of distance
            std::fill(row.begin(), row.end(), 0.0);
            if (column.count(o.from)) {
                row[static_cast<size_t>(column[o.from])] = -dx / mm;
                row[static_cast<size_t>(column[o.from]) + 1] = -dy / mm;
            }
            if (column.count(o.to)) {
                row[static_cast<size_t>(column[o.to])] = dx / mm;
                row[static_cast<size_t>(column[o.to]) + 1] = dy / mm;
            }
            addRow();
        }
        if (!o.withDirection) continue;
        std::fill(row.begin(), row.end(), 0.0);
        if (column.count(o.from)) {
            row[static_cast<size_t>(column[o.from])] = dy / d2 / sigma;
            row[static_cast<size_t>(column[o.from]) + 1] = -dx / d2 / sigma;
        }
        if (column.count(o.to)) {
            row[static_cast<size_t>(column[o.to])] = -dy / d2 / sigma;
            row[static_cast<size_t>(column[o.to]) + 1] = dx / d2 / sigma;
        }
        row[static_cast<size_t>(orientation[o.from])] = -1.0 / sigma;
        addRow();
    }
    // Gauss-Jordan inverse; a pivot lost to rounding is a network not fixed.
    std::vector<double> Q(static_cast<size_t>(n * n), 0.0);
    for (int i = 0; i < n; ++i) Q[static_cast<size_t>(i * n + i)] = 1.0;
    const std::vector<double> original = N;
    for (int k = 0; k < n; ++k) {
        const double pivot = N[static_cast<size_t>(k * n + k)];
        if (!(pivot > 1e-9 * original[static_cast<size_t>(k * n + k)])) return std::vector<double>(column.size() - given.size(), 1e9);
        for (int j = 0; j < n; ++j) {
            N[static_cast<size_t>(k * n + j)] /= pivot;
            Q[static_cast<size_t>(k * n + j)] /= pivot;
        }
        for (int i = 0; i < n; ++i) {
            const double f = N[static_cast<size_t>(i * n + k)];
            if (i == k || f == 0.0) continue;
            for (int j = 0; j < n; ++j) {
                N[static_cast<size_t>(i * n + j)] -= f * N[static_cast<size_t>(k * n + j)];
                Q[static_cast<size_t>(i * n + j)] -= f * Q[static_cast<size_t>(k * n + j)];
            }
        }
    }
    std::vector<double> errors;
    for (const auto& [number, c] : column) {
        if (given.count(number)) continue;
        const double q = Q[static_cast<size_t>(c * n + c)] + Q[static_cast<size_t>((c + 1) * n + c + 1)];
        errors.push_back(q > 0.0 ? std::sqrt(q) : 1e9);
    }
    return errors;
}

// Directions only, at random: given points that nobody occupies, free
// stations that sight given points and each other by chance, new points
// that some stations sight; drawn again until the network's own least
// squares fixes every new point to 3 mm for 1 cc of direction. Popm may
// need a local frame (a station that sees two given points only).
Generated randomDirectionsNetwork(Random& r) {
    for (;;) {
        Generated g;
        std::vector<const char*> given, stations, targets;
        const int nGiven = r.integer(2, 4), nStations = r.integer(3, 6), nTargets = r.integer(0, 2);
        for (int k = 0; k < nGiven; ++k) given.push_back(g.add(X0 + r.uniform(0, 1000), Y0 + r.uniform(0, 1000), true));
        for (int k = 0; k < nStations; ++k)
            stations.push_back(g.add(X0 + r.uniform(100, 900), Y0 + r.uniform(100, 900), false));
        for (int k = 0; k < nTargets; ++k) targets.push_back(g.add(X0 + r.uniform(0, 1000), Y0 + r.uniform(0, 1000), false));
        for (int attempt = 0; attempt < 20; ++attempt) {
            g.sights.clear();
            for (const char* c : stations) {
                for (const char* p : given)
                    if (r.chance(0.6)) g.sight(c, p, false);
                for (const char* t : stations)
                    if (t != c && r.chance(0.6)) g.sight(c, t, false);
            }
            for (const char* t : targets)
                for (const char* c : stations)
                    if (r.chance(0.5)) g.sight(c, t, false);
            const std::vector<double> errors = networkFix(g);
            if (!std::all_of(errors.begin(), errors.end(), [](double e) { return e <= 0.003; })) continue;
            return g;
        }
    }
}

// Two new points 10.7 m apart, about 270 m from given 5001 and 1.5 km from
// given 5002, neither given point oriented: 5001 sights both, 5002 sights
// 8.0.4 and measures a distance alone to 8.0.3; 8.0.3 sights both given
// points (a distance to 5002) and 8.0.4; 8.0.4 sights 5002 and measures a
// distance alone to 8.0.3. The points that 8.0.3 places by its distance and
// angles have two solutions, the other some 1.8 km off; the angle at 5001
// between the two points is what tells them apart.
Generated twoSolutionsTenMetresApart(Random&) {
    Generated g;
    const char* G1 = g.add(4551776.720, 8501774.530, true);
    const char* G2 = g.add(4551958.370, 8500460.710, true);
    const char* P3 = g.add(4551966.050, 8501966.050, false);
    const char* P4 = g.add(4551958.490, 8501958.430, false);
    g.sight(G1, P3, false);
    g.sight(G1, P4, false);
    g.sights.push_back({G2, P3, true, false});
    g.sight(G2, P4, false);
    g.sight(P3, G1, false);
    g.sight(P3, G2, true);
    g.sight(P3, P4, false);
    g.sight(P4, G2, false);
    g.sights.push_back({P4, P3, true, false});
    g.mustAdjust = false;  // nothing may decide between the two
    return g;
}

// A ray from given station 5001 (oriented on 5004) and the angle of 10.0758
// gon that new point 8.0.5 sees given 5002 and 5003 under: the ray meets the
// circle of that angle at 8.0.5, 1000 m out, crossing under 5.5 gon, and
// 157 m nearer 5001, crossing under 11.3 gon. Both agree with every reading.
Generated rayAndAngleTwoSolutions(Random&) {
    Generated g;
    const char* S = g.add(X0, Y0, true);
    const char* A = g.add(X0 + 378.071, Y0 + 584.857, true);
    const char* B = g.add(X0 + 458.680, Y0 + 566.838, true);
    const char* G = g.add(X0 - 300.0, Y0 + 100.0, true);
    const char* P = g.add(X0 + 707.107, Y0 + 707.107, false);
    g.sight(S, G, false);
    g.sight(S, P, false);
    g.sight(P, A, false);
    g.sight(P, B, false);
    g.mustAdjust = false;
    return g;
}

// An areal network: three given points that nobody occupies and some 40
// new stations spread over 1.5 km, each sighting its nearest neighbours and
// sighted by them with direction and distance, the given points sighted by the stations
// nearest them; drawn again until the network's own least squares fixes
// every point (to 5 cm for 1 cc and 1 mm). A frame's approximate points
// drift apart over its span; the frame adjusted on its own observations
// does not.
Generated arealNetwork(Random& r) {
    for (;;) {
        Generated g;
        std::vector<const char*> given, stations;
        for (int k = 0; k < 3; ++k) given.push_back(g.add(X0 + r.uniform(0, 1500), Y0 + r.uniform(0, 1500), true));
        const int nNew = r.integer(35, 50);
        for (int k = 0; k < nNew; ++k)
            stations.push_back(g.add(X0 + r.uniform(0, 1500), Y0 + r.uniform(0, 1500), false));
        auto site = [&](const char* n) {
            return *std::find_if(g.sites.begin(), g.sites.end(),
                                 [&](const Site& p) { return std::string(p.number) == n; });
        };
        auto nearest = [&](const char* from, const std::vector<const char*>& among, std::size_t count) {
            std::vector<const char*> sorted;
            for (const char* t : among)
                if (t != from) sorted.push_back(t);
            const Site a = site(from);
            std::sort(sorted.begin(), sorted.end(), [&](const char* x, const char* y) {
                const Site p = site(x), q = site(y);
                return std::hypot(p.X - a.X, p.Y - a.Y) < std::hypot(q.X - a.X, q.Y - a.Y);
            });
            if (sorted.size() > count) sorted.resize(count);
            return sorted;
        };
        std::set<std::pair<std::string, std::string>> sighted;
        for (const char* c : stations)
            for (const char* t : nearest(c, stations, 5))
                for (const auto& [from, to] : {std::pair{c, t}, std::pair{t, c}})
                    if (sighted.insert({from, to}).second) g.sight(from, to, true);
        for (const char* p : given)
            for (const char* c : nearest(p, stations, 3)) g.sight(c, p, r.chance(0.7));
        const std::vector<double> errors = networkFix(g);
        if (std::all_of(errors.begin(), errors.end(), [](double e) { return e <= 0.05; })) return g;
    }
}

// A station that sights two given points 12 m apart about 1 km off (0.5 gon
// apart as it sees them) and a third 300 to 500 m off, and that an oriented
// given station sights: the triple's angles pass the angle limit, but its
// directions' errors carry metres to the point.
Generated resectionOnNearlyCoincidentTargets(Random& r) {
    Generated g;
    auto at = [&](double gon, double d, bool given) {
        return g.add(X0 + d * std::cos(gon / RHO_GON), Y0 + d * std::sin(gon / RHO_GON), given);
    };
    const double a = r.uniform(0, 400);
    const char* A = at(a, r.uniform(950, 1050), true);
    const char* B = at(a + 0.5, r.uniform(950, 1050) + r.uniform(-12, 12), true);
    const char* C = at(a + r.uniform(120, 280), r.uniform(300, 500), true);
    const char* D = at(a + r.uniform(60, 100), r.uniform(400, 700), true);
    const char* E = at(a + r.uniform(300, 340), r.uniform(400, 700), true);
    const char* P = g.add(X0, Y0, false);
    for (const char* t : {A, B, C}) g.sight(P, t, false);
    g.sight(D, E, false);
    g.sight(D, P, false);
    g.mustAdjust = false;
    return g;
}

struct Kind {
    const char* name;
    Generated (*generate)(Random&);
};

const Kind kKinds[] = {{"unoccupied traverse", unoccupiedTraverse},
                       {"free stations", freeStations},
                       {"resection near the danger circle", resectionNearDangerCircle},
                       {"directions only", directionsOnly},
                       {"linear-angular with two solutions", linearAngularTwoSolutions},
                       {"single distance", singleDistance},
                       {"distance pairs", distancePairs},
                       {"free-station grid", freeStationGrid},
                       {"given point shifted 1 m", shiftedGivenPoint},
                       {"random directions only", randomDirectionsOnly},
                       {"random directions-only network", randomDirectionsNetwork},
                       {"two solutions ten metres apart", twoSolutionsTenMetresApart},
                       {"ray and angle with two solutions", rayAndAngleTwoSolutions},
                       {"areal network", arealNetwork},
                       {"resection on nearly coincident targets", resectionOnNearlyCoincidentTargets}};

constexpr double ADJUSTED = 0.005;  // [m]

// Observations less unknowns (the new points' coordinates and one
// orientation per station): at 0 the adjustment has nothing to adjust.
int redundancy(const Generated& g) {
    std::set<std::string> stations;
    int observations = 0, unknowns = 0;
    for (const Sight& o : g.sights) {
        observations += (o.withDirection ? 1 : 0) + (o.withDistance ? 1 : 0);
        if (o.withDirection) stations.insert(o.from);
    }
    for (const Site& p : g.sites)
        if (!p.given) unknowns += 2;
    return observations - unknowns - static_cast<int>(stations.size());
}

// The network's project with its a-priori errors.
std::unique_ptr<NetworkFixture> projectOf(const Generated& g) {
    auto net = std::make_unique<NetworkFixture>(projectText(g.sites, g.sights, g.noise));
    if (g.directionError > 0.0f) {
        net->s.params.Mr = g.directionError;
        net->s.params.a = g.distanceError;
        net->s.params.b = 1.0f;
    }
    return net;
}

// Unit-weight error [cc] of the network's adjustment; 0 when it stopped.
double adjustedMe(const Generated& g) {
    const std::unique_ptr<NetworkFixture> net = projectOf(g);
    return runAllStages(net->s, net->host).stagesPassed >= 3 ? net->s.Np[0].mAlpha : 0.0;
}

// A given point off its truth. Popm stops naming a point where its frame
// does not fit, or stops on the free terms with the analysis in its listing
// naming the given point; else the adjustment stops or shows a unit-weight
// error above the a-priori one (exact readings give a fraction of it). A
// shift that the network's geometry cannot tell (the given point's
// observations have no redundancy) leaves the adjustment's Me as it is
// without the shift.
void checkShiftSeen(const Generated& g, const ProjectStore& s, const CalcChainResult& r, const std::string& popm,
                    const std::string& listing, const Generated& unshifted) {
    const std::string text = projectText(g.sites, g.sights);
    const Site& shifted = *std::find_if(g.sites.begin(), g.sites.end(), [](const Site& p) { return p.shiftX != 0.0; });
    if (r.stagesPassed == 1) {
        const bool named = holds(popm, "разликата е") && popm.find(printedName(s, shifted.number)) != std::string::npos;
        const bool analysed = holds(popm, "Вижте подробния анализ") &&
                              listing.find(printedName(s, shifted.number)) != std::string::npos;
        EXPECT_TRUE(named || analysed) << cp1251::toUtf8(popm) << text;
        return;
    }
    // A frame whose fit the given points check, the shifted one among them,
    // must not let it through.
    EXPECT_EQ(listing.find(printedName(s, shifted.number) + "  vX="), std::string::npos) << cp1251::toUtf8(listing);
    if (r.stagesPassed == 2) {
        EXPECT_TRUE(holds(s.protocolText, "Много неточна мрежа")) << cp1251::toUtf8(s.protocolText) << text;
        return;
    }
    if (s.Np[0].mAlpha > s.m0) return;
    EXPECT_NEAR(s.Np[0].mAlpha, adjustedMe(unshifted), 0.5) << cp1251::toUtf8(listing) << text;
}

// How far beyond ADJUSTED an adjusted point may lie from its truth: the
// readings and the given points' coordinates are exact but for their
// rounding to 0.1 mgon and 1 mm, which leaves each off by 1/sqrt(12) of that
// unit in the mean; where the network fixes a point weakly (directions only,
// a narrow base) that alone moves it beyond a few millimetres, and the
// allowance is four of its mean errors from those roundings by the
// network's own least squares.
constexpr double ROUNDING = 0.2887;  // 1 / sqrt(12)
constexpr double ADJUSTED_MEAN_ERRORS = 4.0;

// The allowance of each new point, by number; networkFix runs once, when a
// point first asks.
class Allowances {
public:
    explicit Allowances(const Generated& g) : g_(g) {}
    double of(const std::string& number) {
        if (errors_.empty()) {
            for (const Site& p : g_.sites)
                if (!p.given) numbers_.push_back(p.number);
            std::sort(numbers_.begin(), numbers_.end());  // the order of networkFix
            errors_ = networkFix(g_, true);
        }
        const double error =
            errors_[static_cast<size_t>(std::find(numbers_.begin(), numbers_.end(), number) - numbers_.begin())];
        // Noise uniform within +-n has the mean error n / sqrt(3); networkFix
        // takes 1 cc and 1 mm alike, so the larger of the two counts for both.
        const double perUnit = std::max({ROUNDING, g_.noise.cc / std::sqrt(3.0), g_.noise.mm / std::sqrt(3.0)});
        return error < 1e9 ? std::max(ADJUSTED, ADJUSTED_MEAN_ERRORS * perUnit * error) : ADJUSTED;
    }

private:
    const Generated& g_;
    std::vector<std::string> numbers_;
    std::vector<double> errors_;
};

void checkNetwork(const Generated& g) {
    const std::unique_ptr<NetworkFixture> project = projectOf(g);
    NetworkFixture& net = *project;
    ProjectStore& s = net.s;
    Snapshot snap;
    snap.s = &s;
    const CalcChainResult r = runAllStages(s, net.host, takeSnapshot, &snap);
    if (std::getenv("GENDEBUG")) std::printf("stages %d\n", r.stagesPassed);
    const std::string protocol = s.protocolText;
    const std::string listing = net.listing("Popm.lis");
    ASSERT_GE(r.stagesPassed, 1) << cp1251::toUtf8(protocol);
    const size_t popmStart = protocol.find(cp1251::fromUtf8("Модул: Popm"));
    if (g.shiftedGiven) {
        Generated twin = g;
        for (Site& p : twin.sites) p.shiftX = p.shiftY = 0.0;
        twin.shiftedGiven = false;
        checkShiftSeen(g, s, r, protocol.substr(popmStart), listing, twin);
        return;
    }
    if (r.stagesPassed == 1) {
        // Popm stopped: it names a new point, and a network that the
        // observations fix must not stop.
        bool named = false;
        for (const Site& p : g.sites)
            if (!p.given && protocol.find(printedName(s, p.number), popmStart) != std::string::npos) named = true;
        EXPECT_TRUE(named) << cp1251::toUtf8(protocol);
        // Rays that cross narrower than the project allows are the rule's
        // refusal, which the reason states.
        if (holds(protocol.substr(popmStart), "по-малко от допустимите")) return;
        EXPECT_FALSE(g.mustAdjust && redundancy(g) > 0) << cp1251::toUtf8(protocol) << cp1251::toUtf8(listing) << projectText(g.sites, g.sights);
        return;
    }
    const double stated = std::max(g.approximateFloor, statedTolerance(listing));
    Allowances allowances(g);
    for (const Site& p : g.sites) {
        if (p.given) continue;
        const int m = net.row(p.number);
        ASSERT_GT(m, 0) << p.number;
        const double off = std::hypot(snap.X[m] - p.X, snap.Y[m] - p.Y);
        // Under noise an approximate point solved together with the others
        // lies as far from its truth as the adjusted one may.
        const double tolerance =
            off > stated && g.noise.cc > 0.0 ? std::max(stated, allowances.of(p.number)) : stated;
        EXPECT_LE(off, tolerance) << p.number << "\n" << cp1251::toUtf8(listing) << projectText(g.sites, g.sights);
    }
    if ((!g.mustAdjust || redundancy(g) <= 0) && r.stagesPassed == 2 &&
        holds(s.protocolText, "В мрежата няма свръх измервания"))
        return;
    ASSERT_GE(r.stagesPassed, 3) << cp1251::toUtf8(s.protocolText) << projectText(g.sites, g.sights);
    for (const Site& p : g.sites) {
        if (p.given) continue;
        const int m = net.row(p.number);
        const double off = std::hypot(s.Stn[m].X - p.X, s.Stn[m].Y - p.Y);
        if (off > ADJUSTED) {
            EXPECT_LE(off, allowances.of(p.number)) << p.number;
        }
    }
}

void checkSeed(const Kind& kind, std::uint64_t seed) {
    Random random(seed * 7919u + std::hash<std::string>{}(kind.name) % 1000u);
    Generated g = kind.generate(random);
    g.orderByStation();
    SCOPED_TRACE(std::string(kind.name) + ", seed " + std::to_string(seed));
    checkNetwork(g);
}

}  // namespace

TEST(GeneratedNetworks, EveryPointWithinItsToleranceOfTheTruthOrNamed) {
    for (const Kind& kind : kKinds)
        for (std::uint64_t seed = 1; seed <= 12; ++seed) checkSeed(kind, seed);
}

namespace {

// The same network read with noise within the project's a-priori errors:
// directions within +-Mr, distances within +-a, the noise drawn anew for
// each seed.
void checkSeedUnderNoise(const Kind& kind, std::uint64_t seed) {
    Random random(seed * 7919u + std::hash<std::string>{}(kind.name) % 1000u);
    Generated g = kind.generate(random);
    g.orderByStation();
    const NetworkParams defaults = defaultNetworkParams();
    g.noise = Noise{static_cast<std::uint32_t>(seed * 2654435761u + 17u),
                    g.directionError > 0.0f ? g.directionError : defaults.Mr,
                    g.distanceError > 0.0f ? g.distanceError : defaults.a};
    SCOPED_TRACE(std::string(kind.name) + " under noise, seed " + std::to_string(seed));
    checkNetwork(g);
}

}  // namespace

TEST(GeneratedNetworks, UnderReadingNoiseEveryPointWithinItsToleranceOfTheTruthOrNamed) {
    for (const Kind& kind : kKinds)
        for (std::uint64_t seed = 1; seed <= 12; ++seed) checkSeedUnderNoise(kind, seed);
}

TEST(GeneratedNetworks, DistancesWithAScaleLeftOutNeverStopAFrame) {
    // Every distance 20 to 100 ppm long, with reading noise: a local frame
    // takes the scale of its given points, so no frame stops on it, and
    // every point Popm places lies within its tolerance of the truth and
    // the scale's share over the network's extent.
    for (const Kind& kind : kKinds)
        for (std::uint64_t seed = 1; seed <= 6; ++seed) {
            Random random(seed * 7919u + std::hash<std::string>{}(kind.name) % 1000u);
            Generated g = kind.generate(random);
            g.orderByStation();
            if (g.shiftedGiven) continue;
            const double ppm = 20.0 + 16.0 * static_cast<double>(seed - 1);
            g.noise = Noise{static_cast<std::uint32_t>(seed * 2654435761u + 5u), 0.5, 0.5, ppm};
            SCOPED_TRACE(std::string(kind.name) + ", " + std::to_string(ppm) + " ppm, seed " + std::to_string(seed));
            const std::unique_ptr<NetworkFixture> net = projectOf(g);
            ASSERT_EQ(net->preliminary(), 1) << cp1251::toUtf8(net->s.protocolText);
            const int result = Popm(net->s, net->host);
            const std::string listing = net->listing("Popm.lis");
            EXPECT_FALSE(holds(net->s.protocolText, "не пасва на дадените точки")) << cp1251::toUtf8(listing);
            if (result != POPM_DONE) continue;
            double extent = 0.0;
            for (const Site& a : g.sites)
                for (const Site& b : g.sites) extent = std::max(extent, std::hypot(a.X - b.X, a.Y - b.Y));
            const double within = std::max(g.approximateFloor, statedTolerance(listing)) + ppm * 1e-6 * extent;
            for (const Site& p : g.sites) {
                if (p.given) continue;
                const int m = net->row(p.number);
                EXPECT_LE(std::hypot(net->s.Stn[m].X - p.X, net->s.Stn[m].Y - p.Y), within) << p.number;
            }
        }
}

TEST(GeneratedNetworks, TwoSolutionsTenMetresApartUnderFortyNoiseSeeds) {
    // Directions read within +-5 cc and distances within +-2 mm, well inside
    // the project's 30 cc and 5 mm: each run places both points near their
    // truth or stops naming one, never on the solution 1.8 km off.
    const Kind* kind = std::find_if(std::begin(kKinds), std::end(kKinds), [](const Kind& k) {
        return std::string(k.name) == "two solutions ten metres apart";
    });
    ASSERT_NE(kind, std::end(kKinds));
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        Random random(seed);
        Generated g = kind->generate(random);
        g.orderByStation();
        g.noise = Noise{seed * 40503u + 7u, 5.0, 2.0};
        SCOPED_TRACE("noise seed " + std::to_string(seed));
        checkNetwork(g);
    }
}

TEST(GeneratedNetworks, ArealNetworksUnderNoiseThatALocalFrameOnceRefusedOrMisplaced) {
    // Frames whose approximate points drifted apart over their span, fitted
    // unadjusted onto their given points against a tolerance that grew with
    // the span (153, 367), and points chained metres off (130, 319).
    const Kind* kind = std::find_if(std::begin(kKinds), std::end(kKinds),
                                    [](const Kind& k) { return std::string(k.name) == "areal network"; });
    ASSERT_NE(kind, std::end(kKinds));
    for (const std::uint64_t seed : {130u, 153u, 319u, 367u}) checkSeedUnderNoise(*kind, seed);
}

TEST(GeneratedNetworks, SeedsBeyondTheFixedSetThatOnceFoundAFault) {
    // Chains of resections on resected points, a point fixed by a ray and
    // the angle between two of its own directions, a network without a
    // redundant observation, a local frame kept from a given point by a
    // narrow crossing, and a frame that reaches given points by one ray each.
    const std::pair<const char*, std::vector<std::uint64_t>> extra[] = {
        {"random directions only", {100}},
        {"random directions-only network", {41, 83, 86, 117, 146, 522}},
        {"directions only", {31}},
        // Points with two solutions placed before anything decided, and the
        // stations the rounds oriented on them.
        {"free stations", {549, 643, 663}}};
    for (const auto& [name, seeds] : extra) {
        const Kind* kind = std::find_if(std::begin(kKinds), std::end(kKinds),
                                        [&](const Kind& k) { return std::string(k.name) == name; });
        ASSERT_NE(kind, std::end(kKinds)) << name;
        for (const std::uint64_t seed : seeds) checkSeed(*kind, seed);
    }
}

namespace {

// An areal network of directions alone: 500 to 720 points spread 200 m
// apart, 17 of them given, each sighting its six nearest.
Generated largeArealDirections(Random& r) {
    Generated g;
    const int points = r.integer(500, 720);
    const double side = 200.0 * std::sqrt(double(points));
    std::vector<const char*> at;
    std::vector<double> X, Y;
    for (int k = 0; k < points; ++k) {
        X.push_back(X0 + r.uniform(0, side));
        Y.push_back(Y0 + r.uniform(0, side));
        at.push_back(g.add(X.back(), Y.back(), k < 17));
    }
    for (int a = 0; a < points; ++a) {
        std::vector<std::pair<double, int>> d;
        for (int b = 0; b < points; ++b)
            if (b != a) d.push_back({std::hypot(X[a] - X[b], Y[a] - Y[b]), b});
        std::partial_sort(d.begin(), d.begin() + 6, d.end());
        for (int k = 0; k < 6; ++k) g.sight(at[a], at[d[k].second], false);
    }
    return g;
}

}  // namespace

TEST(GeneratedNetworks, LargeArealNetworksOfDirectionsGoThroughTheAdjustment) {
    // Read within +-10 cc, the project's error: Popm places every point
    // (its chains solved again on the way where they drift) and Pipm
    // adjusts them. The network's own least squares fixes each point to
    // 7 cm at most for that error; four of those is the most a point may lie
    // from its truth.
    for (std::uint64_t seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Random random(seed);
        Generated g = largeArealDirections(random);
        g.orderByStation();
        g.noise = Noise{static_cast<std::uint32_t>(seed * 2654435761u + 17u), 10.0, 5.0};
        const std::unique_ptr<NetworkFixture> net = projectOf(g);
        net->s.params.Mr = 10.0f;
        ASSERT_GE(runAllStages(net->s, net->host).stagesPassed, 3) << cp1251::toUtf8(net->s.protocolText);
        for (const Site& p : g.sites) {
            if (p.given) continue;
            const int m = net->row(p.number);
            EXPECT_LE(std::hypot(net->s.Stn[m].X - p.X, net->s.Stn[m].Y - p.Y), 0.28) << p.number;
        }
    }
}
