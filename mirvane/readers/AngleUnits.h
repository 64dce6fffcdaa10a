#pragma once
// The angle units that instrument files declare, and their reading as gon.
// A sexagesimal reading (DDD.MMSS) goes through the one shared conversion.

namespace mirvane {

enum class AngleUnit { Gon, Degrees, Sexagesimal, Mils };

// False when `reading` cannot be an angle of `unit` (a DDD.MMSS value with
// 60 or more minutes or seconds); `gon` is then left as it was.
bool AngleInGon(double reading, AngleUnit unit, double& gon);

}  // namespace mirvane
