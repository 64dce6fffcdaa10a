#pragma once
// Reader of Zeiss Rec500, M5, R5 and R4 record files (total stations and
// digital levels).

#include <string>

namespace mirvane {

bool ConvertZeiss(const std::string& dataPath, const std::string& korPath,
                  const std::string& dpiPath, bool writeCodes, bool numericFlavour);

}  // namespace mirvane
