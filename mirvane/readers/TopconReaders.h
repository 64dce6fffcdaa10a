#pragma once
// Readers of Topcon data files and the dispatcher that picks one of them.

#include <string>

namespace mirvane {

// Reads the file's first words and hands it to the GTS-7, DL or GTS-6
// reader; false only when the data file does not open.
bool ConvertTopcon(const std::string& dataPath, const std::string& korPath,
                   const std::string& dpiPath, bool writeCodes, bool numericFlavour);

// GTS-7: keyword records with comma-separated fields.
bool ConvertTopconGts7(const std::string& dataPath, const std::string& korPath,
                       const std::string& dpiPath, bool writeCodes, bool numericFlavour);
// GTS-6: marked records between underscores, numbers at fixed positions.
bool ConvertTopconGts6(const std::string& dataPath, const std::string& korPath,
                       const std::string& dpiPath, bool writeCodes, bool numericFlavour);
// DL digital level: comma-separated back and fore readings.
bool ConvertTopconDl(const std::string& dataPath, const std::string& korPath,
                     const std::string& dpiPath, bool writeCodes, bool numericFlavour);

}  // namespace mirvane
