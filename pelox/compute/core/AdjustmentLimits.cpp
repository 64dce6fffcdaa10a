/*
 * Keeps the allowed range of each adjustment parameter, checks a parameter set against these
 * ranges and words the range and the value for messages. The enum value ties it together: it picks
 * the row of the limits table and the field of NetworkParams, and the check walks through it from
 * 0 up to count.
 */
#include "pelox/compute/core/AdjustmentLimits.h"

#include <cmath>
#include <cstdio>

namespace {

// Upper limits are far beyond any instrument, short of values that would
// put a weight or a cofactor outside the float range of the tables.
constexpr ParameterLimit kLimits[] = {
    {"Klasp", "Клас на плановата мрежа", "", 2, 20, false},
    {"Mr", "Ср. кв. грешка за измерена посока", "cc", 0.1, 10000, true},
    {"a", "Константа a на далекомера", "mm", 0.1, 1000, true},
    {"b", "Константа b на далекомера", "mm/km", 0, 1000, false},
    {"tci", "Точност на центриране на инструмента", "mm", 0, 1000, false},
    {"tcs", "Точност на центриране на сигнала", "mm", 0, 1000, false},
    {"Klasv", "Клас на височинната мрежа", "", 1, 20, false},
    {"Mz", "Ср. кв. грешка за измерен зенитен ъгъл", "cc", 0.1, 10000, true},
    {"mdh", "Ср. кв. за измерено превишение", "mm", 0.1, 1000, true},
    {"tvi", "Точност на височината на инструмента", "mm", 0, 1000, false},
    {"tvs", "Точност на височината на сигнала", "mm", 0, 1000, false},
};
// Only the number of rows is checked here. Rows are picked by enum value, so a new parameter needs
// its row at the same position, and a case in parameterValue.
static_assert(sizeof kLimits / sizeof kLimits[0] == static_cast<int>(AdjustmentParameter::count),
              "one limit per parameter");

std::string number(double v) {
    if (!std::isfinite(v)) return "(не е число)";
    char text[32];
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}

std::string withUnit(const std::string& text, const char* unit) {
    return *unit ? text + " " + unit : text;
}

}  // namespace

// Passing count would read past the table, so a result of firstParameterOutside must be compared
// with count first.
const ParameterLimit& parameterLimit(AdjustmentParameter which) { return kLimits[static_cast<int>(which)]; }

double parameterValue(const NetworkParams& p, AdjustmentParameter which) {
    switch (which) {
    case AdjustmentParameter::Klasp: return p.Klasp;
    case AdjustmentParameter::Mr: return p.Mr;
    case AdjustmentParameter::a: return p.a;
    case AdjustmentParameter::b: return p.b;
    case AdjustmentParameter::tci: return p.tci;
    case AdjustmentParameter::tcs: return p.tcs;
    case AdjustmentParameter::Klasv: return p.Klasv;
    case AdjustmentParameter::Mz: return p.Mz;
    case AdjustmentParameter::mdh: return p.mdh;
    case AdjustmentParameter::tvi: return p.tvi;
    case AdjustmentParameter::tvs: return p.tvs;
    case AdjustmentParameter::count: break;
    }
    return 0.0;
}

bool withinLimit(const ParameterLimit& limit, double value) {
    if (!std::isfinite(value) || std::fabs(value) > 3e38) return false;
    const float v = static_cast<float>(value);
    const float low = static_cast<float>(limit.low), high = static_cast<float>(limit.high);
    return (limit.lowExcluded ? v > low : v >= low) && v <= high;
}

// Returns the first failing parameter in enum order, or count when all fit; later failures show
// only once the earlier ones are corrected.
AdjustmentParameter firstParameterOutside(const NetworkParams& p) {
    for (int k = 0; k < static_cast<int>(AdjustmentParameter::count); ++k) {
        const auto which = static_cast<AdjustmentParameter>(k);
        if (!withinLimit(parameterLimit(which), parameterValue(p, which))) return which;
    }
    return AdjustmentParameter::count;
}

// The first word tells whether the lower bound itself is allowed: Mr gives "над 0.1 до 10000 cc",
// Klasp gives "от 2 до 20" with no unit.
std::string limitText(const ParameterLimit& limit) {
    return withUnit((limit.lowExcluded ? "над " : "от ") + number(limit.low) + " до " + number(limit.high), limit.unit);
}

std::string parameterWithValue(const ParameterLimit& limit, double value) {
    return std::string(limit.label) + " (" + limit.name + ") = " + withUnit(number(value), limit.unit);
}
