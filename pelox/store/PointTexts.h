// Short texts built from point numbers with the prefix table; all cp1251.
#pragma once

#include <cstdint>
#include <string>

// "%s%ld": the prefix of the type and the serial, no class ("123" of type 0
// gives " 123": entry 0 is one blank).
std::string registerNumberText(std::uint32_t number);

// Below 10^6 "%d" of the value; else the prefix of the type and the serial.
std::string pointNumberText(std::int32_t number);

// Class of a RegisterNumber: (value / 10^6) mod 100.
int registerClass(std::uint32_t number);
