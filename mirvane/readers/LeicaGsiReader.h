#pragma once
// Reader of Leica (Wild) GSI-8 and GSI-16 data blocks.

#include <string>

namespace mirvane {

bool ConvertLeicaGsi(const std::string& dataPath, const std::string& korPath,
                     const std::string& dpiPath, bool writeCodes, bool numericFlavour);

}  // namespace mirvane
