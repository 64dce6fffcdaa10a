// The one measure of fit of the approximate coordinates: every observation's
// misclosure over its a-priori error, by the project's weight model and
// number of sets as the adjustment weighs it; the directions of a station
// are taken with its one mean orientation (the mean of what they imply, each
// weighted by its a-priori error), which takes up its share of each
// direction's error. It chooses between two solutions of a point, judges a
// local frame, accepts the joint solution and compares two runs.
#pragma once

#include "pelox/compute/plan/approx/Network.h"
#include "pelox/compute/plan/approx/Placement.h"

#include <cmath>
#include <string>
#include <vector>

namespace approx {

// An observation that misses by more than this many a-priori errors cannot
// be a reading's error: it rejects the position.
constexpr double MISFIT_LIMIT = 5.0;

struct Misfit {
    int row = 0;  // Np row of a direction, Nd row of a distance
    bool distance = false;
    int station = 0, target = 0;
    double v = 0.0;      // misclosure over its a-priori error
    double error = 0.0;  // that error as a length at the target [m]
    // The misclosure over the observation's own a-priori error, squared: the
    // observations' weighted sum of squares, of which the mean orientations
    // take their share as the unknowns of an adjustment do.
    double weighted = 0.0;

    bool rejects() const { return std::fabs(v) > MISFIT_LIMIT; }
    double misclosure() const { return std::fabs(v) * error; }  // [m]
    double tolerance() const { return MISFIT_LIMIT * error; }   // [m]
};

// The positions a measure is taken at: the placement, with one point put
// where a method would put it.
class Positions {
public:
    explicit Positions(const Placement& p) : p_(p) {}
    Positions(const Placement& p, int trial, double X, double Y) : p_(p), trial_(trial), X_(X), Y_(Y) {}
    bool placed(int i) const { return i == trial_ || p_.placed(i); }
    double X(int i) const { return i == trial_ ? X_ : p_.X[i]; }
    double Y(int i) const { return i == trial_ ? Y_ : p_.Y[i]; }
    double azimuth(int i, int j) const { return approx::azimuth(X(j) - X(i), Y(j) - Y(i)); }
    double distance(int i, int j) const { return std::hypot(X(j) - X(i), Y(j) - Y(i)); }

private:
    const Placement& p_;
    int trial_ = 0;
    double X_ = 0.0, Y_ = 0.0;
};

double directionError(const Network& net, double D);  // [cc] over a sight of D [m]
double distanceError(const Network& net, double d);   // [mm] of a distance d [m]

// The a-priori variance of an observation, by the project's weight model
// and number of sets as the adjustment weighs it: direction row r of station
// c whose sight is D m long [cc^2], distance row r [mm^2].
double directionVariance(const View& v, int c, int r, double D);
double distanceVariance(const View& v, int r);

// Station c's mean orientation from its directions to placed points; false
// where it has none.
bool meanOrientation(const View& v, const Positions& at, int c, double& O);

// The directions of station c to placed points with its mean orientation:
// all of them (onlyTo 0) or the one towards onlyTo.
void directionMisfits(const View& v, const Positions& at, int c, int onlyTo, std::vector<Misfit>& out);
// Distance row r of station c, both ends placed.
Misfit distanceMisfit(const View& v, const Positions& at, int c, int r);

// Every observation that ties point i to the placed points: its own
// directions, the directions of the stations that sight it and the
// distances measured from and to it.
std::vector<Misfit> misfitsOf(const View& v, const Positions& at, int i);

// Every observation between placed points that touches a point marked in
// `touched`: each such distance, and all the directions of each station one
// of whose directions touches one (they share its orientation).
std::vector<Misfit> misfitsTouching(const View& v, const Placement& p, const std::vector<char>& touched);

// The sum of their squares, each over its a-priori error.
double sumOfSquares(const std::vector<Misfit>& misfits);

// Do the observations fit within their a-priori errors: none rejects, and,
// `redundancy` of them being to spare, their sum of squares stays within
// what chance gives that many (the chi-square quantile at 99.9 %, or a mean
// square error twice the a-priori one where that is more)?
bool fitsWithin(const std::vector<Misfit>& misfits, int redundancy);
// Why they do not fit (cp1251), for the words of a stop: the observation
// that misses most, where it is beyond its tolerance, else the mean square
// error of the observations against the a-priori one, beside the most that
// their redundancy allows.
std::string misfitWords(const ProjectStore& s, const std::vector<Misfit>& misfits, int redundancy);

// The observations beyond their tolerances that miss most, by their
// a-priori errors, for the surveyor to look at first (cp1251: "; най-много
// се разминават: ..."); empty where none is beyond.
std::string missingMost(const ProjectStore& s, const std::vector<Misfit>& misfits);

// The observation that misses by the most a-priori errors; null for none.
const Misfit* worstMisfit(const std::vector<Misfit>& misfits);

// "посоката от A към B" or "разстоянието от A до B" (cp1251): where the
// observation lies, for the words of a stop.
std::string observationName(const ProjectStore& s, const Misfit& m);

// Which of two positions the observations choose: an observation that
// rejects one and not the other speaks for the other. 0 or 1 where some
// speak and all for that one; -1 where none speaks or they speak for both.
// An observation that only one list holds speaks against that list's
// position where it rejects it.
int preferred(const std::vector<Misfit>& first, const std::vector<Misfit>& second);

}  // namespace approx
