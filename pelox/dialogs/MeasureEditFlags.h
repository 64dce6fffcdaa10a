// The participation rules of one measurement: which checks of the measurement
// editor are enabled and checked, what switching them does to the
// measureFlags bits, and which value fields show as counting. Pure functions
// of the flags, so that the window only asks and the rules are tested alone.
#pragma once

#include <cstdint>

// The checks of the group "Измерване:".
enum class MeasureCheck {
    TakesPart,      // "Измерването участва"
    InPlan,         // "... в плановата мрежа"
    InHeight,       // "... във височината мрежа"
    Direction,      // "Участва" of each value
    SlopeDistance,
    HorizDistance,
    HeightDiff,
};
constexpr int MEASURECHECKCOUNT = 7;

// The value fields of the group, in the order of their enabling rules.
enum class MeasureField {
    SignalHeight,
    Zenith,
    Direction,
    SlopeDistance,
    HorizDistance,
    HeightDiff,
    Code,
};
constexpr int MEASUREFIELDCOUNT = 7;

// Whether the check may be switched for a measurement with these flags.
bool measureCheckEnabled(MeasureCheck check, std::uint32_t flags);

// Whether the check shows as checked.
bool measureCheckChecked(MeasureCheck check, std::uint32_t flags);

// The flags after switching the check on or off. A measurement that would be
// left in neither network stops taking part as a whole instead and keeps its
// network bits for when it is switched on again. Bit 0x100 is never touched.
std::uint32_t switchMeasureCheck(MeasureCheck check, std::uint32_t flags, bool on);

// Whether the field shows its value as counting (the value fields stay
// read-only either way).
bool measureFieldEnabled(MeasureField field, std::uint32_t flags);
