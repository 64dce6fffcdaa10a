/*
 * Builds the linearised rows from the side's components: the shared helpers fill in the unknowns,
 * the length and the opposite coefficients of the two ends, then each builder adds its own
 * derivative and misclosure. Both divide by the side's length, so a zero side must not reach them.
 * The a-priori errors are passed on to the global weight functions.
 */
#include "pelox/compute/plan/observations/PlanObservation.h"

#include "pelox/compute/core/ComputeConstants.h"
#include "pelox/compute/plan/ApproxGeometry.h"
#include "pelox/store/ProjectStore.h"

#include <cmath>

namespace planobs {

namespace {

Row rowBetween(const PointUnknowns& station, const PointUnknowns& target, double dX, double dY, bool orientation) {
    Row row;
    row.unknown[Row::STATION_X] = station.x;
    row.unknown[Row::STATION_Y] = station.y;
    row.unknown[Row::ORIENTATION] = orientation ? station.w : 0;
    row.unknown[Row::TARGET_X] = target.x;
    row.unknown[Row::TARGET_Y] = target.y;
    row.length = std::hypot(dX, dY);
    return row;
}

// Coefficients a, b of the station's X and Y; the target's are -a, -b.
void coordinateTerms(Row& row, double a, double b) {
    row.coefficient[Row::STATION_X] = a;
    row.coefficient[Row::STATION_Y] = b;
    row.coefficient[Row::TARGET_X] = -a;
    row.coefficient[Row::TARGET_Y] = -b;
}

}  // namespace

// A shift of 1 mm across a side of s metres turns its bearing by rho'/s cc.
Row directionRow(const PointUnknowns& station, const PointUnknowns& target, double dX, double dY, double direction,
                 double orientation) {
    Row row = rowBetween(station, target, dX, dY, true);
    const double s2 = dX * dX + dY * dY;
    // With dX = 0 and dY = 100 m, moving the station 1 mm along X turns the bearing by about 6.4
    // cc.
    coordinateTerms(row, compute::CC_PER_MM_AT_M * dY / s2, -compute::CC_PER_MM_AT_M * dX / s2);
    row.coefficient[Row::ORIENTATION] = -1.0;
    row.misclosure =
        compute::reduceDifference(approx::azimuth(dX, dY) - direction - orientation) * compute::CC_PER_GON;
    return row;
}

Row distanceRow(const PointUnknowns& station, const PointUnknowns& target, double dX, double dY, double distance) {
    Row row = rowBetween(station, target, dX, dY, false);
    const double S = std::sqrt(dX * dX + dY * dY);
    coordinateTerms(row, -dX / S, -dY / S);
    // Metres to millimetres: 100.003 computed against 100.000 observed gives +3.
    row.misclosure = (S - distance) * 1000.0;
    return row;
}

APriori directionAPriori(const ProjectStore& s, int e, int r, double currentLength) {
    // The length is looked up only for weight models from 2 up; the others get 0.
    const double D = s.planWeightModel >= 2 ? weighedLength(s, e, s.Np[r].n, currentLength) : 0.0;
    return ::directionAPriori(s, s.Np[r].k, D);
}

APriori distanceAPriori(const ProjectStore& s, int r) { return ::distanceAPriori(s, s.Nd[r].k, s.Nd[r].d); }

}  // namespace planobs
