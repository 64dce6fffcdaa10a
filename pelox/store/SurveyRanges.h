// The magnitudes a survey can have. Readings and coordinates outside them are
// damaged or foreign data: they are refused where they enter (plug-in, data
// and point files, working copy) so that no stage has to compute with them.
#pragma once

#include <cmath>

constexpr double MAXSURVEYDISTANCE = 100000.0;  // m, any measured length
constexpr double MAXSURVEYCOORDINATE = 1e8;     // m, |X| and |Y|
constexpr double MAXSURVEYHEIGHT = 10000.0;     // m, |H| and any height difference
constexpr double FULLCIRCLEGON = 400.0;

// A measured length: finite, not negative, under the limit.
inline bool IsSurveyDistance(double d) { return std::isfinite(d) && d >= 0.0 && d < MAXSURVEYDISTANCE; }

// A plan coordinate.
inline bool IsSurveyCoordinate(double c) { return std::isfinite(c) && std::fabs(c) < MAXSURVEYCOORDINATE; }

// A height, an instrument or target height, or a height difference: from
// -MAXSURVEYHEIGHT up to below MAXSURVEYHEIGHT. From MAXSURVEYHEIGHT up a
// value is no height of any kind; this is the one place that says so (point
// files have always held -10000 m as a height).
inline bool IsSurveyHeight(double h) { return std::isfinite(h) && h >= -MAXSURVEYHEIGHT && h < MAXSURVEYHEIGHT; }

// A point without height holds NOHEIGHT as its height. Every height from
// MAXSURVEYHEIGHT up to it means "no height" too (older stages wrote other
// values there); nothing above it is a height of any kind.
constexpr double NOHEIGHT = 100000.0;
inline bool IsNoHeight(double h) { return std::isfinite(h) && h >= MAXSURVEYHEIGHT && h <= NOHEIGHT; }

// The point has a height: 0.000 m is one (a benchmark on the datum).
inline bool HasPointHeight(double h) { return IsSurveyHeight(h); }

// A point's height as files and the register hold it: a height or "no height".
inline bool IsPointHeight(double h) { return HasPointHeight(h) || IsNoHeight(h); }

// A plan or height class: two digits, as point numbers and coordinate files
// hold it (the entry widgets offer 0..20).
constexpr int MAXPOINTCLASS = 99;
inline bool IsPointClass(long c) { return c >= 0 && c <= MAXPOINTCLASS; }

// The accuracy of a coordinate or a height [mm]: not negative, and below the
// longest length a survey measures (no point is known worse than that).
constexpr double MAXPOINTERROR = MAXSURVEYDISTANCE * 1000.0;
inline bool IsPointError(double e) { return std::isfinite(e) && e >= 0.0 && e < MAXPOINTERROR; }

// The correlation of a point's X and Y.
inline bool IsCorrelation(double r) { return std::isfinite(r) && std::fabs(r) <= 1.0; }

// A direction or zenith angle in gon: [0, 400).
inline bool IsGonReading(double a) { return std::isfinite(a) && a >= 0.0 && a < FULLCIRCLEGON; }
