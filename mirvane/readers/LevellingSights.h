#pragma once
// Back and fore readings of a levelling run paired into levelling lines,
// shared by the digital-level readers.

#include <string>

#include "mirvane/readers/DpiWriter.h"
#include "mirvane/readers/LevelSetUps.h"

namespace mirvane {

// The warning that two back readings in a row name different points; the
// caption is the two names joined by a blank.
void WarnBacksightsDiffer(const std::string& previousBack, const std::string& newBack);

// The readings of the level readers whose records name each reading back or
// fore, paired by set-up (LevelSetUps), which also warns of back readings to
// different points within one set-up.
class DigitalLevelSights {
 public:
  explicit DigitalLevelSights(DpiWriter& dpi);

  void backReading(const std::string& name, double reading, double distance) {
    setUps_.back(name, reading, distance);
  }

  // A fore reading: a levelling line from the back point of its set-up,
  // dh = back reading - this reading, D = this distance + back distance.
  void foreReading(const std::string& name, double reading, double distance) {
    setUps_.fore(name, reading, distance);
  }

  // Writes the set-up held: at the end of the input and before any other
  // output to the DPI file.
  void close() { setUps_.close(); }

 private:
  LevelSetUps setUps_;
};

}  // namespace mirvane
