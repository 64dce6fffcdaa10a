// Linear intersection (two measured distances to known points).
#include "pelox/compute/plan/ApproxCoordinates.h"

#include "pelox/compute/core/Finders.h"
#include "pelox/compute/core/NetworkPointName.h"
#include "pelox/compute/plan/ApproxGeometry.h"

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

// Both circles meet, but no third known point tells the two crossings apart.
void reportAmbiguous(ProjectStore& s, std::string* echo, int i, int A, int B) {
    s.protocolText += cp1251::format("\n      ---> Нееднозначна линейна засечка. Вижте подробния анализ !\n");
    listLine(s, echo, "\t  --->  Нееднозначна линейна засечка за  точка %s :\n", stnName(s, i).c_str());
    listLine(s, echo, "\t        няма трета точка освен %s и %s\n", stnName(s, A).c_str(),
                         stnName(s, B).c_str());
}

}  // namespace

int linearIntersection(ProjectStore& s) { return linearIntersection(s, nullptr); }

int linearIntersection(ProjectStore& s, std::string* echo) {
    const int N = s.networkPointCount;
    const RowsByTarget towards = distancesByTarget(s);
    const double s0 = std::fabs(sinG(s.params.minAngleLinear));
    Distances list;
    bool repeat = true;
    while (repeat) {
        repeat = false;
        for (int i = 1; i < N; ++i) {
            if (hasPositiveXY(s, i)) continue;
            collectDistances(s, i, towards, list);
            if (list.count < 3) continue;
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
            int C = 0;
            double dC = 0.0;
            for (int k = 1; k <= list.count && C == 0; ++k)
                if (s.pathList[k] != A && s.pathList[k] != B) {
                    C = s.pathList[k];
                    dC = list.d[k];
                }
            if (C == 0) {
                reportAmbiguous(s, echo, i, A, B);
                continue;
            }
            const double hh = std::sqrt(h2);
            const double X1 = s.Stn[B].X + (dX * q + dY * hh) / base;
            const double Y1 = s.Stn[B].Y + (dY * q - dX * hh) / base;
            const double X2 = X1 - 2.0 * dY * hh / base;
            const double Y2 = Y1 + 2.0 * dX * hh / base;
            const NetworkPoint& PC = s.Stn[C];
            const double miss1 = std::fabs(std::hypot(X1 - PC.X, Y1 - PC.Y) - dC);
            const double miss2 = std::fabs(std::hypot(X2 - PC.X, Y2 - PC.Y) - dC);
            const bool second = miss2 < miss1;
            if (!placePoint(s, i, second ? X2 : X1, second ? Y2 : Y1)) continue;
            repeat = true;
            listLine(s, echo, " %11s%12.3lf%12.3lf%9.4lf Линейна засечka oт %11s %11s\n", stnName(s, i).c_str(),
                                 s.Stn[i].X, s.Stn[i].Y, s.Stn[i].orientation, stnName(s, A).c_str(),
                                 stnName(s, B).c_str());
        }
    }
    return 1;
}
