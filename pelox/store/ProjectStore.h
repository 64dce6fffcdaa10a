// The whole open project in memory: every project table in fixed arrays, the
// project header and coordinate system, the adjustment parameters of the loaded
// data file, the lifecycle flags, the calculation protocol and the
// computation's tables and run state. PeloxWindow derives from it; the
// computation stages take it by reference.
//
// The store is about 11 MB: always allocate it on the heap
// (std::make_unique<ProjectStore>() or as a base of a heap-allocated window),
// never on the stack.
//
// Tables count rows from 1; row 0 is never a data row. A count that ends in a
// sentinel row (stationCount, networkPointCount, detailPointCount,
// closedTraverseCount, closedLevelLineCount) holds the number of rows plus 1.
// Strings hold cp1251 bytes.
#pragma once

#include "pelox/platform/Cp1251.h"
#include "pelox/platform/WorkArray.h"
#include "pelox/store/ComputeRecords.h"
#include "pelox/store/Limits.h"
#include "pelox/store/Records.h"

#include <cstdint>
#include <string>
#include <string_view>

// Results of insertPointAt.
constexpr int REGISTER_OK = 1;
constexpr int REGISTER_FULL = -1;          // 4001 points: no slot left
constexpr int REGISTER_BAD_POSITION = -2;  // position outside 1..br_points+1

// Message for a full register, cp1251 ("Надхвърлен е максималния брой точки").
const char* registerFullText();

struct ProjectStore {
    ProjectStore();
    ProjectStore(const ProjectStore&) = delete;
    ProjectStore& operator=(const ProjectStore&) = delete;
    virtual ~ProjectStore() = default;

    // ---- Lifecycle ------------------------------------------------------
    // Closes the project in memory (the data part): counts, flags, path,
    // header, coordinate system, parameters, station table, protocol, stage
    // words, the user prefixes and the computation counts. The main window
    // overrides it to close its child windows and empty the data-file tree as
    // well, and calls this one for the data.
    virtual void resetProject();
    void setDataModified() { dataModified = 1; }

    // ---- Point register (positions 1..br_points) -----------------------
    // Copies the record of position p into `out`; false (index check
    // reported, `out` untouched) for a position outside 1..br_points.
    bool getPointAt(int p, PointRecord& out) const;
    // Overwrites the slot of position p but keeps the slot's own number.
    bool replacePointAt(const PointRecord& record, int p);
    // Inserts the record (with its number) at position p (minus the result of
    // findPoint); REGISTER_OK, REGISTER_FULL or REGISTER_BAD_POSITION.
    int insertPointAt(const PointRecord& record, int p);
    // Removes position p; a position outside 1..br_points does nothing.
    bool removePointAt(int p);
    // Empties the register (the point editor's delete-all).
    void clearRegister();
    // The point at f gets the new number and moves to position t.
    bool renumberPoint(std::uint32_t newNumber, int f, int t);
    // Number of the point at position p; 0 (index check reported) outside 1..br_points.
    std::uint32_t registerNumberAt(int p) const;
    // Position of the number, or minus the position where it would be inserted.
    int findPoint(std::uint32_t number) const;
    // Stable sort of positions 1..br_points by number (unsigned).
    void sortRegister();
    // registerNumberText of the number in the given slot.
    std::string slotNumberText(int slot) const;
    // One line "%s(%d)\n" per position: number text and class.
    std::string pointListText() const;

    // ---- Map-sheet names (1970 system, frame of koorDat) ----------------
    std::string pointMapSheetName(int p) const;  // of the point at position p
    std::string mapSheetName(double X, double Y) const;

    // ---- Prefix table edits (mark the project modified) -----------------
    int addCode(std::string_view text);   // entry used, or -1 when full
    bool setCode(int i, std::string_view text);
    bool deleteCode(int i);               // refuses entries below 6

    // ---- Lifecycle state ------------------------------------------------
    std::string projectPath;              // "untitled.plx" when no project is open
    std::uint8_t dataModified = 0;
    std::uint8_t projectOpen = 0;
    std::int32_t projectModified = 0;
    CommDat commDat;
    KoorDat koorDat;

    // ---- Register -------------------------------------------------------
    std::int32_t pointOrder[MAXPOINTS]{};      // position -> slot
    std::string protocolText;                  // calculation protocol
    PointRecord points[MAXPOINTS]{};           // slots 1..slotCount

    // ---- Loaded data file -----------------------------------------------
    StationRecord stations[MAXPOINTS]{};       // rows 1..stationCount-1, sentinel at stationCount
    // Names of its instruments (Instruments.h), rows 0..instrumentNameCount-1.
    InstrumentName instrumentNames[MAXINSTRUMENTS]{};
    std::int32_t instrumentNameCount = 0;

    // ---- Computation tables ---------------------------------------------
    NetworkPoint Stn[MAXPOINTS]{};             // rows 1..networkPointCount-1
    MeasureRecord Dpi[MAXMEASURES]{};          // working copy of the measurements
    MeasureRecord measurements[MAXMEASURES]{}; // measurements of the loaded data file
    NpRow Np[MAXMEASURES]{};
    NdRow Nd[MAXMEASURES]{};
    NzRow Nz[MAXMEASURES]{};
    NhRow Nh[MAXMEASURES]{};
    // Stn rows that no direction or distance joins, points of the levelling
    // alone: the plan stages leave them out. Set by Pogi; 0 (in the plan)
    // wherever nothing set them.
    std::uint8_t outsidePlan[MAXPOINTS]{};
    AccuracyEstimate accuracyEstimates[MAXESTIMATES]{};  // slots 1..24
    DetailPoint detailPoints[MAXDETAILS]{};    // rows 1..detailPointCount-1

    std::int32_t br_points = 0;                // points in the register (compare unsigned)
    std::int32_t stationCount = 1;             // stations + 1 (compare unsigned)
    std::int32_t slotCount = 0;                // register slots used
    NetworkParams params{};
    ClosedLoop closedTraverses[MAXPOINTS]{};   // rows 1..closedTraverseCount-1
    ClosedLoop closedLevelLines[MAXPOINTS]{};  // rows 1..closedLevelLineCount-1

    // ---- Computation run state ------------------------------------------
    TextFile listingFile;                      // listing of the running stage
    std::int32_t networkPointCount = 1;
    std::int32_t firstNewPoint = 1;
    std::int32_t detailPointCount = 0;
    std::int32_t closedTraverseCount = 0;
    std::int32_t closedLevelLineCount = 0;
    std::int32_t codedLineCount = 0;
    std::int32_t planWeightModel = 0;
    std::int32_t trigLevelling = 1;
    std::int32_t heightWeightModel = 0;
    std::int32_t planStage = 0;                // 0 none, 1 Pogi, 2 Popm, 3 Pipm
    std::int32_t heightStage = 0;              // 0 none, 1 Pogi, 2 Ponm, 3 Pinm
    std::int32_t grossErrorCount = 0;
    double m0 = 0.0;                           // [cc]
    double m0Squared = 0.0;                    // [cc^2]
    double centringVariance = 0.0;             // [mm^2]
    double centringVarianceCc = 0.0;           // [cc^2 m^2]
    double heightSetupVariance = 0.0;          // [mm^2]
    double aSquared = 0.0;                     // [mm^2]
    double bPerMetre = 0.0;                    // [mm/m]
    double m0hSquared = 0.0;                   // [mm^2]
    double zenithVarianceMm = 0.0;             // [mm^2/m^2]
    double meanLevelDistance = 200.0;          // [m]
    std::string stopText;
    char detailText[DETAILTEXTSIZE]{};         // text buffer of the detail survey

    // ---- Work arrays ----------------------------------------------------
    std::int32_t pathList[MAXPOINTS]{};
    std::int32_t unknownIndex[MAXPOINTS]{};
    std::int32_t scratchRows[MAXMEASURES]{};
    std::int32_t scratchPoints[MAXPOINTS]{};
    // The packed normal matrix and the right-hand side of the adjustment that
    // runs, kept for the next pass and the next run.
    WorkArray normalMatrix;
    WorkArray normalTerms;
    CodedLine codedLines[MAXCODEDLINES]{};     // rows 1..codedLineCount

private:
    void resetData();
    void compactSlots();
};
