// The computation's working copy of the loaded data: the station rows of Stn
// and Dpi, built from the stations and measurements that take part.
#pragma once

#include "pelox/compute/core/ComputeHost.h"
#include "pelox/store/ProjectStore.h"

// The one flag a Dpi row keeps: its horizontal distance is the length of a
// levelling section. A height difference and a length without direction,
// zenith angle or slope distance is a levelling leg, whatever file it came
// from: the length (the sum of the staff sights) weights the height
// difference and is no distance of the plan network.
constexpr std::uint32_t SECTION_LENGTH_ONLY = 0x1;

// A Dpi row whose height difference the reduction computed from its zenith
// angle and length: a trigonometric one, weighed by the zenith-angle model.
// Any other height difference was measured as such (a level's leg, a height
// the instrument gave) and is weighed by its length and mdh.
constexpr std::uint32_t TRIG_HEIGHT_DIFF = 0x2;
inline bool isTrigHeightDiff(const MeasureRecord& w) { return (w.flags & TRIG_HEIGHT_DIFF) != 0; }

// A raw measurement that is a levelling leg: a height difference and a
// length, without direction, zenith angle or slope distance, whatever file
// it came from.
bool isLevellingLeg(std::uint32_t rawFlags);

// The high half of a Dpi row's flags holds the import block of its station
// (StationRecord::importBlock): the stations imported from one file are one
// instrument's job, with one collimation and one index error.
constexpr int INSTRUMENT_BLOCK_SHIFT = 16;
inline int instrumentBlock(const MeasureRecord& w) { return static_cast<int>(w.flags >> INSTRUMENT_BLOCK_SHIFT); }

// One Dpi row from a raw measurement: values whose flags say they are not
// measured or not used get their absent values; flags become 0, or
// SECTION_LENGTH_ONLY for a levelling leg, with the station's import block.
MeasureRecord workingMeasurement(const MeasureRecord& raw, std::uint16_t importBlock = 0);

// Is the horizontal distance of this Dpi row a plan distance?
inline bool isPlanDistance(const MeasureRecord& w) { return !(w.flags & SECTION_LENGTH_ONLY); }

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
