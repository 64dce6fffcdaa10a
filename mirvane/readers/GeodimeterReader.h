#pragma once
// Reader of Geodimeter label=value data files.

#include <string>

namespace mirvane {

bool ConvertGeodimeter(const std::string& dataPath, const std::string& korPath,
                       const std::string& dpiPath, bool writeCodes, bool numericFlavour);

}  // namespace mirvane
