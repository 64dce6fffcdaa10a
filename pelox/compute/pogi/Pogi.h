// Preliminary processing of all measurements (Pogi), the first stage of every
// computation, and its steps. Each step takes the store; the listing
// Results/Pogi.lis is open as s.listingFile while they run.
#pragma once

#include "pelox/compute/core/ComputeHost.h"
#include "pelox/store/ProjectStore.h"

#include <cstdint>
#include <vector>

// The height of a point that the register has none of, as an earlier pass of
// the same computation found it (levelled or trigonometric): the reductions
// take it in place of the mean height, so that the distances are those a
// computation after the register update reduces.
struct ReductionHeight {
    std::int32_t number;  // PointNumber with its class, as Stn holds it
    double H;
};
using ReductionHeights = std::vector<ReductionHeight>;

// Runs after initComputation and buildWorkingCopy. 1 done (both networks at
// stage 1); -1 invalid parameters (the host opens the parameters dialog) or
// too many points; -2 Pogi.lis cannot be created or a step stopped the run.
// `heights` (when given) are the heights the reductions take for points
// without one.
int Pogi(ProjectStore& s, ComputeHost& host, const ReductionHeights* heights = nullptr);

// True when the adjustment parameters allow a computation.
bool adjustmentParamsValid(const NetworkParams& p);

// ---- Network point table -------------------------------------------------
// Takes the given points' coordinates, heights and classes from the register
// and gives every point and target its class. 1; -1 given points without
// coordinates or ambiguous; -2 a target cannot be resolved.
int syncDpiStn(ProjectStore& s);
// Sorts Stn by number, moving each point's Dpi block with it through the
// scratch file pgm.tmp in the project folder. 1; -2 on a file error or an
// unresolved target.
int Sortinf(ProjectStore& s);
// Lists stations occupied twice with identical measurements. 1.
int findDuplicateStations(ProjectStore& s);

// ---- Face pairs and repeated occupations ---------------------------------
int checkCollimation(ProjectStore& s);   // estimate 1 and the collimation correction; 1
int checkIndexError(ProjectStore& s);    // estimate 2 and the index correction; 1
// Turns the directions of station row a so that target t reads about 0.
void reorientSet(ProjectStore& s, int a, int t);
// Merges the repeated occupations of each station. 1; -1 occupations without
// a common target; -2 a target cannot be resolved afterwards.
int ObStn(ProjectStore& s);

// ---- Reductions ------------------------------------------------------------
// Horizontal distances at sea level in the projection plane, distances from
// coordinates, trigonometric height differences, with the heights of
// `heights` for points that have none. 1; -1 a projection factor was out of
// bounds.
int reduceDistances(ProjectStore& s, const ReductionHeights* heights = nullptr);
// Distance of Stn rows a and b from coordinates that are the same in every
// run: those of given points. A new point has coordinates only once an
// adjustment has put it into the register, and a length taken from them
// would give the same data other results after a register update. 0 when
// either point is new or has no coordinates.
double givenPointsDistance(const ProjectStore& s, int a, int b);

// ---- Averaging -------------------------------------------------------------
// Precision of the single measurements from the spread of the repeated ones
// (sum of squared deviations, number of single values and of groups of each
// kind), gathered by averageMeasurements for the summary.
struct RepeatedMeasurements {
    double sumSquares[5] = {};  // [1] directions gon^2, [2] distances m^2, [3] zenith gon^2, [4] h m^2
    long values[5] = {};
    long groups[5] = {};
};

// Kinds of sreda.
enum SredaKind { SREDA_DIRECTIONS = 1, SREDA_DISTANCES = 2, SREDA_ZENITHS = 3, SREDA_HEIGHT_DIFFS = 4 };

// Mean of one group of Dpi rows first..end-1 (one target at one station).
// 1; -1 on a group of more than 99 rows or a wrong kind (with its message).
int sreda(ProjectStore& s, int first, int end, int station, double& mean, int& count, double& sumSquares, int kind);
// Lets the next large difference note the protocol again (the note is given
// once a program run).
void resetLargeDifferenceNote();
// Has this program run noted the large differences in a protocol?
bool largeDifferenceNoted();

// Builds Np, Nd, Nz, Nh from Dpi, finds firstNewPoint and checks the tables.
// 1; -1 when a group or a table check fails.
int averageMeasurements(ProjectStore& s, RepeatedMeasurements* repeated = nullptr);
int checkNp(ProjectStore& s);
int checkNd(ProjectStore& s);
int checkNz(ProjectStore& s);
int checkNh(ProjectStore& s);

// ---- Two-way checks and summary ------------------------------------------
int checkTwoWayDistances(ProjectStore& s);    // estimate 14; 1
int checkTwoWayHeightDiffs(ProjectStore& s);  // estimate 15; 1
void writePogiSummary(ProjectStore& s, const RepeatedMeasurements& repeated);
