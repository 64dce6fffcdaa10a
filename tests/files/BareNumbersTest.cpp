// Given points named by bare numbers: a job's sightings "3059" and its area
// file's coordinate row "3059" meet only where the surveyor takes them as one.
#include "pelox/files/BareNumbers.h"

#include "files/ExportTestSupport.h"
#include "pelox/files/ImportBinding.h"
#include "pelox/files/ImportMerge.h"
#include "pelox/store/CodeTable.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

using exporttest::Host;
using filetest::TempDir;
using filetest::writeBytes;

namespace {

// The literals here are UTF-8, while the job and area files hold their Cyrillic text in code page
// 1251; reports are turned back with toUtf8 before they are compared.
std::string cp(const char* utf8) { return cp1251::fromUtf8(utf8); }

// Name, R and S vary, while Z and Vs are fixed. With these widths a line has 63 characters, well
// within the buffer.
std::string sighting(const char* name, double R, double S) {
    char line[128];
    std::snprintf(line, sizeof line, "Nt %11s  R%9.4f  S%9.3f  Z%10.4f  Vs%6.3f\r\n", name, R, S, 100.0, 1.5);
    return line;
}

// The keyword DPI of a job: station 3059 (a given point) sights 3060 (given)
// and 101 (a detail point); station тт12 sights 3059.
std::string jobDpi() {
    // Station 3059 is read into stations[1] with measurements 1 (to 3060) and 2 (to 101), station
    // тт12 into stations[2] with measurement 3 (to 3059). The tests index the records by these
    // positions.
    return cp("Обект: Geodimeter измервания в метри и гради\r\n") +
           "Parm Klasp 7 Mr 25.0 a 3.0 b 3.0 c 0.0 tci 1.0 tcs 5.0\r\n"
           "Parm Klasv 6 Mz 50.0 tvi 5.0 tvs 5.0\r\n"
           "Stn       3059 Vi  1.500\r\n" +
           sighting("3060", 0.0, 250.0) + sighting("101", 50.0, 80.0) + cp("Stn       тт12 Vi  1.400\r\n") +
           sighting("3059", 10.0, 300.0);
}

// Its area file as the converter writes it: the given points in class 5.
std::string areaKor() {
    // The second column is the class that goes into the register number: 3059 in class 5 becomes 5
    // * 1000000 + 3059 = 5003059.
    return cp("Обект: Geodimeter координати на станции\r\n") +
           "Par korsys 1970  nzon 9  Xo 000000.000 Yo 000000.000\r\n" +
           cp("Номер Клас      X           Y    Клас   H         Mx     My    Rxy      Mh\r\n") +
           "    3059 5 4712345.678 8512345.123 4 512.346    0.0    0.0   0.000    0.00\r\n"
           "    3060 5 4712100.000 8512200.500 4 500.123    0.0    0.0   0.000    0.00\r\n";
}

// Reads both files through the plug-in and leaves the results in area and job, with nothing put
// into the store yet: whether the points or the measurements go in first is up to the test.
class BareNumbers : public ::testing::Test {
protected:
    void SetUp() override {
        store = std::make_unique<ProjectStore>();
        // Both plug-in calls below are handed CodeTable, so it is set up before them.
        initCodeTable();
        ASSERT_TRUE(plugin.load()) << plugin.library.errorText();
        writeBytes(dir.file("job.dpi"), jobDpi());
        writeBytes(dir.file("area.kor"), areaKor());
        ASSERT_TRUE(callReadData(plugin, dir.file("area.kor"), CodeTable, area));
        ASSERT_EQ(area.count, 2) << cp1251::toUtf8(area.report);
        ASSERT_EQ(area.points.get()[0].number, 5003059u);  // no prefix, class 5
        MeasureRequest request;
        request.path = dir.file("job.dpi");
        request.params = store->params;
        ASSERT_TRUE(callReadMeasure(plugin, request, CodeTable, job));
        ASSERT_EQ(job.readOk, 1) << cp1251::toUtf8(job.report);
        ASSERT_EQ(checkMeasureResult(job), "");
        // The count includes the unused entry 0: the two stations are at 1 and 2.
        ASSERT_EQ(job.count, 3);
    }

    // Puts the area file's two points into the register with default merge options, for the case
    // where the points are there before the measurements.
    void mergeArea() {
        std::string report;
        mergeImportedPoints(*store, area.points.get(), area.count, MergeOptions(), report);
        ASSERT_EQ(store->br_points, 2);
    }

    std::unique_ptr<ProjectStore> store;
    TempDir dir;
    // Members are destroyed in reverse order, so both results go before the plug-in they were read
    // through.
    ImpxdPlugin plugin;
    PointResult area;
    MeasureResult job;
};

}  // namespace

TEST_F(BareNumbers, SightingsOfRegisterPointsByBareNumbersAreTakenAsThemOnOk) {
    mergeArea();
    const StationRecord* stations = job.stations.get();
    const MeasureRecord* measures = job.measures.get();
    ASSERT_EQ(stations[1].number, 3059);  // read as detail points
    ASSERT_EQ(measures[1].target, 3060);

    const BareNumberMatches found = findBareNumberMatches(stations, job.count, measures, registerPoints(*store));
    // 3059 occurs twice, as a station and as a target, but is listed once.
    ASSERT_EQ(found.matches.size(), 2u);
    EXPECT_EQ(found.matches[0].bare, 3059);
    EXPECT_EQ(found.matches[0].registered, 5003059u);
    EXPECT_EQ(found.matches[1].bare, 3060);
    EXPECT_TRUE(found.ambiguous.empty());

    // Asking writes only to the report and changes no record, so the same matches can be put first
    // with Cancel and then with OK.
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        Host host;
        host.answer = ok;
        std::string report;
        EXPECT_EQ(askBareNumbersAsOne(host, found, true, report), ok);
        ASSERT_EQ(host.questions.size(), 1u);
        EXPECT_NE(host.questions[0].find("точки от регистъра:\n  3059 = 3059(5)\n  3060 = 3060(5)\n"), std::string::npos)
            << host.questions[0];
        const std::string said = cp1251::toUtf8(report);
        EXPECT_EQ(said, ok ? "\nВзети като една точка: 3059 = 3059(5), 3060 = 3060(5)"
                           : "\nОстават подробни точки, несвързани с точки от регистъра: 3059 = 3059(5), 3060 = 3060(5)");
    }

    // OK: the stations and targets take the points' numbers (class 5, no
    // prefix), which the register numbers; the detail point 101 and тт12 stay.
    EXPECT_EQ(takeBareNumbersAsOne(job.stations.get(), job.count, job.measures.get(), found.matches), 3);
    // Measurement records weigh the parts differently from the register: class * 100000000 and
    // type * 1000000. Class 5 gives 500003059 here and 5003059 in the register, and тт12 is
    // 1000012.
    EXPECT_EQ(stations[1].number, 500003059);
    EXPECT_EQ(registerNumberOf(stations[1].number), 5003059u);
    EXPECT_EQ(measures[1].target, 500003060);
    EXPECT_EQ(measures[2].target, 101);
    EXPECT_EQ(stations[2].number, 1000012);
    EXPECT_EQ(measures[3].target, 500003059);
    EXPECT_EQ(measures[1].direction, 0.0);  // the values stay
    EXPECT_EQ(measures[3].slopeDistance, 300.0);
}

// The measurements loaded first, the area file imported after them: its
// points are offered the same way, and the loaded data is renumbered.
TEST_F(BareNumbers, LoadedMeasurementsMeetTheCoordinateFilesPoints) {
    std::string report = job.report;
    // The first field of the entry after the last station gives the next free measurement, which
    // is where the job's sightings are to be appended.
    const ImportTake take = fitImportIntoStore(store->stationCount, store->stations[store->stationCount].first,
                                               job.stations.get(), job.count, report);
    ASSERT_TRUE(appendImport(*store, job.stations.get(), job.measures.get(), take));
    // The candidates are the file's own points, since the register has received none of them at
    // this stage.
    const std::vector<PointRecord> imported(area.points.get(), area.points.get() + area.count);
    const BareNumberMatches found =
        findBareNumberMatches(store->stations, store->stationCount, store->measurements, imported);
    ASSERT_EQ(found.matches.size(), 2u);
    Host host;
    std::string said;
    // The false selects the question's wording for points from a coordinate file; true, as in the
    // test before, names the register.
    ASSERT_TRUE(askBareNumbersAsOne(host, found, false, said));
    EXPECT_NE(host.questions[0].find("точки от файла с координати:"), std::string::npos) << host.questions[0];
    // The renumbering works directly on the store's arrays and reaches the same three places.
    EXPECT_EQ(takeBareNumbersAsOne(store->stations, store->stationCount, store->measurements, found.matches), 3);
    EXPECT_EQ(store->stations[1].number, 500003059);
    EXPECT_EQ(store->measurements[1].target, 500003060);
    EXPECT_EQ(store->measurements[2].target, 101);
    EXPECT_EQ(store->measurements[3].target, 500003059);
}

// Only a point without prefix whose class a point number holds, and only one
// such point, stands for a bare number; nothing is asked where none does.
TEST_F(BareNumbers, OnlyOnePointWithoutPrefixInAClassOfTheNetworkIsOffered) {
    // Each row is a candidate with the reason it is offered or passed over. Only 3062 comes
    // through; 3059 is reported as ambiguous because classes 5 and 6 both have it.
    struct Registered {
        std::uint32_t number;
        const char* why;
    } const registered[] = {
        {5003059u, "class 5"},     {6003059u, "class 6: 3059 stands for two points"},
        {101u, "class 0: itself a detail point"}, {103003060u, "prefix тт"},
        {21003061u, "class 21: beyond a point number"}, {20003062u, "class 20, the highest"},
    };
    std::vector<PointRecord> points;
    for (const Registered& r : registered) {
        PointRecord p{};
        p.number = r.number;
        p.X = 4712000.0;
        p.Y = 8512000.0;
        points.push_back(p);
    }
    StationRecord stations[3] = {};
    MeasureRecord measures[6] = {};
    stations[1].number = 3062;
    stations[1].first = 1;
    // The entry after the last station closes its range: station 1 owns measurements 1 to 4, so
    // the next would start at 5.
    stations[2].first = 5;
    const std::int32_t targets[] = {3059, 101, 3060, 3061};
    for (int r = 1; r <= 4; ++r) measures[r].target = targets[r - 1];
    // The 2 counts the unused entry 0 and the one station, whose own number 3062 is looked up like
    // the targets.
    const BareNumberMatches found = findBareNumberMatches(stations, 2, measures, points);
    ASSERT_EQ(found.matches.size(), 1u);
    EXPECT_EQ(found.matches[0].bare, 3062);
    EXPECT_EQ(found.matches[0].registered, 20003062u);
    ASSERT_EQ(found.ambiguous.size(), 1u);
    EXPECT_EQ(found.ambiguous[0], 3059);

    Host host;
    host.answer = false;
    std::string report;
    EXPECT_FALSE(askBareNumbersAsOne(host, found, true, report));
    // The ambiguous number is named in the report even though the offer was cancelled.
    EXPECT_NE(cp1251::toUtf8(report).find("повече от една точка със същия номер): 3059"), std::string::npos)
        << cp1251::toUtf8(report);

    Host quiet;
    std::string none;
    // With nothing found the result is false without a question, and the report stays empty.
    EXPECT_FALSE(askBareNumbersAsOne(quiet, BareNumberMatches(), true, none));
    EXPECT_TRUE(quiet.questions.empty());
    EXPECT_TRUE(none.empty());
}
