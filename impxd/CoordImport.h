// Coordinate import: the text coordinate file (".kor") of the system, its
// DOS flavour, and the converter's variants with their benchmark rows, read
// into point records numbered as the register numbers them.
#pragma once

#include "pelox/store/Records.h"

#include <string>
#include <vector>

namespace impxd {

// The register holds at most this many points.
constexpr int IMPORT_MAX_POINTS = 4001;

// Reads `path`; `codeTable` may get new prefixes. `report` (cp1251) names
// every row not taken. False when no point could be taken.
bool readCoordinateFile(const std::string& path, char (*codeTable)[3], std::vector<PointRecord>& points,
                        std::string& report);

}  // namespace impxd
