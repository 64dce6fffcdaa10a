// The computation's working copy of the loaded data: the station rows of Stn
// and Dpi, built from the stations and measurements that take part.
#pragma once

#include "pelox/compute/core/ComputeHost.h"
#include "pelox/store/ProjectStore.h"

// One Dpi row from a raw measurement: values whose flags say they are not
// measured or not used get their absent values; flags become 0.
MeasureRecord workingMeasurement(const MeasureRecord& raw);

// True when every reading of a working row lies within what a survey can
// measure (absent values count as in range).
bool workingMeasurementInRange(const MeasureRecord& w);

// Builds Stn rows 1.. (one per station that takes part, with its number,
// instrument height and height class) and their Dpi blocks from the
// measurements that take part; sets the sentinel row and networkPointCount.
// A station with a damaged instrument height and a measurement with a
// reading out of range are left out, each with a protocol line naming it.
// Returns 1; 0 after an error box when a station observes itself or the
// working tables would overflow (the copy is then left half built).
int buildWorkingCopy(ProjectStore& s, ComputeHost& host);
