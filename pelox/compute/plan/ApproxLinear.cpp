// Linear intersection (two measured distances to known points).
#include "pelox/compute/plan/ApproxCoordinates.h"

#include "pelox/compute/core/Finders.h"
#include "pelox/compute/core/NetworkPointName.h"
#include "pelox/compute/core/Weights.h"
#include "pelox/compute/plan/ApproxGeometry.h"

#include <algorithm>
#include <cmath>
#include <vector>

using namespace approx;

namespace {

// Known points with a distance to i: pathList[1..count], distances alongside.
struct Distances {
    int count = 0;
    std::vector<double> d = std::vector<double>(APPROX_LIST_LIMIT + 1, 0.0);

    void add(ProjectStore& s, int point, double dist) {
        if (count >= APPROX_LIST_LIMIT) return;
        s.pathList[++count] = point;
        d[count] = dist;
    }
};

void collectDistances(ProjectStore& s, int i, const RowsByTarget& towards, Distances& list) {
    list.count = 0;
    for (int r = ndBegin(s, i); r < ndEnd(s, i); ++r)
        if (hasPositiveXY(s, s.Nd[r].n)) list.add(s, s.Nd[r].n, s.Nd[r].d);
    for (int k = towards.begin[i]; k < towards.begin[i + 1]; ++k) {
        const int t = towards.station[k];
        if (t == i || !hasPositiveXY(s, t)) continue;
        list.add(s, t, s.Nd[towards.row[k]].d);
    }
}

// Sine of the angle at the unknown point of the triangle A, B, point with the
// sides s = |AB|, dA and dB.
double crossingRating(double s, double dA, double dB) {
    const double m = 0.5 * (s + dA + dB);
    const double den = m * (m - s);
    if (den == 0.0) return 0.0;
    const double gamma = 2.0 * std::atan(std::sqrt(std::fabs((m - dA) * (m - dB) / den)));
    const double r = std::fabs(std::sin(gamma));
    return std::isfinite(r) ? r : 0.0;
}

void reportImpossible(ProjectStore& s, std::string* echo, int i, int A, int B, double dA, double dB, double base) {
    s.protocolText += cp1251::format("\n      ---> Невъзможна линейна засечка. Вижте подробния анализ !\n");
    listLine(s, echo, "\t  --->  Невъзможна линейна засечка за  точка %s :\n", stnName(s, i).c_str());
    listLine(s, echo, "\t        до точка %s дължината е %10.2lf\n", stnName(s, B).c_str(), dB);
    listLine(s, echo, "\t        до точка %s дължината е %10.2lf\n", stnName(s, A).c_str(), dA);
    listLine(s, echo, "\t        между точки %s и %s дължината е %10.2lf\n", stnName(s, B).c_str(),
                         stnName(s, A).c_str(), base);
}

// Both circles meet, but no other observation tells the two crossings apart.
void reportAmbiguous(ProjectStore& s, std::string* echo, int i, int A, int B) {
    s.protocolText += cp1251::format("\n      ---> Нееднозначна линейна засечка. Вижте подробния анализ !\n");
    listLine(s, echo, "\t  --->  Нееднозначна линейна засечка за  точка %s :\n", stnName(s, i).c_str());
    listLine(s, echo, "\t        няма трета точка освен %s и %s\n", stnName(s, A).c_str(),
                         stnName(s, B).c_str());
}

// A crossing is taken only when the observations together fit it better than
// the other by more than this many a-priori standard errors, and no single
// observation fits the other one better by as much.
constexpr double CROSSING_MARGIN = 3.0;

struct Crossing {
    double X, Y;
    double support = 0.0;  // [standard errors] how much better than the other it fits
    double against = 0.0;  // the most that one observation fits the other better
};

// Adds the squared normalised residual v [cc or mm] of weight p (relative to
// m0^2) to sumSquares.
void addResidual(const ProjectStore& s, double& sumSquares, double v, double p) {
    if (p > 0.0 && std::isfinite(p) && s.m0Squared > 0.0) sumSquares += p * v * v / s.m0Squared;
}

// One observation (or a set that shares an orientation) with its weighted
// residual norms at both crossings. The difference of the norms, never more
// than the norm of the difference, is how far it tells the crossings apart:
// an approximate point or orientation shifts both residuals alike and makes
// no evidence of its own.
void weigh(Crossing (&c)[2], double sumSquares0, double sumSquares1) {
    const double evidence = std::sqrt(sumSquares1) - std::sqrt(sumSquares0);  // > 0: crossing 0 fits better
    c[0].support += evidence;
    c[1].support -= evidence;
    c[0].against = std::max(c[0].against, -evidence);
    c[1].against = std::max(c[1].against, evidence);
}

// Scores both crossings of point i against every other observation available
// now: distances to placed points other than A and B, directions of oriented
// placed stations to i, and i's own directions to placed points (with i's
// orientation, or with the orientation each crossing gives them when i has
// none and sights two or more). False when nothing but A and B bears on it.
bool scoreCrossings(ProjectStore& s, int i, int A, int B, const Distances& list, const RowsByTarget& sightings,
                    Crossing (&c)[2]) {
    int observations = 0;
    for (int k = 1; k <= list.count; ++k) {
        const int C = s.pathList[k];
        if (C == A || C == B) continue;
        const double p = findDistance(s, i, C) > 0 ? ftejd(s, i, C) : ftejd(s, C, i);
        double sq[2] = {0.0, 0.0};
        for (int x = 0; x < 2; ++x)
            addResidual(s, sq[x], (std::hypot(c[x].X - s.Stn[C].X, c[x].Y - s.Stn[C].Y) - list.d[k]) * 1000.0, p);
        weigh(c, sq[0], sq[1]);
        ++observations;
    }
    for (int k = sightings.begin[i]; k < sightings.begin[i + 1]; ++k) {
        const int t = sightings.station[k];
        if (t == i || !hasPositiveXY(s, t) || !isOriented(s, t)) continue;
        const double observed = s.Stn[t].orientation + s.Np[sightings.row[k]].p;
        const double p = ftejp(s, t, i);
        double sq[2] = {0.0, 0.0};
        for (int x = 0; x < 2; ++x)
            addResidual(s, sq[x],
                        reduceDifference(azimuth(c[x].X - s.Stn[t].X, c[x].Y - s.Stn[t].Y) - observed) *
                            compute::CC_PER_GON,
                        p);
        weigh(c, sq[0], sq[1]);
        ++observations;
    }
    std::vector<int> own;
    for (int r = npBegin(s, i); r < npEnd(s, i); ++r)
        if (hasPositiveXY(s, s.Np[r].n) && s.Np[r].n != i) own.push_back(r);
    const bool oriented = isOriented(s, i);
    if (oriented || own.size() >= 2) {
        // With i's orientation each sighting is an observation of its own;
        // without, they share the orientation each crossing gives them.
        std::vector<double> sq[2];
        for (int x = 0; x < 2; ++x) {
            double O = s.Stn[i].orientation;
            if (!oriented) {
                const double first = mod400(azimuth(s.Stn[s.Np[own[0]].n].X - c[x].X,
                                                     s.Stn[s.Np[own[0]].n].Y - c[x].Y) -
                                            s.Np[own[0]].p);
                double sum = 0.0;
                for (const int r : own)
                    sum += reduceDifference(mod400(
                        azimuth(s.Stn[s.Np[r].n].X - c[x].X, s.Stn[s.Np[r].n].Y - c[x].Y) - s.Np[r].p) - first);
                O = mod400(first + sum / static_cast<double>(own.size()));
            }
            for (const int r : own) {
                const int u = s.Np[r].n;
                const double v = reduceDifference(azimuth(s.Stn[u].X - c[x].X, s.Stn[u].Y - c[x].Y) - (O + s.Np[r].p));
                sq[x].push_back(0.0);
                addResidual(s, sq[x].back(), v * compute::CC_PER_GON, ftejp(s, i, u));
            }
        }
        if (oriented) {
            for (std::size_t k = 0; k < own.size(); ++k) weigh(c, sq[0][k], sq[1][k]);
        } else {
            double total[2] = {0.0, 0.0};
            for (int x = 0; x < 2; ++x)
                for (const double v : sq[x]) total[x] += v;
            weigh(c, total[0], total[1]);
        }
        observations += static_cast<int>(own.size());
    }
    return observations > 0;
}

}  // namespace

int linearIntersection(ProjectStore& s) { return linearIntersection(s, nullptr); }

int linearIntersection(ProjectStore& s, std::string* echo) {
    UndecidedCrossings undecided;
    linearIntersection(s, echo, &undecided);
    listUndecidedCrossings(s, undecided);
    return 1;
}

void listUndecidedCrossings(ProjectStore& s, const UndecidedCrossings& undecided) {
    for (const auto& [i, c] : undecided) {
        if (hasPositiveXY(s, i)) continue;
        listLine(s, nullptr,
                 "\t  --->  Точка %s: линейната засечка дава %.3lf %.3lf или %.3lf %.3lf, измерванията не "
                 "избират между двете\n",
                 stnName(s, i).c_str(), c.X1, c.Y1, c.X2, c.Y2);
    }
}

int linearIntersection(ProjectStore& s, std::string* echo, UndecidedCrossings* undecided) {
    const int N = s.networkPointCount;
    const RowsByTarget towards = distancesByTarget(s);
    const RowsByTarget sightings = directionsByTarget(s);
    const double s0 = std::fabs(sinG(s.params.minAngleLinear));
    Distances list;
    bool repeat = true;
    while (repeat) {
        repeat = false;
        for (int i = 1; i < N; ++i) {
            if (hasPositiveXY(s, i)) continue;
            collectDistances(s, i, towards, list);
            if (list.count < 2) continue;
            int h = 0, n = 0;
            double best = s0;
            for (int a = 1; a < list.count; ++a)
                for (int b = a + 1; b <= list.count; ++b) {
                    const int A = s.pathList[a], B = s.pathList[b];
                    if (A == B) continue;
                    const double base = std::hypot(s.Stn[B].X - s.Stn[A].X, s.Stn[B].Y - s.Stn[A].Y);
                    const double rating = crossingRating(base, list.d[a], list.d[b]);
                    if (rating >= best) {
                        best = rating;
                        h = a;
                        n = b;
                    }
                }
            if (h == 0 || !(best > s0)) continue;
            const int A = s.pathList[h], B = s.pathList[n];
            const double dA = list.d[h], dB = list.d[n];
            const double dX = s.Stn[A].X - s.Stn[B].X, dY = s.Stn[A].Y - s.Stn[B].Y;
            const double base = std::hypot(dX, dY);
            const double q = (base * base + dB * dB - dA * dA) / (2.0 * base);
            const double h2 = dB * dB - q * q;
            if (!(h2 > 0.0)) {
                reportImpossible(s, echo, i, A, B, dA, dB, base);
                continue;
            }
            const double hh = std::sqrt(h2);
            const double X1 = s.Stn[B].X + (dX * q + dY * hh) / base;
            const double Y1 = s.Stn[B].Y + (dY * q - dX * hh) / base;
            Crossing c[2] = {{X1, Y1}, {X1 - 2.0 * dY * hh / base, Y1 + 2.0 * dX * hh / base}};
            if (!scoreCrossings(s, i, A, B, list, sightings, c)) {
                // Two distances alone are no intersection yet: another
                // method or a later pass may place the point.
                if (list.count >= 3) reportAmbiguous(s, echo, i, A, B);
                continue;
            }
            // Too close a call, or observations that contradict each other: a
            // later pass or another method places the point.
            const Crossing& take = c[1].support > c[0].support ? c[1] : c[0];
            if (!(take.support > CROSSING_MARGIN) || take.against > CROSSING_MARGIN) {
                if (undecided) (*undecided)[i] = UndecidedCrossing{c[0].X, c[0].Y, c[1].X, c[1].Y};
                continue;
            }
            if (!placePoint(s, i, take.X, take.Y)) continue;
            repeat = true;
            listLine(s, echo, " %11s %11.3lf %11.3lf %8.4lf Линейна засечka oт %11s %11s\n", stnName(s, i).c_str(),
                                 s.Stn[i].X, s.Stn[i].Y, s.Stn[i].orientation, stnName(s, A).c_str(),
                                 stnName(s, B).c_str());
        }
    }
    return 1;
}
