/*
 * Splits a coded point number into type, serial and class for display.
 */
#include "pelox/compute/core/NetworkPointName.h"

#include "pelox/store/CodeTable.h"
#include "pelox/store/PointNumbers.h"

#include <string>

std::string networkPointName(const ProjectStore&, std::int32_t n) {
    if (n < TYPE_FACTOR_P) return std::to_string(n);
    const int type = pointType(n);
    // The bound is checked before the prefix lookup, so a type from MAXCODE up gives just serial
    // and class, such as "15(8)".
    std::string text = type < MAXCODE ? codeText(type) : "";
    text += std::to_string(pointSerial(n));
    text += '(';
    text += std::to_string(pointClass(n));
    text += ')';
    return text;
}

std::string stnName(const ProjectStore& s, int i) {
    if (i < 0 || i >= MAXPOINTS) return std::string();
    return networkPointName(s, s.Stn[i].number);
}
