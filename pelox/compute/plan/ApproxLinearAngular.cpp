// Linear-angular intersection.
#include "pelox/compute/plan/ApproxCoordinates.h"

#include "pelox/compute/core/Finders.h"
#include "pelox/compute/core/NetworkPointName.h"
#include "pelox/compute/plan/ApproxGeometry.h"

#include <algorithm>
#include <memory>
#include <vector>

using namespace approx;

// Places points that lack positive X and Y by solving a triangle: the measured distance to the
// nearest placed target, the base from there to the farthest placed target, and the angle between
// the two directions observed at the new point. Points are taken in ascending order, and a point
// placed early can serve as a target for later ones in the same pass. Where the triangle has two
// solutions, the point's other observations rank them before one is placed. Results are listed
// through the store and the optional echo, which the short overload leaves null.
int linearAngularIntersection(ProjectStore& s) { return linearAngularIntersection(s, nullptr); }

int linearAngularIntersection(ProjectStore& s, std::string* echo) {
    const int N = s.networkPointCount;
    // Built at the first point with two solutions: most networks have none.
    std::unique_ptr<RowsByTarget> sightings, measured;
    for (int i = 1; i < N; ++i) {
        if (hasPositiveXY(s, i)) continue;
        int nearRow = 0;
        double d = 20000.0;
        for (int r = npBegin(s, i); r < npEnd(s, i); ++r) {
            const int m = s.Np[r].n;
            if (!hasPositiveXY(s, m)) continue;
            const double dm = measuredDistance(s, i, m);
            if (dm > 0.0 && dm < d) {
                d = dm;
                nearRow = r;
            }
        }
        // Row 0 means that no placed target has a usable distance.
        if (nearRow == 0 || !(d < 19999.0)) continue;
        const int nearest = s.Np[nearRow].n;
        int farRow = 0;
        double b = -1.0;
        for (int r = npBegin(s, i); r < npEnd(s, i); ++r) {
            const int m = s.Np[r].n;
            // The farthest target from the nearest one gives the longest base, which keeps the
            // ratio d / b small.
            if (m == nearest || !hasPositiveXY(s, m)) continue;
            const double bm = pointDistance(s, nearest, m);
            if (bm > b) {
                b = bm;
                farRow = r;
            }
        }
        // The base is a divisor below, so one shorter than 1 is refused.
        if (farRow == 0 || b < 1.0) continue;
        const int farthest = s.Np[farRow].n;
        // Angles are in gons. Directions 30 to the far target and 380 to the near one give -350,
        // then 50 on side 1; swapped, they give 350, then 50 on side 2.
        double alpha = s.Np[farRow].p - s.Np[nearRow].p;
        if (alpha < 0.0) alpha += 400.0;
        int side = 1;
        if (alpha > 200.0) {
            alpha = 400.0 - alpha;
            side = 2;
        }
        const double az = azimuthBetween(s, nearest, farthest);
        // Sine rule: F is the angle at the farthest target, opposite d. Above 1 the triangle
        // cannot close and asin would have no value.
        const double sinF = sinG(alpha) * d / b;
        if (sinF > 1.0) {
            s.protocolText += cp1251::format("  Линейно-ъглова засечка ! Синус > 1 n");
            continue;
        }
        const double F = std::asin(sinF) * compute::RHO;
        auto position = [&](double angleAtNearest, double& X, double& Y) {
            const double toPoint =
                side == 1 ? mod400(az + angleAtNearest) : mod400(az - angleAtNearest + 400.0);
            X = s.Stn[nearest].X + d * cosG(toPoint);
            Y = s.Stn[nearest].Y + d * sinG(toPoint);
        };
        double X = 0.0, Y = 0.0, reserveX = 0.0, reserveY = 0.0;
        // The angles sum to 200. With d = 100, b = 80 and alpha = 50, F is about 69, so the angle
        // at the nearest target is about 81. Taking 200 - F instead gives F - alpha, about 19.
        position(200.0 - alpha - F, X, Y);
        position(F - alpha, reserveX, reserveY);
        // With the base shorter than the distance the point has two
        // solutions. Its other observations choose: the one they miss less is
        // the point, and where they agree with that one alone, the other is
        // no solution at all.
        bool twoSolutions = b < d;
        if (twoSolutions) {
            if (!sightings) {
                sightings = std::make_unique<RowsByTarget>(directionsByTarget(s));
                measured = std::make_unique<RowsByTarget>(distancesByTarget(s));
            }
            const std::vector<Ray> rays = raysTowards(s, i, *sightings);
            const double first = worstMisfit(s, i, X, Y, rays, *measured);
            const double reserve = worstMisfit(s, i, reserveX, reserveY, rays, *measured);
            // After the swap X and Y hold the better solution and the reserve the other; a tie
            // keeps the first.
            if (reserve < first) {
                std::swap(X, reserveX);
                std::swap(Y, reserveY);
            }
            // Misfits 0.3 and 4.2 settle the choice; 0.3 and 0.8, or 3 and 5, leave it open.
            twoSolutions = std::max(first, reserve) <= 1.0 || std::min(first, reserve) > 1.0;
        }
        // Nothing in a local frame would tell a wrong choice of the two; in
        // the network a point placed later may still decide.
        if (twoSolutions && !placesTwinsNow()) continue;
        if (!placePoint(s, i, X, Y)) continue;
        listLine(s, echo, " %11s %11.3lf %11.3lf %8.4lf Линейно-ъглова засечка oт%11s %11s\n", stnName(s, i).c_str(),
                             s.Stn[i].X, s.Stn[i].Y, s.Stn[i].orientation, stnName(s, nearest).c_str(),
                             stnName(s, farthest).c_str());
        if (twoSolutions) {
            noteTwinPlaced(i, reserveX, reserveY);
            s.protocolText +=
                cp1251::format("      --->  Нееднозначна линеино-ъглова засечка. Вижте подробния анализ!\n");
            listLine(s, echo, "\t   --->  Нееднозначна линеино-ъглова засечка! \n");
            listLine(s, echo, "\t         Резервно решение за точка %11s\n", stnName(s, i).c_str());
            listLine(s, echo, " !%11s %11.3lf %11.3lf %8.4lf Линейно-ъглова засечка oт%11s %11s\n",
                                 stnName(s, i).c_str(), reserveX, reserveY, s.Stn[i].orientation, stnName(s, nearest).c_str(),
                                 stnName(s, farthest).c_str());
        }
    }
    // The result is 1 even when no point was placed, so it says nothing about progress.
    return 1;
}
