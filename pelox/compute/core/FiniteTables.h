// The guard every stage runs before it ends: no value that is not finite
// (NaN, infinity) may stay in the working tables, where the next stage, the
// listings, the register update and the exports would take it as a number.
#pragma once

#include "pelox/store/ProjectStore.h"

// 1 when every value of the network rows (Stn 1..networkPointCount-1), their
// Dpi rows and their Np, Nd, Nz, Nh rows is finite; otherwise -1 with a
// protocol line naming the table, the point and (for an observation) the
// target: "      ---> Нечислена стойност в Dpi: %s - %s\n".
int checkFiniteTables(ProjectStore& s);

// The float a double is stored as, and whether it stayed finite: a finite
// double beyond the float range becomes infinity.
bool fitsFloat(double value);
