// Display name of a PointNumber in listings, protocol and views (cp1251).
#pragma once

#include "pelox/store/ProjectStore.h"

#include <cstdint>
#include <string>

// Below 10^6 the number itself ("%d"); otherwise prefix, serial and class in
// brackets, e.g. "пт15(8)". A type beyond the prefix table shows no prefix.
std::string networkPointName(const ProjectStore& s, std::int32_t number);

// The name of Stn row i (the empty text for a row outside the table).
std::string stnName(const ProjectStore& s, int i);
