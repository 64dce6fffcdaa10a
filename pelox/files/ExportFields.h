// Values as the exchange files write them. The import reads a field back
// from its printed decimals, so the writers decide on the printed value, not
// the stored one: a value that rounding would carry onto a limit the import
// refuses (400 gon, 100 km, 10^8 m) is written as the nearest value inside,
// a direction wraps to 0 after rounding, and no field shows "-0".
// Values beyond the survey ranges are written as they stand: the import then
// refuses that line with its own message rather than take a made-up value.
#pragma once

#include <string>

namespace exports {

// v as "%.*f" with `decimals` decimals prints it and the import reads it
// back; negative zero becomes zero. Not finite: 0.
double printedValue(double v, int decimals);

// A direction in gon, 4 decimals, in [0, 400) after rounding.
double writtenDirection(double gon);

// A zenith angle in gon, 4 decimals: (0, 400) after rounding, since the
// import takes 0 for "no zenith angle" and refuses 400.
double writtenZenith(double gon);

// A measured length, 3 decimals: a positive one stays positive (0 is "none")
// and below MAXSURVEYDISTANCE.
double writtenLength(double metres);

// A level's leg length in km, 5 decimals: positive and below
// MAXSURVEYDISTANCE like any length.
double writtenLegKm(double metres);

// A height difference, 4 decimals, below MAXSURVEYHEIGHT in size (from there
// on the store means "none").
double writtenHeightDiff(double metres);

// An instrument height, 3 decimals, below MAXSURVEYHEIGHT in size, as the
// import takes it.
double writtenInstrumentHeight(double metres);

// A plan coordinate with `decimals` decimals, below MAXSURVEYCOORDINATE in size.
double writtenCoordinate(double metres, int decimals);

// Appends a field printed with its width to a line of fixed columns: when the
// field fills its width and would touch the text before it, a blank goes
// between them, so two numbers never run together.
void appendField(std::string& line, const std::string& field);

}  // namespace exports
