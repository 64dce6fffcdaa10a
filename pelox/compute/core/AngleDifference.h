// The difference of two angles in gon, as every free term and residual of a
// direction is formed: bearing less direction less orientation, or one
// orientation less another.
#pragma once

#include <cmath>

namespace compute {

// Difference of two angles (any number of turns) reduced into [-200, 200];
// exactly +-200 stays. Misclosures of tens of gon keep their sign and size.
inline double reduceDifference(double d) {
    d = std::fmod(d, 400.0);
    if (d > 200.0) d -= 400.0;
    if (d < -200.0) d += 400.0;
    return d;
}

}  // namespace compute
