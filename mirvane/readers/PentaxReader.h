#pragma once
// Reader of Pentax keyword data files.

#include <string>

namespace mirvane {

bool ConvertPentax(const std::string& dataPath, const std::string& korPath,
                   const std::string& dpiPath, bool writeCodes, bool numericFlavour);

}  // namespace mirvane
