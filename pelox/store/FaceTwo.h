// Face II sightings. The store holds a face II direction reduced to face I,
// so that the two faces of a pair differ only by the collimation error; the
// files hold the reading as the instrument gave it. The same half turn takes
// a reading into the store (import) and back out (export).
#pragma once

#include <cmath>

constexpr double FACETWOZENITH = 200.0;  // gon: a zenith angle from here on is face II

inline bool isFaceTwoZenith(double Z) { return Z >= FACETWOZENITH; }

// (R + 200) mod 400 when Z marks face II, else R.
inline double faceTwoHalfTurn(double R, double Z) {
    return isFaceTwoZenith(Z) ? std::fmod(R + FACETWOZENITH, 400.0) : R;
}
