// What the point list shows, without the widget: the ten columns' captions,
// the cell texts of a point and the order of the register positions for a
// sort column and direction.
#pragma once

#include "pelox/store/ProjectStore.h"

#include <cstdint>
#include <string>

constexpr int POINT_COLUMNS = 10;

enum PointColumn {
    COLUMN_NUMBER = 0,
    COLUMN_CLASS,
    COLUMN_X,
    COLUMN_Y,
    COLUMN_HEIGHT_CLASS,
    COLUMN_H,
    COLUMN_MX,
    COLUMN_MY,
    COLUMN_MS,
    COLUMN_MH,
};

// Sort directions, as the settings and the header arrows know them.
constexpr int SORT_ASCENDING = 1;
constexpr int SORT_DESCENDING = 2;

// Header caption of column 0..9 (UTF-8); "" outside.
const char* pointColumnCaption(int column);

// The sort column kept in the settings: 0 when none is stored, and a stored
// value outside 0..9 falls back to the height column.
int sortColumnFromSetting(long stored, bool present);

// The cell text of a point in column 0..9 (cp1251); "" outside.
std::string pointCellText(const PointRecord& point, int column);

// The sort key of a point in column 0..9: the number orders by type, then
// serial (the class does not count); the class columns by the class; the
// measures by their value in thousandths, truncated. A point without height
// sorts as height 0. 64 bits, since northings and eastings of the national
// system in millimetres do not fit 32.
std::int64_t pointSortKey(const PointRecord& point, int column);

// rowPosition[1..br_points] = the register positions in the order the list
// shows them (stable: equal keys keep register order); rowPosition needs
// br_points + 1 entries. Returns the number of rows.
int orderRegisterPositions(const ProjectStore& store, int column, int direction, int* rowPosition);
