#include "pelox/dialogs/AdjParRules.h"

#include "pelox/dialogs/NumberText.h"

#include <algorithm>
#include <climits>
#include <cmath>

float readFloored(std::string_view text, double floor)
{
    const double value = std::fabs(readDecimal(text));
    return static_cast<float>(value < floor ? floor : value);
}

float readSigned(std::string_view text)
{
    return static_cast<float>(readDecimal(text));
}

int readAbsInteger(std::string_view text)
{
    const long value = readInteger(text);
    // -2^31 has no positive counterpart in 32 bits.
    return value == INT_MIN ? INT_MAX : static_cast<int>(std::labs(value));
}

int clampWeightModel(int model)
{
    return std::clamp(model, 0, WEIGHT_MODEL_MAX);
}

int clampClass(int klass)
{
    return std::clamp(klass, CLASS_MIN, CLASS_MAX);
}
