// The measurement editor's station list without widgets: which station rows
// it shows for a filter text, in which order, and the filter texts it accepts.
// Texts are cp1251.
#pragma once

#include "pelox/dialogs/MeasureEditModel.h"

#include <string>
#include <string_view>
#include <vector>

// The orders of the sort selector; Row until the user picks one.
enum class StationOrder {
    Row,
    NameAscending,   // display names byte by byte (cp1251 values)
    NameDescending,
    TypeAscending,   // the type digits, equal types by the whole PointNumber
    TypeDescending,
    ClassAscending,  // the whole PointNumber (class, type, serial)
    ClassDescending,
};
constexpr int STATIONORDERCOUNT = 6;  // the selector's options, NameAscending on

// The station rows whose display name contains the filter (case-sensitive;
// an empty filter keeps all), sorted by the order; equal keys keep row order.
std::vector<int> stationListRows(const MeasureEditModel& model, std::string_view filter, StationOrder order);

// A filter the field accepts while typing: the form of a display name or a
// beginning of one - at most two Cyrillic letters (0xC0..0xFF), at most six
// digits, then optionally "(", at most two digits and ")".
bool isStationFilterText(std::string_view text);

// The filter for a station's display name: the part before its first "(".
std::string stationFilterOf(std::string_view displayName);

// Where the current item goes when one of `count` items has been removed:
// the same index, or the one before it past the end; -1 when none is left.
int itemAfterRemoval(int index, int count);
