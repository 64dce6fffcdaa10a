#pragma once
// Readers of Sokkia and Kolida SDR files (total-station and levelling
// records). Each writes the DPI file and the coordinate file in the numeric
// or the keyword flavour; false when the run could not start or an output
// could not be written.

#include <string>

namespace mirvane {

bool ConvertSokkiaSdr3x(const std::string& dataPath, const std::string& korPath,
                        const std::string& dpiPath, bool writeCodes, bool numericFlavour);
bool ConvertSokkiaSdr2x(const std::string& dataPath, const std::string& korPath,
                        const std::string& dpiPath, bool writeCodes, bool numericFlavour);
bool ConvertKolidaSdr3x(const std::string& dataPath, const std::string& korPath,
                        const std::string& dpiPath, bool writeCodes, bool numericFlavour);
bool ConvertKolidaSdr2x(const std::string& dataPath, const std::string& korPath,
                        const std::string& dpiPath, bool writeCodes, bool numericFlavour);

}  // namespace mirvane
