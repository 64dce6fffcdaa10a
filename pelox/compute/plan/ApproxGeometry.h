// Plane geometry in gon shared by the preliminary processing of the plan
// network: azimuths from coordinates, reductions of angles, trigonometry of
// angles in gon, and the tests for "has coordinates" of the stages.
#pragma once

#include "pelox/compute/core/AngleDifference.h"
#include "pelox/compute/core/ComputeConstants.h"
#include "pelox/compute/plan/ApproxCoordinates.h"
#include "pelox/compute/solver/EnvelopeNetwork.h"
#include "pelox/store/ProjectStore.h"

#include <cmath>
#include <string>
#include <vector>

namespace approx {

// Angle reduced into [0, 400); a value a rounding step below 400 is 0, so
// that no angle is stored or printed as 400.
inline double mod400(double g) {
    double r = std::fmod(g, 400.0);
    if (r < 0.0) r += 400.0;
    if (r >= 400.0 - 1e-9) r = 0.0;
    return r;
}

using compute::reduceDifference;

// Azimuth [gon] of the vector (dX north, dY east), in [0, 400).
inline double azimuth(double dX, double dY) {
    double a = std::atan2(dY, dX) * compute::RHO;
    if (a < 0.0) a += 400.0;
    return a;
}

inline double sinG(double g) { return std::sin(g / compute::RHO); }
inline double cosG(double g) { return std::cos(g / compute::RHO); }

// Azimuth from point i to point j of Stn.
inline double azimuthBetween(const ProjectStore& s, int i, int j) {
    return azimuth(s.Stn[j].X - s.Stn[i].X, s.Stn[j].Y - s.Stn[i].Y);
}

inline bool hasPositiveXY(const ProjectStore& s, int i) { return s.Stn[i].X > 0.0 && s.Stn[i].Y > 0.0; }
inline bool isOriented(const ProjectStore& s, int i) { return s.Stn[i].orientation >= 0.0; }

// Rows of point m in Np and Nd: [begin, end).
using envelope::ndBegin;
using envelope::ndEnd;
using envelope::npBegin;
using envelope::npEnd;
inline bool isStation(const ProjectStore& s, int m) { return envelope::hasDirections(s, m); }

// Measured distance between s and t: the row s->t, the row t->s, or the mean
// of both; 0 when neither exists.
double measuredDistance(ProjectStore& s, int a, int b);

// Stores computed coordinates of point i when they are finite and positive
// (0 and below mean "no coordinates" to every reader); false otherwise and
// the point is left as it was.
bool placePoint(ProjectStore& s, int i, double X, double Y);

// A listing line of a method: written to the listing and, when `echo` is
// set, also appended to it (cp1251), so that the driver of the rounds can
// repeat the lines of a call without calling the method again.
void listLine(ProjectStore& s, std::string* echo, const char* utf8Format, ...) __attribute__((format(printf, 3, 4)));

// While one lives the methods place the points of a local frame, which
// nothing checks until it is fitted: a point with two solutions stays
// without coordinates there until another observation places it.
class LocalFrameRounds {
public:
    LocalFrameRounds();
    ~LocalFrameRounds();
    LocalFrameRounds(const LocalFrameRounds&) = delete;
    LocalFrameRounds& operator=(const LocalFrameRounds&) = delete;
};
bool inLocalFrame();

// While one with `defer` lives the network's rounds leave a point with two
// solutions that its other observations do not tell apart without
// coordinates, so that points placed later may still decide; when nothing
// else places a point, the rounds take such points with the warning.
class TwinsDeferred {
public:
    explicit TwinsDeferred(bool defer);
    ~TwinsDeferred();
    TwinsDeferred(const TwinsDeferred&) = delete;
    TwinsDeferred& operator=(const TwinsDeferred&) = delete;
    // Did a point with two solutions wait while this one lived?
    bool anyWaited() const;

private:
    bool was_;
    int waitingBefore_;
};
// A point placed on one of its two solutions, and the other one.
struct PlacedTwin {
    int point;
    double reserveX, reserveY;
};
// While one lives, the points placed on one of two solutions are noted in
// it, in the order placed.
class TwinLog {
public:
    TwinLog();
    ~TwinLog();
    TwinLog(const TwinLog&) = delete;
    TwinLog& operator=(const TwinLog&) = delete;
    std::vector<PlacedTwin> twins;

private:
    std::vector<PlacedTwin>* was_;
};
void noteTwinPlaced(int point, double reserveX, double reserveY);

// May a method place a point with two solutions now (with the warning)?
// Asked only for such a point: a refusal counts it as waiting.
bool placesTwinsNow();

// The rows of other points aimed at each point, so that a method finds the
// observations towards a point without scanning every station: for target i
// the pairs (station, row) at positions begin[i]..begin[i+1]-1, in station
// order and row order within a station. Rows aimed outside 1..N-1 are left
// out.
struct RowsByTarget {
    std::vector<int> begin;
    std::vector<int> station;
    std::vector<int> row;
};
// Every Np row of every station.
RowsByTarget directionsByTarget(const ProjectStore& s);
// The first Nd row of each station towards the target.
RowsByTarget distancesByTarget(const ProjectStore& s);

// The orientation that the directions of station i to placed points imply
// with i at (X, Y): their mean on the circle. False where it has none.
bool meanOrientation(const ProjectStore& s, int i, double X, double Y, double& O);

// A ray from an oriented placed station towards a point.
struct Ray {
    int station;
    double azimuth;  // from the station to the point [gon]
};
// The rays towards point i of the oriented placed stations that sight it
// (sightings: directionsByTarget).
std::vector<Ray> raysTowards(const ProjectStore& s, int i, const RowsByTarget& sightings);

// How far the observations of i to or from placed points miss i at (X, Y):
// the largest miss of its own directions, the rays towards it and the
// distances measured from and to it (measured: distancesByTarget), each in
// its allowance of 5 cm or ten a-priori direction errors across the sight.
double worstMisfit(ProjectStore& s, int i, double X, double Y, const std::vector<Ray>& rays,
                   const RowsByTarget& measured);
// Does every one of them agree, each within its allowance?
bool agreesWithAll(ProjectStore& s, int i, double X, double Y, const std::vector<Ray>& rays,
                   const RowsByTarget& measured);

// The solutions of rayAndAngle for point i (sightings: directionsByTarget,
// measured: distancesByTarget) that agree with every observation of i, apart by a centimetre at least:
// found counts them, the first two are kept with the station of the ray and
// the two targets.
struct RayAndAngleSolutions {
    int found = 0;
    double X[2] = {0.0, 0.0}, Y[2] = {0.0, 0.0};
    int station[2] = {0, 0}, A[2] = {0, 0}, B[2] = {0, 0};
};
RayAndAngleSolutions rayAndAngleSolutions(ProjectStore& s, int i, const RowsByTarget& sightings,
                                          const RowsByTarget& measured);

// Notes in `widest` the widest crossing that is narrower than
// minAngleForward of the rays to a given point (rows 1..firstNewPoint-1 of
// the network) which the local frame `frame` from `seed` left without
// coordinates.
void noteNarrowCrossing(ProjectStore& frame, int firstNewPoint, int seed, RayCrossing& widest);

}  // namespace approx
