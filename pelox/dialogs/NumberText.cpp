/*
 * Reads numbers out of typed text and writes numbers as text. Reading trims the front, then
 * from_chars takes the leading number and ignores what follows, so "12.5 m" gives 12.5. Text
 * without a number gives 0 rather than an error. from_chars and to_chars do not depend on the
 * locale; the snprintf path does, so it swaps a decimal comma for '.'.
 */
#include "pelox/dialogs/NumberText.h"

#include <cerrno>
#include <cfloat>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>

namespace {

// The text from its first non-blank character, with a leading '+' dropped
// (from_chars takes only '-'). Returns false when a second sign follows.
bool numberStart(std::string_view& text)
{
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    text.remove_prefix(i);
    if (!text.empty() && text[0] == '+') {
        text.remove_prefix(1);
        // from_chars would accept the '-' left behind a dropped '+', and "+-5" would read as -5.
        if (!text.empty() && (text[0] == '-' || text[0] == '+'))
            return false;
    }
    return true;
}

// Only digits, '.', sign and exponent make a number here: from_chars would
// also take "inf" and "nan".
bool startsLikeNumber(std::string_view text)
{
    std::size_t i = 0;
    if (i < text.size() && text[i] == '-')
        ++i;
    if (i < text.size() && text[i] == '.')
        ++i;
    return i < text.size() && text[i] >= '0' && text[i] <= '9';
}

std::string formatWith(const char* format, double value)
{
    if (!std::isfinite(value))
        value = 0.0;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, value);
    std::string text(buffer);
    for (char& c : text)
        if (c == ',')
            c = '.';  // in case a decimal-comma locale is active
    return text;
}

}  // namespace

double readDecimal(std::string_view text)
{
    if (!numberStart(text) || !startsLikeNumber(text))
        return 0.0;
    double value = 0.0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // "1e999" fails in ec, while "1e39" parses but exceeds FLT_MAX; both give 0.
    if (result.ec != std::errc() || !std::isfinite(value) || std::fabs(value) > FLT_MAX)
        return 0.0;
    return value;
}

long readInteger(std::string_view text)
{
    if (!numberStart(text))
        return 0;
    long long value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // On overflow from_chars leaves value at 0, so the sign in the text picks the end: twenty
    // nines give INT_MAX.
    if (result.ec == std::errc::result_out_of_range)
        return !text.empty() && text[0] == '-' ? INT_MIN : INT_MAX;
    if (result.ec != std::errc())
        return 0;
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<long>(value);
}

std::string formatG6(double value)
{
    return formatWith("%.6G", value);
}

std::string formatShortG(double value)
{
    return formatWith("%g", value);
}

std::string formatFixed(double value, int decimals)
{
    if (!std::isfinite(value))
        value = 0.0;
    char buffer[64];
    // to_chars writes no terminating zero, hence the end pointer; a result longer than the buffer
    // gives "0".
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    return result.ec == std::errc() ? std::string(buffer, result.ptr) : std::string("0");
}
