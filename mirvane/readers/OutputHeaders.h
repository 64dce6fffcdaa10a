#pragma once
// Header lines of the DPI file and the coordinate file, both flavours.

#include <string>
#include <string_view>

#include "mirvane/readers/OutText.h"

namespace mirvane {

// Caption (third line) of a numeric DPI file. Levelling also changes its
// second line to the levelling parameters.
enum class DpiCaption { Short, Long, Levelling };

// The three coordinate-file headers in use; they differ in line 2 and 3.
enum class CoordHeader { K1, K2, K3 };

// "Обект: " + make + " измервания в метри и гради" (make in cp1251).
std::string DpiObjectLine(std::string_view make);
// "Обект: " + make + " координати на станции".
std::string CoordObjectLine(std::string_view make);

// The object line (cp1251, written as given) and the two parameter or
// caption lines of the flavour, each ended.
void WriteDpiHeader(OutText& dpi, std::string_view objectLine, DpiCaption caption,
                    bool numericFlavour);
void WriteCoordHeader(OutText& kor, std::string_view objectLine, CoordHeader header,
                      bool numericFlavour);

}  // namespace mirvane
