// The steps of the plan adjustment and what they share. The normal matrix A
// is packed in the envelope that buildPlanGraph set up (scratchRows), the
// right-hand side x has n + 1 entries from 1, x[n+1] collecting [pff].
#pragma once

#include "pelox/compute/plan/ApproxGeometry.h"
#include "pelox/compute/plan/ClosePoints.h"
#include "pelox/compute/plan/observations/PlanObservation.h"

#include "pelox/compute/core/AdjustmentTesting.h"
#include "pelox/compute/core/ComputeConstants.h"
#include "pelox/store/ProjectStore.h"

#include <cmath>
#include <string>
#include <vector>

namespace pipm {

// rho'^2 rounded: turns the transverse part of a coordinate-difference
// cofactor [mm^2] at 1 m into a bearing cofactor [cc^2].
constexpr double BEARING_COFACTOR_FACTOR = 405285.0;
// The passes go on until no coordinate moves by this much [mm]...
constexpr double CONVERGED_MM = 0.1;
// ...or until this many passes, which reports and stops.
constexpr int PASS_LIMIT = 20;

// Observed points closer than this make the coefficients meaningless.
constexpr double MIN_SIDE = CLOSE_POINTS_M;  // [m]

// Bearing from (dX, dY) in gon, 0..400.
inline double bearingGon(double dX, double dY) { return approx::azimuth(dX, dY); }

// Free term or residual of a direction [cc]: bearing - direction -
// orientation, an angle difference brought into [-200, 200] gon.
inline double directionTermCc(double bearing, double direction, double orientation) {
    return compute::reduceDifference(bearing - direction - orientation) * compute::CC_PER_GON;
}

// The side from point e to point t at the current coordinates.
struct Side {
    double dX, dY, s2, S;
};
inline Side sideBetween(const ProjectStore& s, int e, int t) {
    const double dX = s.Stn[t].X - s.Stn[e].X, dY = s.Stn[t].Y - s.Stn[e].Y;
    const double s2 = dX * dX + dY * dY;
    return {dX, dY, s2, std::sqrt(s2)};
}

// An orientation angle brought into [0, 400).
inline double wrapGon(double angle) {
    angle = std::fmod(angle, 400.0);
    if (angle < 0.0) angle += 400.0;
    if (angle >= 400.0) angle = 0.0;
    return angle;
}

// A figure that is stored or printed: never NaN or infinity.
inline double finiteOr0(double v) { return std::isfinite(v) ? v : 0.0; }

// The standard error ellipse and the errors of a point [mm]; Fi in gon.
struct ErrorEllipse {
    double mx = 0, my = 0, ms = 0, rmax = 0, rmin = 0, fi = 0;
};
ErrorEllipse errorEllipse(double Me, double Qxx, double Qyy, double Qxy);

// The unknowns of Stn row m: dx, dy (0 when m is a given point) and the
// orientation unknown (0 when m has no directions).
using Unknowns = planobs::PointUnknowns;
Unknowns unknownsOf(const ProjectStore& s, int m);

// Protocol line for observed points e and t closer than MIN_SIDE; -2.
int reportTooClose(ProjectStore& s, int e, int t);

// Number of unknowns after buildPlanGraph.
inline int unknownCount(const ProjectStore& s) { return s.unknownIndex[s.networkPointCount] - 1; }

// Forms the normal equations at the current coordinates. mode 1: first pass
// (size line, large free terms reported). 1, or -2 (with its line) for two
// observed points closer than MIN_SIDE or an element outside the envelope.
int Osnu(ProjectStore& s, double* A, double* x, int mode);

// Applies the corrections -x to coordinates and orientation angles (wrapped
// into [0, 400)). 1, or -2 when a correction is not a number.
int applyCorrections(ProjectStore& s, const double* x);
// Stores the cofactors of the new points from the inverse in A. 1, or -2
// when a diagonal cofactor is not positive or beyond the float range.
int storeCofactors(ProjectStore& s, const double* A);

// Pipm with a limit on its passes; an adjustment that is not a result
// (PIPM_INCORRECT) leaves the reason for a box in *stopReason when given,
// and a result what its own tests found in *report when given.
int adjustPlanNetwork(ProjectStore& s, int passLimit, std::string* stopReason,
                      adjtest::Report* report = nullptr);

// Residuals, error figures, Me, estimate 12, the checks and the tests of the
// adjustment (into *report when given: the global test of Me against the
// a-priori error and the standardised residuals). 1 goes on; -1 and -2
// stop, PIPM_INCORRECT when [pvv] and [pff.k] disagree (with their lines).
int Rezul(ProjectStore& s, const double* A, double* x, adjtest::Report* report = nullptr);

// The normalised residuals of the single measurements (odd weight models):
// series[1..*count] and [spvv]. `series` holds at least
// repetitionSeriesCapacity(s) entries.
void repetitionEstimate(ProjectStore& s, double* spvv, int* count, float* series);
int repetitionSeriesCapacity(const ProjectStore& s);

// The listing Pipm.lis: banner, then the results pages.
void writePipmBanner(ProjectStore& s);
// With a report, the tests of the adjustment stand after the line of Me.
int writePipmResults(ProjectStore& s, const adjtest::Report* report = nullptr);

}  // namespace pipm
