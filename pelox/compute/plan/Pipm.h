// Least-squares adjustment of the plan network by variation of coordinates:
// averaged directions (with one orientation unknown per station) and
// averaged horizontal distances, passes until the corrections vanish,
// cofactors from the inverse inside the envelope, residuals with their
// errors, the unit-weight error Me, accuracy estimate 12 and the listing
// Pipm.lis.
#pragma once

#include "pelox/store/ProjectStore.h"

#include <string>

class ComputeHost;
namespace adjtest {
struct Report;
}

// Results of Pipm.
constexpr int PIPM_DONE = 1;
constexpr int PIPM_NO_PLAN_NETWORK = 2;  // no direction or distance: nothing to adjust
constexpr int PIPM_NO_LISTING = -1;      // Pipm.lis not created, or no memory
constexpr int PIPM_STOPPED = -2;         // no orientation, a failed step, too inaccurate
constexpr int PIPM_INCORRECT = -3;       // incorrect or not converged: not a result
constexpr int PIPM_NO_COORDINATES = -9;  // a point without coordinates

// The plan adjustment on the store. On success the new points hold their
// adjusted coordinates and cofactors, every station its adjusted orientation
// angle in [0, 400), every Np and Nd row its three error figures, row 0 of
// Np [pvv] and Me, row 0 of Nd [pff.k], and planStage is 3. A run that stops
// leaves coordinates, orientation angles, error figures and stage as they
// were before it and says why in protocolText. An adjustment that is
// incorrect ([pvv] against [pff.k]) or still moves after the pass limit
// gives PIPM_INCORRECT with its line in the protocol and in the listing.
// Before the stop line, the protocol says where the error most likely lies
// where the observations show it (StopDiagnosis.h, PlacementTrials.h).
int Pipm(ProjectStore& s);
// The same, with a box that says why when the result is PIPM_INCORRECT, and
// a warning box when the adjustment's own tests find that the observations
// contradict the a-priori errors or name a gross error (the results stay);
// what they found into *report when given.
int Pipm(ProjectStore& s, ComputeHost& host, adjtest::Report* report = nullptr);

// The boxed table of station row e's directions and distances with their
// residuals and errors; raises the two running maxima (|v| and |v|*sqrt|p|)
// in place. cp1251 text.
std::string formatStationTable(ProjectStore& s, int e, double* maxResidual, double* maxNormResidual);

// Status, coordinates, errors with the error ellipse, and height of Stn row
// i, as the scheme view shows it. cp1251 text.
std::string formatPointInfo(const ProjectStore& s, int i);
