/*
 * Turns field text into numbers for the parameter record, and into a refusal message when a
 * limited parameter breaks its limit.
 */
#include "pelox/dialogs/AdjParRules.h"

#include "pelox/dialogs/NumberText.h"

#include <algorithm>
#include <climits>
#include <cmath>

// The sign goes before the floor is applied: with floor 0.01, "-2" gives 2 and "0.004" gives 0.01.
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

std::string refusalOf(AdjustmentParameter which, std::string_view text)
{
    const ParameterLimit& limit = parameterLimit(which);
    const double value = readDecimal(text);
    // A number beyond a float reads 0: it is no 0 that was typed.
    const std::string_view mantissa = text.substr(0, text.find_first_of("eE"));
    // The exponent is cut off so that its digits do not count: "1e99" read as 0 is unreadable,
    // while "0e5" is a real zero and goes on to the limit check.
    const bool unreadable = value == 0.0 && mantissa.find_first_of("123456789") != std::string_view::npos;
    if (!unreadable && withinLimit(limit, value))
        return "";
    std::string shown(text);
    if (shown.empty())
        shown = "(празно)";
    return std::string("„") + limit.label + "“ = " + shown + "\nДопустимо е " + limitText(limit) + ".";
}
