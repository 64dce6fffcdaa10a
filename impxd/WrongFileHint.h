// A file read under the wrong filter gives a report of every line refused,
// each for a reason that misleads ("its station was not entered"). When a
// reader takes nothing, these tell whether the lines are of the other kind,
// so that the report says so once.
#pragma once

#include "impxd/ImportText.h"

#include <vector>

namespace impxd {

// Most of the lines after the caption are coordinate rows: a name, then the
// class, X and Y with decimals, the height class, H with decimals and four
// accuracy numbers.
bool linesLookLikeCoordinates(const std::vector<TextLine>& lines);

// The lines are a DPI file's: the keyword flavour, or a parameter line of ten
// and more whole numbers among the first lines.
bool linesLookLikeMeasurements(const std::vector<TextLine>& lines);

}  // namespace impxd
