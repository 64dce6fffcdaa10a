#pragma once
// Reader of Nikon RAW comma-separated data files.

#include <string>

namespace mirvane {

bool ConvertNikonRaw(const std::string& dataPath, const std::string& korPath,
                     const std::string& dpiPath, bool writeCodes, bool numericFlavour);

}  // namespace mirvane
