// The instruments of a DPI export: the file holds only the lines a reader of
// the layout knows, and reads whole in one (StrictDpiReader.h); pelox's own
// import gives every station its instrument back from the file beside it.
#include "files/ExportTestSupport.h"
#include "files/StrictDpiReader.h"

#include "pelox/files/DpiInstrumentFile.h"
#include "pelox/files/ExportRun.h"
#include "pelox/files/ExportTargets.h"
#include "pelox/files/ImportBinding.h"
#include "pelox/store/Instruments.h"

#include <filesystem>

using namespace exporttest;
namespace mf = measureFlags;

namespace {

// Stations 101 (instrument 1), 102 (instrument 2) and 103 (instrument 1
// again), two sightings each, untyped points of no class.
std::unique_ptr<ProjectStore> threeStations() {
    // Stations and measurements count from 1 and share one running row: a station owns the rows
    // from its own first up to the next station's first. So 101 has rows 1 and 2, 102 has 3 and 4,
    // and 103 has 5 and 6.
    auto s = newStore();
    s->commDat.object = "Job";
    s->params.Klasp = 7;
    s->params.Mr = 10;
    s->params.Klasv = 6;
    s->params.Mz = 20;
    const std::uint16_t instrument[3] = {1, 2, 1};
    int row = 1;
    for (int j = 1; j <= 3; ++j) {
        s->stations[j] = StationRecord{100 + j, row, 0, 1.5f, stationFlags::TakesPart, {}};
        // The block is the index under which setInstrumentName stores the name below. 101 and 103
        // share block 1, which covers a return to an earlier instrument.
        s->stations[j].importBlock = instrument[j - 1];
        for (int k = 0; k < 2; ++k, ++row) {
            MeasureRecord& m = s->measurements[row];
            m.target = 200 + row;
            m.direction = 10.0 * row;
            m.zenith = 99.0;
            m.slopeDistance = 100.0 + row;
            m.signalHeight = 1.5f;
            m.flags = mf::TakesPart | mf::DirectionMeasured | mf::ZenithMeasured | mf::SlopeMeasured |
                      mf::SignalHeightGiven | mf::DirectionInPlan | mf::ZenithInPlan | mf::SlopeInPlan;
        }
    }
    // The entry past the last station closes it: its first is 7, one past the last row. The count
    // of 4 includes the unused entry 0.
    s->stations[4].first = row;
    s->stationCount = 4;
    setInstrumentName(*s, 1, cp1251::fromUtf8("ден1.job"));
    setInstrumentName(*s, 2, cp1251::fromUtf8("ден2.job"));
    return s;
}

struct Imported {
    std::vector<std::string> instruments;  // as stated, cp1251
    std::vector<int> importBlocks;         // of each station
    std::string report;
};

// Goes through the loaded plug-in, so the checks see what a caller of the library gets. They are
// EXPECT because gtest's ASSERT forms cannot stand in a function that returns a value.
Imported importThroughThePlugIn(const std::string& path) {
    Imported out;
    ImpxdPlugin plugin;
    EXPECT_TRUE(plugin.load()) << plugin.library.errorText();
    initCodeTable();
    MeasureRequest request;
    request.path = path;
    request.maxStations = 100;
    request.maxMeasures = 100;
    MeasureResult result;
    EXPECT_TRUE(callReadMeasure(plugin, request, CodeTable, result));
    EXPECT_TRUE(result.readOk) << cp1251::toUtf8(result.report);
    out.instruments = result.instruments;
    for (int j = 1; j < result.count; ++j) out.importBlocks.push_back(result.stations.get()[j].importBlock);
    out.report = result.report;
    return out;
}

// Changes nothing in the store itself, so a test can alter a station and export again to the same
// path; the bytes returned are those found on disk.
std::string exported(ProjectStore& s, int type, const std::string& path) {
    Host host;
    ExportRequest r;
    r.type = type;
    r.target = path;
    r.windowTitle = "PELOX - Job";
    EXPECT_TRUE(runExport(s, r, host));
    EXPECT_TRUE(host.errors.empty());
    return filetest::readBytes(path);
}

}  // namespace

TEST(DpiInstrumentsExchange, SeveralInstrumentsGoBesideAFileThatReadsWholeByTheLayout) {
    for (const int type : {EXPORT_DPI, EXPORT_DPI_DOS}) {
        SCOPED_TRACE(type == EXPORT_DPI ? "keyword" : "numeric");
        auto s = threeStations();
        filetest::TempDir dir;
        const std::string path = dir.file("job.dpi");
        const std::string text = exported(*s, type, path);

        // Every station and sighting, and nothing the layout does not define.
        const strictdpi::Reading read =
            type == EXPORT_DPI ? strictdpi::readKeyword(text) : strictdpi::readNumeric(text);
        EXPECT_EQ(read.stoppedAt, 0) << cp1251::toUtf8(text);
        ASSERT_EQ(read.stations.size(), 3u);
        EXPECT_EQ(read.targets(), 6);
        EXPECT_EQ(read.stations[1].name, "102");

        // Beside it: where each instrument begins, by its station line (three
        // head lines, then a line for each station and each sighting).
        EXPECT_EQ(filetest::readBytes(dpiInstrumentsPath(path)),
                  file("4 101 \"ден1.job\"\n7 102 \"ден2.job\"\n10 103 \"ден1.job\"\n"));

        // Read back by pelox: each station its own instrument.
        const Imported back = importThroughThePlugIn(path);
        // The file beside names ден1.job twice, but equal names come back as one instrument, so
        // 103 has block 1 and not 3.
        EXPECT_EQ(back.instruments, (std::vector<std::string>{cp1251::fromUtf8("ден1.job"), cp1251::fromUtf8("ден2.job")}));
        EXPECT_EQ(back.importBlocks, (std::vector<int>{1, 2, 1}));
    }
}

TEST(DpiInstrumentsExchange, OneInstrumentStatesNoneAndAnEarlierFileOfThemGoes) {
    for (const int type : {EXPORT_DPI, EXPORT_DPI_DOS}) {
        SCOPED_TRACE(type == EXPORT_DPI ? "keyword" : "numeric");
        auto s = threeStations();
        filetest::TempDir dir;
        const std::string path = dir.file("job.dpi");
        exported(*s, type, path);
        // If the file were not there first, its absence after the second export would prove
        // nothing.
        ASSERT_TRUE(std::filesystem::exists(dpiInstrumentsPath(path)));
        // Now all three stations have instrument 1. The name of instrument 2 is still in the
        // store, so what counts is the instruments the stations use, not the names held.
        s->stations[2].importBlock = 1;
        const std::string text = exported(*s, type, path);
        EXPECT_EQ(text.find("Ins"), std::string::npos);
        EXPECT_FALSE(std::filesystem::exists(dpiInstrumentsPath(path)));
        const Imported back = importThroughThePlugIn(path);
        EXPECT_TRUE(back.instruments.empty());
        EXPECT_EQ(back.importBlocks, (std::vector<int>{0, 0, 0}));
    }
}

TEST(DpiInstrumentsExchange, AFileOfInstrumentsThatDoesNotFitItsDpiIsSaidAndNotTaken) {
    auto s = threeStations();
    filetest::TempDir dir;
    const std::string path = dir.file("job.dpi");
    exported(*s, EXPORT_DPI, path);
    const struct {
        const char* name;
        const char* marks;  // UTF-8
    } cases[] = {
        {"a line that is no station's", "4 101 \"A\"\n5 102 \"B\"\n"},
        {"another station", "4 101 \"A\"\n7 109 \"B\"\n"},
        {"past the end", "4 101 \"A\"\n70 102 \"B\"\n"},
        {"no name", "4 101 \"\"\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        filetest::writeBytes(dpiInstrumentsPath(path), file(c.marks));
        const Imported back = importThroughThePlugIn(path);
        // A refused set does not fail the import: the helper still expects readOk, the stations
        // come back with block 0, and the reason goes into the report.
        EXPECT_TRUE(back.instruments.empty());
        EXPECT_EQ(back.importBlocks, (std::vector<int>{0, 0, 0}));
        EXPECT_NE(back.report.find(cp1251::fromUtf8("не отговарят на редовете на файла")), std::string::npos)
            << cp1251::toUtf8(back.report);
    }
}
