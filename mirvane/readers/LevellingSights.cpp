#include "mirvane/readers/LevellingSights.h"

#include "mirvane/readers/Cp1251.h"
#include "mirvane/readers/ReaderNotice.h"

namespace mirvane {

void WarnBacksightsDiffer(const std::string& previousBack, const std::string& newBack) {
  ShowWarning(previousBack + " " + newBack, Utf8ToCp1251("Отчети назад към различни точки!"));
}

// Each set-up is a block of its own: its first line names both points.
DigitalLevelSights::DigitalLevelSights(DpiWriter& dpi)
    : setUps_([&dpi](const LevelLeg& leg, bool first) {
        dpi.levellingLine(leg.back, leg.point, leg.dh, leg.distance, first);
      }) {}

}  // namespace mirvane
