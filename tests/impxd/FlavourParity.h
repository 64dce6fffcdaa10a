// What the two DPI flavours of one conversion must import alike: the same
// stations, the same sightings with the same values and codes, as far as
// the numeric lines have places for them. Shared by the readback tests and
// the converter fuzz targets.
#pragma once

#include "impxd/MeasureImport.h"
#include "impxd/PointNames.h"
#include "pelox/store/PointNumbers.h"
#include "pelox/store/Records.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace flavourparity {

constexpr std::uint32_t kHoriz = measureFlags::HorizMeasured | measureFlags::HorizInPlan;
constexpr std::uint32_t kPlanSighting =
    measureFlags::DirectionMeasured | measureFlags::ZenithMeasured | measureFlags::SlopeMeasured;

// The keyword file cut to what a numeric line can carry, the places R, Z and
// S: a sighting's height difference is dropped (a sighting with no other
// value goes), and a horizontal distance beside a slope one. The converter's
// levelling lines, plain or with the fillers "Vs 0.000  Z 100.0000", keep
// their values.
// The stand-in station of sightings before any station ("Stn " name " Vi 1"
// or name "  Vi 1", named "1" or the smallest number free in the file): the
// numeric flavour writes it with its first sighting line, so one without a
// sighting line under it has no numeric twin.
inline bool standInLine(const std::string& line) {
    if (line.compare(0, 4, "Stn ") != 0) return false;
    std::size_t at = 4;
    const std::size_t digits = at;
    while (at < line.size() && line[at] >= '0' && line[at] <= '9') ++at;
    if (at == digits) return false;
    const std::string rest = line.substr(at);
    return rest == " Vi 1\r\n" || rest == "  Vi 1\r\n";
}

inline std::string dropIdleStandIns(const std::string& text) {
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = text.find('\n', at);
        lines.push_back(text.substr(at, end == std::string::npos ? std::string::npos : end + 1 - at));
        at = end == std::string::npos ? text.size() : end + 1;
    }
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        bool sighting = false;
        // Sightings may be indented (" Nt ", the further sights of a levelling block in 10).
        for (std::size_t k = i + 1; k < lines.size() && lines[k].compare(0, 4, "Stn ") != 0 && !sighting; ++k) {
            const std::size_t text = lines[k].find_first_not_of(' ');
            sighting = text != std::string::npos && lines[k].compare(text, 3, "Nt ") == 0;
        }
        if (!standInLine(lines[i]) || sighting) out += lines[i];
    }
    return out;
}

inline std::string numericShare(const std::string& keywordText) {
    std::string out;
    std::size_t at = 0;
    while (at < keywordText.size()) {
        std::size_t end = keywordText.find('\n', at);
        end = end == std::string::npos ? keywordText.size() : end + 1;
        const std::string line = keywordText.substr(at, end - at);
        at = end;
        std::vector<std::string> tokens;
        std::size_t i = 0;
        while (i < line.size()) {
            while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r' || line[i] == '\n')) ++i;
            const std::size_t from = i;
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' && line[i] != '\n') ++i;
            if (i > from) tokens.push_back(line.substr(from, i - from));
        }
        std::size_t values = tokens.size(), code = tokens.size();
        // "Vs" begins the values when a number follows it; otherwise it is a
        // point so named ("Nt Vs h 1.0000 D 27.000").
        for (std::size_t k = 0; k < tokens.size(); ++k) {
            char* end = nullptr;
            const bool number = k + 1 < tokens.size() && (std::strtod(tokens[k + 1].c_str(), &end), *end == '\0');
            if (tokens[k] == "Vs" && number && values == tokens.size()) values = k;
            if (tokens[k] == "Cd" && values < k) {
                code = k;
                break;
            }
        }
        if (values == tokens.size()) {
            out += line;
            continue;
        }
        const auto valueOf = [&](const char* key) -> const std::string* {
            for (std::size_t k = values; k + 1 < code; ++k)
                if (tokens[k] == key) return &tokens[k + 1];
            return nullptr;
        };
        const std::string* z = valueOf("Z");
        const std::string* vs = valueOf("Vs");
        const auto place = [&](const char* key) {
            for (std::size_t k = values; k + 1 < code; ++k)
                if (tokens[k] == key) return k;
            return code;
        };
        // The levelling sight's fillers come in its own order: Vs, Z, h, D,
        // and D always.
        const bool levellingOrder =
            place("Vs") < place("Z") && place("Z") < place("h") && place("h") < place("D") && place("D") < code;
        const bool filler = z && *z == "100.0000" && vs && *vs == "0.000" && !valueOf("R") && !valueOf("S") &&
                            levellingOrder;
        const auto positive = [](const std::string* v) { return v && std::strtod(v->c_str(), nullptr) > 0.0; };
        const bool slope = positive(valueOf("S"));  // "S 0.000" is none
        const bool carried = valueOf("R") || (z && !filler) || slope || positive(valueOf("D"));
        // A sighting whose only value is h has no numeric line at all.
        if (!filler && !carried && valueOf("h") && tokens[0] == "Nt") continue;
        std::string kept;
        for (std::size_t k = 0; k < tokens.size(); ++k) {
            const bool dropped = k >= values && k + 1 < code &&
                                 ((!filler && tokens[k] == "h") || (slope && tokens[k] == "D"));
            if (dropped) {
                ++k;
                continue;
            }
            kept += (kept.empty() ? "" : " ") + tokens[k];
        }
        out += kept + "\r\n";
    }
    return dropIdleStandIns(out);
}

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

// A six-digit number 10xxxx..28xxxx is a DOS number in the numeric flavour
// (type and number), a plain number in the keyword flavour.
inline bool samePoint(std::int32_t numeric, std::int32_t keyword, const char (*numericCodes)[3]) {
    if (numeric == keyword) return true;
    if (pointType(keyword) != 0) return false;
    int type = 0;
    long serial = 0;
    impxd::decodeDosNumber(pointSerial(keyword), numericCodes, type, serial);
    return type != 0 && numeric == makePointNumber(pointClass(keyword), type, static_cast<std::int32_t>(serial));
}

inline bool near(double a, double b, double tolerance) { return std::fabs(a - b) <= tolerance; }

// The first difference between the import of the numeric file and that of
// the keyword file's numeric share, or "" when they agree.
// `numericCodes`: the prefix table after the numeric import.
inline std::string firstDifference(const impxd::MeasureImport& numeric, const impxd::MeasureImport& keyword,
                                   const char (*numericCodes)[3]) {
    if (numeric.stationCount() != keyword.stationCount())
        return "stations: numeric " + std::to_string(numeric.stationCount() - 1) + ", keyword " +
               std::to_string(keyword.stationCount() - 1);
    for (int s = 1; s <= numeric.stationCount(); ++s) {
        const StationRecord& n = numeric.stations[static_cast<std::size_t>(s)];
        const StationRecord& k = keyword.stations[static_cast<std::size_t>(s)];
        if (!samePoint(n.number, k.number, numericCodes) || n.first != k.first || n.flags != k.flags)
            return "station row " + std::to_string(s) + ": number, first row or flags";
        if (!near(n.instrumentHeight, k.instrumentHeight, kHeightTolerance))
            return describe("Vi", s, n.instrumentHeight, k.instrumentHeight);
    }
    if (numeric.measureCount() != keyword.measureCount())
        return "sightings: numeric " + std::to_string(numeric.measureCount()) + ", keyword " +
               std::to_string(keyword.measureCount());
    const int rows = numeric.measureCount();
    for (int r = 1; r <= rows; ++r) {
        const MeasureRecord& n = numeric.measures[static_cast<std::size_t>(r)];
        const MeasureRecord& k = keyword.measures[static_cast<std::size_t>(r)];
        if (!samePoint(n.target, k.target, numericCodes)) return "target of row " + std::to_string(r);
        if (n.flags != k.flags)
            return "flags of row " + std::to_string(r) + ": numeric " + std::to_string(n.flags) + ", keyword " +
                   std::to_string(k.flags);
        if (std::strncmp(n.code, k.code, sizeof n.code) != 0)
            return "code of row " + std::to_string(r) + ": numeric \"" + n.code + "\", keyword \"" + k.code + "\"";
        const bool levelling = (k.flags & kPlanSighting) == 0;
        if (!near(n.direction, k.direction, kValueTolerance)) return describe("R", r, n.direction, k.direction);
        if (!near(n.zenith, k.zenith, kValueTolerance)) return describe("Z", r, n.zenith, k.zenith);
        if (!near(n.slopeDistance, k.slopeDistance, kValueTolerance))
            return describe("S", r, n.slopeDistance, k.slopeDistance);
        if (!near(n.horizDistance, k.horizDistance, levelling ? kLevellingDistanceTolerance : kValueTolerance))
            return describe("D", r, n.horizDistance, k.horizDistance);
        if (!near(n.heightDiff, k.heightDiff, kValueTolerance))
            return describe("h", r, n.heightDiff, k.heightDiff);
        if ((k.flags & measureFlags::SignalHeightGiven) && !near(n.signalHeight, k.signalHeight, kHeightTolerance))
            return describe("Vs", r, n.signalHeight, k.signalHeight);
    }
    return "";
}

}  // namespace flavourparity
