// Collects stations and measurements for both DPI flavours: resolves the
// names, checks the values and the table bounds, and keeps the rows
// consistent (rising first rows, the end row, nothing past the bounds).
#pragma once

#include "impxd/ImportReport.h"
#include "impxd/MeasureImport.h"
#include "impxd/PointNames.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace impxd {

// One observation as a line gives it; absent values are not flagged.
struct Observation {
    bool hasR = false, hasZ = false, hasS = false, hasD = false, hasH = false, hasVs = false;
    bool directionInPlan = true;  // false: a measured direction not used in the plan network
    double R = 0, Z = 0, S = 0, D = 0, h = 0, Vs = 0;
    std::string code;             // cp1251
};

// A point of a DOS number by its name (cp1251, prefix and number) and class.
struct DosPointName {
    std::string name;
    int pointClass = 0;
};

class MeasureBuilder {
public:
    MeasureBuilder(MeasureImport& out, ImportReport& report, NameResolver& names, const MeasureOptions& options);

    // Further lines are not read once a bound has been passed.
    bool stopped() const { return stopped_; }

    // `pointClass` -1 when the line gives none. A station that is not taken
    // makes its observations be reported and skipped too.
    void addStation(const TextLine& line, const std::string& name, bool dosNumbers, int pointClass, double Vi);
    // The stations after an instrument line were measured by that
    // instrument (MeasureImport::instruments).
    void setInstrument(const std::string& name);
    // The instruments a file beside the DPI states, by the station line they
    // begin at (readInstrumentMarks).
    void setInstrumentMarks(std::map<int, std::string> marks) { marks_ = std::move(marks); }
    // The names and classes of DOS numbers (readDosPointNames): such a
    // number is read as its name.
    void setDosPointNames(std::map<std::string, DosPointName> names) { dosNames_ = std::move(names); }

    // A station line that could not be read: its observations are skipped.
    void stationNotTaken() {
        haveStation_ = true;
        stationTaken_ = false;
    }
    // Values outside what a survey can have, and a line without a single
    // measured value, are refused with a report line; a face II direction is
    // taken reduced to face I.
    void addObservation(const TextLine& line, const std::string& name, bool dosNumbers, int pointClass,
                        const Observation& obs);

    // Closes the tables with the end rows. In a file that holds total-station
    // sightings too, the section lengths of its levelling lines are kept out
    // of the plan network: they are sums of staff sight lengths, no measured
    // distances.
    void finish();

    int stations() const { return stationsTaken_; }
    int measures() const { return measuresTaken_; }
    // Every row taken is a height difference without a plan value: a file
    // of levelling lines alone, as a level writes it.
    bool levellingOnly() const { return measuresTaken_ > 0 && heightDiffsAlone_ == measuresTaken_; }

private:
    bool pointNumber(const TextLine& line, const std::string& name, bool dosNumbers, int pointClass,
                     std::int32_t& number);
    // Reading stops at the line: it and all after it are left unread.
    void stopAt(int lineNumber);
    // The station being read did not fit: it is dropped with its rows and
    // with all the report said from its line on, and reading stops there.
    void dropStationAndStop();

    MeasureImport& out_;
    ImportReport& report_;
    NameResolver& names_;
    const MeasureOptions& options_;
    bool stopped_ = false;
    bool haveStation_ = false;
    bool stationTaken_ = false;
    int stationsTaken_ = 0;
    int measuresTaken_ = 0;
    bool planSightings_ = false;            // a row with R, Z or S
    std::vector<std::size_t> levellingRows_;  // rows of h and D alone
    int heightDiffsAlone_ = 0;              // rows of h, with or without D
    std::uint16_t instrument_ = 0;          // of the stations to come
    std::map<int, std::string> marks_;      // instruments by their station lines
    std::map<std::string, DosPointName> dosNames_;

    // Where the station being read began, to drop it whole.
    struct StationStart {
        int line = 0;
        ImportReport::Mark report;
        std::size_t firstRow = 0;
        int measuresTaken = 0;
        int heightDiffsAlone = 0;
        bool planSightings = false;
    } stationStart_;
};

// The class tag of a token: the class code followed by the class digits.
// True when the token is a tag; `pointClass` is its class, or -1 when the
// digits are missing or out of 0..20.
bool parseClassTag(const std::string& token, const std::string& classCode, int& pointClass);

}  // namespace impxd
