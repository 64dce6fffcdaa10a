#include "mirvane/readers/LevellingSights.h"

#include "mirvane/readers/Cp1251.h"
#include "mirvane/readers/ReaderNotice.h"

namespace mirvane {

void WarnBacksightsDiffer(const std::string& previousBack, const std::string& newBack) {
  ShowWarning(previousBack + " " + newBack, Utf8ToCp1251("Отчети назад към различни точки!"));
}

void DigitalLevelSights::backReading(const std::string& name, double reading, double distance) {
  backUsed_ = false;
  if (backSeen_ && backName_ != name) WarnBacksightsDiffer(backName_, name);
  backSeen_ = true;
  backName_ = name;
  backReading_ = reading;
  backDistance_ = distance;
}

void DigitalLevelSights::foreReading(const std::string& name, double reading, double distance) {
  WriteLevellingLine(backName_, name, backReading_ - reading, distance + backDistance_);
}

void DigitalLevelSights::WriteLevellingLine(const std::string& back, const std::string& fore,
                                            double dh, double distance) {
  dpi_.levellingLine(back, fore, dh, distance, !backUsed_);
  backUsed_ = true;
}

}  // namespace mirvane
