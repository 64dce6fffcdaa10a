#include "mirvane/readers/Sexagesimal.h"

#include <cmath>

#include "mirvane/readers/UnitFactors.h"

namespace mirvane {
namespace {

struct Parts {
  double degrees, minutes, seconds;
};

Parts Split(double dddMmss) {
  // As the whole number DDDMMSSssssss (seconds to six decimals), so that
  // 90.3 (a binary 90.2999...) gives 30 minutes, not 29 and 99.99 seconds.
  const double digits = std::round(std::fabs(dddMmss) * 1e10);
  const double degrees = std::floor(digits / 1e10);
  const double minutesAndSeconds = (digits - degrees * 1e10) / 1e6;  // MMSS.ssssss
  const double minutes = std::floor(minutesAndSeconds / 100.0);
  return {degrees, minutes, minutesAndSeconds - minutes * 100.0};
}

}  // namespace

double SexagesimalToDegrees(double dddMmss) {
  const Parts p = Split(dddMmss);
  const double value = p.degrees + p.minutes / 60.0 + p.seconds / 3600.0;
  return dddMmss < 0.0 ? -value : value;
}

double SexagesimalToGon(double dddMmss) { return SexagesimalToDegrees(dddMmss) * kDegreesToGon; }

bool IsSexagesimal(double dddMmss) {
  if (!std::isfinite(dddMmss)) return false;
  const Parts p = Split(dddMmss);
  return p.minutes < 60.0 && p.seconds < 60.0;
}

}  // namespace mirvane
