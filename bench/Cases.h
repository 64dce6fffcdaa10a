// The benchmark cases: a generated network, the stages run on it in the
// order of the calculation commands, their times and what they produced.
#pragma once

#include "EnvelopeTiming.h"
#include "Networks.h"

#include "pelox/compute/core/AdjustmentTesting.h"

#include <string>
#include <vector>

enum class CaseKind { PlanGrid, PlanTraverse, Levelling, DetailSurvey };

struct CaseSetup {
    std::string name;
    CaseKind kind;
    int a;  // rows, points or stations
    int b;  // columns or detail points per station
    bool borderGiven = false;  // plan grid: the whole border given
    bool givenOnlySighted = false;  // plan grid: the given points are no stations
};

struct StageRun {
    std::string name;
    int result = 0;
    bool ran = false;
    double ms = 0.0;
};

struct CaseRun {
    CaseSetup setup;
    NetworkSize size;
    std::vector<StageRun> stages;  // copy, Pogi, then the stages of the kind
    double chainMs = 0.0;          // all stages back to back
    bool finished = false;         // every stage returned "done"
    // Envelope of the last adjustment (plan or levelling) as it stood after it.
    long unknowns = 0;
    long envelope = 0;             // stored elements of the packed matrix
    double rowSquares = 0.0;       // sum of squared row lengths: the work of the factorisation
    int longestRow = 0;
    EnvelopeCost solver;           // the solver alone on that envelope
    double Me = 0.0;               // unit-weight error of the adjustment [cc or mm]
    double maxPositionErrorMm = -1.0;  // computed minus true, new or detail points
    double maxHeightErrorMm = -1.0;
    double maxErrorRatio = 0.0;    // largest error in its a-priori mean errors (Mahalanobis)
    int errorDimensions = 0;       // of that error: 2 for plan points, 1 for heights
    int computedPoints = 0;        // new points adjusted / detail points stored
    adjtest::GlobalTest global;    // of the adjustment: Me against the a-priori error
    int flagged = 0;               // observations beyond the critical value
    std::string estimatesFilled;   // slots 1..24 that the stages filled, e.g. "3 4 12"
    int messageBoxes = 0;
    std::string lastMessage;       // UTF-8
    std::string protocol;          // UTF-8 protocol text of the run
    std::string folder;
};

// The standard set: plan grid and traverse of 100, 1000, 4000 points, the
// levelling grid of 4000 points and the detail survey.
std::vector<CaseSetup> standardCases();

// Builds the network and runs its stages once; a stage runs only when the one
// before it returned "done". `keep` leaves the project folder in /tmp.
CaseRun runCase(const CaseSetup& setup, bool keep);

// The confidence of the truth check of one case with noise: a clean case
// fails it with probability 1 - TRUTH_CONFIDENCE, half of it for the global
// test, half for the point farthest from its truth.
constexpr double TRUTH_CONFIDENCE = 0.999;
// With exact observations [mm].
constexpr double EXACT_TRUTH_MM = 0.1;

// Where the case's adjustment disagrees with the truth it was generated
// from: a point further from it, in its a-priori mean errors, than the
// farthest of all its points lies at TRUTH_CONFIDENCE (EXACT_TRUTH_MM with
// exact observations), or a ratio Me / a-priori outside its chi-square
// interval at that confidence. Empty when it agrees, and for the detail
// survey, which states no errors.
std::vector<std::string> truthFailures(const CaseRun& run, bool exact);
