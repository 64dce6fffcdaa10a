// Level lines of the levelling network: the computation of one line held in
// pathList, the searches for included lines (between given benchmarks) and
// closed lines, and the chain between two picked points.
//
// For the scheme view and the exports:
//   findClosedLevelLines(s, 2)      refills closedLevelLines (rows
//                                   1..closedLevelLineCount-1: label position,
//                                   start, next, overTolerance)
//   findLevelChain(s, count, list, capacity)
//                                   shortest chain between the last two picks,
//                                   copied to pathList[1..count]
//   refindClosedLoop(s, row, 1)     (chain/RefindClosedLoop.h) the chain of a stored line
//   computeLevelLine(s, 1, count, Fh, pFh)
//                                   the summation text of pathList[1..count]
#pragma once

#include "pelox/compute/core/ComputeConstants.h"
#include "pelox/store/ProjectStore.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Largest number of closed or included level lines a search keeps.
constexpr int LEVEL_LINE_TABLE_LIMIT = MAXPOINTS - 1;  // 4001
// Longest chain (in links) the breadth-first searches can follow: levels are
// kept in one byte.
constexpr int LEVEL_SEARCH_DEPTH = 254;

namespace levelling {

// Rows of point i's height differences: [nhBegin, nhEnd).
inline int nhBegin(const ProjectStore& s, int i) { return s.Stn[i].firstNh; }
inline int nhEnd(const ProjectStore& s, int i) { return s.Stn[i + 1].firstNh; }
inline int nhCount(const ProjectStore& s, int i) { return nhEnd(s, i) - nhBegin(s, i); }
// End row of Nh (its sentinel row).
inline int nhEndRow(const ProjectStore& s) { return s.Stn[s.networkPointCount].firstNh; }

inline bool hasHeight(double H) { return HasPointHeight(H); }
inline bool pointHasHeight(const ProjectStore& s, int i) { return hasHeight(s.Stn[i].H); }
// A given benchmark: height class below Klasv. (Ponm turns benchmarks without
// a height into new points before anything else looks at them.)
inline bool isBenchmark(const ProjectStore& s, int i) { return s.Stn[i].heightClass < s.params.Klasv; }

// True when networkPointCount, the firstNh pointers and every target row of Nh
// lie inside the tables, so that the searches can index with them.
bool heightTablesValid(const ProjectStore& s);

// The Nh rows of a towards b and of b towards a, with a missing row counting as
// no measurement (k 0, h 0, s 0).
struct LinkRows {
    int r1 = 0, r2 = 0;
    int k1 = 0, k2 = 0;
    double h1 = 0.0, h2 = 0.0;
    double s1 = 0.0, s2 = 0.0;
};
LinkRows linkRows(const ProjectStore& s, int a, int b);

// Fills estimate `slot` from values[1..count] and completes the protocol's
// summation line with the count (and the sigma when three or more were kept).
void summariseLevelLines(ProjectStore& s, int slot, int count, float* values);

// One breadth-first round: every point of level L gives level L + 1 to its
// targets without a level that allowed(point, target) lets through; levels
// beyond the byte are never given. True when it labelled any.
bool labelNextLevel(const ProjectStore& s, std::vector<std::uint8_t>& level, int L,
                    const std::function<bool(int, int)>& allowed);
// The first target of cur (in row order) one level lower, 0 when none.
int lowerNeighbour(const ProjectStore& s, const std::vector<std::uint8_t>& level, int cur);

// computeLevelLine and walkClosedLevelLine for callers that have checked the
// tables already (heightTablesValid), so that a search does not check them
// again for every line and walk.
std::string levelLineOfValidTables(ProjectStore& s, int start, int end, double& Fh, double& pFh);
int walkOfValidTables(ProjectStore& s, int a, int b);
// findClosedLevelLines, sumIncludedLevelLines and findIncludedLevelLines on
// checked tables (Ponm checks them once before its stages).
int closedLevelLinesOfValidTables(ProjectStore& s, int mode);
int includedLevelLinesOfValidTables(ProjectStore& s);
int includedFromOfValidTables(ProjectStore& s, int p0, int a, int b, int& count, float* values);

}  // namespace levelling

// Computes the level line pathList[start] .. pathList[end] (a closed line when
// both are the same point) and returns its table (cp1251). Fh [m] is the
// misclosure to apply, pFh its weight. Points without a height on a line
// within tolerance whose start has a height receive their height (and the
// line's ends in scratchRows / scratchPoints). A closed line is stored in row
// closedLevelLineCount of closedLevelLines when that row lies inside the table.
// "" with Fh = pFh = 0 for a range outside pathList or the network.
std::string computeLevelLine(ProjectStore& s, int start, int end, double& Fh, double& pFh);

// Walks one face of the levelling network from a to b into pathList[1..]:
// the last position written (closed when pathList at it equals a); -1 when b
// has no row towards a or the walk belongs to a lower point; minus the step
// count beyond 900 steps.
int walkClosedLevelLine(ProjectStore& s, int a, int b);

// Mode 0: stage IV of Ponm (lists the closed lines, estimate 19, protocol).
// Mode 2: silent refill of closedLevelLines and closedLevelLineCount. The
// table takes at most LEVEL_LINE_TABLE_LIMIT lines; the search stops there
// (with a protocol line in mode 0). Returns 1.
int findClosedLevelLines(ProjectStore& s, int mode);

// Stage III of Ponm: included level lines from every given benchmark,
// estimate 18, protocol lines. Returns 1.
int sumIncludedLevelLines(ProjectStore& s);

// Included level lines from benchmark p0 to the benchmarks a..b-1; count
// (in/out) numbers them and values[1..] (room for LEVEL_LINE_TABLE_LIMIT + 1
// entries) takes their normalised misclosures [mm]. 1, or -1 when the count
// reached LEVEL_LINE_TABLE_LIMIT.
int findIncludedLevelLines(ProjectStore& s, int p0, int a, int b, int& count, float* values);

// list[1..count] holds picked Stn rows; the shortest chain (at most
// LEVEL_SEARCH_DEPTH links, no link between two given benchmarks) between the
// last two replaces the last pick, count grows and list[1..count] is copied
// to pathList. 1 done (also with fewer than two picks); -1 when the points
// cannot be joined or the chain does not fit into `capacity` entries of the
// list (positions 0..capacity-1) or pathList.
int findLevelChain(ProjectStore& s, int& count, int* list, int capacity);
