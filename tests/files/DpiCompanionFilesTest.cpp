// What a DPI export knows beyond its layout goes beside it: the file holds
// only the lines a reader of the layout knows, and reads whole in one
// (StrictDpiReader.h); pelox's own import gives every station its instrument
// and every point of the numeric flavour its own number and class back from
// the files beside it.
#include "files/ExportTestSupport.h"
#include "files/StrictDpiReader.h"

#include "pelox/files/DpiCompanionFiles.h"
#include "pelox/files/ExportRun.h"
#include "pelox/files/ExportTargets.h"
#include "pelox/files/ImportBinding.h"
#include "pelox/store/Instruments.h"
#include "pelox/store/PointTexts.h"

#include <cstdio>
#include <cstring>
#include <filesystem>

using namespace exporttest;
namespace mf = measureFlags;

namespace {

// Stations 101 (instrument 1), 102 (instrument 2) and 103 (instrument 1
// again), two sightings each, untyped points of no class.
std::unique_ptr<ProjectStore> threeStations() {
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
    s->stations[4].first = row;
    s->stationCount = 4;
    setInstrumentName(*s, 1, cp1251::fromUtf8("ден1.job"));
    setInstrumentName(*s, 2, cp1251::fromUtf8("ден2.job"));
    return s;
}

struct Imported;
Imported importThroughThePlugIn(const std::string& path, void (*prepareCodes)() = initCodeTable);

struct Imported {
    std::vector<std::string> instruments;  // as stated, cp1251
    std::vector<int> importBlocks;         // of each station
    std::vector<std::string> names;        // stations and targets in row order, with the reader's prefixes
    std::vector<int> classes;
    std::string report;
};

Imported importThroughThePlugIn(const std::string& path, void (*prepareCodes)()) {
    Imported out;
    ImpxdPlugin plugin;
    EXPECT_TRUE(plugin.load()) << plugin.library.errorText();
    prepareCodes();
    MeasureRequest request;
    request.path = path;
    request.maxStations = 100;
    request.maxMeasures = 100;
    MeasureResult result;
    EXPECT_TRUE(callReadMeasure(plugin, request, CodeTable, result));
    EXPECT_TRUE(result.readOk) << cp1251::toUtf8(result.report);
    out.instruments = result.instruments;
    const auto note = [&out](std::int32_t number) {
        out.names.push_back(cp1251::toUtf8(pointNumberText(number)));
        out.classes.push_back(pointClass(number));
    };
    for (int j = 1; j < result.count; ++j) {
        const StationRecord& st = result.stations.get()[j];
        out.importBlocks.push_back(st.importBlock);
        note(st.number);
        for (int r = st.first; r < result.stations.get()[j + 1].first; ++r) note(result.measures.get()[r].target);
    }
    out.report = result.report;
    return out;
}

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

TEST(DpiCompanionFiles, SeveralInstrumentsGoBesideAFileThatReadsWholeByTheLayout) {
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
        EXPECT_EQ(back.instruments, (std::vector<std::string>{cp1251::fromUtf8("ден1.job"), cp1251::fromUtf8("ден2.job")}));
        EXPECT_EQ(back.importBlocks, (std::vector<int>{1, 2, 1}));
    }
}

TEST(DpiCompanionFiles, OneInstrumentStatesNoneAndAnEarlierFileOfThemGoes) {
    for (const int type : {EXPORT_DPI, EXPORT_DPI_DOS}) {
        SCOPED_TRACE(type == EXPORT_DPI ? "keyword" : "numeric");
        auto s = threeStations();
        filetest::TempDir dir;
        const std::string path = dir.file("job.dpi");
        exported(*s, type, path);
        ASSERT_TRUE(std::filesystem::exists(dpiInstrumentsPath(path)));
        s->stations[2].importBlock = 1;
        const std::string text = exported(*s, type, path);
        EXPECT_EQ(text.find("Ins"), std::string::npos);
        EXPECT_FALSE(std::filesystem::exists(dpiInstrumentsPath(path)));
        const Imported back = importThroughThePlugIn(path);
        EXPECT_TRUE(back.instruments.empty());
        EXPECT_EQ(back.importBlocks, (std::vector<int>{0, 0, 0}));
    }
}

TEST(DpiCompanionFiles, AFileOfInstrumentsThatDoesNotFitItsDpiIsSaidAndNotTaken) {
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
        EXPECT_TRUE(back.instruments.empty());
        EXPECT_EQ(back.importBlocks, (std::vector<int>{0, 0, 0}));
        EXPECT_NE(back.report.find(cp1251::fromUtf8("не отговарят на редовете на файла")), std::string::npos)
            << cp1251::toUtf8(back.report);
    }
}

namespace {

// The project that exports has a prefix of its own after the first six.
void exportingCodes() {
    initCodeTable();
    std::strcpy(CodeTable[6], "ST");
    CodeTable[7][0] = '\0';
}

// The project that reads holds another prefix there.
void readingCodes() {
    initCodeTable();
    std::strcpy(CodeTable[6], "XY");
    CodeTable[7][0] = '\0';
}

// Station ST1 of class 8 sighting тт25 of class 5, the untyped point 5 of
// class 8 and detail point 25; the second station is 5 itself.
std::unique_ptr<ProjectStore> typedAndClassed() {
    auto s = threeStations();
    exportingCodes();
    s->stations[1].number = makePointNumber(8, 6, 1);
    s->measurements[1].target = makePointNumber(5, 1, 25);
    s->measurements[2].target = makePointNumber(8, 0, 5);
    s->stations[2].number = makePointNumber(8, 0, 5);
    s->measurements[3].target = 25;
    return s;
}

}  // namespace

// A DOS number names a type by its place in the prefix table of the project
// that reads it and never shows a class: beside the numeric file go the
// names and classes of the points it would not give back, so that a project
// of another table reads every point as the one exported.
TEST(DpiCompanionFiles, TheNumericFlavourGivesEveryPointBackItsNumberAndClass) {
    auto s = typedAndClassed();
    filetest::TempDir dir;
    const std::string path = dir.file("job.dpi");
    const std::string text = exported(*s, EXPORT_DPI_DOS, path);
    const strictdpi::Reading read = strictdpi::readNumeric(text);
    EXPECT_EQ(read.stoppedAt, 0) << text;
    ASSERT_EQ(read.stations.size(), 3u);
    EXPECT_EQ(read.stations[0].name, "150001");  // (6 + 9), 0001
    EXPECT_EQ(filetest::readBytes(dpiPointNamesPath(path)), file("150001 ST1 8\n100025 тт25 5\n5 5 8\n"));

    const Imported back = importThroughThePlugIn(path, readingCodes);
    // The text of a point of a class without a type leads with the blank of
    // type 0.
    const std::vector<std::string> names = {"ST1", "тт25", " 5", " 5", "25", "204", "103", "205", "206"};
    const std::vector<int> classes = {8, 5, 8, 8, 0, 0, 0, 0, 0};
    EXPECT_EQ(back.names, names) << cp1251::toUtf8(back.report);
    EXPECT_EQ(back.classes, classes);

    // Without the file beside it the same DPI names other points: why it is there.
    std::remove(dpiPointNamesPath(path).c_str());
    const Imported alone = importThroughThePlugIn(path, readingCodes);
    EXPECT_NE(alone.names, names);

    // Plain numbers only: no file of names, and one of an earlier export goes.
    auto plain = threeStations();
    exportingCodes();
    exported(*s, EXPORT_DPI_DOS, path);
    ASSERT_TRUE(std::filesystem::exists(dpiPointNamesPath(path)));
    exported(*plain, EXPORT_DPI_DOS, path);
    EXPECT_FALSE(std::filesystem::exists(dpiPointNamesPath(path)));
}

TEST(DpiCompanionFiles, PointsThatDifferByTheirClassAloneAreRefusedByName) {
    auto s = typedAndClassed();
    s->measurements[4].target = makePointNumber(3, 1, 25);  // тт25 again, of class 3
    filetest::TempDir dir;
    Host host;
    ExportRequest r;
    r.type = EXPORT_DPI_DOS;
    r.target = dir.file("job.dpi");
    EXPECT_TRUE(runExport(*s, r, host));
    ASSERT_EQ(host.errors.size(), 1u);
    EXPECT_NE(host.errors[0].find("тт25 (клас 3)"), std::string::npos) << host.errors[0];
    EXPECT_NE(host.errors[0].find("тт25 (клас 5)"), std::string::npos) << host.errors[0];
    EXPECT_FALSE(std::filesystem::exists(r.target));
    EXPECT_FALSE(std::filesystem::exists(dpiPointNamesPath(r.target)));
}

TEST(DpiCompanionFiles, AFileOfNamesOfAnotherFormIsSaidAndNotTaken) {
    auto s = typedAndClassed();
    filetest::TempDir dir;
    const std::string path = dir.file("job.dpi");
    exported(*s, EXPORT_DPI_DOS, path);
    for (const char* bad : {"150001 ST1\n", "150001 ST1 8 x\n", "150001 ST1 100\n", "150001 ST1 8\n150001 ST2 8\n"}) {
        SCOPED_TRACE(bad);
        filetest::writeBytes(dpiPointNamesPath(path), file(bad));
        const Imported back = importThroughThePlugIn(path, readingCodes);
        EXPECT_NE(back.report.find(cp1251::fromUtf8("с имената на точките е грешен")), std::string::npos)
            << cp1251::toUtf8(back.report);
        EXPECT_EQ(back.classes[0], 0);  // read by its DOS number, as without the file
    }
}
