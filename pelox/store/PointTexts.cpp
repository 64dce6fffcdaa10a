/*
 * Both kinds of number become text by splitting off the type, looking up its prefix in the code
 * table and appending the serial in decimal.
 */
#include "pelox/store/PointTexts.h"

#include "pelox/store/CodeTable.h"
#include "pelox/store/PointNumbers.h"

std::string registerNumberText(std::uint32_t number) {
    const std::uint32_t type = registerType(number);
    return std::string(codeText(static_cast<int>(type))) + std::to_string(registerSerial(number));
}

std::string pointNumberText(std::int32_t number) {
    // Negative values also take this branch and keep their minus sign.
    if (number < TYPE_FACTOR_P) return std::to_string(number);
    return std::string(codeText(pointType(number))) + std::to_string(pointSerial(number));
}

int registerClass(std::uint32_t number) { return static_cast<int>(registerClassOf(number)); }
