#pragma once
// The stand-in station of sightings that a file records before any station.

#include <optional>
#include <set>
#include <string>

namespace mirvane {

// The plain number the import gives a name of digits alone (blanks inside
// dropped, as the import drops them: "01" and "0 1" are 1); none for a name
// with any other character, which the import numbers under a prefix.
std::optional<unsigned long long> PlainNumberOf(const std::string& name);

// Whether a name of the file becomes the same point as `standIn` in the
// import: "01" and "1" are one point, though not one text.
bool NamesThePoint(const std::set<std::string>& namesOfFile, const std::string& standIn);

// The smallest whole number from 1 that no name of the file becomes in the
// import: a stand-in numbered like a real point would make that point sight
// itself, or merge the sightings of two places under one station.
std::string SubstituteStationName(const std::set<std::string>& namesOfFile);

// The warning for such sightings: the reader's own first line (UTF-8) and
// the line naming the stand-in (cp1251).
std::string SubstituteStationText(const std::string& name,
                                  const char* firstLine = "Има измервания без да е дефинирана станция!");

}  // namespace mirvane
