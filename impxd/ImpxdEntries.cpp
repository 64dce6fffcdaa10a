// The five C entries: a thin layer that turns the program's arguments into
// the readers' and their results into malloc'ed buffers.
#include "impxd/CoordImport.h"
#include "impxd/ImpxdApi.h"
#include "impxd/MeasureImport.h"

#include "pelox/platform/Cp1251.h"

#include <fx.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <type_traits>

namespace {

// Owned by the plug-in, valid until it is unloaded, as the entries promise
// the program; what a read found goes back through the caller's arguments.
FX::FXString measureReport;
// Kept apart from measureReport, so that a coordinate read leaves the text of the last measurement
// read, which the caller may still point at, as it was.
FX::FXString pointReport;
// Lent to a caller whose params slot holds null, and zeroed at that moment. It also seeds the read
// when the caller gives no slot at all.
NetworkParams ownParams{};

// One line for each kind of input, a description with its patterns in brackets. The measurement
// lines come first and the coordinate lines after them; the two counts below must follow any
// change here.
const char* patternsUtf8() {
    return "DPI файл (*.dpi,*.DPI)\n"
           "Измервания - всички файлове (*)\n"
           "Координатен файл (*.kor,*.KOR)\n"
           "Координати - всички файлове (*)";
}
constexpr int MEASURE_ENTRIES = 2;
constexpr int POINT_ENTRIES = 2;

// A null string object and one without text both become an empty string, so the readers never see
// a null path or class code.
std::string text(const FX::FXString* s) { return s && s->text() ? std::string(s->text()) : std::string(); }

// The copy is made with calloc and memcpy because the caller gets ownership across a C interface
// and releases it with free(). T must therefore be a plain record without constructors or owned
// memory.
template <typename T>
T* copyToMalloc(const std::vector<T>& rows) {
    // An empty list still gets one zeroed record: calloc of 0 elements may return null, which the
    // callers take as running out of memory.
    const std::size_t n = rows.empty() ? 1 : rows.size();
    T* buffer = static_cast<T*>(std::calloc(n, sizeof(T)));
    if (buffer && !rows.empty()) std::memcpy(buffer, rows.data(), rows.size() * sizeof(T));
    return buffer;
}

// The caller gets a pointer to the plug-in's own string and must not free it. The text changes
// with the next read that uses the same report. A null `out` is allowed, and the text is then only
// kept here.
void setReport(FX::FXString& report, FX::FXString** out, const std::string& text) {
    report = text.c_str();
    if (out) *out = &report;
}

}  // namespace

extern "C" {

// Works in two calls. With a null buffer, `*length` receives the bytes needed, terminating zero
// included; with a buffer, `*length` is its capacity and is left unchanged. A text that does not
// fit is cut, without any sign to the caller.
__attribute__((visibility("default"))) void _EnumPatterns(char* buffer, int* length) {
    if (!length) return;
    const char* patterns = cp1251::lit(patternsUtf8());
    const int size = static_cast<int>(std::strlen(patterns)) + 1;
    if (!buffer) {
        *length = size;
        return;
    }
    // Without room for even the terminating zero nothing is written. A capacity of 1 gives an
    // empty string.
    if (*length <= 0) return;
    // n leaves one byte for the terminating zero: a capacity of 10 copies 9 bytes and ends the
    // text at buffer[9], while a capacity of `size` or more copies the whole text.
    const int n = *length < size ? *length - 1 : size - 1;
    std::memcpy(buffer, patterns, static_cast<std::size_t>(n));
    buffer[n] = '\0';
}

__attribute__((visibility("default"))) int _getMeasureEntrys(void) { return MEASURE_ENTRIES; }

// These lines follow the measurement ones in the pattern list, so the first of them is line
// MEASURE_ENTRIES, counted from 0.
__attribute__((visibility("default"))) int _getPointEntrys(void) { return POINT_ENTRIES; }

}  // extern "C"

namespace {

// The measurement import of every entry; `instruments` (the caller's, may be
// null) gets the instruments the file states, one name a line.
int readMeasureEntry(const FX::FXString* path, StationRecord** stations, int* count, MeasureRecord** measures,
                     NetworkParams** params, const FX::FXString* recodePath, const FX::FXString* classCode,
                     int classCheck, float maxSignalHeight, char (*codeTable)[3], FX::FXString** report,
                     int maxStations, int maxMeasures, FX::FXString* instruments) {
    // The outputs are cleared before the arguments are checked, so that a refused call does not
    // leave old pointers or counts with the caller.
    if (instruments) *instruments = "";
    if (stations) *stations = nullptr;
    if (measures) *measures = nullptr;
    if (count) *count = 0;
    // The code table is required because reading may add prefixes to it. A null path is not
    // refused here; it reaches the reader as an empty one.
    if (!stations || !measures || !count || !codeTable) {
        setReport(measureReport, report, cp1251::lit("Грешни аргументи на вход на данни.\n"));
        return 0;
    }
    // No exception may cross the C interface, so whatever is thrown below ends as a report and a
    // return of 0.
    try {
        impxd::MeasureOptions options;
        options.recodePath = text(recodePath);
        options.classCode = text(classCode);
        options.classCheck = classCheck != 0;
        // NaN, infinity, zero and negative values leave the default of MeasureOptions, 15 m, in
        // force.
        if (std::isfinite(maxSignalHeight) && maxSignalHeight > 0.0f) options.maxSignalHeight = maxSignalHeight;
        // A negative bound counts as 0, which stops the read at the first station; a bound above
        // the table size is cut to it.
        options.maxStations = std::clamp(maxStations, 0, impxd::IMPORT_MAX_STATIONS);
        options.maxMeasures = std::clamp(maxMeasures, 0, impxd::IMPORT_MAX_MEASURES);

        NetworkParams* block = nullptr;
        if (params) {
            // The caller has a slot but no block, so it is given the plug-in's own, emptied of
            // what an earlier read left. A block the caller brings is used in place, both as the
            // seed and as the target of the values found.
            if (!*params) {
                ownParams = NetworkParams{};
                *params = &ownParams;
            }
            block = *params;
        }
        impxd::MeasureImport result;
        const bool ok = impxd::readMeasureFile(text(path), options, codeTable, block ? *block : ownParams, result);
        // The tables are copied even when `ok` is false, as they hold valid end rows then too. The
        // caller may thus get buffers to free together with a return of 0.
        StationRecord* st = copyToMalloc(result.stations);
        MeasureRecord* ms = copyToMalloc(result.measures);
        // One of the two may have been allocated, so both are freed; free() accepts the null one.
        // The caller's pointers are still null here.
        if (!st || !ms) {
            std::free(st);
            std::free(ms);
            setReport(measureReport, report, cp1251::lit("Не достига памет!!!\n"));
            return 0;
        }
        *stations = st;
        *measures = ms;
        *count = result.stationCount();
        // The names keep their order, so line k, counted from 1, belongs to the stations whose
        // importBlock is k.
        if (instruments) {
            std::string names;
            for (const std::string& name : result.instruments) names += name + "\n";
            *instruments = names.c_str();
        }
        // The block is overwritten only by a successful read that found parameters. Otherwise it
        // keeps the values it had when the read began.
        if (ok && block && result.paramsFound) *block = result.params;
        setReport(measureReport, report, result.report);
        return ok ? 1 : 0;
    } catch (...) {
        setReport(measureReport, report, cp1251::lit("Не достига памет!!!\n"));
        return 0;
    }
}

}  // namespace

extern "C" {

// For a caller whose tables already hold data: maxStations and maxMeasures say how much room is
// left. `ext` is accepted for the signature only, here and in the other entries.
__attribute__((visibility("default"))) int _readmeasureWithin(const FX::FXString* path, const FX::FXString* ext,
                                                               StationRecord** stations, int* count,
                                                               MeasureRecord** measures, NetworkParams** params,
                                                               const FX::FXString* recodePath,
                                                               const FX::FXString* classCode, int classCheck,
                                                               float maxSignalHeight, char (*codeTable)[3],
                                                               FX::FXString** report, int maxStations,
                                                               int maxMeasures) {
    (void)ext;
    // Without an instruments string the names are dropped, though the stations still carry their
    // importBlock numbers.
    return readMeasureEntry(path, stations, count, measures, params, recodePath, classCode, classCheck,
                            maxSignalHeight, codeTable, report, maxStations, maxMeasures, nullptr);
}

// Takes the same bounds as _readmeasureWithin and also hands back the instrument names that the
// importBlock numbers refer to.
__attribute__((visibility("default"))) int _readmeasureInstruments(
    const FX::FXString* path, const FX::FXString* ext, StationRecord** stations, int* count, MeasureRecord** measures,
    NetworkParams** params, const FX::FXString* recodePath, const FX::FXString* classCode, int classCheck,
    float maxSignalHeight, char (*codeTable)[3], FX::FXString** report, int maxStations, int maxMeasures,
    FX::FXString* instruments) {
    (void)ext;
    return readMeasureEntry(path, stations, count, measures, params, recodePath, classCode, classCheck,
                            maxSignalHeight, codeTable, report, maxStations, maxMeasures, instruments);
}

// Reads with the full table bounds, for a caller that starts from empty tables.
__attribute__((visibility("default"))) int _readmeasure(const FX::FXString* path, const FX::FXString* ext,
                                                         StationRecord** stations, int* count,
                                                         MeasureRecord** measures, NetworkParams** params,
                                                         const FX::FXString* recodePath,
                                                         const FX::FXString* classCode, int classCheck,
                                                         float maxSignalHeight, char (*codeTable)[3],
                                                         FX::FXString** report) {
    (void)ext;
    return readMeasureEntry(path, stations, count, measures, params, recodePath, classCode, classCheck,
                            maxSignalHeight, codeTable, report, impxd::IMPORT_MAX_STATIONS,
                            impxd::IMPORT_MAX_MEASURES, nullptr);
}

// Reads coordinates under the same contract as the measurement entries: outputs cleared first, a
// malloc'ed buffer for the caller to free, and a report owned by the plug-in.
__attribute__((visibility("default"))) int _readdataRecoded(const FX::FXString* path, const FX::FXString* ext,
                                                              PointRecord** points, int* count,
                                                              const FX::FXString* recodePath, char (*codeTable)[3],
                                                              FX::FXString** report) {
    (void)ext;
    if (points) *points = nullptr;
    if (count) *count = 0;
    if (!points || !count || !codeTable) {
        setReport(pointReport, report, cp1251::lit("Грешни аргументи на вход на данни.\n"));
        return 0;
    }
    try {
        std::vector<PointRecord> records;
        // The trailing underscore keeps this from hiding the helper text(), which the next line
        // calls.
        std::string text_;
        const bool ok = impxd::readCoordinateFile(text(path), text(recodePath), codeTable, records, text_);
        // Copied whatever `ok` says. An empty list gives one zeroed record with a count of 0, and
        // that buffer must be freed too.
        PointRecord* buffer = copyToMalloc(records);
        if (!buffer) {
            setReport(pointReport, report, cp1251::lit("Не достига памет!!!\n"));
            return 0;
        }
        *points = buffer;
        *count = static_cast<int>(records.size());
        setReport(pointReport, report, text_);
        return ok ? 1 : 0;
    } catch (...) {
        setReport(pointReport, report, cp1251::lit("Не достига памет!!!\n"));
        return 0;
    }
}

__attribute__((visibility("default"))) int _readdata(const FX::FXString* path, const FX::FXString* ext,
                                                      PointRecord** points, int* count, char (*codeTable)[3],
                                                      FX::FXString** report) {
    // The null recodePath reaches the reader as an empty path.
    return _readdataRecoded(path, ext, points, count, nullptr, codeTable, report);
}

}  // extern "C"

// The program calls the entries through the typedefs of ImpxdApi.h.
static_assert(std::is_same_v<decltype(&_EnumPatterns), ImpxdEnumPatterns>, "entry signature");
// A C symbol carries no parameter types, so neither linking nor a lookup by name would notice a
// changed signature. These checks stop the build instead.
static_assert(std::is_same_v<decltype(&_getMeasureEntrys), ImpxdGetMeasureEntrys>, "entry signature");
static_assert(std::is_same_v<decltype(&_getPointEntrys), ImpxdGetPointEntrys>, "entry signature");
static_assert(std::is_same_v<decltype(&_readmeasure), ImpxdReadMeasure>, "entry signature");
static_assert(std::is_same_v<decltype(&_readdata), ImpxdReadData>, "entry signature");
static_assert(std::is_same_v<decltype(&_readdataRecoded), ImpxdReadDataRecoded>, "entry signature");
static_assert(std::is_same_v<decltype(&_readmeasureWithin), ImpxdReadMeasureWithin>, "entry signature");
static_assert(std::is_same_v<decltype(&_readmeasureInstruments), ImpxdReadMeasureInstruments>, "entry signature");
