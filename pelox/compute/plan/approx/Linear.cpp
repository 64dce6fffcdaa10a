// Linear intersection (two measured distances to placed points).
#include "pelox/compute/core/NetworkPointName.h"
#include "pelox/compute/plan/approx/Methods.h"
#include "pelox/store/ProjectStore.h"

#include <vector>

namespace approx {

namespace {

// A placed point with its distance to the point.
struct Measured {
    int point;
    double d;
};

// The point's own distances to placed points, then the first distance of
// each placed station towards it.
std::vector<Measured> distancesOf(const View& v, const Placement& p, int i) {
    const ProjectStore& s = v.s();
    std::vector<Measured> list;
    if (!v.distances) return list;
    for (int r = ndBegin(s, i); r < ndEnd(s, i); ++r)
        if (s.Nd[r].n != i && p.placed(s.Nd[r].n)) list.push_back({s.Nd[r].n, s.Nd[r].d});
    const RowsByTarget& towards = v.net.measured;
    for (int k = towards.begin[i]; k < towards.begin[i + 1]; ++k) {
        const int t = towards.station[k];
        if (t != i && p.placed(t)) list.push_back({t, s.Nd[towards.row[k]].d});
    }
    return list;
}

// Sine of the angle at the point of the triangle A, B, point with the sides
// base = |AB|, dA and dB.
double crossingRating(double base, double dA, double dB) {
    const double m = 0.5 * (base + dA + dB);
    const double den = m * (m - base);
    if (den == 0.0) return 0.0;
    const double gamma = 2.0 * std::atan(std::sqrt(std::fabs((m - dA) * (m - dB) / den)));
    const double r = std::fabs(std::sin(gamma));
    return std::isfinite(r) ? r : 0.0;
}

// Is there anything besides the distances from A and B that bears on i: a
// distance to another placed point, or a direction between i and a placed
// point?
bool anythingElseBears(const View& v, const Placement& p, int i, int A, int B, const std::vector<Measured>& list) {
    const ProjectStore& s = v.s();
    for (const Measured& m : list)
        if (m.point != A && m.point != B) return true;
    for (int r = npBegin(s, i); r < npEnd(s, i); ++r)
        if (s.Np[r].n != i && p.placed(s.Np[r].n)) return true;
    const RowsByTarget& sightings = v.net.sightings;
    for (int k = sightings.begin[i]; k < sightings.begin[i + 1]; ++k)
        if (sightings.station[k] != i && p.placed(sightings.station[k])) return true;
    return false;
}

}  // namespace

Proposal linearIntersection(const View& v, const Placement& p, int i) {
    Proposal out;
    if (p.placed(i)) return out;
    const ProjectStore& s = v.s();
    const std::vector<Measured> list = distancesOf(v, p, i);
    if (list.size() < 2) return out;
    const double s0 = std::fabs(sinG(s.params.minAngleLinear));
    int h = -1, n = -1;
    double best = s0;
    for (std::size_t a = 0; a + 1 < list.size(); ++a)
        for (std::size_t b = a + 1; b < list.size(); ++b) {
            const int A = list[a].point, B = list[b].point;
            if (A == B) continue;
            const double base = std::hypot(p.X[B] - p.X[A], p.Y[B] - p.Y[A]);
            const double rating = crossingRating(base, list[a].d, list[b].d);
            if (rating >= best) {  // the later pair on equal ratings
                best = rating;
                h = static_cast<int>(a);
                n = static_cast<int>(b);
            }
        }
    if (h < 0 || !(best > s0)) return out;
    const int A = list[h].point, B = list[n].point;
    const double dA = list[h].d, dB = list[n].d;
    const double dX = p.X[A] - p.X[B], dY = p.Y[A] - p.Y[B];
    const double base = std::hypot(dX, dY);
    const double q = (base * base + dB * dB - dA * dA) / (2.0 * base);
    const double h2 = dB * dB - q * q;
    if (!(h2 > 0.0)) {
        out.said.tell("\n      ---> Невъзможна линейна засечка. Вижте подробния анализ !\n");
        out.said.list("\t  --->  Невъзможна линейна засечка за  точка %s :\n", stnName(s, i).c_str());
        out.said.list("\t        до точка %s дължината е %10.2lf\n", stnName(s, B).c_str(), dB);
        out.said.list("\t        до точка %s дължината е %10.2lf\n", stnName(s, A).c_str(), dA);
        out.said.list("\t        между точки %s и %s дължината е %10.2lf\n", stnName(s, B).c_str(),
                      stnName(s, A).c_str(), base);
        return out;
    }
    if (list.size() >= 3 && !anythingElseBears(v, p, i, A, B, list)) {
        out.said.tell("\n      ---> Нееднозначна линейна засечка. Вижте подробния анализ !\n");
        out.said.list("\t  --->  Нееднозначна линейна засечка за  точка %s :\n", stnName(s, i).c_str());
        out.said.list("\t        няма трета точка освен %s и %s\n", stnName(s, A).c_str(), stnName(s, B).c_str());
    }
    const double hh = std::sqrt(h2);
    const double X1 = p.X[B] + (dX * q + dY * hh) / base;
    const double Y1 = p.Y[B] + (dY * q - dX * hh) / base;
    out.at.push_back(Solution{X1, Y1, How::Linear, {A, B, 0}});
    out.at.push_back(Solution{X1 - 2.0 * dY * hh / base, Y1 + 2.0 * dX * hh / base, How::Linear, {A, B, 0}});
    return out;
}

}  // namespace approx
