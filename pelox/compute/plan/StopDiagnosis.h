// Where a plan stage stops on its observations (free terms it cannot take,
// an adjustment that does not settle or is far too inaccurate), the
// surveyor is told where the error most likely lies: the observations that
// miss the current positions most, in multiples of their a-priori errors,
// and a given point whose observations would all fit again were it
// elsewhere. Directions are taken against the orientation that most of
// their station's directions agree on, so that one or two wrong ones do not
// drag it along.
#pragma once

#include "pelox/compute/core/AdjustmentTesting.h"

#include <string>
#include <vector>

struct ProjectStore;

namespace plandiag {

// One observation against the current positions.
struct Misfit {
    int station = 0, target = 0;  // Stn rows
    adjtest::Kind kind = adjtest::Kind::Direction;
    double v = 0.0;      // computed less observed [cc | mm]
    double sigma = 0.0;  // its a-priori error [cc | mm]
    double ratio() const { return sigma > 0.0 ? v / sigma : 0.0; }
};

// Every direction and distance between two points with coordinates, the
// worst (largest |v| / sigma) first.
std::vector<Misfit> misfits(const ProjectStore& s);

// A given point whose observations ask for it elsewhere: the shift they
// fit best [m] and how much of their misfit it explains.
struct MovedGiven {
    int point = 0;        // Stn row; 0 when no given point stands out
    double shift = 0.0;   // [m]
    double chi2 = 0.0;    // the shift's share of [v v / sigma^2] of its observations
};
MovedGiven movedGiven(const ProjectStore& s, const std::vector<Misfit>& all);

// The protocol lines ("--->") that name them, "" where nothing misses its
// a-priori error by far (cp1251).
std::string stopLines(const ProjectStore& s);
// The same lines for a box: without their indent and arrow.
std::string boxLines(const std::string& lines);

}  // namespace plandiag
