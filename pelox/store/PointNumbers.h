// The system's two point-number encodings.
//
// RegisterNumber (u32), key of the point register, the point file and the
// coordinate import: type*10^8 + class*10^6 + serial. Sorting it as an unsigned
// number orders by type, then class, then serial.
//
// PointNumber (i32), number of stations, targets and network points:
// class*10^8 + type*10^6 + serial. Below 10^6 it is a detail point without
// type and class. The computation may negate a PointNumber to mark a row;
// the decoders then give negative parts, as C division does.
#pragma once

#include "pelox/store/Limits.h"

#include <cstdint>

constexpr std::uint32_t TYPE_FACTOR_R = 100000000u;  // RegisterNumber type factor
constexpr std::uint32_t CLASS_FACTOR_R = 1000000u;   // RegisterNumber class factor
constexpr std::int32_t CLASS_FACTOR_P = 100000000;   // PointNumber class factor
constexpr std::int32_t TYPE_FACTOR_P = 1000000;      // PointNumber type factor
constexpr std::int32_t SERIAL_LIMIT = 1000000;       // serials are 0..999999

inline std::uint32_t makeRegisterNumber(std::uint32_t type, std::uint32_t cls, std::uint32_t serial) {
    return type * TYPE_FACTOR_R + cls * CLASS_FACTOR_R + serial;
}
inline std::uint32_t registerType(std::uint32_t number) { return number / TYPE_FACTOR_R; }
inline std::uint32_t registerClassOf(std::uint32_t number) { return (number / CLASS_FACTOR_R) % 100u; }
inline std::uint32_t registerSerial(std::uint32_t number) { return number % CLASS_FACTOR_R; }
// A number the register can decode: its type indexes the prefix table (its
// class, 0..99, and serial always decode).
inline bool isRegisterNumber(std::uint32_t number) { return registerType(number) < static_cast<std::uint32_t>(MAXCODE); }

inline std::int32_t makePointNumber(std::int32_t cls, std::int32_t type, std::int32_t serial) {
    return cls * CLASS_FACTOR_P + type * TYPE_FACTOR_P + serial;
}
inline std::int32_t pointClass(std::int32_t number) { return number / CLASS_FACTOR_P; }
inline std::int32_t pointType(std::int32_t number) { return (number % CLASS_FACTOR_P) / TYPE_FACTOR_P; }
inline std::int32_t pointSerial(std::int32_t number) { return number % TYPE_FACTOR_P; }
inline bool isDetailPoint(std::int32_t number) { return number < TYPE_FACTOR_P; }

// PointNumber -> RegisterNumber: serial + type*10^8 + class*10^6.
inline std::uint32_t registerNumberOf(std::int32_t pointNumber) {
    return makeRegisterNumber(static_cast<std::uint32_t>(pointType(pointNumber)),
                              static_cast<std::uint32_t>(pointClass(pointNumber)),
                              static_cast<std::uint32_t>(pointSerial(pointNumber)));
}

// RegisterNumber -> PointNumber. Classes above 21 do not fit a PointNumber;
// the result then wraps as 32-bit arithmetic does (the entry widgets offer
// classes 0..20 only).
inline std::int32_t pointNumberOf(std::uint32_t registerNumber) {
    const std::uint32_t v = registerClassOf(registerNumber) * 100000000u +
                            registerType(registerNumber) * 1000000u + registerSerial(registerNumber);
    return static_cast<std::int32_t>(v);
}
