// Map-sheet nomenclature of the 1970 system: blocks of 40 x 40 km counted
// from the north-west corner of the zone's frame (10 to a row), quarters and
// sub-quarters of 20 and 10 km, cells of 2.5 x 2.5 km (1..256 in a block).
#pragma once

#include "pelox/store/Records.h"

#include <string>

// Name of the sheet that holds X, Y [m] in the frame of `koor`, cp1251, e.g.
// "K-9-2-Г-а-(137)"; "<неопределен>" outside the frame.
std::string mapSheetNameIn(const KoorDat& koor, double X, double Y);
