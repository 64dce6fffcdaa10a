// The normal equations of a similarity fitted on rays and points, solved
// only where the rays fix it.
#pragma once

namespace approx::rays {

// Unknowns of a similarity: the translation tX, tY, and w = a + ib.
constexpr int UNKNOWNS = 4;

struct NormalEquations {
    double N[UNKNOWNS][UNKNOWNS] = {};
    double n[UNKNOWNS] = {};
    int rows = 0;
    void add(const double (&row)[UNKNOWNS], double rhs) {
        for (int i = 0; i < UNKNOWNS; ++i) {
            for (int j = 0; j < UNKNOWNS; ++j) N[i][j] += row[i] * row[j];
            n[i] += row[i] * rhs;
        }
        ++rows;
    }
};

// Solves by the translation's block and its Schur complement; false where
// the translation or, once the translation is eliminated, the rotation and
// scale are fixed no better than two lines crossing under sqrt(minCrossing):
// the rays then meet the given points too flat to fix the similarity, as a
// forward intersection would be refused.
bool solve(const NormalEquations& e, double minCrossing, double (&x)[UNKNOWNS]);

}  // namespace approx::rays
