// The two parts of a register entry that are replaced on their own: the plan
// position with its errors, and the heights with theirs.
#pragma once

#include "pelox/store/Records.h"

#include <cmath>
#include <cstdint>

// Plan class of a point without plan position (X = Y = 0), as the coordinate
// files write a levelling point.
constexpr std::uint32_t NO_PLAN_CLASS = 9;

// Below this in both X and Y a point has no plan position (how the register
// and the files mark it).
constexpr double NO_PLAN_BELOW = 0.001;

inline bool hasPlanPosition(const PointRecord& p) {
    return std::fabs(p.X) >= NO_PLAN_BELOW || std::fabs(p.Y) >= NO_PLAN_BELOW;
}

inline void copyPlanPosition(PointRecord& to, const PointRecord& from) {
    to.X = from.X;
    to.Y = from.Y;
    to.mx = from.mx;
    to.my = from.my;
    to.r = from.r;
}

// Height class, H, He and their errors.
inline void copyHeights(PointRecord& to, const PointRecord& from) {
    to.heightClass = from.heightClass;
    to.H = from.H;
    to.He = from.He;
    to.mh = from.mh;
    to.mhe = from.mhe;
}
