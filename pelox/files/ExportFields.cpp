/*
 * Rounds values by printing and parsing them, so each decision rests on the number a reader of the
 * text gets. The written functions choose unit, decimals and limit, and most go through
 * belowLimit.
 */
#include "pelox/files/ExportFields.h"

#include "pelox/store/SurveyRanges.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace exports {

namespace {

double quantum(int decimals) { return std::pow(10.0, -decimals); }

// |v| inside the open limit is written below it; a value beyond stays.
double belowLimit(double v, int decimals, double limit) {
    const double written = printedValue(v, decimals);
    // With limit 400 and 4 decimals, 399.99996 prints as 400.0000 and becomes 399.9999; copysign
    // keeps the sign.
    if (std::fabs(v) < limit && std::fabs(written) >= limit)
        return printedValue(std::copysign(limit - quantum(decimals), v), decimals);
    return written;
}

}  // namespace

double printedValue(double v, int decimals) {
    if (!std::isfinite(v)) return 0.0;
    char text[400];
    std::snprintf(text, sizeof text, "%.*f", decimals, v);
    const double back = std::strtod(text, nullptr);
    // Minus zero equals zero, so this also drops the sign of a rounded -0.00001.
    return back == 0.0 ? 0.0 : back;
}

double writtenDirection(double gon) {
    double v = printedValue(gon, 4);
    // Wrapping follows rounding: 399.99996 becomes 400 and then 0. Negative values and those from
    // 800 up stay.
    if (v >= FULLCIRCLEGON && v < 2 * FULLCIRCLEGON) v = printedValue(v - FULLCIRCLEGON, 4);
    return v;
}

double writtenZenith(double gon) {
    const double q = quantum(4);
    double v = belowLimit(gon, 4, FULLCIRCLEGON);
    // A tiny positive angle such as 0.00003 becomes 0.0001 instead of zero.
    if (gon > 0.0 && v == 0.0) v = printedValue(q, 4);
    return v;
}

double writtenLength(double metres) {
    double v = belowLimit(metres, 3, MAXSURVEYDISTANCE);
    if (metres > 0.0 && v == 0.0) v = printedValue(quantum(3), 3);
    return v;
}

double writtenLegKm(double metres) {
    double v = belowLimit(metres / 1000.0, 5, MAXSURVEYDISTANCE / 1000.0);
    // 0.004 m is 0.000004 km, which prints as zero, so 0.00001 is written.
    if (metres > 0.0 && v == 0.0) v = printedValue(quantum(5), 5);
    return v;
}

double writtenHeightDiff(double metres) { return belowLimit(metres, 4, MAXSURVEYHEIGHT); }

double writtenInstrumentHeight(double metres) { return belowLimit(metres, 3, MAXSURVEYHEIGHT); }

double writtenCoordinate(double metres, int decimals) { return belowLimit(metres, decimals, MAXSURVEYCOORDINATE); }

void appendField(std::string& line, const std::string& field) {
    // The added blank shifts the later columns by one.
    if (!line.empty() && !field.empty() && line.back() != ' ' && field.front() != ' ') line += ' ';
    line += field;
}

}  // namespace exports
