// Measurement import: a DPI file (numeric flavour with DOS numbers, keyword
// flavour, its MIK variant, and the layouts the converter writes) read into
// stations and measurements laid out as the program's tables want them.
#pragma once

#include "pelox/store/Records.h"

#include <string>
#include <vector>

namespace impxd {

// Bounds of what one import returns (the program's tables hold 4000 stations
// and rows 1..29999 of measurements with the end row after them).
constexpr int IMPORT_MAX_STATIONS = 4000;
constexpr int IMPORT_MAX_MEASURES = 29999;

struct MeasureOptions {
    std::string recodePath;          // ".cnv" table, empty for none
    std::string classCode = "KL";    // tag that gives a point's class ("KL3")
    bool classCheck = false;         // "Точки с указан клас"
    double maxSignalHeight = 15.0;   // [m]; higher signal heights are not used
    // What the data file still has room for. Reading stops at the first line
    // not taken, a whole station at a time, so that an import begun at that
    // line takes the rest.
    int maxStations = IMPORT_MAX_STATIONS;
    int maxMeasures = IMPORT_MAX_MEASURES;
};

struct MeasureImport {
    // Rows as the program's tables: row 0 unused, stations 1..n-1, row n the
    // end row whose `first` is the number of measurements + 1; measurements
    // 1..first(n)-1, and the row after them zeroed.
    std::vector<StationRecord> stations;
    std::vector<MeasureRecord> measures;
    bool paramsFound = false;
    NetworkParams params{};          // the caller's parameters with the file's values over them
    // The instruments the file states (its "Ins" lines, or the file of
    // instruments beside it), in the order met; a
    // station's importBlock k >= 1 is instruments[k - 1], 0 when the file
    // states none for it.
    std::vector<std::string> instruments;
    std::string report;              // cp1251

    int stationCount() const { return static_cast<int>(stations.size()) - 1; }  // n
    int measureCount() const { return static_cast<int>(measures.size()) - 2; }
};

// Reads `path`. `codeTable` may get new prefixes. `current` seeds `params`.
// False when nothing could be taken (file unreadable, no station, stations
// without a single sighting); the report says why. The result is consistent either way.
bool readMeasureFile(const std::string& path, const MeasureOptions& options, char (*codeTable)[3],
                     const NetworkParams& current, MeasureImport& out);

}  // namespace impxd
