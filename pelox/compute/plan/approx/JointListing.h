// What a joint solution of the approximate points says in Popm.lis: a point
// alone where its observations refused the place its method gave it, the
// rest, which the solution only moved along with the points about them, in
// one line with their count and largest move.
#pragma once

#include "pelox/compute/plan/approx/Measure.h"
#include "pelox/compute/plan/approx/Network.h"
#include "pelox/compute/plan/approx/Record.h"

#include <vector>

namespace approx {

// Where no point moves by this much [m], the methods' coordinates stand; a
// point that moves less is not listed.
constexpr double LISTED_MOVE = 0.001;

// The points marked in `solvedHere` that the solution moved from where
// `was` had them, with their solved coordinates (and orientations);
// `wasMisfits`: misfitsTouching of those points in `was`.
void listJointMoves(const View& v, Record& record, const Placement& was, const Placement& solved,
                    const std::vector<char>& solvedHere, const std::vector<Misfit>& wasMisfits);

}  // namespace approx
