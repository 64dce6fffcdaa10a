#pragma once
// Code page 1251 text of the converter. Every file the converter reads or
// writes and every text a reader hands to the user holds cp1251 bytes; the
// sources keep their Cyrillic literals in UTF-8 and convert them here.

#include <string>
#include <string_view>

namespace mirvane {

// UTF-8 to cp1251; a character that cp1251 lacks becomes '?', and so does
// each byte of a broken sequence.
std::string Utf8ToCp1251(std::string_view utf8);

// cp1251 to UTF-8 (for a toolkit or a terminal that shows the texts); the one
// unassigned byte 0x98 becomes '?'.
std::string Cp1251ToUtf8(std::string_view cp1251);

}  // namespace mirvane
