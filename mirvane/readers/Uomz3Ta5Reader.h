#pragma once
// Reader of UOMZ 3Ta5 fixed-column record files.

#include <string>

namespace mirvane {

bool Convert3Ta5(const std::string& dataPath, const std::string& korPath,
                 const std::string& dpiPath, bool writeCodes, bool numericFlavour);

}  // namespace mirvane
