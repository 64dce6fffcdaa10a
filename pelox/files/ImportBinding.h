// The import plug-in as the program uses it: loading libimpxd.so and its
// entries, calling the two readers, checking every buffer the plug-in hands
// back before it is trusted, fitting an imported data set into the store's
// limits and appending it, and the backups that "Отказ" restores. No widget
// here: the main window's import command shows the dialogs and boxes.
//
// Texts are cp1251.
#pragma once

#include "impxd/ImpxdApi.h"
#include "pelox/platform/DynamicLibrary.h"
#include "pelox/store/Limits.h"
#include "pelox/store/Records.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

struct ProjectStore;

// ---- The library --------------------------------------------------------

struct ImpxdPlugin {
    platform::DynamicLibrary library;
    ImpxdEnumPatterns enumPatterns = nullptr;
    ImpxdGetMeasureEntrys getMeasureEntrys = nullptr;
    ImpxdGetPointEntrys getPointEntrys = nullptr;
    ImpxdReadMeasure readMeasure = nullptr;
    ImpxdReadData readData = nullptr;
    ImpxdReadDataRecoded readDataRecoded = nullptr;  // optional
    ImpxdReadMeasureWithin readMeasureWithin = nullptr;  // optional
    ImpxdReadMeasureInstruments readMeasureInstruments = nullptr;  // optional

    // Loads IMPXD_LIBRARY_NAME (beside the program first) and looks up the
    // five entries and the optional recoding coordinate entry; any of them
    // may be missing. False when the library
    // cannot be loaded (library.errorCode() / errorText() say why).
    bool load();
    // Loads the given file instead (tests).
    bool load(const std::string& file);

    // The pattern list (cp1251, entries separated by "\n"); empty without
    // _EnumPatterns or when it gives no text.
    std::string patternText() const;
    // Formats of each kind; a missing entry or a negative answer counts 0.
    int measureEntrys() const;
    int pointEntrys() const;
};

// "No DLL! %ld\n" with the loader's error code.
std::string noLibraryText(long errorCode);

// A buffer that the plug-in allocated with malloc: freed with free.
template <typename T>
class PluginBuffer {
public:
    PluginBuffer() = default;
    ~PluginBuffer() { reset(); }
    PluginBuffer(const PluginBuffer&) = delete;
    PluginBuffer& operator=(const PluginBuffer&) = delete;

    void reset()
    {
        std::free(data_);
        data_ = nullptr;
    }
    T* get() const { return data_; }
    T** out() { return &data_; }  // for the plug-in to store into (reset first)
    // Whole records the allocation holds (0 for null).
    std::size_t capacity() const;

private:
    T* data_ = nullptr;
};

// Usable bytes of a malloc'ed block (0 for null).
std::size_t allocatedBytes(const void* block);

template <typename T>
std::size_t PluginBuffer<T>::capacity() const
{
    return allocatedBytes(data_) / sizeof(T);
}

// ---- Measurement import -------------------------------------------------

struct MeasureRequest {
    std::string path;            // the DPI file
    std::string recodePath;      // ".cnv" table, may be empty
    std::string classCode = "KL";
    bool classCheck = false;
    float maxSignalHeight = 15.0f;
    NetworkParams params{};      // the project's current parameters
    // The room left in the loaded data (importRoom); negative: the
    // plug-in's own bounds.
    int maxStations = -1;
    int maxMeasures = -1;
};

struct MeasureResult {
    int readOk = 0;              // what _readmeasure returned
    PluginBuffer<StationRecord> stations;
    int count = 0;               // n: stations + 1
    PluginBuffer<MeasureRecord> measures;
    NetworkParams params{};      // the block the plug-in designates after the call
    bool paramsGiven = false;    // false when it designated none
    std::string report;          // the plug-in's report (a null one is empty)
    // The instruments the file states (cp1251): a station's importBlock
    // k >= 1 names instruments[k - 1], 0 none.
    std::vector<std::string> instruments;
};

// Upper-case extension of the path without the dot ("" when none).
std::string importExtension(const std::string& path);

// Calls _readmeasureInstruments where the plug-in has it (within the
// request's room where one is given), else _readmeasureWithin with the room
// or _readmeasure, which state no instrument. False when the plug-in has
// neither entry (nothing called). The prefix table may gain prefixes.
bool callReadMeasure(const ImpxdPlugin& plugin, const MeasureRequest& request, char (*codeTable)[3],
                     MeasureResult& result);

// Empty when the plug-in's measurement buffers can be used; otherwise the
// reason, a line for the report. Checks: 1 <= n <= 4001, the rows 0..n of
// the stations and 0..E (E = first of row n) of the measurements inside
// their allocations, the first station at row 1, first rows rising up to
// E <= 30000, finite numbers in the rows taken and in the parameters, and
// the values flagged as measured within what a survey can have, at least
// one measurement when there are stations, and every station's instrument
// one the file states.
std::string checkMeasureResult(const MeasureResult& result);
// The same on plain arrays with the number of rows each holds (tests).
std::string checkMeasureBuffers(const StationRecord* stations, std::size_t stationRows, int count,
                                const MeasureRecord* measures, std::size_t measureRows);
bool paramsAreFinite(const NetworkParams& params);

// The stations and measurements that the loaded data (S = stationCount, B
// = the first free measurement row) still have room for: the bounds of
// fitImportIntoStore, for the plug-in to stop at the first line not taken.
struct ImportRoom {
    int stations = 0;
    int measures = 0;
};
ImportRoom importRoom(int S, int B);

// The part of an import that fits into the store.
struct ImportTake {
    int count = 1;    // n kept: stations kept + 1
    int endRow = 1;   // first row of the plug-in's row n kept (measurements + 1)
};

// With S = stationCount and B = the first free measurement row of the store:
// stations are taken while S stays at most MAXSTATIONS (the bound the data
// file reader accepts), then only the leading stations whose measurements
// end at most at row MAXMEASURES - 1 of the store (B + E - 1, again the
// reader's bound). A cut appends its note to `report` and the count of the
// stations taken; the plug-in's lines "Станциите са повече от N" and
// "Въведени станции: N, измервания: M" are set to what the project lets in,
// so that every line names the same count.
ImportTake fitImportIntoStore(int S, int B, const StationRecord* stations, int count, std::string& report);

// The instrument for the stations of the next import: one above the highest
// the data file knows (the last number stays once it is reached).
std::uint16_t nextImportBlock(const ProjectStore& store);

// Which instruments an import's stations are: the ones the file states, by
// their names (an instrument of the data file so named, else a new one of
// that name), and for the stations it states none of, the surveyor's answer
// at the import: an instrument of the data file (the file is added to its
// files) or, with -1, a new one named by the file.
struct ImportInstruments {
    std::vector<std::string> stated;  // MeasureResult::instruments
    int answer = -1;
    std::string file;                 // the file's name without its folder (cp1251)
};

// Appends the plug-in's stations 1..take.count-1 after the store's stations
// and their measurement rows after its measurements, each station's first
// row rebased and its instrument resolved (ImportInstruments; without them
// a new instrument without name); the store's end row follows. Sets no flag.
// False (nothing written) when the take does not fit, which
// fitImportIntoStore prevents.
bool appendImport(ProjectStore& store, const StationRecord* stations, const MeasureRecord* measures,
                  const ImportTake& take, const ImportInstruments& instruments = ImportInstruments());

// The name of the file without its folder, as an instrument lists it (cp1251).
std::string importFileName(const std::string& path);

// Field by field (padding bytes do not count; +0 equals -0).
bool sameParams(const NetworkParams& a, const NetworkParams& b);

// ---- Coordinate import --------------------------------------------------

struct PointResult {
    int readOk = 0;
    PluginBuffer<PointRecord> points;
    int count = 0;
    std::string report;
};

bool callReadData(const ImpxdPlugin& plugin, const std::string& path, char (*codeTable)[3], PointResult& result,
                  const std::string& recodePath = std::string());

// Empty when the points can be merged: 0 <= count <= MAXREGISTER, the
// records inside the allocation, and every record one the point file takes
// (pointRecordFault). The result must also hold at least one point.
std::string checkPointResult(const PointResult& result);
std::string checkPointBuffer(const PointRecord* points, std::size_t rows, int count);

// ---- What "Отказ" restores ----------------------------------------------

// The register as it stands: slots 0..slotCount, order 0..br_points.
struct RegisterBackup {
    std::vector<PointRecord> slots;
    std::vector<std::int32_t> order;
    std::int32_t brPoints = 0;
    std::int32_t slotCount = 0;
};

// False when the copies cannot be allocated (the register is not touched).
bool backupRegister(const ProjectStore& store, RegisterBackup& backup);
// The earlier points in their earlier order as a compact table: position i
// in slot i, slotCount = br_points.
void restoreRegister(ProjectStore& store, const RegisterBackup& backup);

// The whole prefix table.
struct CodeTableBackup {
    char codes[MAXCODE][3]{};
};

void backupCodeTable(const char (*table)[3], CodeTableBackup& backup);
void restoreCodeTable(char (*table)[3], const CodeTableBackup& backup);
bool codeTableChanged(const char (*table)[3], const CodeTableBackup& backup);
