#pragma once
// Back and fore readings of a levelling run paired into levelling lines,
// shared by the digital-level readers.

#include <string>

#include "mirvane/readers/DpiWriter.h"

namespace mirvane {

// The warning that two back readings in a row name different points; the
// caption is the two names joined by a blank.
void WarnBacksightsDiffer(const std::string& previousBack, const std::string& newBack);

class DigitalLevelSights {
 public:
  explicit DigitalLevelSights(DpiWriter& dpi) : dpi_(dpi) {}

  // A back reading: the next fore reading starts a new levelling block; when
  // an earlier back reading named another point, the user is warned.
  void backReading(const std::string& name, double reading, double distance);

  // A fore reading: a levelling line from the last back point, dh = back
  // reading - this reading, D = this distance + back distance. Before any
  // back reading the back name is empty and the back values 0.
  void foreReading(const std::string& name, double reading, double distance);

  // One levelling line: the first under the current back reading names both
  // points, further ones the fore point only.
  void WriteLevellingLine(const std::string& back, const std::string& fore, double dh,
                          double distance);

  // Readers that warn only about back readings with no fore reading between
  // them clear this at every fore reading.
  void forgetBackReading() { backSeen_ = false; }

 private:
  DpiWriter& dpi_;
  std::string backName_;
  double backReading_ = 0.0;
  double backDistance_ = 0.0;
  bool backSeen_ = false;
  bool backUsed_ = false;
};

}  // namespace mirvane
