/*
 * Picks a height class from the rows a point already has, so calls must follow the file's order.
 */
#include "mirvane/readers/LevelHeightRows.h"

namespace mirvane {

int LevelHeightRows::rowClass(const std::string& name, StaffReading reading, bool entered,
                              bool computed) {
  // Looked up before the insert below, which would otherwise hide a line's start.
  const bool hasHeight = rows_.count(name) > 0;
  const bool start = reading == StaffReading::None || (reading == StaffReading::Back && !hasHeight);
  rows_.insert(name);
  if (entered || (!computed && start)) {
    given_.insert(name);
    return givenClass_;
  }
  return given_.count(name) > 0 ? 0 : computedClass_;
}

}  // namespace mirvane
