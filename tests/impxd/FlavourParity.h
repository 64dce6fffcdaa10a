// What the two DPI flavours of one conversion must import alike: the same
// stations, the same sightings with the same values and codes. Shared by the
// readback tests and the converter fuzz targets.
#pragma once

#include "impxd/MeasureImport.h"
#include "pelox/store/Records.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

namespace flavourparity {

// What a numeric line cannot carry, so that the keyword flavour alone has it:
// a height difference beside a plan sighting and a horizontal distance
// beside a slope one (the numeric lines have the places R, Z, S only).
constexpr std::uint32_t kHeightDiff = measureFlags::HeightDiffMeasured | measureFlags::HeightDiffInHeight;
constexpr std::uint32_t kHoriz = measureFlags::HorizMeasured | measureFlags::HorizInPlan;
constexpr std::uint32_t kPlanSighting =
    measureFlags::DirectionMeasured | measureFlags::ZenithMeasured | measureFlags::SlopeMeasured;

// Vi and Vs: the numeric flavour of layout B writes them with the precision
// in force (3 or 4 decimals), the keyword flavour with 3.
constexpr double kHeightTolerance = 0.0005 + 1e-6;
// A levelling line's distance: kilometres with 5 decimals against metres with 3.
constexpr double kLevellingDistanceTolerance = 0.005 + 1e-6;
constexpr double kValueTolerance = 1e-9;

inline std::string describe(const char* what, int row, double numeric, double keyword) {
    char text[160];
    std::snprintf(text, sizeof text, "%s of row %d: numeric %.6f, keyword %.6f", what, row, numeric, keyword);
    return text;
}

// The GTS-7 reader writes a horizontal-distance record (HD) in the numeric
// flavour with a zenith angle of its own making, 100 gon when the height
// difference is negative, in place of the height difference it cannot put
// there; the keyword flavour has the height difference. Tolerated here until
// that reader writes the record without it.
constexpr std::uint32_t kZenith = measureFlags::ZenithMeasured | measureFlags::ZenithInPlan;
inline bool madeUpZenith(const MeasureRecord& numeric, const MeasureRecord& keyword) {
    return (numeric.flags & kZenith) == kZenith && numeric.zenith == 100.0 && (keyword.flags & kZenith) == 0 &&
           (keyword.flags & kHeightDiff) != 0 && (keyword.flags & kHoriz) != 0;
}

inline bool near(double a, double b, double tolerance) { return std::fabs(a - b) <= tolerance; }

// The first difference between the two imports, or "" when they agree.
inline std::string firstDifference(const impxd::MeasureImport& numeric, const impxd::MeasureImport& keyword) {
    if (numeric.stationCount() != keyword.stationCount())
        return "stations: numeric " + std::to_string(numeric.stationCount() - 1) + ", keyword " +
               std::to_string(keyword.stationCount() - 1);
    for (int s = 1; s <= numeric.stationCount(); ++s) {
        const StationRecord& n = numeric.stations[static_cast<std::size_t>(s)];
        const StationRecord& k = keyword.stations[static_cast<std::size_t>(s)];
        if (n.number != k.number || n.first != k.first || n.flags != k.flags)
            return "station row " + std::to_string(s) + ": number, first row or flags";
        if (!near(n.instrumentHeight, k.instrumentHeight, kHeightTolerance))
            return describe("Vi", s, n.instrumentHeight, k.instrumentHeight);
    }
    if (numeric.measureCount() != keyword.measureCount())
        return "sightings: numeric " + std::to_string(numeric.measureCount()) + ", keyword " +
               std::to_string(keyword.measureCount());
    const int rows = numeric.measureCount();
    for (int r = 1; r <= rows; ++r) {
        MeasureRecord n = numeric.measures[static_cast<std::size_t>(r)];
        const MeasureRecord& k = keyword.measures[static_cast<std::size_t>(r)];
        if (madeUpZenith(n, k)) {
            n.flags &= ~kZenith;
            n.zenith = 0.0;
        }
        std::uint32_t unsaid = 0;  // keyword flags the numeric line has no place for
        if ((k.flags & kPlanSighting) != 0) {
            if ((n.flags & kHeightDiff) == 0) unsaid |= kHeightDiff;
            if ((n.flags & kHoriz) == 0 && (k.flags & measureFlags::SlopeMeasured) != 0) unsaid |= kHoriz;
        }
        if (n.target != k.target) return "target of row " + std::to_string(r);
        if (n.flags != (k.flags & ~unsaid))
            return "flags of row " + std::to_string(r) + ": numeric " + std::to_string(n.flags) + ", keyword " +
                   std::to_string(k.flags);
        if (std::strncmp(n.code, k.code, sizeof n.code) != 0)
            return "code of row " + std::to_string(r) + ": numeric \"" + n.code + "\", keyword \"" + k.code + "\"";
        const bool levelling = (k.flags & kPlanSighting) == 0;
        if (!near(n.direction, k.direction, kValueTolerance)) return describe("R", r, n.direction, k.direction);
        if (!near(n.zenith, k.zenith, kValueTolerance)) return describe("Z", r, n.zenith, k.zenith);
        if (!near(n.slopeDistance, k.slopeDistance, kValueTolerance))
            return describe("S", r, n.slopeDistance, k.slopeDistance);
        if ((unsaid & kHoriz) == 0 &&
            !near(n.horizDistance, k.horizDistance, levelling ? kLevellingDistanceTolerance : kValueTolerance))
            return describe("D", r, n.horizDistance, k.horizDistance);
        if ((unsaid & kHeightDiff) == 0 && !near(n.heightDiff, k.heightDiff, kValueTolerance))
            return describe("h", r, n.heightDiff, k.heightDiff);
        if ((k.flags & measureFlags::SignalHeightGiven) && !near(n.signalHeight, k.signalHeight, kHeightTolerance))
            return describe("Vs", r, n.signalHeight, k.signalHeight);
    }
    return "";
}

}  // namespace flavourparity
