// "Обновяване на регистъра": the adjusted new points of the plan network,
// with their errors, into the point register.
#pragma once

#include "pelox/store/ProjectStore.h"

// Results of updatePointRegister.
constexpr int REGISTER_UPDATE_DONE = 1;
constexpr int REGISTER_UPDATE_NOT_ADJUSTED = 0;  // planStage below 3: nothing written
constexpr int REGISTER_UPDATE_FULL = -1;         // some new points found no room (protocol names them)

// The PointRecord of new network point `row`: number as a RegisterNumber,
// X, Y, mx, my and the correlation r from the cofactors and the plan Me
// (r 0 when Qxx*Qyy is not positive), H, height class and mh as they stand
// in Stn, He and mhe 0.
PointRecord registerRecordOf(const ProjectStore& s, int row);

// Writes every new point (Stn rows firstNewPoint..networkPointCount-1) into
// the register: an existing point is overwritten in place (keeping its
// height, height class, ellipsoidal height and their errors unless the
// levelling network has been adjusted as well), a missing one is inserted in
// number order. Only after a successful plan adjustment (planStage 3).
int updatePointRegister(ProjectStore& s);
