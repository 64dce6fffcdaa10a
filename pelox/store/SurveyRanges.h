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

// A height, an instrument or target height, or a height difference.
inline bool IsSurveyHeight(double h) { return std::isfinite(h) && std::fabs(h) <= MAXSURVEYHEIGHT; }

// A plan or height class: two digits, as point numbers and coordinate files
// hold it (the entry widgets offer 0..20).
constexpr int MAXPOINTCLASS = 99;
inline bool IsPointClass(long c) { return c >= 0 && c <= MAXPOINTCLASS; }

// A direction or zenith angle in gon: [0, 400).
inline bool IsGonReading(double a) { return std::isfinite(a) && a >= 0.0 && a < FULLCIRCLEGON; }
