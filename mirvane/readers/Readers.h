#pragma once
// Every reader and dispatcher of the converter, all of one signature:
// (dataPath, korPath, dpiPath, writeCodes, numericFlavour) -> flag.

#include <string>

#include "mirvane/readers/SdrDispatchers.h"
#include "mirvane/readers/SdrReaders.h"
#include "mirvane/readers/SokkiaScrRawReader.h"
#include "mirvane/readers/SokkiaSdlReader.h"

namespace mirvane {

using ReaderFunction = bool (*)(const std::string& dataPath, const std::string& korPath,
                                const std::string& dpiPath, bool writeCodes,
                                bool numericFlavour);

}  // namespace mirvane
