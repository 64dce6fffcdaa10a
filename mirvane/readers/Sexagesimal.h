#pragma once
// Angles that instruments record as degrees, minutes and seconds packed into
// one number, DDD.MMSS (seconds and their decimals after the minutes). Every
// reader converts them here, so that no file is read with minutes taken as
// decimals of a degree.

namespace mirvane {

// DDD.MMSSsss as decimal degrees; the sign is kept.
double SexagesimalToDegrees(double dddMmss);

// DDD.MMSSsss as gon; the sign is kept.
double SexagesimalToGon(double dddMmss);

// False when the minutes or the seconds of DDD.MMSSsss are 60 or more, i.e.
// the number cannot be a sexagesimal angle.
bool IsSexagesimal(double dddMmss);

}  // namespace mirvane
