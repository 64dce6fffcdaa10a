#pragma once
// The stand-in station of sightings that a file records before any station.

#include <set>
#include <string>

namespace mirvane {

// The smallest whole number from 1 that names no point of the file: a
// stand-in named like a real point would make that point sight itself, or
// merge the sightings of two places under one station.
std::string SubstituteStationName(const std::set<std::string>& namesOfFile);

// The warning for such sightings: the reader's own first line (UTF-8) and
// the line naming the stand-in (cp1251).
std::string SubstituteStationText(const std::string& name,
                                  const char* firstLine = "Има измервания без да е дефинирана станция!");

}  // namespace mirvane
