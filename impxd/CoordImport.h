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

// Reads `path`; `codeTable` may get new prefixes. Names go through the
// recode table at `recodePath` (empty: none) as the measurement import takes
// them. `report` (cp1251) names every row not taken and every height that was
// not taken as it stands. False when no point could be taken.
bool readCoordinateFile(const std::string& path, const std::string& recodePath, char (*codeTable)[3],
                        std::vector<PointRecord>& points, std::string& report);
// The same without a recode table.
bool readCoordinateFile(const std::string& path, char (*codeTable)[3], std::vector<PointRecord>& points,
                        std::string& report);

}  // namespace impxd
