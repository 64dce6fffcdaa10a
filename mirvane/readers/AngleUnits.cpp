/*
 * Turns a reading into gon: gon passes unchanged, degrees and mils are scaled, and a sexagesimal
 * value is checked before `gon` is assigned.
 */
#include "mirvane/readers/AngleUnits.h"

#include "mirvane/readers/Sexagesimal.h"
#include "mirvane/readers/UnitFactors.h"

namespace mirvane {

bool AngleInGon(double reading, AngleUnit unit, double& gon) {
  switch (unit) {
    case AngleUnit::Gon:
      gon = reading;
      return true;
    case AngleUnit::Degrees:
      gon = reading * kDegreesToGon;
      return true;
    case AngleUnit::Sexagesimal:
      if (!IsSexagesimal(reading)) return false;
      gon = SexagesimalToGon(reading);
      return true;
    case AngleUnit::Mils:
      gon = reading * kMilsToGon;
      return true;
  }
  // Only a value outside the enumerators gets here.
  return false;
}

}  // namespace mirvane
