// Small stores for the scheme tests, written by hand: a square plan network
// of four points (two given, two new) with its averaged directions,
// distances and height differences, and a point register.
#pragma once

#include "pelox/platform/Cp1251.h"
#include "pelox/store/CodeTable.h"
#include "pelox/store/ProjectStore.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

namespace schemetest {

struct Obs {
    int from, to, k;
};

// The square: 1 (5000, 5000) and 2 (5000, 5400) given (class 3, type 2),
// 3 (5300, 5400) and 4 (5300, 5000) new (class 5, type 3).
// Directions 1-2, 1-4, 2-1, 2-3, 3-2, 3-4, 4-3; distances at 1 to 2, at 3 to
// 4, at 4 to 1. Height differences 1-3 and 3-1 measured, 2-4 measured one
// way (the reverse row 4-2 has k = 0).
inline std::unique_ptr<ProjectStore> squareNetwork()
{
    initCodeTable();
    auto s = std::make_unique<ProjectStore>();
    s->koorDat.planSystem = planSystemLocal();
    s->params.Klasp = 5;
    s->params.Klasv = 5;
    const double X[] = {0, 5000, 5000, 5300, 5300};
    const double Y[] = {0, 5000, 5400, 5400, 5000};
    const std::vector<Obs> directions = {{1, 2, 2}, {1, 4, 2}, {2, 1, 2}, {2, 3, 2}, {3, 2, 2}, {3, 4, 2}, {4, 3, 2}};
    const std::vector<Obs> distances = {{1, 2, 2}, {3, 4, 2}, {4, 1, 2}};
    const std::vector<Obs> heights = {{1, 3, 2}, {2, 4, 1}, {3, 1, 2}, {4, 2, 0}};
    s->networkPointCount = 5;
    s->firstNewPoint = 3;
    int np = 1, nd = 1, nh = 1;
    for (int m = 1; m <= 5; ++m) {
        NetworkPoint& p = s->Stn[m];
        p = NetworkPoint{};
        p.firstNp = np;
        p.firstNd = nd;
        p.firstNh = nh;
        p.firstNz = 1;
        p.firstDpi = 1;
        if (m == 5) {
            p.firstDpi = 15;  // 14 working measurements
            break;
        }
        const bool given = m < 3;
        p.number = (given ? 3 : 5) * 100000000 + (given ? 2 : 3) * 1000000 + m;
        p.X = X[m];
        p.Y = Y[m];
        p.H = 100.0 + m;
        p.heightClass = given ? 3 : 5;
        p.orientation = -10.0;
        for (const Obs& o : directions)
            if (o.from == m) {
                s->Np[np].n = o.to;
                s->Np[np].k = o.k;
                ++np;
            }
        for (const Obs& o : distances)
            if (o.from == m) {
                s->Nd[nd].n = o.to;
                s->Nd[nd].k = o.k;
                ++nd;
            }
        for (const Obs& o : heights)
            if (o.from == m) {
                s->Nh[nh].n = o.to;
                s->Nh[nh].k = o.k;
                ++nh;
            }
    }
    return s;
}

// A register point.
inline PointRecord registerPoint(std::uint32_t number, double X, double Y, double H = 100.0)
{
    PointRecord r{};
    r.number = number;
    r.X = X;
    r.Y = Y;
    r.H = H;
    return r;
}

// A store whose register holds the points in the given order.
inline std::unique_ptr<ProjectStore> registerStore(const std::vector<PointRecord>& points)
{
    initCodeTable();
    auto s = std::make_unique<ProjectStore>();
    s->koorDat.planSystem = planSystemLocal();
    for (const PointRecord& p : points)
        s->insertPointAt(p, s->br_points + 1);
    return s;
}

// The error ellipse of new point 3 of the square, worked here by a small dense
// least-squares adjustment: point 3 (5300, 5400) fixed by three distances,
// from 1 (5000, 5000) with 2 mm, from 2 (5000, 5400) with 8 mm and from
// (5300, 5000) with 4 mm. Q = (A^T P A)^-1 of the 2 x 2 normal equations; the
// major axis is found by scanning the bearings for the largest u^T Q u
// (u = (cos Fi, sin Fi) in X north, Y east), independently of any closed
// formula.
struct DenseEllipse {
    double qxx = 0, qyy = 0, qxy = 0;  // cofactors [mm^2 for Me = 1 mm]
    double fiGon = 0;                  // bearing of the major axis, 0..200
    double major = 0, minor = 0;       // semi-axes for Me = 1 [mm]
};

inline DenseEllipse denseEllipseOfPoint3()
{
    const double kPi = 3.14159265358979323846;
    const double PX = 5300.0, PY = 5400.0;
    struct Station {
        double X, Y, sigma;
    };
    const Station stations[] = {{5000.0, 5000.0, 2.0}, {5000.0, 5400.0, 8.0}, {5300.0, 5000.0, 4.0}};
    double n11 = 0, n12 = 0, n22 = 0;
    for (const Station& st : stations) {
        const double D = std::hypot(PX - st.X, PY - st.Y);
        const double a1 = (PX - st.X) / D, a2 = (PY - st.Y) / D;  // d D / d X, d D / d Y
        const double p = 1.0 / (st.sigma * st.sigma);
        n11 += p * a1 * a1;
        n12 += p * a1 * a2;
        n22 += p * a2 * a2;
    }
    const double det = n11 * n22 - n12 * n12;
    DenseEllipse e;
    e.qxx = n22 / det;
    e.qyy = n11 / det;
    e.qxy = -n12 / det;
    double best = -1.0, least = 1e300;
    for (int k = 0; k < 200000; ++k) {
        const double fi = k * kPi / 200000.0;
        const double c = std::cos(fi), sn = std::sin(fi);
        const double q = e.qxx * c * c + 2.0 * e.qxy * c * sn + e.qyy * sn * sn;
        if (q > best) {
            best = q;
            e.fiGon = k * 200.0 / 200000.0;
        }
        least = std::min(least, q);
    }
    e.major = std::sqrt(best);
    e.minor = std::sqrt(least);
    return e;
}

}  // namespace schemetest
