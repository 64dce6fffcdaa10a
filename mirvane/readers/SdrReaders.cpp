#include "mirvane/readers/SdrReaders.h"

#include "mirvane/readers/SdrRecords.h"

namespace mirvane {
namespace {

// Sokkia: angle unit 1 degrees, 2 gon, 3 mils in column 40, distance unit
// 1 metres, 2 feet in 41, coordinate order in 44 (the header's unit digits
// run angle, distance, pressure, temperature, coordinate order).
// Kolida: the same one lower, angle unit 0 degrees, 1 gon, 2 mils in column
// 42, distance unit 0 metres, 1 feet in 43, and so the coordinate order in 46.
const SdrMember kSokkiaSdr3x = {
    &kSdr3xLayout, "SDR3x", DpiCaption::Long, 40, 41, 44, 1, 2, 3, 1, 2,
    "Sokkia SDR3x - градуси°", "Sokkia SDR3x - хилядни", "Sokkia SDR3x - футове",
    "Внимание, дължинните единици са футове!", "Sokkia error", "Sokkia SDR3x - error",
    ErrorText::UnknownCode, true, true};

const SdrMember kSokkiaSdr2x = {
    &kSdr2xLayout, "SDR2x", DpiCaption::Long, 40, 41, 44, 1, 2, 3, 1, 2,
    "Sokkia SDR2x - градуси°", "Sokkia SDR2x - хилядни", "Sokkia SDR2x - футове",
    "Внимание, дължинните единици са футове!", "Sokkia error", "Sokkia SDR2x - error",
    ErrorText::UnknownCode, true, true};

const SdrMember kKolidaSdr3x = {
    &kSdr3xLayout, "KolidaSDR3x", DpiCaption::Short, 42, 43, 46, 0, 1, 2, 0, 1,
    "Kolida SDR3x - градуси°", "Kolida SDR3x - хилядни", "Kolida SDR3x - футове",
    "Внимание, дължинни единици са футове!", "Kolida error", "Kolida - error",
    ErrorText::LineError, false, false};

const SdrMember kKolidaSdr2x = {
    &kSdr2xLayout, "KolidaSDR2x", DpiCaption::Long, 42, 43, 46, 0, 1, 2, 0, 1,
    "Kolida SDR2x - градуси°", "Kolida SDR2x - хилядни", "Kolida SDR2x - футове",
    "Внимание, дължинни единици са футове!", "Kolida error SDR2x", "Kolida - errorSDR2x",
    ErrorText::LineError, false, false};

}  // namespace

bool ConvertSokkiaSdr3x(const std::string& dataPath, const std::string& korPath,
                        const std::string& dpiPath, bool writeCodes, bool numericFlavour) {
  return RunSdrReader(kSokkiaSdr3x, dataPath, korPath, dpiPath, writeCodes, numericFlavour);
}

bool ConvertSokkiaSdr2x(const std::string& dataPath, const std::string& korPath,
                        const std::string& dpiPath, bool writeCodes, bool numericFlavour) {
  return RunSdrReader(kSokkiaSdr2x, dataPath, korPath, dpiPath, writeCodes, numericFlavour);
}

bool ConvertKolidaSdr3x(const std::string& dataPath, const std::string& korPath,
                        const std::string& dpiPath, bool writeCodes, bool numericFlavour) {
  return RunSdrReader(kKolidaSdr3x, dataPath, korPath, dpiPath, writeCodes, numericFlavour);
}

bool ConvertKolidaSdr2x(const std::string& dataPath, const std::string& korPath,
                        const std::string& dpiPath, bool writeCodes, bool numericFlavour) {
  return RunSdrReader(kKolidaSdr2x, dataPath, korPath, dpiPath, writeCodes, numericFlavour);
}

}  // namespace mirvane
