// One factorisation of envelope normal equations for many right-hand sides:
// the approximate coordinates solve their normals once and then read the
// cofactors of a few points from it, column by column.
#pragma once

#include "pelox/compute/solver/EnvelopeSolver.h"

// Factorises A (packed as solveEnvelope takes it) in place as L*D*L^T: row j
// of the upper triangle becomes row j of L^T (unit diagonal) with the
// reciprocal pivot in place of the diagonal. A pivot is refused as
// solveEnvelope refuses it: ENVELOPE_BAD_PIVOT (A half reduced, `fault`
// filled); ENVELOPE_BAD_LAYOUT or ENVELOPE_NO_MEMORY leave A as it was.
int factorEnvelope(int n, const int* rowStart, double* A, EnvelopeFault* fault);

// With A factorised by factorEnvelope: solves A*x = b for b[1..n] in place
// and reduces b[n+1] by y^T D^-1 y, as solveEnvelope does. A stays as it is.
void solveFactoredEnvelope(int n, const int* rowStart, const double* A, double* b);
