// "Обновяване на регистъра": the adjusted new points of the plan network and
// the adjusted heights of the levelling network, with their errors, into the
// point register.
#pragma once

#include "pelox/store/PointParts.h"
#include "pelox/store/ProjectStore.h"

// Results of updatePointRegister.
constexpr int REGISTER_UPDATE_DONE = 1;
constexpr int REGISTER_UPDATE_NOT_ADJUSTED = 0;  // neither network adjusted: nothing written
constexpr int REGISTER_UPDATE_FULL = -1;         // some new points found no room (protocol names them)

// The PointRecord of new network point `row`: number as a RegisterNumber,
// X, Y, mx, my and the correlation r from the cofactors and the plan Me
// (r 0 when Qxx*Qyy is not positive), H, height class and mh as they stand
// in Stn, He and mhe 0.
PointRecord registerRecordOf(const ProjectStore& s, int row);

// After the plan adjustment (planStage 3), the new points of the plan network
// (Stn rows from firstNewPoint, points of the levelling alone left out) take
// their X, Y, mx, my and r; after the levelling adjustment (heightStage 3),
// the points whose heights it computed take height class, H and mh (He and
// mhe 0). Everything else of a register entry stays. A point missing from the
// register is inserted in number order: a point of the levelling alone
// without plan position, in plan class NO_PLAN_CLASS, where a later plan
// update finds it again and moves it to its own number.
int updatePointRegister(ProjectStore& s);
