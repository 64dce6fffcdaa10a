// Stages I and II of Popm: how well each new point is determined, and the
// one-way observations.
#include "pelox/compute/core/Finders.h"
#include "pelox/compute/core/NetworkPointName.h"
#include "pelox/compute/core/PlanNetwork.h"
#include "pelox/compute/plan/ApproxGeometry.h"
#include "pelox/compute/plan/Popm.h"

using namespace approx;

// Uses pathList as a work array, overwriting its contents, and counts in two passes: first what
// each point observes itself, then what is aimed at it. Two elements can fix a position without a
// check, so such a point is only listed; fewer than two stop the job.
int checkWeakPlanPoints(ProjectStore& s) {
    const int N = s.networkPointCount;
    s.listingFile.printf("\n\t  I. Toчки с по малко от три определящи елемента");
    // pathList[c] counts the determining elements of point c: its own
    // distances, its directions but one (they fix its orientation), and every
    // observation aimed at it.
    for (int c = 1; c < N; ++c) {
        const int nd = ndEnd(s, c) - ndBegin(s, c);
        const int np = npEnd(s, c) - npBegin(s, c);
        // A new point with 2 distances and 3 directions starts at 2 + 2 = 4. A single direction
        // adds nothing, as it is used up by the orientation. Given points start at 0.
        s.pathList[c] = c >= s.firstNewPoint ? nd + (np > 0 ? np - 1 : 0) : 0;
    }
    // Stn[N] is an end marker, not a point: its first rows are one past the last used rows of Np
    // and Nd. These loops must follow the one above, which sets the counters they raise.
    const NetworkPoint& end = s.Stn[N];
    for (int r = 1; r < end.firstNp; ++r) ++s.pathList[s.Np[r].n];
    for (int r = 1; r < end.firstNd; ++r) ++s.pathList[s.Nd[r].n];
    int belowThree = 0, belowTwo = 0;
    // Given points were counted as targets too, but are not judged; neither are points outside the
    // plan network, such as those with levelling alone.
    for (int c = s.firstNewPoint; c < N; ++c) {
        if (s.pathList[c] >= 3 || !inPlanNetwork(s, c)) continue;
        ++belowThree;
        s.listingFile.printf("\n\t       ---> Точка No %s - %d опр. ел.", stnName(s, c).c_str(), s.pathList[c]);
        // Each of these is also in belowThree, so a point with one element appears in both totals.
        if (s.pathList[c] < 2) ++belowTwo;
    }
    if (belowThree == 0) {
        s.listingFile.printf(" - няма.\n");
    } else {
        s.listingFile.printf("\n\t     Toчки с по малко от три определящи елемента - %d \n", belowThree);
        s.protocolText += cp1251::format("      ---> Toчки с по малко от три определящи елемента - %d \n", belowThree);
    }
    if (belowTwo == 0) return 1;
    s.listingFile.printf("\n    ***  Не се допускат точки с по-малко от два определящи елемента !!!");
    s.protocolText += cp1251::format("      ---> Точки с по-малко от два определящи елемента - %d бр. !!!\n", belowTwo);
    return -1;
}

// Goes through every observed row and looks for its counterpart in the opposite direction. Neither
// count affects the result.
int checkOneWayPlanMeasurements(ProjectStore& s) {
    const int N = s.networkPointCount;
    s.listingFile.printf("\n\n\t II. Едностранни измервания");
    s.protocolText += cp1251::format("%12sЕдностранно измерени  ", " ");
    int d = 0;
    for (int j = 1; j < N; ++j)
        for (int r = npBegin(s, j); r < npEnd(s, j); ++r) {
            const int a = s.Np[r].n;
            // A target that is not a station has no directions of its own, so a missing return
            // sight is expected there and is not listed.
            if (!isStation(s, a) || findDirection(s, a, j) > 0) continue;
            ++d;
            s.listingFile.printf("\n\t      ---> Oт %11s към %11s посока", stnName(s, j).c_str(), stnName(s, a).c_str());
        }
    if (d > 0) {
        s.listingFile.printf("\n\t     Едностранно измерени посоки - %d бр.\n", d);
        s.protocolText += cp1251::format("посоки - %d бр.,  ", d);
    } else {
        s.listingFile.printf("\n\t     Едностранно измерени посоки - няма.");
        s.protocolText += cp1251::format("посоки - няма,  ");
    }
    int e = 0;
    for (int j = 1; j < N; ++j)
        for (int r = ndBegin(s, j); r < ndEnd(s, j); ++r) {
            const int c = s.Nd[r].n;
            // Same rule for distances: the target must have measured at least one distance itself
            // before the lack of a return one is reported.
            if (ndEnd(s, c) <= ndBegin(s, c) || findDistance(s, c, j) > 0) continue;
            ++e;
            s.listingFile.printf("\n\t      ---> Oт %11s към %11s разстояние", stnName(s, j).c_str(),
                                 stnName(s, c).c_str());
        }
    if (e > 0) {
        s.protocolText += cp1251::format("разстояния - %d бр.\n", e);
        s.listingFile.printf("\n\t     Едностранно измерени разстояния - %d бр.\n", e);
    } else {
        s.listingFile.printf("\n\t     Едностранно измерени разстояния - няма.\n");
        s.protocolText += cp1251::format("разстояния - няма.\n");
    }
    return 1;
}
