// Texts of the measurement editor, all cp1251: point display names, the cells
// of the measurement table and the check of a typed code.
#pragma once

#include "pelox/store/Records.h"

#include <cstdint>
#include <string>
#include <string_view>

// Columns of the measurement table.
enum MeasureColumn {
    COLUMN_TARGET,
    COLUMN_SIGNAL_HEIGHT,
    COLUMN_DIRECTION,
    COLUMN_ZENITH,
    COLUMN_SLOPE_DISTANCE,
    COLUMN_HORIZ_DISTANCE,
    COLUMN_HEIGHT_DIFF,
    COLUMN_CODE,
    MEASURECOLUMNCOUNT
};

// Display name of a PointNumber: below 10^6 the number itself, otherwise
// prefix, serial and class in brackets ("тт12(3)"), as the listings and the
// scheme view name their points.
std::string pointDisplayName(std::int32_t number);

// The text of a table cell: the value with its fixed decimals when its
// "measured" bit is set, "Не измерен(а/о)" otherwise; the target's name and
// the code as they are. An unknown column gives "".
std::string measureCellText(const MeasureRecord& measure, int column);

// The code as held (at most MEASURECODESIZE - 1 bytes, up to its NUL).
std::string measureCodeText(const MeasureRecord& measure);

// A code the field accepts: at most 10 characters, all decimal digits (the
// empty text included).
bool isMeasureCodeText(std::string_view text);
