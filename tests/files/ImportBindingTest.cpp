// The import plug-in as the program drives it: the real libimpxd.so loaded
// through DynamicLibrary on files written here, the checks of what it hands
// back, the store's limits, the append, and the backups "Отказ" restores.
#include "FileTestSupport.h"
#include "core/NetworkFixture.h"
#include "files/ExportTestSupport.h"

#include "pelox/compute/core/ComputeHost.h"
#include "pelox/compute/pogi/PreliminaryProcessing.h"
#include "pelox/files/DataFile.h"
#include "pelox/files/ExportCoordinates.h"
#include "pelox/files/ExportDpi.h"
#include "pelox/files/ImportBinding.h"
#include "pelox/files/ImportMerge.h"
#include "pelox/files/PointFile.h"
#include "pelox/platform/Cp1251.h"
#include "pelox/store/CodeTable.h"
#include "pelox/store/Instruments.h"
#include "pelox/store/PointNumbers.h"
#include "pelox/store/ProjectStore.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <cstring>
#include <memory>
#include <random>
#include <string>

using filetest::TempDir;
using filetest::writeBytes;

namespace {

std::string cp(const char* utf8) { return cp1251::fromUtf8(utf8); }

bool reportHas(const std::string& report, const char* utf8) { return report.find(cp(utf8)) != std::string::npos; }

// The plug-in beside the test program (both are built into the build folder).
void loadPlugin(ImpxdPlugin& plugin)
{
    ASSERT_TRUE(plugin.load()) << plugin.library.errorText();
    ASSERT_TRUE(plugin.readMeasure && plugin.readData);
}

// The DPI file read by the real plug-in with the store's parameters, into a
// fresh prefix table.
void readMeasureFile(ImpxdPlugin& plugin, const std::string& dpi, const ProjectStore& store, MeasureResult& result)
{
    loadPlugin(plugin);
    initCodeTable();
    MeasureRequest request;
    request.path = dpi;
    request.params = store.params;
    ASSERT_TRUE(callReadMeasure(plugin, request, CodeTable, result));
}

// The coordinate file read by the real plug-in into a fresh prefix table;
// the read must succeed and pass the program's checks.
void readCoordinateFile(ImpxdPlugin& plugin, const std::string& kor, PointResult& result)
{
    loadPlugin(plugin);
    initCodeTable();
    ASSERT_TRUE(callReadData(plugin, kor, CodeTable, result));
    ASSERT_EQ(result.readOk, 1) << cp1251::toUtf8(result.report);
    ASSERT_EQ(checkPointResult(result), "");
}

// A station whose measurements start at `first`.
StationRecord station(std::int32_t number, std::int32_t first)
{
    StationRecord s{};
    s.number = number;
    s.first = first;
    s.flags = stationFlags::TakesPart;
    return s;
}

// The store with the given stations (each without measurements) and `measures`
// measurement rows after them, as a loaded data file holds them.
std::unique_ptr<ProjectStore> storeWith(int stationRows, int measureRows)
{
    auto store = std::make_unique<ProjectStore>();
    for (int j = 1; j <= stationRows; ++j)
        store->stations[j] = station(900 + j, j == 1 ? 1 : measureRows + 1);
    for (int r = 1; r <= measureRows; ++r) {
        store->measurements[r].target = 5000 + r;
        store->measurements[r].flags = measureFlags::TakesPart | measureFlags::DirectionMeasured;
    }
    store->stationCount = stationRows + 1;
    store->stations[stationRows + 1] = StationRecord{};
    store->stations[stationRows + 1].first = measureRows + 1;
    return store;
}

// Drawn exports: a prefix table of 6 to 20 entries (user codes AG, AH, ...),
// whose number of used entries comes back, and a data file of one station
// and DRAWN_TARGETS targets numbered as `number` draws them.
int drawPrefixTable(const std::function<int(int)>& below)
{
    initCodeTable();
    const int used = 6 + below(15);
    for (int k = 6; k < used; ++k)
        addCodeEntry(std::string{'A', static_cast<char>('A' + k)});
    return used;
}

constexpr int DRAWN_TARGETS = 3;

std::unique_ptr<ProjectStore> storeOfDrawnNumbers(const std::function<std::int32_t()>& number)
{
    namespace mf = measureFlags;
    auto store = std::make_unique<ProjectStore>();
    store->commDat.object = "x";
    store->stations[1] = station(number(), 1);
    for (int r = 1; r <= DRAWN_TARGETS; ++r) {
        MeasureRecord& m = store->measurements[r];
        m.target = number();
        m.direction = 10.0 * r;
        m.flags = mf::TakesPart | mf::DirectionMeasured | mf::DirectionInPlan;
    }
    store->stations[2].first = DRAWN_TARGETS + 1;
    store->stationCount = 2;
    return store;
}

enum class DrawnExport { Refused, Read, Failed };

// The drawn data file written by `writer` and, unless the writer refused it
// (then it must have named a point, `named`, and written nothing), read back
// through the plug-in into `result`.
DrawnExport exportAndReadBack(const std::function<bool(TextFile&)>& writer, bool named, bool classCheck,
                              MeasureResult& result)
{
    TempDir dir;
    const std::string dpi = dir.file("export.dpi");
    TextFile out;
    if (!out.open(dpi)) {
        ADD_FAILURE() << "the export file cannot be opened";
        return DrawnExport::Failed;
    }
    const bool exported = writer(out);
    EXPECT_TRUE(out.close());
    EXPECT_EQ(exported, !named);
    if (!exported) {
        EXPECT_EQ(filetest::readBytes(dpi), "");
        return DrawnExport::Refused;
    }
    ImpxdPlugin plugin;
    MeasureRequest request;
    request.path = dpi;
    request.classCheck = classCheck;
    if (!plugin.load() || !callReadMeasure(plugin, request, CodeTable, result) || result.readOk != 1 ||
        result.count != 2) {
        ADD_FAILURE() << "not read back: " << plugin.library.errorText() << cp1251::toUtf8(result.report);
        return DrawnExport::Failed;
    }
    return DrawnExport::Read;
}

}  // namespace

TEST(ImportBinding, LibraryBesideTheProgramAndItsPatternList)
{
    ImpxdPlugin plugin;
    loadPlugin(plugin);
    EXPECT_NE(plugin.library.loadedFrom().find("/" IMPXD_LIBRARY_NAME), std::string::npos);
    EXPECT_EQ(plugin.measureEntrys(), 2);
    EXPECT_EQ(plugin.pointEntrys(), 2);
    const std::string patterns = plugin.patternText();
    int entries = 1;
    for (const char c : patterns)
        entries += c == '\n';
    EXPECT_EQ(entries, 4) << patterns;
    EXPECT_LT(patterns.find("*.dpi"), patterns.find("*.kor"));
    EXPECT_EQ(plugin.library.entry("_noSuchEntry"), nullptr);

    // A file that is there but is no library.
    TempDir dir;
    writeBytes(dir.file("libfake.so"), "not a library");
    ImpxdPlugin fake;
    EXPECT_FALSE(fake.load(dir.file("libfake.so")));
    EXPECT_FALSE(fake.library.isOpen());
    EXPECT_FALSE(fake.readMeasure);

    ImpxdPlugin missing;
    EXPECT_FALSE(missing.load("libimpxd-not-there.so"));
    EXPECT_FALSE(missing.library.errorText().empty());
    EXPECT_EQ(missing.measureEntrys(), 0);
    EXPECT_EQ(missing.patternText(), "");
    EXPECT_EQ(noLibraryText(2), "No DLL! 2\n");
}

TEST(ImportBinding, MeasurementsAppendAfterTheLoadedStationsWithRebasedRows)
{
    TempDir dir;
    const std::string dpi = dir.file("field.dpi");
    writeBytes(dpi, cp("ОБЕКТ: Тест\r\n"
                       " Parm Klasp 4 Mr 10.0 a 2.0 b 2.0 c 0.0 tci 1.0 tcs 1.0\r\n"
                       "Stn 1 Vi 1.500\r\n"
                       "Nt 2  R  10.0000\r\n"
                       "Nt 3  R  20.0000  S  100.000\r\n"
                       "Stn 2 Vi 1.400\r\n"
                       "Nt 1  R  0.0000\r\n"));
    // One station (number 901) with two measurements is loaded: S = 2, B = 3.
    auto store = storeWith(1, 2);
    ImpxdPlugin plugin;
    MeasureResult result;
    ASSERT_NO_FATAL_FAILURE(readMeasureFile(plugin, dpi, *store, result));
    ASSERT_EQ(result.readOk, 1) << result.report;
    ASSERT_EQ(checkMeasureResult(result), "");
    ASSERT_EQ(result.count, 3);

    std::string report = result.report;
    const ImportTake take = fitImportIntoStore(store->stationCount, store->stations[store->stationCount].first,
                                               result.stations.get(), result.count, report);
    EXPECT_EQ(take.count, 3);
    EXPECT_EQ(take.endRow, 4);
    EXPECT_EQ(report, result.report);  // no limit note
    ASSERT_TRUE(appendImport(*store, result.stations.get(), result.measures.get(), take));

    ASSERT_EQ(store->stationCount, 4);
    EXPECT_EQ(store->stations[1].number, 901);
    EXPECT_EQ(store->stations[1].first, 1);
    EXPECT_EQ(store->stations[2].number, 1);
    EXPECT_EQ(store->stations[2].first, 3);
    EXPECT_FLOAT_EQ(store->stations[2].instrumentHeight, 1.5f);
    EXPECT_EQ(store->stations[3].number, 2);
    EXPECT_EQ(store->stations[3].first, 5);
    EXPECT_EQ(store->stations[4].first, 6);
    // The loaded station came from a file written before imports were told
    // apart (block 0); this import is the next instrument's job.
    EXPECT_EQ(store->stations[1].importBlock, 0);
    EXPECT_EQ(store->stations[2].importBlock, 1);
    EXPECT_EQ(store->stations[3].importBlock, 1);
    EXPECT_EQ(store->measurements[2].target, 5002);  // the loaded rows stay
    EXPECT_EQ(store->measurements[3].target, 2);
    EXPECT_DOUBLE_EQ(store->measurements[3].direction, 10.0);
    EXPECT_EQ(store->measurements[4].target, 3);
    EXPECT_DOUBLE_EQ(store->measurements[4].slopeDistance, 100.0);
    EXPECT_EQ(store->measurements[5].target, 1);

    // The file's parameters differ from the project's in their fields.
    ASSERT_TRUE(result.paramsGiven);
    EXPECT_EQ(result.params.Klasp, 4);
    EXPECT_FALSE(sameParams(result.params, store->params));

    // The result is a data file the reader takes back.
    const std::string pxd = dir.file("data.pxd");
    ASSERT_TRUE(writeDataFile(*store, pxd, "x").ok());
    auto back = std::make_unique<ProjectStore>();
    ASSERT_TRUE(readDataFile(*back, pxd).ok());
    EXPECT_EQ(back->stationCount, 4);
    EXPECT_EQ(back->stations[3].first, 5);
    EXPECT_EQ(back->stations[3].importBlock, 1);  // the data file keeps the import

    // The same file once more is another import: the next block.
    MeasureResult again;
    ASSERT_NO_FATAL_FAILURE(readMeasureFile(plugin, dpi, *back, again));
    std::string againReport;
    const ImportTake second = fitImportIntoStore(back->stationCount, back->stations[back->stationCount].first,
                                                 again.stations.get(), again.count, againReport);
    ASSERT_TRUE(appendImport(*back, again.stations.get(), again.measures.get(), second));
    ASSERT_EQ(back->stationCount, 6);
    EXPECT_EQ(back->stations[4].importBlock, 2);
    EXPECT_EQ(back->stations[5].importBlock, 2);
    EXPECT_EQ(back->stations[3].importBlock, 1);
    // Past the last number the imports share it.
    back->stations[5].importBlock = UINT16_MAX;
    EXPECT_EQ(nextImportBlock(*back), UINT16_MAX);
}

// Which instrument each imported station is: the instruments the file
// states by name (an instrument of the data file with that text, else a new
// one of that name), the others the surveyor's answer (an instrument whose
// files the file joins, or a new one named by the file).
TEST(ImportBinding, ImportedStationsFindTheirInstruments)
{
    // Loaded: station 901 of an old file (instrument 0, no name) and station
    // 902 of instrument 3, "day1.dpi".
    auto store = storeWith(2, 2);
    store->stations[2].importBlock = 3;
    setInstrumentName(*store, 3, "day1.dpi");
    // The file: four stations, one measurement each; the first states none,
    // the second "day1.dpi", the third "Инструмент 0", the fourth "Ниво".
    StationRecord stations[6] = {};
    MeasureRecord measures[6] = {};
    for (int j = 1; j <= 4; ++j) {
        stations[j] = station(10 + j, j);
        stations[j].importBlock = static_cast<std::uint16_t>(j - 1);
        measures[j].target = 20 + j;
        measures[j].flags = measureFlags::TakesPart | measureFlags::DirectionMeasured;
    }
    stations[5].first = 5;
    const ImportTake take{5, 5};
    ImportInstruments instruments;
    instruments.stated = {"day1.dpi", cp("Инструмент 0"), cp("Ниво")};
    instruments.answer = 3;
    instruments.file = "day2.dpi";
    ASSERT_TRUE(appendImport(*store, stations, measures, take, instruments));
    ASSERT_EQ(store->stationCount, 7);
    EXPECT_EQ(store->stations[3].importBlock, 3);  // the answer: day1.dpi's instrument
    EXPECT_EQ(store->stations[4].importBlock, 3);  // stated "day1.dpi"
    EXPECT_EQ(store->stations[5].importBlock, 0);  // stated by its text
    EXPECT_EQ(store->stations[6].importBlock, 4);  // a new instrument, named
    EXPECT_EQ(instrumentName(*store, 3), "day1.dpi, day2.dpi");
    EXPECT_EQ(instrumentName(*store, 4), cp("Ниво"));
    EXPECT_EQ(instrumentText(*store, 0), cp("Инструмент 0"));

    // The same file again, the answer a new instrument: named by the file.
    ImportInstruments fresh;
    fresh.answer = -1;
    fresh.file = "day3.dpi";
    stations[1].importBlock = 0;
    const ImportTake one{2, 2};
    ASSERT_TRUE(appendImport(*store, stations, measures, one, fresh));
    EXPECT_EQ(store->stations[7].importBlock, 5);
    EXPECT_EQ(instrumentName(*store, 5), "day3.dpi");
    // An answer that is no instrument of the data file is a new one too.
    fresh.answer = 42;
    fresh.file = "day4.dpi";
    ASSERT_TRUE(appendImport(*store, stations, measures, one, fresh));
    EXPECT_EQ(store->stations[8].importBlock, 6);
    // Without instruments (tests, older callers) each import is a new one.
    ASSERT_TRUE(appendImport(*store, stations, measures, one));
    EXPECT_EQ(store->stations[9].importBlock, 7);
    EXPECT_EQ(instrumentText(*store, 7), cp("Инструмент 7"));

    // The names are saved with the data file.
    TempDir dir;
    const std::string pxd = dir.file("data.pxd");
    ASSERT_TRUE(writeDataFile(*store, pxd, "x").ok());
    auto back = std::make_unique<ProjectStore>();
    ASSERT_TRUE(readDataFile(*back, pxd).ok());
    EXPECT_EQ(instrumentName(*back, 3), "day1.dpi, day2.dpi");
    EXPECT_EQ(instrumentName(*back, 5), "day3.dpi");
    EXPECT_EQ(instrumentName(*back, 7), "");
}

// A station that names an instrument the plug-in did not state is refused.
TEST(ImportBinding, AStationOfAnInstrumentNotStatedIsRefused)
{
    MeasureResult result;
    StationRecord* st = static_cast<StationRecord*>(std::calloc(3, sizeof(StationRecord)));
    MeasureRecord* ms = static_cast<MeasureRecord*>(std::calloc(3, sizeof(MeasureRecord)));
    st[1] = station(1, 1);
    st[1].importBlock = 2;
    st[2].first = 2;
    ms[1].target = 2;
    ms[1].flags = measureFlags::TakesPart;
    *result.stations.out() = st;
    *result.measures.out() = ms;
    result.count = 2;
    result.instruments = {"a"};
    EXPECT_EQ(checkMeasureResult(result), cp("\nНевалиден инструмент при станция 1"));
    result.instruments.push_back("b");
    EXPECT_EQ(checkMeasureResult(result), "");
}

TEST(ImportBinding, StationLimitKeepsTheDataFileReadable)
{
    // 3989 stations loaded (S = 3990); the file brings 20 stations with one
    // measurement each. S may reach 4000: 10 stations are taken.
    TempDir dir;
    std::string text = "OBEKT: limit\r\n";
    for (int j = 1; j <= 20; ++j) {
        char line[80];
        std::snprintf(line, sizeof line, "Stn %d Vi 1.500\r\nNt %d  R  1.0000\r\n", 100 + j, 200 + j);
        text += line;
    }
    const std::string dpi = dir.file("many.dpi");
    writeBytes(dpi, text);
    auto store = storeWith(3989, 0);
    ImpxdPlugin plugin;
    MeasureResult result;
    ASSERT_NO_FATAL_FAILURE(readMeasureFile(plugin, dpi, *store, result));
    ASSERT_EQ(result.count, 21);
    ASSERT_EQ(checkMeasureResult(result), "");

    std::string report;
    const ImportTake take = fitImportIntoStore(3990, 1, result.stations.get(), result.count, report);
    EXPECT_EQ(take.count, 11);
    EXPECT_EQ(take.endRow, 11);
    EXPECT_TRUE(reportHas(report, "НАДХВЪРНЕЛ Е МАКСИМАЛНИЯ БРОЙ СТАНЦИИ 10!!!")) << report;
    EXPECT_TRUE(reportHas(report, "БРОЙ НА ВЪВЕДЕНИТЕ СТАНЦИИ 10 !!!")) << report;
    ASSERT_TRUE(appendImport(*store, result.stations.get(), result.measures.get(), take));
    EXPECT_EQ(store->stationCount, MAXSTATIONS);
    EXPECT_EQ(store->stations[3999].number, 110);
    EXPECT_EQ(store->stations[3999].first, 10);
    EXPECT_EQ(store->stations[4000].first, 11);

    const std::string pxd = dir.file("full.pxd");
    ASSERT_TRUE(writeDataFile(*store, pxd, "").ok());
    auto back = std::make_unique<ProjectStore>();
    ASSERT_TRUE(readDataFile(*back, pxd).ok());
    EXPECT_EQ(back->stationCount, MAXSTATIONS);

    // A full store takes nothing more.
    std::string again;
    const ImportTake none = fitImportIntoStore(MAXSTATIONS, 11, result.stations.get(), result.count, again);
    EXPECT_EQ(none.count, 1);
    EXPECT_EQ(none.endRow, 1);
    EXPECT_TRUE(reportHas(again, "БРОЙ НА ВЪВЕДЕНИТЕ СТАНЦИИ 0 !!!"));
}

TEST(ImportBinding, TheStopLineOfAFullDataFileIsTheFirstLineNotTaken)
{
    // 3989 stations loaded (S = 3990): room for 10 more. The file brings 20
    // stations of two lines each, one with a spoilt sighting past the room.
    // The plug-in, told the room, stops at station 11 (line 22); the
    // program cuts nothing more, so the report's counts and line stand.
    TempDir dir;
    std::string text = "OBEKT: limit\r\n";
    for (int j = 1; j <= 20; ++j) {
        char line[80];
        std::snprintf(line, sizeof line, "Stn %d Vi 1.500\r\nNt %d  R  %s\r\n", 100 + j, 200 + j,
                      j == 15 ? "1.0x00" : "1.0000");
        text += line;
    }
    const std::string dpi = dir.file("many.dpi");
    writeBytes(dpi, text);
    auto store = storeWith(3989, 0);
    const ImportRoom room = importRoom(store->stationCount, store->stations[store->stationCount].first);
    EXPECT_EQ(room.stations, 10);
    EXPECT_EQ(room.measures, MAXMEASURES - 2);

    ImpxdPlugin plugin;
    loadPlugin(plugin);
    ASSERT_TRUE(plugin.readMeasureWithin);
    initCodeTable();
    MeasureRequest request;
    request.path = dpi;
    request.params = store->params;
    request.maxStations = room.stations;
    request.maxMeasures = room.measures;
    MeasureResult result;
    ASSERT_TRUE(callReadMeasure(plugin, request, CodeTable, result));
    ASSERT_EQ(checkMeasureResult(result), "");
    ASSERT_EQ(result.count, 11);
    std::string report = result.report;
    const ImportTake take =
        fitImportIntoStore(store->stationCount, store->stations[store->stationCount].first, result.stations.get(),
                           result.count, report);
    EXPECT_EQ(take.count, 11);
    EXPECT_EQ(report, result.report);  // nothing cut, nothing said again
    EXPECT_TRUE(reportHas(report, "Станциите са повече от 10: четенето е спряно на ред 22.")) << report;
    EXPECT_TRUE(reportHas(report, "Въведени станции: 10, измервания: 10, невъведени редове: 0")) << report;

    // The rest of the file, begun at that line, brings stations 11..20 and
    // names the spoilt sighting.
    const std::string rest = dir.file("rest.dpi");
    writeBytes(rest, "OBEKT: limit\r\n" + text.substr(text.find("Stn 111 ")));
    request.path = rest;
    request.maxStations = MAXSTATIONS - 1;
    request.maxMeasures = MAXMEASURES - 2;
    ASSERT_TRUE(callReadMeasure(plugin, request, CodeTable, result));
    ASSERT_EQ(result.count, 11);
    EXPECT_EQ(result.stations.get()[1].number, 111);
    EXPECT_TRUE(reportHas(result.report, "Въведени станции: 10, измервания: 9, невъведени редове: 1"))
        << result.report;
    initCodeTable();
}

TEST(ImportBinding, EveryLineOfTheReportNamesTheStationsTaken)
{
    // The plug-in stopped after 4000 stations of one measurement each; the
    // example holds 6 (S = 7), so 4000 - 7 = 3993 more fit (S reaches 4000).
    // Beside it: a store with room for all of them, and one cut by the
    // measurements (B = 29990: rows 29990..29998 hold 9 more, so 9 stations).
    std::vector<StationRecord> stations(4002);
    for (int j = 1; j <= 4001; ++j)
        stations[static_cast<std::size_t>(j)] = station(j < 4001 ? 100 + j : 0, j);
    const std::string plugin = cp("Станциите са повече от 4000: четенето е спряно на ред 8001.\n"
                                  "Въведени станции: 4000, измервания: 4000, невъведени редове: 0\n");
    struct Case {
        int S, B;
        int taken;
        const char* lines[4];
    } const cases[] = {
        {7, 31, 3993,
         {"Станциите са повече от 3993:", "Въведени станции: 3993, измервания: 3993,",
          "МАКСИМАЛНИЯ БРОЙ СТАНЦИИ 3993!!!", "БРОЙ НА ВЪВЕДЕНИТЕ СТАНЦИИ 3993 !!!"}},
        {1, 1, 3999,
         {"Станциите са повече от 3999:", "Въведени станции: 3999, измервания: 3999,",
          "МАКСИМАЛНИЯ БРОЙ СТАНЦИИ 3999!!!", "БРОЙ НА ВЪВЕДЕНИТЕ СТАНЦИИ 3999 !!!"}},
        {7, 29990, 9,
         {"Станциите са повече от 3993:", "Въведени станции: 9, измервания: 9,",
          "МАКСИМАЛНИЯ БРОЙ ИЗМЕРВАНИЯ 29998!!!", "БРОЙ НА ВЪВЕДЕНИТЕ СТАНЦИИ 9 !!!"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("S " + std::to_string(c.S) + " B " + std::to_string(c.B));
        std::string report = plugin;
        const ImportTake take = fitImportIntoStore(c.S, c.B, stations.data(), 4001, report);
        EXPECT_EQ(take.count - 1, c.taken);
        for (const char* line : c.lines)
            EXPECT_TRUE(reportHas(report, line)) << line << "\n" << cp1251::toUtf8(report);
        // No other count of stations taken is left in the report.
        EXPECT_FALSE(reportHas(report, "4000")) << cp1251::toUtf8(report);
    }
    // Nothing cut: the plug-in's report stands as it is.
    std::string report = cp("Въведени станции: 3, измервания: 6, невъведени редове: 0\n");
    const std::string before = report;
    const StationRecord few[] = {{}, station(1, 1), station(2, 3), station(3, 5), station(0, 7)};
    fitImportIntoStore(7, 31, few, 4, report);
    EXPECT_EQ(report, before);
}

TEST(ImportBinding, MeasurementLimitTakesTheLeadingStationsThatFit)
{
    // Three stations of two measurements each: first rows 1, 3, 5, end 7.
    const StationRecord stations[] = {{}, station(1, 1), station(2, 3), station(3, 5), station(0, 7)};
    struct Case {
        int S, B;
        int count, endRow;
        bool stationNote, measureNote;
    };
    // B = 29995: 29994 measurements stand, 4 more fit (29998 at most).
    const Case cases[] = {
        {10, 29995, 3, 5, false, true},
        {10, 29993, 4, 7, false, false},   // exactly 29998 after the import
        {3999, 29995, 2, 3, true, false},  // the station limit leaves one; the measurement limit adds none
        {3990, 29999, 1, 1, false, true},  // no row left at all
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("S " + std::to_string(c.S) + " B " + std::to_string(c.B));
        std::string report;
        const ImportTake take = fitImportIntoStore(c.S, c.B, stations, 4, report);
        EXPECT_EQ(take.count, c.count);
        EXPECT_EQ(take.endRow, c.endRow);
        EXPECT_EQ(reportHas(report, "МАКСИМАЛНИЯ БРОЙ СТАНЦИИ"), c.stationNote) << report;
        EXPECT_EQ(reportHas(report, "НАДХВЪРНЕЛ Е МАКСИМАЛНИЯ БРОЙ ИЗМЕРВАНИЯ 29998!!!"), c.measureNote) << report;
        EXPECT_LE(c.B + take.endRow - 1, MAXMEASURES - 1);
    }
}

TEST(ImportBinding, BuffersThatCannotBeTrustedAreRefused)
{
    MeasureRecord measures[6]{};
    struct Case {
        const char* name;
        int count;
        int firsts[4];
        std::size_t stationRows, measureRows;
        bool nan;
        bool ok;
    };
    const Case cases[] = {
        {"sound", 3, {0, 1, 3, 5}, 4, 6, false, true},
        {"no station row", 0, {0, 1, 1, 1}, 4, 6, false, false},
        {"first station not at row 1", 3, {0, 2, 3, 5}, 4, 6, false, false},
        {"first rows fall", 3, {0, 1, 4, 3}, 4, 6, false, false},
        {"stations beyond their buffer", 3, {0, 1, 3, 5}, 3, 6, false, false},
        {"end row beyond the measurements", 3, {0, 1, 3, 6}, 4, 6, false, false},
        {"NaN in a measurement", 3, {0, 1, 3, 5}, 4, 6, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StationRecord stations[4]{};
        for (int j = 1; j < 4; ++j)
            stations[j] = station(j, c.firsts[j]);
        measures[2].direction = c.nan ? std::nan("") : 1.0;
        const std::string why = checkMeasureBuffers(stations, c.stationRows, c.count, measures, c.measureRows);
        EXPECT_EQ(why.empty(), c.ok) << cp1251::toUtf8(why);
    }
    StationRecord stations[2] = {{}, station(0, 1)};
    EXPECT_NE(checkMeasureBuffers(stations, 2, 1, nullptr, 0), "");
    EXPECT_NE(checkMeasureBuffers(nullptr, 0, 1, measures, 6), "");

    PointRecord points[2]{};
    EXPECT_EQ(checkPointBuffer(points, 2, 2), "");
    EXPECT_EQ(checkPointBuffer(nullptr, 0, 0), "");
    EXPECT_NE(checkPointBuffer(points, 2, 3), "");
    EXPECT_NE(checkPointBuffer(points, 2, -1), "");
    points[1].H = INFINITY;
    EXPECT_NE(checkPointBuffer(points, 2, 2), "");

    // Finite values beyond a survey, from a plug-in that does not check them.
    namespace mf = measureFlags;
    const struct {
        const char* name;
        std::uint32_t flag;
        double MeasureRecord::*field;
        double value;
        bool ok;
    } beyond[] = {
        {"direction 400", mf::DirectionMeasured, &MeasureRecord::direction, 400.0, false},
        {"direction 1e12 not measured", 0, &MeasureRecord::direction, 1e12, true},
        {"zenith -1", mf::ZenithMeasured, &MeasureRecord::zenith, -1.0, false},
        {"slope 7000 km", mf::SlopeMeasured, &MeasureRecord::slopeDistance, 7e6, false},
        {"horizontal 99 km", mf::HorizMeasured, &MeasureRecord::horizDistance, 99000.0, true},
        {"height difference -1e305", mf::HeightDiffMeasured, &MeasureRecord::heightDiff, -1e305, false},
    };
    StationRecord two[3] = {{}, station(1, 1), station(0, 2)};
    for (const auto& c : beyond) {
        SCOPED_TRACE(c.name);
        MeasureRecord rows[3]{};
        rows[1].flags = mf::TakesPart | c.flag;
        rows[1].*c.field = c.value;
        EXPECT_EQ(checkMeasureBuffers(two, 3, 2, rows, 3).empty(), c.ok);
    }
    two[1].instrumentHeight = 1e30f;
    MeasureRecord plain[3]{};
    EXPECT_NE(checkMeasureBuffers(two, 3, 2, plain, 3), "");
    points[1] = PointRecord{};
    points[1].X = 1e160;
    EXPECT_NE(checkPointBuffer(points, 2, 2), "");
    points[1].X = 0.0;
    points[1].H = 100000.0;  // the register's "no height"
    EXPECT_EQ(checkPointBuffer(points, 2, 2), "");
    points[1].H = -1e305;
    EXPECT_NE(checkPointBuffer(points, 2, 2), "");

    // A read that gives no point leaves nothing to take over.
    PointResult none;
    none.readOk = 1;
    EXPECT_NE(checkPointResult(none), "");
}

namespace {

// A plug-in of the test's own: a null report, and parameters in a block of
// its own that it designates instead of the program's copy.
NetworkParams pluginParams;

int readMeasureOwnBlock(const FX::FXString*, const FX::FXString*, StationRecord** stations, int* count,
                        MeasureRecord** measures, NetworkParams** params, const FX::FXString*, const FX::FXString*,
                        int, float, char (*)[3], FX::FXString** report)
{
    *stations = static_cast<StationRecord*>(std::calloc(2, sizeof(StationRecord)));
    (*stations)[1].first = 1;
    *count = 1;
    *measures = static_cast<MeasureRecord*>(std::calloc(2, sizeof(MeasureRecord)));
    pluginParams = **params;
    pluginParams.Klasp = 9;
    *params = &pluginParams;
    *report = nullptr;
    return 0;
}

// A plug-in that says it read station 7 and gives it `sightings` sightings.
int sightings = 0;
int readStationWithSightings(const FX::FXString*, const FX::FXString*, StationRecord** stations, int* count,
                             MeasureRecord** measures, NetworkParams**, const FX::FXString*, const FX::FXString*,
                             int, float, char (*)[3], FX::FXString**)
{
    *stations = static_cast<StationRecord*>(std::calloc(3, sizeof(StationRecord)));
    (*stations)[1] = station(7, 1);
    (*stations)[2].first = 1 + sightings;
    *count = 2;
    *measures = static_cast<MeasureRecord*>(std::calloc(static_cast<std::size_t>(sightings) + 2, sizeof(MeasureRecord)));
    for (int r = 1; r <= sightings; ++r) {
        (*measures)[r].target = 8;
        (*measures)[r].flags = measureFlags::TakesPart;
    }
    return 1;
}

}  // namespace

TEST(ImportBinding, StationsWithoutASingleSightingAreNothingToStore)
{
    ImpxdPlugin fake;
    fake.readMeasure = &readStationWithSightings;
    char codes[MAXCODE][3]{};
    for (const int n : {0, 1}) {
        SCOPED_TRACE(n);
        sightings = n;
        MeasureResult result;
        ASSERT_TRUE(callReadMeasure(fake, MeasureRequest{}, codes, result));
        ASSERT_EQ(result.readOk, 1);
        EXPECT_EQ(checkMeasureResult(result).empty(), n == 1) << checkMeasureResult(result);
    }
}

TEST(ImportBinding, NullReportIsEmptyAndADesignatedBlockIsRead)
{
    ImpxdPlugin fake;
    fake.readMeasure = &readMeasureOwnBlock;
    MeasureRequest request;
    request.params.Klasp = 3;
    MeasureResult result;
    char codes[MAXCODE][3]{};
    ASSERT_TRUE(callReadMeasure(fake, request, codes, result));
    EXPECT_EQ(result.readOk, 0);
    EXPECT_EQ(result.report, "");
    ASSERT_TRUE(result.paramsGiven);
    EXPECT_EQ(result.params.Klasp, 9);
    EXPECT_EQ(checkMeasureResult(result), "");

    ImpxdPlugin none;
    EXPECT_FALSE(callReadMeasure(none, request, codes, result));
    PointResult points;
    EXPECT_FALSE(callReadData(none, "x.kor", codes, points));
}

TEST(ImportBinding, ParametersCompareByTheirFieldsNotTheirPadding)
{
    NetworkParams a{};
    a.Klasp = 7;
    a.Mr = 25.0f;
    NetworkParams b = a;
    b.reserved[0] = 0x55;  // padding
    b.reserved[1] = 0xAA;
    EXPECT_TRUE(sameParams(a, b));
    b.H0 = -0.0f;  // the same value as +0
    EXPECT_TRUE(sameParams(a, b));
    b.minAngleLinear = 0.5f;
    EXPECT_FALSE(sameParams(a, b));
    b = a;
    b.geomLevelling = 1;
    EXPECT_FALSE(sameParams(a, b));
    EXPECT_EQ(importExtension("/a.b/field.Dpi"), "DPI");
    EXPECT_EQ(importExtension("/a.b/field"), "");
}

TEST(ImportBinding, CancelledCoordinateImportRestoresRegisterAndWholePrefixTable)
{
    TempDir dir;
    const std::string kor = dir.file("points.kor");
    char row[200];
    std::string text = cp("ОБЕКТ: Тест\r\n") + "Par korsys 1970  nzon 9  Xo 4700000 Yo 8500000\r\n";
    std::snprintf(row, sizeof row, "%8s%3d %11.3lf %11.3lf%3d %9.4lf  %5.1lf  %5.1lf%8.3lf%8.2lf\r\n", "GP3", 2,
                  4700100.0, 8500200.0, 3, 250.5, 1.5, 2.5, 0.1, 3.0);
    text += row;
    std::snprintf(row, sizeof row, "%8s%3d %11.3lf %11.3lf%3d %9.4lf  %5.1lf  %5.1lf%8.3lf%8.2lf\r\n", "40", 0,
                  4700000.5, 8500000.5, 0, 120.0, 0.0, 0.0, 0.0, 0.0);
    text += row;
    writeBytes(kor, text);

    ImpxdPlugin plugin;
    loadPlugin(plugin);
    initCodeTable();
    // A user prefix in entry 7 behind an empty entry 6: the whole table
    // comes back, not only the part before the first empty entry.
    std::memcpy(CodeTable[7], "QQ", 3);
    auto store = std::make_unique<ProjectStore>();
    PointRecord p{};
    p.number = 15;
    p.X = 4700000.0;
    p.Y = 8500000.0;
    p.H = 100.0;
    ASSERT_EQ(store->insertPointAt(p, 1), REGISTER_OK);
    p.number = 40;
    ASSERT_EQ(store->insertPointAt(p, 2), REGISTER_OK);
    ASSERT_TRUE(store->removePointAt(1));  // slot 1 unused, slot 2 at position 1
    p.number = 30;
    ASSERT_EQ(store->insertPointAt(p, 1), REGISTER_OK);

    const auto before = std::make_unique<ProjectStore>();
    std::memcpy(before->points, store->points, sizeof store->points);
    std::memcpy(before->pointOrder, store->pointOrder, sizeof store->pointOrder);
    const int brPoints = store->br_points, slotCount = store->slotCount;
    char codesBefore[MAXCODE][3];
    std::memcpy(codesBefore, CodeTable, sizeof codesBefore);

    CodeTableBackup codes;
    backupCodeTable(CodeTable, codes);
    PointResult result;
    ASSERT_TRUE(callReadData(plugin, kor, CodeTable, result));
    ASSERT_EQ(result.readOk, 1) << result.report;
    ASSERT_EQ(checkPointResult(result), "");
    ASSERT_EQ(result.count, 2);
    EXPECT_TRUE(codeTableChanged(CodeTable, codes));  // GP was added

    RegisterBackup backup;
    ASSERT_TRUE(backupRegister(*store, backup));
    MergeOptions options;
    options.bits = MERGE_ADD_NEW | MERGE_DUP_COORDS | MERGE_DUP_HEIGHTS;
    std::string report;
    const MergeCounts counts = mergeImportedPoints(*store, result.points.get(), result.count, options, report);
    EXPECT_EQ(counts.added, 1);
    EXPECT_EQ(counts.coordinatesReplaced, 1);  // 40
    EXPECT_EQ(counts.heightsReplaced, 1);
    ASSERT_EQ(store->br_points, brPoints + 1);

    restoreRegister(*store, backup);
    restoreCodeTable(CodeTable, codes);
    // Back as a compact table: 30 and 40 in slots 1 and 2; the slot that the
    // removal of 15 left unused is free again.
    ASSERT_EQ(slotCount, 3);
    EXPECT_EQ(store->br_points, brPoints);
    EXPECT_EQ(store->slotCount, brPoints);
    for (int i = 1; i <= brPoints; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(store->pointOrder[i], i);
        EXPECT_EQ(std::memcmp(&store->points[i], &before->points[before->pointOrder[i]], sizeof(PointRecord)), 0);
    }
    EXPECT_EQ(store->points[1].number, 30u);
    EXPECT_EQ(store->points[2].number, 40u);
    EXPECT_DOUBLE_EQ(store->points[2].H, 100.0);  // the merge's new height undone
    EXPECT_EQ(std::memcmp(CodeTable, codesBefore, sizeof codesBefore), 0);
    EXPECT_FALSE(codeTableChanged(CodeTable, codes));
    initCodeTable();
}

// A point the stages left without height (the marker), one in whole metres
// and a benchmark on the datum, read by the plug-in and merged: each is
// registered as it is meant.
TEST(ImportBinding, NoHeightWholeMetresAndABenchmarkAtZeroReachTheRegister)
{
    TempDir dir;
    const std::string kor = dir.file("coast.kor");
    writeBytes(kor, cp("Обект: Бряг\r\n") +
                        "  100   5 4620512.250 8523004.500  4 100000.0000    1.0    1.0   0.000    0.00\r\n"
                        "  101 5 4620700 8523100 4 630\r\n"
                        "  102   0 0.000 0.000  2 0.0000    0.0    0.0   0.000    1.50\r\n");
    ImpxdPlugin plugin;
    PointResult result;
    readCoordinateFile(plugin, kor, result);
    ASSERT_EQ(result.count, 3);

    auto store = std::make_unique<ProjectStore>();
    MergeOptions options;
    options.bits = MERGE_ADD_NEW;
    std::string report;
    const MergeCounts counts = mergeImportedPoints(*store, result.points.get(), result.count, options, report);
    EXPECT_EQ(counts.added, 3) << cp1251::toUtf8(report);
    ASSERT_EQ(store->br_points, 3);
    const struct {
        std::uint32_t number;
        double X, Y, H;
        int heightClass;
    } expected[] = {
        {makeRegisterNumber(0, 5, 100), 4620512.25, 8523004.5, 100000.0, 0},  // no height
        {makeRegisterNumber(0, 5, 101), 4620700.0, 8523100.0, 630.0, 4},
        {makeRegisterNumber(0, 0, 102), 0.0, 0.0, 0.0, 2},                 // benchmark
    };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        PointRecord p{};
        ASSERT_TRUE(store->getPointAt(i + 1, p));
        EXPECT_EQ(p.number, expected[i].number);
        EXPECT_DOUBLE_EQ(p.X, expected[i].X);
        EXPECT_DOUBLE_EQ(p.Y, expected[i].Y);
        EXPECT_DOUBLE_EQ(p.H, expected[i].H);
        EXPECT_EQ(p.heightClass, expected[i].heightClass);
    }
    initCodeTable();
}

TEST(ImportBinding, TheSystemsOwnDpiFilesComeBackThroughThePlugin)
{
    namespace mf = measureFlags;
    initCodeTable();
    auto store = std::make_unique<ProjectStore>();
    store->commDat.object = "x";
    store->params.Klasp = 6;
    // Station тт25 of class 2 with three measurements, station 12 without any.
    store->stations[1] = station(makePointNumber(2, 1, 25), 1);
    store->stations[1].instrumentHeight = 1.55f;
    store->stations[2] = station(12, 4);
    store->stations[2].instrumentHeight = 1.4f;
    store->stations[3].first = 4;
    store->stationCount = 3;
    MeasureRecord& m1 = store->measurements[1];
    m1.target = makePointNumber(0, 5, 7);
    m1.direction = 12.3456;
    m1.zenith = 99.1234;
    m1.slopeDistance = 123.456;
    m1.signalHeight = 1.6f;
    m1.flags = mf::TakesPart | mf::DirectionMeasured | mf::DirectionInPlan | mf::ZenithMeasured | mf::ZenithInPlan |
               mf::SlopeMeasured | mf::SlopeInPlan | mf::SignalHeightGiven;
    MeasureRecord& m2 = store->measurements[2];  // face II, horizontal distance
    m2.target = makePointNumber(0, 2, 8);
    m2.direction = 250.0;
    m2.zenith = 250.0;
    m2.horizDistance = 87.65;
    m2.flags = mf::TakesPart | mf::DirectionMeasured | mf::DirectionInPlan | mf::ZenithMeasured | mf::ZenithInPlan |
               mf::HorizMeasured | mf::HorizInPlan;
    MeasureRecord& m3 = store->measurements[3];  // a direction not used in the plan, a height difference
    m3.target = 777;
    m3.direction = 10.0;
    m3.heightDiff = 1.2345;
    m3.flags = mf::TakesPart | mf::DirectionMeasured | mf::HeightDiffMeasured | mf::HeightDiffInHeight;

    enum Flavour { Numeric, Keyword, Mik };
    for (const Flavour flavour : {Numeric, Keyword, Mik}) {
        SCOPED_TRACE(flavour);
        TempDir dir;
        const std::string dpi = dir.file("export.dpi");
        TextFile out;
        ASSERT_TRUE(out.open(dpi));
        if (flavour == Numeric)
            exportDpiDos(*store, out, "PELOX - x");
        else
            exportDpi(*store, out, flavour == Mik);
        ASSERT_TRUE(out.close());

        ImpxdPlugin plugin;
        loadPlugin(plugin);
        initCodeTable();
        MeasureRequest request;
        request.path = dpi;
        request.classCheck = true;
        MeasureResult result;
        ASSERT_TRUE(callReadMeasure(plugin, request, CodeTable, result));
        ASSERT_EQ(result.readOk, 1) << result.report;
        ASSERT_EQ(checkMeasureResult(result), "");
        EXPECT_TRUE(reportHas(result.report, "невъведени редове: 0")) << cp1251::toUtf8(result.report);
        EXPECT_EQ(result.params.Klasp, 6);
        ASSERT_EQ(result.count, 3);
        const StationRecord* st = result.stations.get();
        const MeasureRecord* ms = result.measures.get();
        // The numeric flavour drops the class (DOS number 100025 is тт25).
        EXPECT_EQ(st[1].number, flavour == Numeric ? 1000025 : 201000025);
        EXPECT_NEAR(st[1].instrumentHeight, 1.55, 1e-6);
        EXPECT_EQ(st[2].number, 12);
        EXPECT_EQ(st[2].first, 4);
        EXPECT_EQ(st[3].first, 4);

        EXPECT_EQ(ms[1].target, 5000007);
        EXPECT_EQ(ms[1].flags, m1.flags);
        EXPECT_DOUBLE_EQ(ms[1].direction, 12.3456);
        EXPECT_DOUBLE_EQ(ms[1].zenith, 99.1234);
        EXPECT_DOUBLE_EQ(ms[1].slopeDistance, 123.456);
        EXPECT_FLOAT_EQ(ms[1].signalHeight, 1.6f);
        // Written as the instrument reads it, (250 + 200) mod 400 = 50, and
        // reduced to face I again by the import.
        EXPECT_EQ(ms[2].target, 2000008);
        EXPECT_EQ(ms[2].flags, m2.flags);
        EXPECT_DOUBLE_EQ(ms[2].direction, 250.0);
        EXPECT_DOUBLE_EQ(ms[2].zenith, 250.0);
        EXPECT_DOUBLE_EQ(ms[2].horizDistance, 87.65);
        EXPECT_EQ(ms[3].target, 777);
        if (flavour == Numeric) {
            // "-" before R: measured, not used in the plan; no height difference column.
            EXPECT_EQ(ms[3].flags, mf::TakesPart | mf::DirectionMeasured);
            EXPECT_DOUBLE_EQ(ms[3].direction, 10.0);
        } else {
            // The keyword flavour writes only directions used in the plan.
            EXPECT_EQ(ms[3].flags, mf::TakesPart | mf::HeightDiffMeasured | mf::HeightDiffInHeight);
            EXPECT_DOUBLE_EQ(ms[3].heightDiff, 1.2345);
        }
    }
    initCodeTable();
}

TEST(ImportBinding, TheSystemsOwnCoordinateFilesComeBackThroughThePlugin)
{
    // The register (nothing computed): тт45 of class 3 without height, 7 with
    // height and errors. Both flavours, the DOS one with MIK names.
    auto store = exporttest::newStore();
    store->commDat.object = "x";
    exporttest::addRegisterPoint(*store, makeRegisterNumber(0, 0, 7), 4700000.5, 8500000.25, 250.5, 4, 1.5f, 2.5f,
                                 0.125f, 3.5f);
    exporttest::addRegisterPoint(*store, makeRegisterNumber(1, 3, 45), 4701234.567, 8512345.678);
    for (const bool dos : {false, true}) {
        SCOPED_TRACE(dos ? "DOS" : "ANSI");
        TempDir dir;
        const std::string kor = dir.file("export.kor");
        TextFile out;
        ASSERT_TRUE(out.open(kor));
        exporttest::Host host;
        ASSERT_TRUE(exportKor(*store, out, dos, host));
        ASSERT_TRUE(out.close());

        ImpxdPlugin plugin;
        PointResult result;
        readCoordinateFile(plugin, kor, result);
        ASSERT_EQ(result.count, 2);
        const PointRecord* p = result.points.get();
        EXPECT_EQ(p[0].number, 7u);
        EXPECT_DOUBLE_EQ(p[0].X, 4700000.5);
        EXPECT_DOUBLE_EQ(p[0].Y, 8500000.25);
        EXPECT_DOUBLE_EQ(p[0].H, 250.5);
        EXPECT_EQ(p[0].heightClass, 4);
        EXPECT_FLOAT_EQ(p[0].mx, 1.5f);
        EXPECT_FLOAT_EQ(p[0].my, 2.5f);
        EXPECT_FLOAT_EQ(p[0].r, 0.125f);
        EXPECT_FLOAT_EQ(p[0].mh, 3.5f);
        // 1 * 10^8 + 3 * 10^6 + 45; written without height (H 0, class 0), read back as none.
        EXPECT_EQ(p[1].number, 103000045u);
        EXPECT_DOUBLE_EQ(p[1].X, 4701234.567);
        EXPECT_DOUBLE_EQ(p[1].Y, 8512345.678);
        EXPECT_DOUBLE_EQ(p[1].H, 100000.0);
        EXPECT_EQ(p[1].heightClass, 0);
    }
    initCodeTable();
}

// What the coordinate import takes, the point file takes back: a row whose
// errors no survey has is named and left out, the rows at the edges are
// taken, and every point taken passes the point file's rule.
TEST(ImportBinding, ImportedErrorsAreThoseThePointFileTakesBack)
{
    const char* const outOfRange = "грешка извън обхвата";
    const struct {
        const char* errors;   // mx my rxy mh after the height 250.0 of class 4
        const char* refusal;  // null: taken
    } rows[] = {
        {"0.0 0.0 0.000 0.00", nullptr},
        {"99999990 99999990 1.000 99999990", nullptr},
        {"-5.0 1.0 0.000 1.00", outOfRange},
        {"1.0 -3.0 0.000 1.00", outOfRange},
        {"1.0 1.0 0.000 200000000.00", outOfRange},
        {"1.0 1.0 0.000 -1.00", outOfRange},
        {"100000000 1.0 0.000 1.00", outOfRange},
        // No caption names the column Ms: a correlation, refused by name.
        {"1.0 1.0 7.000 1.00", "корелация Rxy извън -1 до 1 7.000"},
        {"1.0 1.0 -1.000 1.00", nullptr},
    };
    std::string kor = "Obekt: x\r\n";
    for (std::size_t i = 0; i < std::size(rows); ++i)
        kor += std::to_string(701 + i) + " 0 4700000.000 8500000.000 4 250.000 " + rows[i].errors + "\r\n";
    TempDir dir;
    const std::string path = dir.file("errors.kor");
    std::ofstream(path, std::ios::binary) << kor;

    ImpxdPlugin plugin;
    PointResult result;
    readCoordinateFile(plugin, path, result);
    const std::string report = cp1251::toUtf8(result.report);
    std::size_t taken = 0;
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const std::string line = "Ред " + std::to_string(i + 2) + " не е въведен: ";
        EXPECT_EQ(report.find(line) != std::string::npos, rows[i].refusal != nullptr) << report;
        if (rows[i].refusal) {
            EXPECT_NE(report.find(line + rows[i].refusal), std::string::npos) << report;
        }
        taken += rows[i].refusal == nullptr;
    }
    ASSERT_EQ(static_cast<std::size_t>(result.count), taken);
    for (int i = 0; i < result.count; ++i)
        EXPECT_EQ(pointRecordFault(result.points.get()[i]), nullptr) << i;

    // A plug-in that hands over such a record is refused whole.
    PointRecord points[2]{};
    points[1].mh = -1.0f;
    EXPECT_NE(cp1251::toUtf8(checkPointBuffer(points, 2, 2)).find("точка  0: mh = -1"), std::string::npos);
    points[1].mh = 0.0f;
    points[1].number = 4294967295u;
    EXPECT_NE(checkPointBuffer(points, 2, 2), "");
    initCodeTable();
}

namespace {

// A two-face job as the converter writes it from a total station: station
// T1 and six targets T2..T7, each sighted in face I and then in face II. The
// instrument has 2c = +20 cc (the face II reading, turned by 200 gon, is
// above the face I one) and 2i = +30 cc (Z1 + Z2 = 400 gon - 2i), each pair
// read with a few cc of noise around them. Face I zenith angles of 100 gon
// make the sine factor of 2c exactly 1.
struct TwoFaceJob {
    static constexpr int TARGETS = 6;
    static constexpr double TWO_C[TARGETS] = {18, 22, 20, 19, 21, 20};  // cc, mean 20
    static constexpr double TWO_I[TARGETS] = {28, 32, 30, 29, 31, 30};  // cc, mean 30
    static constexpr double Z1 = 100.0;
    static double direction(int j) { return 10.0 + 60.0 * j; }  // face I, gon
    static double distance(int j) { return 100.0 + 10.0 * j; }
    static double faceTwoReading(int j) { return std::fmod(direction(j) + 200.0 + TWO_C[j] * 1e-4, 400.0); }
    static double faceTwoZenith(int j) { return 400.0 - TWO_I[j] * 1e-4 - Z1; }
    static double reading(int j, bool faceTwo) { return faceTwo ? faceTwoReading(j) : direction(j); }
    static double zenith(int j, bool faceTwo) { return faceTwo ? faceTwoZenith(j) : Z1; }

    // A line per sighting; `format` takes the name, R, Z and S.
    static std::string sightings(const char* format) {
        std::string d;
        char line[128];
        for (int j = 0; j < TARGETS; ++j)
            for (const bool faceTwo : {false, true}) {
                std::snprintf(line, sizeof line, format, ("T" + std::to_string(j + 2)).c_str(), reading(j, faceTwo),
                              zenith(j, faceTwo), distance(j));
                d += line;
            }
        return d;
    }
    // Numeric layout A: station line, "\n" and a sighting per line, no line end.
    static std::string numeric() {
        return cp("Обект: SDR3x измервания в метри и гради\r\n") + "7  40   5   5    0   1  2  0  5  60   3   5\r\n" +
               "NS   I      NT   T        R         Z          S\r\n" + "T1  1.500" +
               sightings("\r\n %15s  1.600 %10.4f %10.4f %10.3f") + " *\r\n";
    }
    // Keyword layout A.
    static std::string keyword() {
        return cp("Обект: SDR3x измервания в метри и гради\r\n") +
               "Parm Klasp 7 Mr 25.0 a 3.0 b 3.0 c 0.0 tci 1.0 tcs 5.0\r\n" +
               "Parm Klasv 5 Mz 50.0 tvi 5.0 tvs 5.0\r\n" + "Stn T1 Vi 1.500\r\n" +
               sightings(" Nt %15s Vs  1.600 R %10.4f Z %10.4f S %10.3f\r\n");
    }
};

}  // namespace

TEST(ImportBinding, ATwoFaceJobImportedGivesTheInstrumentsCollimationAndIndexError)
{
    for (const bool keywordFlavour : {false, true}) {
        SCOPED_TRACE(keywordFlavour ? "keyword" : "numeric");
        TempDir dir;
        std::filesystem::create_directories(dir.file("job/Results"));
        auto store = exporttest::newStore();
        store->projectPath = dir.file("job.plx");
        store->stations[1].first = 1;
        store->stationCount = 1;
        const std::string dpi = dir.file("job.dpi");
        writeBytes(dpi, keywordFlavour ? TwoFaceJob::keyword() : TwoFaceJob::numeric());

        ImpxdPlugin plugin;
        MeasureResult result;
        readMeasureFile(plugin, dpi, *store, result);
        ASSERT_EQ(result.readOk, 1) << cp1251::toUtf8(result.report);
        ASSERT_EQ(checkMeasureResult(result), "");
        EXPECT_TRUE(reportHas(result.report, "измервания: 12, невъведени редове: 0")) << cp1251::toUtf8(result.report);
        std::string report;
        const ImportTake take = fitImportIntoStore(1, 1, result.stations.get(), result.count, report);
        ASSERT_TRUE(appendImport(*store, result.stations.get(), result.measures.get(), take));
        store->params = result.params;
        store->params.planWeightModel = 0;  // every pair weighs 1
        // The file's station and targets: the prefix "T" it brought, given
        // coordinates on the lines the readings describe (orientation 0).
        const std::uint32_t type = static_cast<std::uint32_t>(pointType(store->stations[1].number));
        ASSERT_GE(type, 6u);
        exporttest::addRegisterPoint(*store, makeRegisterNumber(type, 5, 1), 4700000.0, 8500000.0);
        const double rho = 200.0 / M_PI;
        for (int j = 0; j < TwoFaceJob::TARGETS; ++j)
            exporttest::addRegisterPoint(*store, makeRegisterNumber(type, 5, static_cast<std::uint32_t>(j + 2)),
                                         4700000.0 + TwoFaceJob::distance(j) * std::cos(TwoFaceJob::direction(j) / rho),
                                         8500000.0 + TwoFaceJob::distance(j) * std::sin(TwoFaceJob::direction(j) / rho));

        RecordingHost host;
        ASSERT_EQ(runPreliminaryProcessing(*store, host), 1) << cp1251::toUtf8(store->protocolText);

        // Estimate 1 holds sqrt(0.5) * 2c per pair, estimate 2 0.707 * 2i [cc].
        const AccuracyEstimate& collimation = store->accuracyEstimates[1];
        EXPECT_EQ(collimation.given, TwoFaceJob::TARGETS);
        EXPECT_NEAR(collimation.mean, std::sqrt(0.5) * 20.0, 0.01);
        const AccuracyEstimate& index = store->accuracyEstimates[2];
        EXPECT_EQ(index.given, TwoFaceJob::TARGETS);
        EXPECT_NEAR(index.mean, 0.707 * 30.0, 0.01);
        EXPECT_EQ(store->grossErrorCount, 0);

        // The two faces of a target average to face I + 2c/2 (whatever the
        // correction, which moves them in opposite senses) and the zenith
        // angles, corrected by their own 2i, to 100 gon + 2i/2.
        int stationRow = 0;
        for (int i = 1; i < store->networkPointCount; ++i)
            if (pointSerial(store->Stn[i].number) == 1) stationRow = i;
        ASSERT_GT(stationRow, 0);
        const NetworkPoint& station = store->Stn[stationRow];
        const NetworkPoint& next = store->Stn[stationRow + 1];
        ASSERT_EQ(next.firstNp - station.firstNp, TwoFaceJob::TARGETS);
        for (int r = station.firstNp; r < next.firstNp; ++r) {
            const int j = pointSerial(store->Stn[store->Np[r].n].number) - 2;
            ASSERT_TRUE(j >= 0 && j < TwoFaceJob::TARGETS);
            EXPECT_EQ(store->Np[r].k, 2) << j;
            EXPECT_NEAR(store->Np[r].p, TwoFaceJob::direction(j) + TwoFaceJob::TWO_C[j] * 0.5e-4, 1e-7) << j;
        }
        ASSERT_EQ(next.firstNz - station.firstNz, TwoFaceJob::TARGETS);
        for (int r = station.firstNz; r < next.firstNz; ++r) {
            const int j = pointSerial(store->Stn[store->Nz[r].n].number) - 2;
            ASSERT_TRUE(j >= 0 && j < TwoFaceJob::TARGETS);
            EXPECT_NEAR(store->Nz[r].z, TwoFaceJob::Z1 + TwoFaceJob::TWO_I[j] * 0.5e-4, 1e-7) << j;
        }
    }
    initCodeTable();
}

// The coordinate import takes the recode table of the measurement import
// through the plug-in: a given point named with the surveyor's code reaches
// the register under its prefix; a plug-in read without the table refuses it.
TEST(ImportBinding, TheCoordinateImportTakesTheRecodeTable)
{
    TempDir dir;
    const std::string kor = dir.file("given.kor");
    writeBytes(kor, cp("Обект: x\r\n") + "STLEV7 6 4712000.000 8512000.500 4 500.123 0.0 0.0 0.000 0.00\r\n");
    const std::string cnv = dir.file("field.cnv");
    writeBytes(cnv, cp("A STLEV тт\r\n"));
    ImpxdPlugin plugin;
    loadPlugin(plugin);
    ASSERT_TRUE(plugin.readDataRecoded);
    initCodeTable();
    PointResult result;
    ASSERT_TRUE(callReadData(plugin, kor, CodeTable, result, cnv));
    ASSERT_EQ(result.readOk, 1) << cp1251::toUtf8(result.report);
    ASSERT_EQ(result.count, 1);
    EXPECT_EQ(result.points.get()[0].number, 106000007u);  // тт (type 1), class 6, number 7

    PointResult plain;
    ASSERT_TRUE(callReadData(plugin, kor, CodeTable, plain));
    EXPECT_EQ(plain.readOk, 0);
    EXPECT_TRUE(reportHas(plain.report, "номерирани: STLEV\n")) << cp1251::toUtf8(plain.report);
}

// Whatever numbers a data file holds, the numeric DPI flavour either refuses
// it (naming the points) or the plug-in reads every station and target back
// as the same point (type and number; the flavour never held the class).
// Numbers are drawn round the edges of the DOS numbering, with prefix tables
// of 6 to 20 entries.
TEST(ImportBinding, TheNumericDpiExportNeverRenamesAPoint)
{
    const std::int32_t edges[] = {0, 1, 9999, 10000, 10001, 99999, 100000, 149999, 200001, 289999, 290000, 999999};
    int written = 0, refused = 0;
    for (unsigned seed = 1; seed <= 200; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        const auto below = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
        const int used = drawPrefixTable(below);
        const auto store = storeOfDrawnNumbers([&]() {
            const std::int32_t serial = below(4) == 0 ? edges[below(12)] : below(4) ? below(10000) : below(1000000);
            const int type = below(3) ? 0 : below(used);
            return makePointNumber(below(3) ? 0 : 1 + below(20), type, serial);
        });
        MeasureResult result;
        const DrawnExport done = exportAndReadBack([&](TextFile& out) { return exportDpiDos(*store, out, "PELOX - x"); },
                                                   !dosUnwritablePoints(*store).empty(), false, result);
        ASSERT_NE(done, DrawnExport::Failed);
        if (done == DrawnExport::Refused) {
            ++refused;
            continue;
        }
        ++written;
        const auto withoutClass = [](std::int32_t n) { return makePointNumber(0, pointType(n), pointSerial(n)); };
        EXPECT_EQ(result.stations.get()[1].number, withoutClass(store->stations[1].number));
        for (int r = 1; r <= DRAWN_TARGETS; ++r)
            EXPECT_EQ(result.measures.get()[r].target, withoutClass(store->measurements[r].target)) << r;
    }
    // The draw reaches both sides.
    EXPECT_GT(written, 20);
    EXPECT_GT(refused, 20);
    initCodeTable();
}

// Whatever numbers a data file holds, the keyword DPI flavour and its MIK
// variant either refuse it (naming the points whose type has no prefix) or
// the plug-in reads every station and target back as the same point: type,
// class and number. Types are drawn beyond the prefix tables of 6 to 20
// entries as well.
TEST(ImportBinding, TheKeywordDpiExportsNeverRenameAPoint)
{
    for (const bool mik : {false, true}) {
        SCOPED_TRACE(mik ? "MIK" : "keyword");
        int written = 0, refused = 0;
        for (unsigned seed = 1; seed <= 200; ++seed) {
            SCOPED_TRACE(seed);
            std::mt19937 random(seed);
            const auto below = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
            const int used = drawPrefixTable(below);
            const auto store = storeOfDrawnNumbers([&]() {
                const std::int32_t serial = below(4) ? below(10000) : below(1000000);
                const int type = below(3) ? below(used) : below(used + 4);
                return makePointNumber(below(3) ? 0 : 1 + below(20), type, serial);
            });
            // Read with the classes the file gives (KL).
            MeasureResult result;
            const DrawnExport done = exportAndReadBack([&](TextFile& out) { return exportDpi(*store, out, mik); },
                                                       !keywordUnwritablePoints(*store).empty(), true, result);
            ASSERT_NE(done, DrawnExport::Failed);
            if (done == DrawnExport::Refused) {
                ++refused;
                continue;
            }
            ++written;
            EXPECT_EQ(result.stations.get()[1].number, store->stations[1].number);
            for (int r = 1; r <= DRAWN_TARGETS; ++r)
                EXPECT_EQ(result.measures.get()[r].target, store->measurements[r].target) << r;
        }
        // The draw reaches both sides.
        EXPECT_GT(written, 20);
        EXPECT_GT(refused, 20);
    }
    initCodeTable();
}
