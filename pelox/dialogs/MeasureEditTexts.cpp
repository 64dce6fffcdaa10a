/*
 * Turns one measurement row into the texts of its table cells and tests codes before they are
 * stored. Value cells share one helper that chooses between the formatted number and a wording
 * according to the column's own flag bit; the target and the code bypass it.
 */
#include "pelox/dialogs/MeasureEditTexts.h"

#include "pelox/dialogs/NumberText.h"

#include "pelox/platform/Cp1251.h"
#include "pelox/store/PointNumbers.h"
#include "pelox/store/PointTexts.h"

#include <cmath>
#include <cstring>

namespace {

constexpr std::size_t CODEFIELDSIZE = 10;

// The value with its decimals when measured, else the "not measured" text.
std::string valueText(bool measured, double value, int decimals, const char* notMeasured)
{
    return measured ? formatFixed(value, decimals) : std::string(cp1251::lit(notMeasured));
}

}  // namespace

std::string pointDisplayName(std::int32_t number)
{
    // Detail points have no class to show, so they skip the brackets.
    if (isDetailPoint(number))
        return pointNumberText(number);
    return pointNumberText(number) + '(' + std::to_string(pointClass(number)) + ')';
}

std::string measureCodeText(const MeasureRecord& measure)
{
    // The length search is bounded by the array, so a code that fills it without a NUL is not read
    // past its end.
    return std::string(measure.code, strnlen(measure.code, sizeof measure.code));
}

std::string measureCellText(const MeasureRecord& m, int column)
{
    using namespace measureFlags;
    // Heights and distances show 3 decimals, the two angles 4. The wording differs by column to
    // agree in gender with its heading.
    switch (column) {
    case COLUMN_TARGET:
        return pointDisplayName(m.target);
    case COLUMN_SIGNAL_HEIGHT:
        return valueText(m.flags & SignalHeightGiven, m.signalHeight, 3, "Не измерена");
    case COLUMN_DIRECTION:
        return valueText(m.flags & DirectionMeasured, m.direction, 4, "Не измерен");
    case COLUMN_ZENITH:
        return valueText(m.flags & ZenithMeasured, m.zenith, 4, "Не измерен");
    case COLUMN_SLOPE_DISTANCE:
        return valueText(m.flags & SlopeMeasured, m.slopeDistance, 3, "Не измерено");
    case COLUMN_HORIZ_DISTANCE:
        return valueText(m.flags & HorizMeasured, m.horizDistance, 3, "Не измерено");
    case COLUMN_HEIGHT_DIFF:
        return valueText(m.flags & HeightDiffMeasured, m.heightDiff, 3, "Не измерено");
    case COLUMN_CODE:
        return measureCodeText(m);
    default:
        return std::string();
    }
}

bool isMeasureCodeText(std::string_view text)
{
    if (text.size() > CODEFIELDSIZE)
        return false;
    // The plain range comparison does not depend on the locale and also rejects cp1251 letters,
    // whose char values may be negative.
    for (char c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}
