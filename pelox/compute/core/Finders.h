// Finders of an averaged observation made at one network point towards
// another, and the distance of two points from their coordinates. Station and
// target are Stn rows; a station row outside 1..networkPointCount-1 finds
// nothing. The search is one-sided: (a, b) finds only what was observed at a.
#pragma once

#include "pelox/store/ProjectStore.h"

// Row of the table among a's rows whose n equals b, else 0. When `row` is
// given it receives the same value.
int findDirection(const ProjectStore& s, int a, int b, int* row = nullptr);   // Np
int findDistance(const ProjectStore& s, int a, int b, int* row = nullptr);    // Nd
int findZenith(const ProjectStore& s, int a, int b, int* row = nullptr);      // Nz
int findHeightDiff(const ProjectStore& s, int a, int b, int* row = nullptr);  // Nh

// Horizontal distance [m] of Stn rows i and j; 0 when either has X below 0.01
// (no coordinates) or lies outside the table.
double pointDistance(const ProjectStore& s, int i, int j);
