#pragma once
// The makes with several file formats: these read the data file until a line
// tells its format and hand the same five arguments to that format's reader.

#include <string>

namespace mirvane {

// SDR2x or SDR3x (the default). Returns the reader's flag; false when the
// data file does not open.
bool ConvertKolida(const std::string& dataPath, const std::string& korPath,
                   const std::string& dpiPath, bool writeCodes, bool numericFlavour);

// SDR2x, SDR3x (the default), SDL or SCR raw. Returns the reader's flag;
// false when the data file does not open.
bool ConvertSokkia(const std::string& dataPath, const std::string& korPath,
                   const std::string& dpiPath, bool writeCodes, bool numericFlavour);

}  // namespace mirvane
