/*
 * Takes a file read by the import plug-in through to the project's store. The two callers turn a
 * request into plug-in arguments and collect buffers, report and parameters; the checks then
 * decide whether those buffers can be read; fitImportIntoStore shortens an accepted measurement
 * import and appendImport writes it. The order matters, since the last two index the plug-in's
 * arrays on the strength of a check that returned an empty text. In the store and in the station
 * buffers rows count from 1, and the row after the last station is an end row whose `first` is the
 * row after the last measurement.
 */
#include "pelox/files/ImportBinding.h"

#include "pelox/files/PointFile.h"
#include "pelox/platform/Cp1251.h"
#include "pelox/store/Instruments.h"
#include "pelox/store/ProjectStore.h"
#include "pelox/store/SurveyRanges.h"

#include <fx.h>
#include <malloc.h>

#include <cmath>
#include <algorithm>
#include <cstring>
#include <limits>
#include <new>

// ---- The library --------------------------------------------------------

bool ImpxdPlugin::load()
{
    return load(IMPXD_LIBRARY_NAME);
}

bool ImpxdPlugin::load(const std::string& file)
{
    // The entries are cleared before the library is opened, so that after a failed load each one
    // reads as absent instead of keeping an address from an earlier load.
    enumPatterns = nullptr;
    getMeasureEntrys = nullptr;
    getPointEntrys = nullptr;
    readMeasure = nullptr;
    readData = nullptr;
    readDataRecoded = nullptr;
    readMeasureWithin = nullptr;
    readMeasureInstruments = nullptr;
    if (!library.open(file))
        return false;
    enumPatterns = library.function<ImpxdEnumPatterns>(IMPXD_ENUM_PATTERNS);
    getMeasureEntrys = library.function<ImpxdGetMeasureEntrys>(IMPXD_GET_MEASURE_ENTRYS);
    getPointEntrys = library.function<ImpxdGetPointEntrys>(IMPXD_GET_POINT_ENTRYS);
    readMeasure = library.function<ImpxdReadMeasure>(IMPXD_READ_MEASURE);
    readData = library.function<ImpxdReadData>(IMPXD_READ_DATA);
    readDataRecoded = library.function<ImpxdReadDataRecoded>(IMPXD_READ_DATA_RECODED);
    readMeasureWithin = library.function<ImpxdReadMeasureWithin>(IMPXD_READ_MEASURE_WITHIN);
    readMeasureInstruments = library.function<ImpxdReadMeasureInstruments>(IMPXD_READ_MEASURE_INSTRUMENTS);
    // Success means that the library opened, not that it has the entries: whoever calls one tests
    // its pointer first.
    return true;
}

std::string ImpxdPlugin::patternText() const
{
    if (!enumPatterns)
        return std::string();
    int length = 0;
    // Called twice: without a buffer the plug-in gives the length, then it fills a buffer of that
    // size. The second call gets the length in a copy, so whatever it stores there cannot move the
    // closing NUL out of the buffer.
    enumPatterns(nullptr, &length);
    // A pattern list is a few lines; anything beyond this is not one.
    constexpr int MAX_PATTERN_TEXT = 1 << 16;
    if (length <= 1 || length > MAX_PATTERN_TEXT)
        return std::string();
    std::vector<char> buffer(static_cast<std::size_t>(length) + 1, '\0');
    int given = length;
    enumPatterns(buffer.data(), &given);
    buffer[static_cast<std::size_t>(length)] = '\0';  // NUL even if the plug-in wrote none
    return std::string(buffer.data());
}

int ImpxdPlugin::measureEntrys() const
{
    const int m = getMeasureEntrys ? getMeasureEntrys() : 0;
    return m > 0 ? m : 0;
}

int ImpxdPlugin::pointEntrys() const
{
    const int p = getPointEntrys ? getPointEntrys() : 0;
    return p > 0 ? p : 0;
}

std::string noLibraryText(long errorCode)
{
    char text[64];
    std::snprintf(text, sizeof text, "No DLL! %ld\n", errorCode);
    return text;
}

std::size_t allocatedBytes(const void* block)
{
    // The allocator may set aside more than was asked for, so this bounds what can be read without
    // leaving the block; it does not show that the plug-in filled it. It holds for blocks from
    // malloc alone.
    return block ? malloc_usable_size(const_cast<void*>(block)) : 0;
}

// ---- Measurement import -------------------------------------------------

namespace {

// The bytes go over as they are, with their length and without any conversion, so a path reaches
// the plug-in as the file system spelled it.
FX::FXString fxText(const std::string& bytes)
{
    return FX::FXString(bytes.c_str(), static_cast<FX::FXint>(bytes.size()));
}

std::string reportText(const FX::FXString* report)
{
    if (!report)
        return std::string();
    return std::string(report->text(), static_cast<std::size_t>(report->length()));
}

bool isFiniteValue(double v)
{
    return std::isfinite(v);
}

// The values a measurement's flags call measured are readings a survey can have.
bool withinSurvey(const MeasureRecord& m)
{
    namespace mf = measureFlags;
    const auto measured = [&m](std::uint32_t bit) { return (m.flags & bit) != 0; };
    // Each line reads "not measured, or in range": a value left in a field whose flag is off does
    // not refuse the import. That such a value is at least finite is tested separately in
    // checkMeasureBuffers.
    return (!measured(mf::DirectionMeasured) || IsGonReading(m.direction)) &&
           (!measured(mf::ZenithMeasured) || IsGonReading(m.zenith)) &&
           (!measured(mf::SlopeMeasured) || IsSurveyDistance(m.slopeDistance)) &&
           (!measured(mf::HorizMeasured) || IsSurveyDistance(m.horizDistance)) &&
           (!measured(mf::HeightDiffMeasured) || IsSurveyHeight(m.heightDiff)) &&
           (!measured(mf::SignalHeightGiven) || IsSurveyHeight(m.signalHeight));
}

}  // namespace

std::string importExtension(const std::string& path)
{
    const std::string::size_type slash = path.rfind('/');
    const std::string::size_type dot = path.rfind('.');
    // A dot before the last slash belongs to a folder: "/jobs.old/site" has no extension, while
    // "/jobs.old/site.dpi" gives "DPI".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return std::string();
    std::string ext = path.substr(dot + 1);
    for (char& c : ext)
        c = cp1251::toUpper(c);
    return ext;
}

bool callReadMeasure(const ImpxdPlugin& plugin, const MeasureRequest& request, char (*codeTable)[3],
                     MeasureResult& result)
{
    // The bounded entry needs both limits; with either one negative the call goes to an entry
    // without bounds or gets the largest int as its bound.
    const bool within = plugin.readMeasureWithin && request.maxStations >= 0 && request.maxMeasures >= 0;
    if (!plugin.readMeasure && !within)
        return false;
    // The old blocks are freed first because out() hands over the bare pointer: a new address
    // stored over a live one would leak the block. The refusal above comes earlier still and
    // leaves the result as it was.
    result.stations.reset();
    result.measures.reset();
    result.count = 0;
    result.paramsGiven = false;

    const FX::FXString path = fxText(request.path);
    const FX::FXString ext = fxText(importExtension(request.path));
    const FX::FXString recode = fxText(request.recodePath);
    const FX::FXString classCode = fxText(request.classCode);
    // The plug-in writes into the block the pointer designates: our copy,
    // or a block of its own that it points to instead.
    NetworkParams copy = request.params;
    NetworkParams* params = &copy;
    FX::FXString* report = nullptr;
    const int classCheck = request.classCheck ? 1 : 0;
    FX::FXString names;
    // Without a room given the plug-in's own bounds hold.
    const int unbounded = std::numeric_limits<int>::max();
    if (plugin.readMeasureInstruments)
        result.readOk = plugin.readMeasureInstruments(&path, &ext, result.stations.out(), &result.count,
                                                      result.measures.out(), &params, &recode, &classCode,
                                                      classCheck, request.maxSignalHeight, codeTable, &report,
                                                      within ? request.maxStations : unbounded,
                                                      within ? request.maxMeasures : unbounded, &names);
    else
        result.readOk = within ? plugin.readMeasureWithin(&path, &ext, result.stations.out(), &result.count,
                                                          result.measures.out(), &params, &recode, &classCode,
                                                          classCheck, request.maxSignalHeight, codeTable, &report,
                                                          request.maxStations, request.maxMeasures)
                               : plugin.readMeasure(&path, &ext, result.stations.out(), &result.count,
                                                    result.measures.out(), &params, &recode, &classCode, classCheck,
                                                    request.maxSignalHeight, codeTable, &report);
    // The pointer is looked at again after the call, since the plug-in may have moved it to its
    // own block or set it to null. The values are copied out, so the result keeps no pointer into
    // that block.
    if (params) {
        std::memcpy(&result.params, params, sizeof result.params);
        result.paramsGiven = true;
    }
    result.report = reportText(report);
    result.instruments.clear();
    const std::string text = reportText(&names);
    // One name a line. Without a further newline `end` is the text's size and the loop stops after
    // that name. An empty line in between is kept as an empty name, because stations refer to
    // names by position: in "A\n\nB" the name B stays number 3. A newline at the very end adds no
    // name.
    for (std::size_t from = 0; from < text.size();) {
        const std::size_t end = std::min(text.find('\n', from), text.size());
        result.instruments.push_back(text.substr(from, end - from));
        from = end + 1;
    }
    // True says that an entry was called; whether the read itself succeeded stands in readOk.
    return true;
}

bool paramsAreFinite(const NetworkParams& p)
{
    // The list holds the floating-point parameters; the class and model fields are not looked at
    // here. A new floating-point field of NetworkParams has to be added, or a NaN in it would
    // pass.
    const float values[] = {p.Mr, p.a,  p.b,  p.c,  p.tci, p.tcs, p.Mz, p.tvi, p.tvs, p.mdh,
                            p.H0, p.minAngleForward, p.minAngleLinearAngular, p.minAngleResection,
                            p.minAngleLinear};
    for (const float v : values)
        if (!isFiniteValue(v))
            return false;
    return true;
}

std::string checkMeasureBuffers(const StationRecord* stations, std::size_t stationRows, int count,
                                const MeasureRecord* measures, std::size_t measureRows)
{
    // Each test makes the next one possible: the count is bounded before it serves as an index,
    // the station rows are known to lie in the block before their `first` is read, and the end row
    // is bounded before the measurements are walked.
    if (!stations || count < 1 || count > MAXPOINTS - 1)
        return cp1251::format("\nНевалиден брой станции от модула за вход: %d", count);
    // One row more than the count, because row 0 is there but unused: 3 stations give count 4 and
    // take rows 0 to 4.
    if (static_cast<std::size_t>(count) + 1 > stationRows)
        return cp1251::format("\nТаблицата на станциите от модула за вход е непълна (%d реда)", count);
    if (stations[1].first != 1)
        return cp1251::format("\nПървата станция не започва от първото измерване (%d)", stations[1].first);
    // Equal first rows are allowed and mean a station without measurements; only a falling one is
    // refused. As the first is 1, the end row is then at least 1 too.
    for (int j = 1; j < count; ++j)
        if (stations[j + 1].first < stations[j].first)
            return cp1251::format("\nНеподредени измервания при станция %d", j);
    const int endRow = stations[count].first;
    if (endRow > MAXMEASURES)
        return cp1251::format("\nНевалиден брой измервания от модула за вход: %d", endRow - 1);
    if (!measures || static_cast<std::size_t>(endRow) + 1 > measureRows)
        return cp1251::format("\nТаблицата на измерванията от модула за вход е непълна (%d реда)", endRow);
    // Stations run from 1 to count - 1. Row `count` is the end row, of which nothing but `first`
    // is used, so its height is not tested.
    for (int j = 1; j < count; ++j)
        if (!IsSurveyHeight(stations[j].instrumentHeight))
            return cp1251::format("\nНевалидна височина на инструмента при станция %d", j);
    for (int r = 1; r < endRow; ++r) {
        const MeasureRecord& m = measures[r];
        // All six values must be finite whether flagged or not, since the whole record is copied
        // into the store later.
        if (!isFiniteValue(m.direction) || !isFiniteValue(m.slopeDistance) || !isFiniteValue(m.horizDistance) || !isFiniteValue(m.zenith) ||
            !isFiniteValue(m.heightDiff) || !isFiniteValue(m.signalHeight))
            return cp1251::format("\nНевалидно число в измерване %d", r);
        if (!withinSurvey(m))
            return cp1251::format("\nСтойност извън обхвата в измерване %d", r);
    }
    return std::string();
}

std::string checkMeasureResult(const MeasureResult& result)
{
    // The reasons are tried in turn and the first one found stands. The tests below index the
    // station rows, so they run only while `why` is still empty, that is, once the buffers have
    // passed.
    std::string why = checkMeasureBuffers(result.stations.get(), result.stations.capacity(), result.count,
                                          result.measures.get(), result.measures.capacity());
    if (why.empty() && result.paramsGiven && !paramsAreFinite(result.params))
        why = cp1251::format("\nНевалидни параметри на изравнение от модула за вход");
    // Stations without a single sighting are nothing to store.
    if (why.empty() && result.count > 1 && result.stations.get()[result.count].first <= 1)
        why = cp1251::format("\nМодулът за вход не даде нито едно измерване");
    // Block 0 states no instrument and always passes. With two names listed, 1 and 2 are valid and
    // 3 is refused.
    for (int j = 1; why.empty() && j < result.count; ++j)
        if (result.stations.get()[j].importBlock > result.instruments.size())
            why = cp1251::format("\nНевалиден инструмент при станция %d", j);
    return why;
}

namespace {

// The number that follows `head` (cp1251) in the report becomes `value`;
// false when no such number is there.
bool setNumberAfter(std::string& report, const std::string& head, int value)
{
    const std::size_t at = report.find(head);
    if (at == std::string::npos)
        return false;
    const std::size_t from = at + head.size();
    // When the digits run to the end of the report the search gives npos, which the minimum turns
    // into the report's length.
    const std::size_t to = std::min(report.find_first_not_of("0123456789", from), report.size());
    if (to == from)
        return false;
    report.replace(from, to - from, std::to_string(value));
    return true;
}

// The plug-in's lines name what it read ("Станциите са повече от 4000",
// "Въведени станции: N, измервания: M"); the project takes fewer, so they
// name what the project's limits let in.
void takeCountsIntoReport(std::string& report, int room, int stationsTaken, int measuresTaken)
{
    // A negative room means that no station was cut for want of room, so the plug-in's own line
    // about the station limit stays as it is.
    if (room >= 0)
        setNumberAfter(report, cp1251::lit("Станциите са повече от "), room);
    const std::string stations = cp1251::lit("Въведени станции: ");
    // The second search includes the station count just written, which ties the measurement number
    // to the same line. If the first number is not found, the measurement number is left alone
    // too.
    if (setNumberAfter(report, stations, stationsTaken))
        setNumberAfter(report, stations + std::to_string(stationsTaken) + cp1251::lit(", измервания: "),
                       measuresTaken);
}

}  // namespace

ImportRoom importRoom(int S, int B)
{
    ImportRoom room;
    room.stations = std::max(MAXSTATIONS - S, 0);
    // The store's end row B + E - 1 stays at most MAXMEASURES - 1: E - 1 rows.
    room.measures = std::max(MAXMEASURES - B - 1, 0);
    return room;
}

ImportTake fitImportIntoStore(int S, int B, const StationRecord* stations, int count, std::string& report)
{
    ImportTake take;
    take.count = count;
    // Station limit: S + n - 1 <= MAXSTATIONS; the stations already loaded
    // leave room for MAXSTATIONS - S more.
    const bool stationCut = S + count - 1 > MAXSTATIONS;
    const int room = std::max(MAXSTATIONS - S, 0);
    if (stationCut)
        take.count = room + 1;
    // Measurement limit: the store's end row B + E - 1 <= MAXMEASURES - 1.
    const int lastEnd = MAXMEASURES - B;  // largest E that still fits
    // Tested on the rows left after the station cut, so measurements of stations already dropped
    // do not count.
    const bool measureCut = stations[take.count].first > lastEnd;
    if (measureCut) {
        int kept = 0;
        // Station kept + 1 ends where the next row begins, hence the index kept + 2. With first
        // rows 1, 5, 9, 14 and lastEnd 10, stations 1 and 2 stay (their ends are 5 and 9) and
        // station 3 goes as a whole, giving count 3 and end row 9. If even the first station is
        // too long, count becomes 1 and nothing is taken.
        while (kept + 1 < take.count && stations[kept + 2].first <= lastEnd)
            ++kept;
        take.count = kept + 1;
    }
    take.endRow = stations[take.count].first;
    if (!stationCut && !measureCut)
        return take;
    // One count of the stations taken, in every line that names it.
    takeCountsIntoReport(report, stationCut ? room : -1, take.count - 1, take.endRow - 1);
    if (stationCut)
        report += cp1251::format("\n  НАДХВЪРНЕЛ Е МАКСИМАЛНИЯ БРОЙ СТАНЦИИ %d!!!", room);
    if (measureCut)
        report += cp1251::format("\n  НАДХВЪРНЕЛ Е МАКСИМАЛНИЯ БРОЙ ИЗМЕРВАНИЯ %d!!!", MAXMEASURES - 2);
    report += cp1251::format("\n\n  БРОЙ НА ВЪВЕДЕНИТЕ СТАНЦИИ %d !!!", take.count - 1);
    return take;
}

std::uint16_t nextImportBlock(const ProjectStore& store)
{
    return static_cast<std::uint16_t>(newInstrumentNumber(store));
}

std::string importFileName(const std::string& path)
{
    // Paths are the file system's bytes, UTF-8; names in the store are cp1251.
    const std::size_t slash = path.find_last_of('/');
    return cp1251::fromUtf8(slash == std::string::npos ? path : path.substr(slash + 1));
}

namespace {

// The instrument of each stated name and of the unstated stations, new ones
// numbered from the data file's next and named.
struct InstrumentMap {
    // Entry k - 1 is the store's number for the plug-in's block k.
    std::vector<int> stated;
    int unstated = 0;
};

InstrumentMap resolveInstruments(ProjectStore& store, const ImportInstruments& in, bool anyUnstated)
{
    InstrumentMap map;
    // The next free number is asked for once and then counted on here: if it is 4, two unknown
    // names get 4 and 5. At UINT16_MAX it stops, as a station's importBlock can hold no more, and
    // further new instruments share that number.
    int next = newInstrumentNumber(store);
    const auto fresh = [&](const std::string& name) {
        const int number = next;
        if (next < UINT16_MAX)
            ++next;
        setInstrumentName(store, number, name);
        return number;
    };
    for (const std::string& name : in.stated) {
        const int known = findInstrument(store, name);
        map.stated.push_back(known >= 0 ? known : fresh(name));
    }
    // With every station stated, no instrument named by the file is created and the surveyor's
    // answer is not used.
    if (!anyUnstated)
        return map;
    const std::vector<int> numbers = instrumentNumbers(store);
    // An answer that is not among the store's instruments is treated like -1: the stations get a
    // new instrument named by the file.
    if (in.answer >= 0 && std::find(numbers.begin(), numbers.end(), in.answer) != numbers.end()) {
        map.unstated = in.answer;
        // An instrument told only by its number keeps it: its name lists files.
        if (!instrumentName(store, in.answer).empty())
            addInstrumentFile(store, in.answer, in.file);
    } else {
        map.unstated = fresh(in.file);
    }
    return map;
}

}  // namespace

bool appendImport(ProjectStore& store, const StationRecord* stations, const MeasureRecord* measures,
                  const ImportTake& take, const ImportInstruments& instruments)
{
    const int S = store.stationCount;
    // All refusals come before the first write, so False leaves the store untouched. S is tested
    // before it indexes the stations, and B before it indexes the measurements.
    if (S < 1 || S > MAXSTATIONS || take.count < 1 || take.endRow < 1)
        return false;
    const int B = store.stations[S].first;
    if (B < 1 || S + take.count - 1 > MAXSTATIONS || B + take.endRow - 1 > MAXMEASURES - 1)
        return false;

    // Measurement rows 1..E-1, then the end row, as a clean sentinel.
    for (int r = 1; r < take.endRow; ++r) {
        MeasureRecord m = measures[r];
        // The last byte is forced to NUL, so a code that fills the whole field still ends inside
        // it.
        m.code[MEASURECODESIZE - 1] = '\0';
        // Row 1 of the import lands on row B, over the store's old end row; the new end row is
        // written after the loop.
        store.measurements[B + r - 1] = m;
    }
    store.measurements[B + take.endRow - 1] = MeasureRecord{};

    // A block number beyond the stated names counts as unstated, the same rule as in the lookup
    // below; the two have to agree, or `unstated` would be used without having been resolved.
    bool anyUnstated = false;
    for (int j = 1; j < take.count; ++j)
        anyUnstated = anyUnstated || stations[j].importBlock == 0 ||
                      stations[j].importBlock > instruments.stated.size();
    // Resolved before any station is written, so that new numbers follow from the instruments the
    // store had before this import.
    const InstrumentMap map = resolveInstruments(store, instruments, anyUnstated);
    for (int j = 1; j < take.count; ++j) {
        StationRecord s = stations[j];
        // Both numberings start at 1, hence the minus one: with B = 101, an imported station that
        // starts at row 5 starts at row 105 in the store.
        s.first = B + stations[j].first - 1;
        const std::size_t stated = stations[j].importBlock;
        s.importBlock = static_cast<std::uint16_t>(stated >= 1 && stated <= map.stated.size() ? map.stated[stated - 1]
                                                                                              : map.unstated);
        store.stations[S + j - 1] = s;
    }
    const int end = S + take.count - 1;
    // The end row is blank except for `first`, which closes the last station and is the B of the
    // next import. With S = 3 and count 4 the stations go to rows 3 to 5 and the end row to 6.
    store.stations[end] = StationRecord{};
    store.stations[end].first = B + take.endRow - 1;
    store.stationCount = end;
    return true;
}

bool sameParams(const NetworkParams& a, const NetworkParams& b)
{
    // A field added to NetworkParams must be added here as well, or a change in it goes unnoticed.
    // A NaN on either side makes the two sets differ, even from themselves.
    return a.Klasp == b.Klasp && a.Mr == b.Mr && a.a == b.a && a.b == b.b && a.c == b.c && a.tci == b.tci &&
           a.tcs == b.tcs && a.Klasv == b.Klasv && a.Mz == b.Mz && a.tvi == b.tvi && a.tvs == b.tvs &&
           a.mdh == b.mdh && a.planWeightModel == b.planWeightModel && a.heightWeightModel == b.heightWeightModel &&
           a.geomLevelling == b.geomLevelling && a.H0 == b.H0 && a.minAngleForward == b.minAngleForward &&
           a.minAngleLinearAngular == b.minAngleLinearAngular && a.minAngleResection == b.minAngleResection &&
           a.minAngleLinear == b.minAngleLinear && a.EKNM == b.EKNM;
}

// ---- Coordinate import --------------------------------------------------

bool callReadData(const ImpxdPlugin& plugin, const std::string& path, char (*codeTable)[3], PointResult& result,
                  const std::string& recodePath)
{
    // readData decides whether anything is called, even where readDataRecoded then does the
    // reading. Without the latter the recode path is dropped and the names come as the plug-in
    // reads them.
    if (!plugin.readData)
        return false;
    result.points.reset();
    result.count = 0;
    const FX::FXString fxPath = fxText(path);
    const FX::FXString ext = fxText(importExtension(path));
    FX::FXString* report = nullptr;
    // The names go through the recode table of the measurement import where the plug-in can take it.
    const FX::FXString recode = fxText(recodePath);
    result.readOk = plugin.readDataRecoded
                        ? plugin.readDataRecoded(&fxPath, &ext, result.points.out(), &result.count, &recode,
                                                 codeTable, &report)
                        : plugin.readData(&fxPath, &ext, result.points.out(), &result.count, codeTable, &report);
    result.report = reportText(report);
    return true;
}

std::string checkPointBuffer(const PointRecord* points, std::size_t rows, int count)
{
    if (count < 0 || count > MAXREGISTER)
        return cp1251::format("\nНевалиден брой точки от модула за вход: %d", count);
    // Points lie from index 0, without the unused first row of the stations, so `count` rows are
    // enough. A null block is accepted with a count of 0. The messages number the points from 1.
    if (count > 0 && (!points || static_cast<std::size_t>(count) > rows))
        return cp1251::format("\nТаблицата на точките от модула за вход е непълна (%d точки)", count);
    // What the register may hold is what the point file takes back.
    for (int i = 0; i < count; ++i)
        if (pointRecordFault(points[i]))
            return cp1251::format("\nНевъзможна стойност в точка %d от модула за вход: ", i + 1) +
                   pointFaultsText(points[i]);
    return std::string();
}

std::string checkPointResult(const PointResult& result)
{
    // A read that gives no point has nothing to take over.
    if (result.count == 0)
        return cp1251::format("\nНяма точки за въвеждане.");
    return checkPointBuffer(result.points.get(), result.points.capacity(), result.count);
}

// ---- What "Отказ" restores ----------------------------------------------

bool backupRegister(const ProjectStore& store, RegisterBackup& backup)
{
    if (store.slotCount < 0 || store.slotCount >= MAXPOINTS || store.br_points < 0 || store.br_points >= MAXPOINTS)
        return false;
    try {
        // The ranges include row 0 and the last used row, hence the + 1, so slot numbers index the
        // copy just as they index the store.
        backup.slots.assign(store.points, store.points + store.slotCount + 1);
        backup.order.assign(store.pointOrder, store.pointOrder + store.br_points + 1);
    } catch (const std::bad_alloc&) {
        // Both copies are dropped when either fails, so a half-made backup is not left behind.
        backup.slots.clear();
        backup.order.clear();
        return false;
    }
    backup.brPoints = store.br_points;
    backup.slotCount = store.slotCount;
    return true;
}

void restoreRegister(ProjectStore& store, const RegisterBackup& backup)
{
    // Back as a compact table: the point at earlier position i in slot i, so
    // the slots of points removed before the import are free again.
    const std::int32_t count = std::min<std::int32_t>(backup.brPoints, static_cast<std::int32_t>(backup.order.size()) - 1);
    std::int32_t kept = 0;
    for (std::int32_t i = 1; i <= count && kept < MAXREGISTER; ++i) {
        const std::int32_t slot = backup.order[static_cast<std::size_t>(i)];
        if (slot < 1 || static_cast<std::size_t>(slot) >= backup.slots.size())
            continue;  // not a slot of the copy: nothing to bring back
        // Advances for usable entries only, so a skipped one leaves no gap. With an order of 5, 2
        // the point of old slot 5 goes to slot 1 and that of old slot 2 to slot 2, and both counts
        // become 2.
        ++kept;
        store.points[kept] = backup.slots[static_cast<std::size_t>(slot)];
        store.pointOrder[kept] = kept;
    }
    store.br_points = kept;
    store.slotCount = kept;
}

void backupCodeTable(const char (*table)[3], CodeTableBackup& backup)
{
    // The size comes from the backup's array, because `table` is a mere pointer here; it must
    // point to at least MAXCODE entries.
    std::memcpy(backup.codes, table, sizeof backup.codes);
}

void restoreCodeTable(char (*table)[3], const CodeTableBackup& backup)
{
    std::memcpy(table, backup.codes, sizeof backup.codes);
}

bool codeTableChanged(const char (*table)[3], const CodeTableBackup& backup)
{
    // Compares raw bytes, so a difference behind a prefix's closing NUL counts as a change too.
    return std::memcmp(table, backup.codes, sizeof backup.codes) != 0;
}
