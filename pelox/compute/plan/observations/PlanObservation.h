// One plan observation as every least-squares step of the plan network takes
// it: a direction, with its station's orientation unknown, or a distance,
// linearised at the current positions into a row
//     v = sum of coefficient * correction + misclosure
// (directions and orientation corrections in cc, distances and coordinate
// corrections in mm), its a-priori error by the project's weight model and
// number of sets, and the cofactor of its residual from the cofactors of the
// unknowns. The adjustment, its tests and the approximate coordinates weigh
// every observation by it alike.
#pragma once

#include "pelox/compute/core/Weights.h"

namespace planobs {

// The unknowns a point owns in one solution: the corrections of X and Y and
// of its orientation; 0 where it owns none (a held point, no directions).
struct PointUnknowns {
    int x = 0, y = 0, w = 0;
};

struct Row {
    // The station's X and Y, its orientation, the target's X and Y: the
    // normals take the terms in this order.
    enum Slot { STATION_X, STATION_Y, ORIENTATION, TARGET_X, TARGET_Y, SLOTS };
    int unknown[SLOTS] = {};  // 0: absent
    double coefficient[SLOTS] = {};
    double misclosure = 0.0;  // computed less observed [cc | mm]
    double length = 0.0;      // of the side at the current positions [m]
};

// (dX, dY) is the side from station to target at the current positions [m];
// the caller refuses a side too short to linearise.
Row directionRow(const PointUnknowns& station, const PointUnknowns& target, double dX, double dY, double direction,
                 double orientation);
Row distanceRow(const PointUnknowns& station, const PointUnknowns& target, double dX, double dY, double distance);

// The a-priori error of direction row r of station e, over the measured
// length of its line or else `currentLength`; of distance row r.
APriori directionAPriori(const ProjectStore& s, int e, int r, double currentLength);
APriori distanceAPriori(const ProjectStore& s, int r);

// From the cofactors Q(i, j) of the unknowns (Q(i, 0) never asked):
// `side` is that of the row's computed value from the coordinates alone
// (the adjusted bearing [cc^2] or distance [mm^2]), `residual` that of its
// residual, the observation's own cofactor `own` less the whole row's.
struct RowCofactors {
    double side = 0.0;
    double residual = 0.0;
};

template <class Cofactors>
RowCofactors rowCofactors(const Row& row, double own, const Cofactors& Q) {
    constexpr int coordinates[4] = {Row::STATION_X, Row::STATION_Y, Row::TARGET_X, Row::TARGET_Y};
    auto q = [&](int i, int j) { return i && j ? Q(i, j) : 0.0; };
    RowCofactors c;
    for (const int i : coordinates)
        for (const int j : coordinates)
            c.side += row.coefficient[i] * row.coefficient[j] * q(row.unknown[i], row.unknown[j]);
    double orientation = 0.0;
    const int w = row.unknown[Row::ORIENTATION];
    if (w) {
        const double cw = row.coefficient[Row::ORIENTATION];
        orientation = cw * cw * Q(w, w);
        for (const int i : coordinates) orientation += 2.0 * cw * row.coefficient[i] * q(row.unknown[i], w);
    }
    c.residual = own - (orientation + c.side);
    return c;
}

// The trace of the cofactor of the coordinate difference target - station
// [mm^2]: what the side's bearing and length share between them.
template <class Cofactors>
double differenceTrace(const Row& row, const Cofactors& Q) {
    auto q = [&](int i, int j) { return i && j ? Q(i, j) : 0.0; };
    const int* u = row.unknown;
    return q(u[Row::STATION_X], u[Row::STATION_X]) + q(u[Row::STATION_Y], u[Row::STATION_Y]) +
           q(u[Row::TARGET_X], u[Row::TARGET_X]) + q(u[Row::TARGET_Y], u[Row::TARGET_Y]) -
           2.0 * q(u[Row::STATION_X], u[Row::TARGET_X]) - 2.0 * q(u[Row::STATION_Y], u[Row::TARGET_Y]);
}

}  // namespace planobs
