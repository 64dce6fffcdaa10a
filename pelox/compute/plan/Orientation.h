// Transfer of orientation angles from the oriented given stations to every
// station linked to them by reciprocal directions, with the check of the
// reciprocal azimuths and the least-squares adjustment of all orientation
// angles (envelope storage).
#pragma once

struct ProjectStore;

// Stage IV of Popm. 1 done (also when there is nothing to transfer); -1 when
// the graph, the memory, a weight or the solver fails (angles already set
// stay). Gross reciprocal differences only raise grossErrorCount.
int transferOrientations(ProjectStore& s);

// Lists the stations whose reciprocal azimuths differ by more than 20 m0;
// rows above 2 gon raise grossErrorCount. -1 when it counted gross errors.
int checkReciprocalAzimuths(ProjectStore& s);

// Normal equations of the orientation adjustment into the packed matrix A
// and the right-hand side b (n + 1 entries, b[n+1] = [pff]); `equations`
// receives their number. -1 on a weight that is not positive.
int formOrientationNormals(ProjectStore& s, double* A, double* b, int& equations);

// O = O - x * 0.0001 for every station that owns an unknown. 1.
int applyOrientationCorrections(ProjectStore& s, const double* x);

// Normalised residuals of the adjusted angles (with the weight coefficients
// left in A) into estimate 4. 1, or -1 on a weight or memory failure.
int RezultPon(ProjectStore& s, const double* A, int equations);
