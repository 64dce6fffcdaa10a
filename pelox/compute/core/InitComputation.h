// Resets the computation's run state for a new run (the preliminary
// processing command and the release of the loaded data file call it).
#pragma once

#include "pelox/store/ProjectStore.h"

// Derives the a-priori variances from the parameters, takes the working weight
// models, clears the counts, stage words and the 24 accuracy estimates (with
// their titles), and makes Stn row 0 the "no point" row. Out-of-range
// parameters (mdh, minimum angles) and weight models are corrected in the
// parameters themselves; the project is marked modified only when a value
// actually changed. Returns 1.
int initComputation(ProjectStore& s);

// Title of accuracy-estimate slot 1..24 (cp1251), "" for another slot.
const char* accuracyEstimateTitle(int slot);

// Makes Stn row 0 a point without coordinates or height, so that a detail
// target (target row 0) never reads another point's values.
void clearNoPointRow(ProjectStore& s);
