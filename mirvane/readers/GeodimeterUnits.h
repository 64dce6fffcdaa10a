#pragma once
// The lines of a Geodimeter job and the angle unit of one that states none:
// without a unit label (23) before them, its angles are gon unless the face
// pairs of its targets close in degrees as DDD.MMSS and not in gon.

#include <cstdint>
#include <string>
#include <string_view>

#include "mirvane/readers/AngleUnits.h"

namespace mirvane {

// A line "label=value": the label as a 16-bit number, the value trimmed;
// false for a line without both.
bool ReadGeodimeterLine(std::string_view line, std::uint16_t& label, std::string& value);

// Whether a label's value is read in the angle or the length unit.
bool IsGeodimeterMeasure(std::uint16_t label);

class UnstatedAngleUnit {
 public:
  // The labels up to the first unit label, one by one, in the file's order.
  void take(std::uint16_t label, std::string_view value);
  // Reads them from the data file (nothing when it does not open).
  void readFile(const std::string& dataPath);

  AngleUnit unit() const;
  // The box that says which units were taken and why, cp1251.
  std::string caption() const;
  std::string text() const;

 private:
  struct Reading {
    double value = 0.0;
    bool read = false;
  };
  void closeTarget();
  void countPair(double a, double b, bool directions);

  bool stated_ = false;
  // Face one: labels 24 and 25, or 7 and 8; face two: 17 and 18.
  Reading direction_, zenith_, faceOneDirection_, faceOneZenith_, faceTwoDirection_, faceTwoZenith_;
  int closedInGon_ = 0;
  int closedInDegrees_ = 0;
};

}  // namespace mirvane
