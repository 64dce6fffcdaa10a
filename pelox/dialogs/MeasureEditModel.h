// The measurement editor's working copies of the loaded data file's stations
// and measurements, and every edit made to them, without widgets. The store is
// read once when the copies are made and written only by saveTo, so that
// closing the editor without saving leaves it untouched.
//
// The copies keep the store's conventions: station rows 1..copyCount()-1, the
// sentinel at row copyCount() whose `first` is the number of measurements + 1
// (measureEnd()); station s owns the measurement rows first(s)..first(s+1)-1.
// Edits only rename, flag and remove rows, never add any, so the copies stay
// within what the data file accepts.
#pragma once

#include "pelox/dialogs/MeasureEditFlags.h"
#include "pelox/store/ProjectStore.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

enum class MeasureCopyStatus {
    Done,
    TooManyStations,      // station count outside 1..MAXSTATIONS
    TooManyMeasurements,  // the sentinel's `first` outside 1..MAXMEASURES-1
    Inconsistent,         // station blocks that do not rise within 1..the sentinel's `first`
    OutOfMemory,
};

// What the renumbering of detail points did.
struct DetailRenumbering {
    int count = 0;                  // targets renumbered
    std::vector<int> restartsAfter; // the count at each restart from 1
};

class MeasureEditModel {
public:
    // Makes the copies of the store's station and measurement tables after
    // checking their counts (status() tells whether it could).
    explicit MeasureEditModel(const ProjectStore& store);

    MeasureCopyStatus status() const { return copyStatus; }
    bool hasCopies() const { return copyStatus == MeasureCopyStatus::Done; }
    // The message for a status other than Done (cp1251), "" for Done.
    std::string statusMessage() const;

    // Hands the copies back: stationCount, station rows 0..copyCount, the
    // measurement rows 0..measureEnd-1, and dataModified = 1. False (store
    // untouched) without copies.
    bool saveTo(ProjectStore& store) const;

    bool isModified() const { return modified; }

    // ---- Reading the copies ---------------------------------------------
    int copyCount() const { return count; }  // stations + 1
    int measureEnd() const;                  // the sentinel's `first`
    bool isStation(int s) const { return s >= 1 && s < count; }
    bool isMeasure(int r) const { return r >= 1 && r < measureEnd(); }
    // Whether measurement row r belongs to station s.
    bool ownsMeasure(int s, int r) const;
    // Row s (0..copyCount) of the station copy; rows 0..measureEnd of the
    // measurement copy. Callers keep to those ranges.
    const StationRecord& station(int s) const { return stationCopy[static_cast<std::size_t>(s)]; }
    const MeasureRecord& measure(int r) const { return measureCopy[static_cast<std::size_t>(r)]; }
    int firstMeasure(int s) const;     // 0 for no station
    int measureCount(int s) const;     // 0 for no station
    int orientationCount(int s) const; // targets with type and class
    const StationRecord* stationRows() const { return stationCopy.data(); }
    const MeasureRecord* measureRows() const { return measureCopy.data(); }

    // ---- Station edits (false and nothing changed for no station) -------
    // A height beyond what a survey can have (SurveyRanges.h) is refused.
    bool setInstrumentHeight(int s, double metres);
    bool setHeightClass(int s, int heightClass);
    bool setStationTakesPart(int s, bool on);
    bool renameStation(int s, std::int32_t number);
    // Removes the station with its measurements; later measurement rows and
    // station rows move down.
    bool removeStation(int s);

    // ---- Measurement edits on row r (false for no measurement) ----------
    // Refused when the check is not enabled for the measurement's flags.
    bool switchCheck(int r, MeasureCheck check, bool on);
    bool setSignalHeight(int r, double metres);  // refused as setInstrumentHeight
    // Refused unless isMeasureCodeText.
    bool setCode(int r, std::string_view digits);
    bool renameTarget(int r, std::int32_t number);
    // Removes row r of station s; the later rows move down one.
    bool removeMeasure(int s, int r);

    // ---- Edits over all rows ---------------------------------------------
    // Every station and target numbered `from` gets `to`; the number of rows
    // changed. Equal numbers change nothing (and mark nothing).
    int renameEverywhere(std::int32_t from, std::int32_t to);
    // Numbers the detail targets (below 10^6) from `start` (1..999998) in row
    // order, starting again at 1 after 999999.
    DetailRenumbering renumberDetailTargets(int start);

private:
    bool checkSource(const ProjectStore& store);

    std::vector<StationRecord> stationCopy;
    std::vector<MeasureRecord> measureCopy;
    int count = 0;
    MeasureCopyStatus copyStatus = MeasureCopyStatus::Done;
    bool modified = false;
};
