// Least-squares adjustment of the levelling network (Pinm): the heights of
// the new points are the unknowns (in mm), every measured height difference
// is one observation, the given benchmarks are fixed. Two passes, Qhh from the
// inverse inside the envelope, residuals with their errors, Me, estimate 20
// and the listing Results/Pinm.lis. The table texts serve the station window
// of the levelling scheme view.
#pragma once

#include <string>

class ComputeHost;
struct ProjectStore;
namespace adjtest {
struct Report;
}

// Results of Pinm.
constexpr int PINM_DONE = 1;          // heightStage is now 3
constexpr int PINM_NO_LISTING = 0;    // Pinm.lis cannot be created
constexpr int PINM_NO_MEMORY = -1;    // an array of the run cannot be allocated
constexpr int PINM_STOPPED = -2;      // not after Ponm, or a step failed
constexpr int PINM_NO_HEIGHT = -9;    // a point with height differences has no height

// Needs heightStage >= 2 (after Ponm). A run that stops leaves heights, error
// figures, Nh row 0, estimate 20 and heightStage as they were before it.
int Pinm(ProjectStore& s);
// The same, with a warning box when the adjustment's own tests find that the
// observations contradict the a-priori errors or name a gross error (the
// results stay); what they found into *report when given.
int Pinm(ProjectStore& s, ComputeHost& host, adjtest::Report* report = nullptr);

// An unknown of the adjustment: a new point (class Klasv or above) with at
// least one Nh row.
bool isHeightUnknown(const ProjectStore& s, int i);
// The number of Stn row e's unknown after buildLevellingGraph, 0 for a fixed point.
int heightUnknownNumber(const ProjectStore& s, int e);

// Graph of the unknowns, reverse Cuthill-McKee order and envelope pointers
// (pathList, unknownIndex, scratchRows, scratchPoints as for the plan
// adjustment). 1; -1 ordering failed; -2 no unknowns.
int buildLevellingGraph(ProjectStore& s);
// Numbers of the unknowns and envelope pointers for the order in pathList.
// 1; -1 a target row below 1; -2 no unknowns.
int ProfilLevelling(ProjectStore& s);

// Normal equations at the current heights into A (envelope) and b[1..n+1]
// (b[n+1] collects [pff]). pass 1 is the first forming. 1, or -2 when an
// element falls outside the envelope.
int formLevellingNormals(ProjectStore& s, double* A, double* b, int pass);

// H -= b[j] mm and mh = A(j, j) for every unknown; -2 (with its line) when a
// diagonal element is not positive relative to diagonal[j], the diagonal
// element of the normal matrix before the solution.
int applyHeightCorrections(ProjectStore& s, const double* A, const double* b, const double* diagonal);

// Residuals, Me, errors of heights and height differences, estimate 20, the
// checks and the tests of the adjustment (into *report when given: the
// global test of Me against the a-priori error and the standardised
// residuals). 1, or below 1 (with its line) on failure.
int estimateLevellingAccuracy(ProjectStore& s, const double* A, double* b, adjtest::Report* report = nullptr);

// Odd weight models: [spvv] and the normalised residuals of the single
// height differences into Mv[1..count] (at most `capacity` - 1 of them).
void repeatedHeightResiduals(ProjectStore& s, double& spvv, int& count, float* Mv, int capacity);

// The listing: banner, then results pages (the listing stays open).
void writePinmBanner(ProjectStore& s);
// With a report, the tests of the adjustment stand after the line of Me.
int writePinmResults(ProjectStore& s, const adjtest::Report* report = nullptr);

// The adjusted height differences as the listing and the station window of
// the levelling scheme view show them: the table head, and the rows of Stn
// row a (separator line first); `largest` takes the largest |v| [mm].
std::string formatHeightTableHead(const ProjectStore& s);
std::string formatHeightStationRows(ProjectStore& s, int a, double& largest);
// The closing rule of that table.
std::string formatHeightTableEnd();
