#pragma once
// Reader of Sokkia SCR raw files (comma-separated total-station records).

#include <string>

namespace mirvane {

bool ConvertSokkiaScrRaw(const std::string& dataPath, const std::string& korPath,
                         const std::string& dpiPath, bool writeCodes, bool numericFlavour);

}  // namespace mirvane
