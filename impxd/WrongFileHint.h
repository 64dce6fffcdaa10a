// A file read under the wrong filter gives a report of every line refused,
// each for a reason that misleads ("its station was not entered"). When a
// reader takes nothing, these tell whether the lines are of the other kind,
// so that the report says so once.
#pragma once

#include "impxd/ImportText.h"

#include <vector>

namespace impxd {

// Most of the lines are coordinate rows: a name, then the class, X and Y with
// decimals, the height class, H with decimals and four accuracy numbers. The
// first line counts only where it is one (a list typed without a header).
bool linesLookLikeCoordinates(const std::vector<TextLine>& lines);

// The lines are a DPI file's, by the file's shape and not by the decimals of
// a row (whole metres are coordinates): keyword lines, blocks closed by "*"
// or an "NS"/"Nst" caption after the object line. A line of whole numbers
// alone proves nothing: a coordinate row in whole metres is one.
bool linesLookLikeMeasurements(const std::vector<TextLine>& lines);

}  // namespace impxd
