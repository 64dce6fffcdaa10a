#pragma once
// Every reader and dispatcher of the converter, all of one signature:
// (dataPath, korPath, dpiPath, writeCodes, numericFlavour) -> flag.

#include <string>

#include "mirvane/readers/GeodimeterReader.h"
#include "mirvane/readers/LeicaGsiReader.h"
#include "mirvane/readers/NikonRawReader.h"
#include "mirvane/readers/PentaxReader.h"
#include "mirvane/readers/SdrDispatchers.h"
#include "mirvane/readers/SdrReaders.h"
#include "mirvane/readers/SokkiaScrRawReader.h"
#include "mirvane/readers/SokkiaSdlReader.h"
#include "mirvane/readers/TopconReaders.h"
#include "mirvane/readers/Uomz3Ta5Reader.h"
#include "mirvane/readers/ZeissReader.h"

namespace mirvane {

using ReaderFunction = bool (*)(const std::string& dataPath, const std::string& korPath,
                                const std::string& dpiPath, bool writeCodes,
                                bool numericFlavour);

}  // namespace mirvane
