// Preliminary processing of the levelling network (Ponm): one-way height
// differences, completion of Nh with reverse rows, weakly determined points,
// the azimuth order of each point's links, included and closed level lines
// (estimates 18 and 19), approximate heights, the listing Results/Ponm.lis and
// the protocol.
#pragma once

#include <initializer_list>

struct ProjectStore;

// Results of Ponm.
constexpr int PONM_DONE = 1;          // heightStage is now 2
constexpr int PONM_NO_LISTING = 0;    // Ponm.lis cannot be created
constexpr int PONM_NO_DATA = -1;      // no height difference, or no given benchmark
constexpr int PONM_STOPPED = -2;      // heightStage below 1, or the completion of Nh failed
constexpr int PONM_NO_HEIGHT = -9;    // a point with height differences stays without height

// Needs heightStage >= 1 (otherwise nothing at all is written). On any result
// but PONM_DONE heightStage keeps its value.
int Ponm(ProjectStore& s);

// Benchmarks (class below Klasv) without a height become new points of the
// levelling network (class Klasv), each with a protocol line. Their number.
int demoteBenchmarksWithoutHeight(ProjectStore& s);

// Stage I: links measured from one side only are listed. 1.
int checkOneWayHeightDiffs(ProjectStore& s);

// Completes Nh so that every link is found from both its points: a missing
// reverse row is inserted first in the target's block with k 0 and the
// negated h. 1 done; -1 (with its protocol line) when the table would
// overflow or the completed table is inconsistent.
int Fppoh(ProjectStore& s);

// Stage II: new points with fewer than two links are listed. 1.
int checkWeakHeightPoints(ProjectStore& s);

// Most Nh rows the azimuth sort takes at one point.
constexpr int AZIMUTH_SORT_LIMIT = 149;

// Orders each point's Nh rows by the azimuth of the target (radians, 0..2pi).
// 1 when every link had a direction; -1 when some had none (listed); -2 (with
// a protocol line) when a point has more than AZIMUTH_SORT_LIMIT rows.
int sortHeightDiffsByAzimuth(ProjectStore& s);

// Stage V: heights of the points still without one, from their neighbours
// with a height, swept until a sweep finds nothing new. 1.
int computeApproximateHeights(ProjectStore& s);

// Banner and parameter block of Ponm.lis.
void writePonmBanner(ProjectStore& s);
