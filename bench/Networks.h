// Generated networks for the benchmarks. Every observation is computed from
// the true coordinates and heights plus small deterministic noise, so a
// correct chain ends within millimetres of the truth (BenchProject::truth).
#pragma once

#include "BenchProject.h"

#include <string>

// Scale of the observation noise: 1 as documented below, 0 for exact
// observations (the chain must then reproduce the true coordinates).
void setNoiseScale(double scale);
// Leaves out the given stations' sights to other given points: no station can
// then be oriented on a given point, and Popm places the network by its
// local solution.
void setOrientationSights(bool on);

struct NetworkSize {
    int points = 0;
    int given = 0;         // fixed points (plan) or benchmarks (levelling)
    int stations = 0;
    int measurements = 0;
    bool complete = true;  // false when a table limit cut the generation short
};

// Plan grid of rows x cols points 200 m apart: every point but the last
// corner is a station observing its four neighbours (directions and
// horizontal distances); the corners and the middles of the edges are given,
// and each given station also sights the next given point along the edge.
// `borderGiven`: every point of the border is given instead (and its edge
// neighbours, observed anyway, orient it). `givenOnlySighted`: the given
// points are no stations, only sighted by their neighbours (free stations
// between control points): no station can be oriented on a given point.
NetworkSize buildPlanGrid(BenchProject& p, int rows, int cols, bool borderGiven = false,
                          bool givenOnlySighted = false);

// One traverse of `points` points 150 m apart, laid out as a serpentine of
// rows of 50: two given points at each end, the outer one of each pair only
// observed (orientation), every other point a station observing both its
// neighbours.
NetworkSize buildPlanTraverse(BenchProject& p, int points);

// Geometric levelling over a grid of rows x cols points 300 m apart: every
// point levels to its right and lower neighbour (h and length); a benchmark
// every tenth row and column. All points are in the register with their
// coordinates, only the benchmarks with a height.
NetworkSize buildLevellingGrid(BenchProject& p, int rows, int cols);

// Polar detail survey: `stations` given points (rows of 29, 200 m apart) with
// coordinates and heights, each oriented on two neighbouring stations and
// observing `perStation` detail points (direction, distance, height
// difference, line codes).
NetworkSize buildDetailSurvey(BenchProject& p, int stations, int perStation);
