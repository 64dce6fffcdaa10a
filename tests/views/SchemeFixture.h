// Small stores for the scheme tests, written by hand: a square plan network
// of four points (two given, two new) with its averaged directions,
// distances and height differences, and a point register.
#pragma once

#include "pelox/platform/Cp1251.h"
#include "pelox/store/CodeTable.h"
#include "pelox/store/ProjectStore.h"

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

}  // namespace schemetest
