// Comparison with the results of an earlier build: its printed tables, kept
// in a file (pelox_bench > before.txt), read back and set beside this run's,
// so that a change that makes a stage slower shows.
#pragma once

#include "Cases.h"

#include <string>
#include <vector>

// One case as an earlier run printed it: each stage's time, -1 where the
// stage did not run.
struct KeptCase {
    std::string name;
    std::vector<std::string> stageNames;
    std::vector<double> stageMs;
    double chainMs = -1.0;
};

// The cases of every table in an earlier run's output; false when the file
// cannot be read or holds no table.
bool readKeptResults(const std::string& path, std::vector<KeptCase>& kept);

// A stage counts as slower beyond this ratio, and only when it lost more
// than SLOWER_MS (below that the machine's noise decides).
constexpr double SLOWER_RATIO = 1.10;
constexpr double SLOWER_MS = 2.0;

// Prints each case's times now against the kept ones and their ratios
// (now / before), and names every stage that is slower. Returns how many are.
int printComparison(const std::vector<CaseRun>& runs, const std::vector<KeptCase>& kept, const std::string& path);
