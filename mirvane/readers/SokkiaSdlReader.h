#pragma once
// Reader of the comma-separated files of a Sokkia SDL digital level.

#include <string>

namespace mirvane {

bool ConvertSokkiaSdl(const std::string& dataPath, const std::string& korPath,
                      const std::string& dpiPath, bool writeCodes, bool numericFlavour);

}  // namespace mirvane
