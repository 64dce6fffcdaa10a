// Numbers typed into the dialogs' fields, read and shown in the "C" locale.
#pragma once

#include <string>
#include <string_view>

// The leading decimal number of the text (blanks before it skipped, a sign
// allowed); 0 for an empty or non-numeric text and for a value that is not
// finite or lies outside the range of a float, so that no field ever yields
// NaN or infinity.
double readDecimal(std::string_view text);

// The leading decimal integer of the text; 0 when there is none. Values
// beyond the 32-bit range are held at its ends.
long readInteger(std::string_view text);

// The general format with 6 significant digits ("%.6G"); a value that is not
// finite shows as 0.
std::string formatG6(double value);

// The shortest form with 6 significant digits ("%g").
std::string formatShortG(double value);

// Fixed decimals ("%.*f"); a value that is not finite shows as 0.
std::string formatFixed(double value, int decimals);
