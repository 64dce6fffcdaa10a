// Normal equations in envelope (profile) storage and their L*D*L^T solver.
//
// The upper triangle is stored by rows: row j holds the elements (j, j) ..
// (j, last_j) at the indices rowStart[j] .. rowStart[j+1]-1 of the packed
// array (index 0 unused), so element (j, c) lies at rowStart[j] + c - j.
// last_j never decreases with j; that keeps every fill-in of the
// factorisation inside the stored envelope.
#pragma once

#include <string>

struct ProjectStore;

// Results of the solver.
constexpr int ENVELOPE_OK = 1;
constexpr int ENVELOPE_NO_MEMORY = -1;
constexpr int ENVELOPE_BAD_PIVOT = -2;
constexpr int ENVELOPE_BAD_LAYOUT = -3;

// Mode of the solver: solve only, or solve and form the inverse; or solve
// and keep the factors, from which invertFactorised forms the inverse later
// when the solution shows that it is needed.
constexpr int ISSM_SOLVE = 1;
constexpr int ISSM_INVERSE = 0;
constexpr int ISSM_KEEP_FACTORS = 2;

// A pivot is refused when it is not finite or falls below this fraction of
// its diagonal element before elimination (the matrix is then singular to
// working precision). A relative test keeps long sides, whose coefficients
// are small, from being refused.
constexpr double ENVELOPE_PIVOT_RATIO = 1e-10;

// Where the solver stopped.
struct EnvelopeFault {
    int row = 0;          // unknown whose pivot was refused (or first bad row)
    double pivot = 0.0;   // the refused pivot
    double diagonal = 0.0;  // that unknown's diagonal element before elimination
};

// Index of element (r, c) of the packed matrix, r and c in any order, or 0
// when it lies outside the envelope.
int envelopeIndex(const int* rowStart, int r, int c);

// True when rowStart[1..n+1] describes a valid envelope: rowStart[1] = 1,
// every row holds its diagonal, last_j >= j and last_j never decreases,
// last_j <= n.
bool envelopeLayoutValid(const int* rowStart, int n);

// Factorises A (n unknowns, packed as above) as L*D*L^T, solves A*x = b for
// b[1..n] in place and reduces b[n+1] (the weighted sum of the squared free
// terms) by the elimination: b[n+1] -= y^T D^-1 y. With ISSM_INVERSE every
// stored element of A is then replaced by that element of A^-1; with
// ISSM_SOLVE the diagonal holds the reciprocal pivots and the rest is 0; with
// ISSM_KEEP_FACTORS the diagonal holds the reciprocal pivots and the rest
// L^T (unit diagonal). ENVELOPE_BAD_PIVOT leaves A half reduced, b as it
// was, and fills `fault`.
int solveEnvelope(int n, const int* rowStart, double* A, double* b, int mode, EnvelopeFault* fault);

// The two halves of solveEnvelope, for one factorisation and many
// right-hand sides (the cofactors of a few unknowns, column by column):
// factorEnvelope leaves A as ISSM_KEEP_FACTORS does (ENVELOPE_BAD_PIVOT: A
// half reduced, `fault` filled); solveFactoredEnvelope then solves A*x = b
// for b[1..n] in place and reduces b[n+1], leaving A as it is.
int factorEnvelope(int n, const int* rowStart, double* A, EnvelopeFault* fault);
void solveFactoredEnvelope(int n, const int* rowStart, const double* A, double* b);

// Replaces the factors that solveEnvelope kept (ISSM_KEEP_FACTORS) by the
// elements of the inverse inside the envelope, as ISSM_INVERSE leaves them.
// ENVELOPE_OK, or ENVELOPE_NO_MEMORY (A untouched) without a work row.
int invertFactorised(int n, const int* rowStart, double* A);

// The adjustments' solver on the store's envelope: n = unknownIndex[N] - 1,
// rowStart = scratchRows. Appends its heading and its [pff] line, or the
// reason it stopped, to protocolText (naming the point of a refused pivot
// through pathList and unknownIndex). Results as solveEnvelope.
int Issm(ProjectStore& store, double* A, double* x, int mode);

// invertFactorised on the store's envelope after Issm with ISSM_KEEP_FACTORS,
// with its heading line and [pff.k] of the kept factors (the reduced sum that
// Issm left in x[n+1]), and the reason when it fails, in protocolText.
int IssmInverse(ProjectStore& store, double* A, double pffK);
