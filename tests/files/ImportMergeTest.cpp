#include "pelox/files/ImportMerge.h"

#include "pelox/platform/Cp1251.h"
#include "pelox/store/CodeTable.h"
#include "pelox/store/PointNumbers.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

PointRecord point(std::uint32_t serial, double x, double y, double h, std::uint32_t cls = 3) {
    PointRecord r{};
    r.number = makeRegisterNumber(1, cls, serial);  // тт of class 3 unless told
    r.X = x;
    r.Y = y;
    r.H = h;
    r.mx = 1.0f;
    r.mh = 2.0f;
    r.heightClass = 4;
    return r;
}

class MergeTest : public ::testing::Test {
protected:
    void SetUp() override {
        initCodeTable();
        store = std::make_unique<ProjectStore>();
        ASSERT_EQ(store->insertPointAt(point(10, 1000.0, 2000.0, 100.0), 1), REGISTER_OK);
        ASSERT_EQ(store->insertPointAt(point(20, 1100.0, 2000.0, 200.0), 2), REGISTER_OK);
        store->projectModified = 0;
    }
    std::string run(const std::vector<PointRecord>& list, std::uint8_t bits, double tolerance = 0.1) {
        MergeOptions options;
        options.bits = bits;
        options.tolerance = tolerance;
        std::string report;
        counts = mergeImportedPoints(*store, list.data(), static_cast<int>(list.size()), options, report);
        return cp1251::toUtf8(report);
    }
    std::unique_ptr<ProjectStore> store;
    MergeCounts counts;
};

TEST_F(MergeTest, DuplicateNumberReplacesCoordinatesAndReportsHeightDifference) {
    // Registered тт10 at (1000, 2000, 100); imported at (1003, 2004, 99.5):
    // ds = 5.000, dh = 100 - 99.5 = 0.500.
    const std::string report =
        run({point(10, 1003.0, 2004.0, 99.5)}, MERGE_DUP_COORDS | MERGE_DUP_HEIGHTS);
    EXPECT_EQ(report,
              "\nДублиран номер тт10 ds = 5.000  заменени координати заменена кота dh = 0.500"
              "\nДобавени точки: 0бр.\nЗаменени координати: 1бр.\nЗаменени коти:1бр.");
    PointRecord r{};
    ASSERT_TRUE(store->getPointAt(1, r));
    EXPECT_DOUBLE_EQ(r.X, 1003.0);
    EXPECT_DOUBLE_EQ(r.H, 99.5);
    EXPECT_EQ(r.heightClass, 4);
    EXPECT_EQ(store->br_points, 2);
    EXPECT_EQ(store->projectModified, 0);  // the caller decides
}

TEST_F(MergeTest, EveryOptionClearReportsDuplicatesOnly) {
    const std::string report = run({point(10, 1000.0, 2000.0, 1.0), point(30, 5.0, 5.0, 1.0)}, 0);
    EXPECT_EQ(report, "\nДублиран номер тт10 ds = 0.000"
                      "\nДобавени точки: 0бр.\nЗаменени координати: 0бр.\nЗаменени коти:0бр.");
    EXPECT_EQ(store->br_points, 2);
}

TEST_F(MergeTest, NewPointsAreAppendedAndANumberTwiceIsADuplicateTheSecondTime) {
    const std::string report =
        run({point(5, 10.0, 10.0, 1.0), point(5, 10.0, 13.0, 1.0)}, MERGE_ADD_NEW | MERGE_DUP_COORDS);
    EXPECT_EQ(report, "\nДублиран номер тт5 ds = 3.000  заменени координати"
                      "\nДобавени точки: 1бр.\nЗаменени координати: 1бр.\nЗаменени коти:0бр.");
    ASSERT_EQ(store->br_points, 3);
    // Appended after the sorted positions, until the caller sorts.
    EXPECT_EQ(store->registerNumberAt(3), makeRegisterNumber(1, 3, 5));
    store->sortRegister();
    EXPECT_EQ(store->registerNumberAt(1), makeRegisterNumber(1, 3, 5));
}

TEST_F(MergeTest, ProximityNeedsADistanceBelowTheTolerance) {
    // тт77 lies 0.06 m from тт20 (and 100 m from тт10): near with 0.1, not with 0.06.
    const std::string near = run({point(77, 1100.06, 2000.0, 201.0)},
                                 MERGE_ADD_NEW | MERGE_PROXIMITY | MERGE_NEAR_HEIGHTS, 0.1);
    EXPECT_EQ(near, "\nБлизки точки тт20 <-> тт77 ds = 0.060 заменена кота dh = -1.000"
                    "\nДобавени точки: 0бр.\nЗаменени координати: 0бр.\nЗаменени коти:1бр.");
    EXPECT_EQ(store->br_points, 2);

    run({point(78, 1100.0, 2000.25, 1.0)}, MERGE_ADD_NEW | MERGE_PROXIMITY, 0.25);
    EXPECT_EQ(counts.added, 1);  // exactly at the tolerance: not near
}

TEST_F(MergeTest, ARegisteredNumberIsADuplicateEvenWithProximityOn) {
    const std::string report = run({point(20, 1000.0, 2000.01, 1.0)}, MERGE_PROXIMITY, 1.0);
    EXPECT_NE(report.find("Дублиран номер тт20 ds = 100.000"), std::string::npos);
    EXPECT_EQ(report.find("Близки"), std::string::npos);
}

TEST_F(MergeTest, AFullRegisterStopsAddingWithAReportLine) {
    std::vector<PointRecord> list;
    for (int i = 0; i < MAXREGISTER; ++i) list.push_back(point(1000 + i, i, i, 1.0));
    const std::string report = run(list, MERGE_ADD_NEW);
    EXPECT_EQ(store->br_points, MAXREGISTER);
    EXPECT_EQ(counts.added, MAXREGISTER - 2);
    EXPECT_NE(report.find("Не е добавена точка тт4999"), std::string::npos);
    EXPECT_NE(report.find("Не е добавена точка тт5000"), std::string::npos);
}

TEST_F(MergeTest, APointWithNeitherPositionNorHeightIsNotTakenWhileABenchmarkAtZeroIs) {
    // A benchmark on the datum (class 4, H 0.000) has a height; the marker
    // and any height from 10000 m up to it are "no height".
    PointRecord atZero = point(30, 0.0, 0.0, 0.0);
    PointRecord noHeight = point(31, 0.0, 0.0, 100000.0);
    PointRecord fromLimit = point(34, 0.0, 0.0, 10000.0);
    PointRecord benchmark = point(32, 0.0, 0.0, 498.123);
    PointRecord planOnly = point(33, 1200.0, 2000.0, 100000.0);
    const std::string report = run({atZero, noHeight, fromLimit, benchmark, planOnly}, MERGE_ADD_NEW);
    EXPECT_EQ(report, "\nТочка тт31 без координати и кота - не е въведена"
                      "\nТочка тт34 без координати и кота - не е въведена"
                      "\nДобавени точки: 3бр.\nЗаменени координати: 0бр.\nЗаменени коти:0бр.");
    ASSERT_EQ(store->br_points, 5);
    EXPECT_EQ(store->registerNumberAt(3), atZero.number);
    EXPECT_EQ(store->registerNumberAt(4), benchmark.number);
    EXPECT_EQ(store->registerNumberAt(5), planOnly.number);

    // A height of 0.000 replaces a registered height; it takes no coordinates.
    run({point(10, 0.0, 0.0, 0.0)}, MERGE_DUP_COORDS | MERGE_DUP_HEIGHTS);
    PointRecord r{};
    ASSERT_TRUE(store->getPointAt(1, r));
    EXPECT_DOUBLE_EQ(r.X, 1000.0);
    EXPECT_DOUBLE_EQ(r.H, 0.0);
    // "No height" replaces no height.
    run({point(20, 1100.0, 2000.0, 100000.0)}, MERGE_DUP_HEIGHTS);
    ASSERT_TRUE(store->getPointAt(2, r));
    EXPECT_DOUBLE_EQ(r.H, 200.0);
}

TEST_F(MergeTest, WhatARecordLacksReplacesNothingAndIsNeverNear) {
    // A benchmark row of тт10: its height replaces, its missing position does
    // not, and without a position there is no distance to tell.
    std::string report = run({point(10, 0.0, 0.0, 99.0)}, MERGE_DUP_COORDS | MERGE_DUP_HEIGHTS);
    EXPECT_EQ(report, "\nДублиран номер тт10 заменена кота dh = 1.000"
                      "\nДобавени точки: 0бр.\nЗаменени координати: 0бр.\nЗаменени коти:1бр.");
    PointRecord r{};
    ASSERT_TRUE(store->getPointAt(1, r));
    EXPECT_DOUBLE_EQ(r.X, 1000.0);
    EXPECT_DOUBLE_EQ(r.H, 99.0);
    // Two benchmarks both at "no position" are two points, not near ones.
    run({point(40, 0.0, 0.0, 10.0)}, MERGE_ADD_NEW);
    report = run({point(41, 0.0, 0.0, 20.0)}, MERGE_ADD_NEW | MERGE_PROXIMITY | MERGE_NEAR_HEIGHTS, 0.5);
    EXPECT_EQ(report.find("Близки"), std::string::npos) << report;
    EXPECT_EQ(counts.added, 1);
}

TEST_F(MergeTest, ThePointInAnotherClassIsADuplicateNeverASecondPoint) {
    // тт10 of class 5 is the registered тт10 of class 3; тт25 comes twice,
    // as the converter writes a given station (records 08 and 02).
    const std::string report =
        run({point(10, 1000.002, 2000.0, 100.0, 5), point(25, 1500.0, 2500.0, 50.0, 5),
             point(25, 1500.0, 2500.0, 50.0, 6)},
            MERGE_ADD_NEW | MERGE_DUP_COORDS);
    EXPECT_EQ(report, "\nДублиран номер тт10 ds = 0.002 (клас 3 в регистъра, 5 във файла)  заменени координати"
                      "\nДублиран номер тт25 ds = 0.000 (клас 5 в регистъра, 6 във файла)  заменени координати"
                      "\nДобавени точки: 1бр.\nЗаменени координати: 2бр.\nЗаменени коти:0бр.");
    ASSERT_EQ(store->br_points, 3);
    PointRecord r{};
    ASSERT_TRUE(store->getPointAt(1, r));
    EXPECT_EQ(r.number, makeRegisterNumber(1, 3, 10));  // keeps its number and class
    EXPECT_DOUBLE_EQ(r.X, 1000.002);
    EXPECT_EQ(store->registerNumberAt(3), makeRegisterNumber(1, 5, 25));
    // The same number in its own class is still found first.
    ASSERT_EQ(store->insertPointAt(point(10, 7.0, 7.0, 7.0, 5), 4), REGISTER_OK);
    EXPECT_NE(run({point(10, 7.0, 7.0, 7.0, 5)}, 0).find("тт10 ds = 0.000\n"), std::string::npos);
}

// A levelling coordinate file writes its benchmarks in plan class 9 at no
// position: a registered point of another class is the same point, with
// no distance between them; nor is there one to a registered benchmark.
TEST_F(MergeTest, ALevellingRowOfPlanClassNineHasNoDistance) {
    ASSERT_EQ(store->insertPointAt(point(501, 4650000.0, 8500000.0, 612.0, 4), 3), REGISTER_OK);
    ASSERT_EQ(store->insertPointAt(point(502, 0.0, 0.0, 615.0, 9), 4), REGISTER_OK);
    const std::string report = run({point(501, 0.0, 0.0, 612.01, 9), point(502, 0.0, 0.0, 615.0, 9),
                                    point(502, 4650100.0, 8500100.0, 615.0, 4)},
                                   MERGE_DUP_HEIGHTS);
    EXPECT_EQ(report, "\nДублиран номер тт501 (клас 4 в регистъра, 9 във файла) заменена кота dh = -0.010"
                      "\nДублиран номер тт502 заменена кота dh = 0.000"
                      "\nДублиран номер тт502 (клас 9 в регистъра, 4 във файла) заменена кота dh = 0.000"
                      "\nДобавени точки: 0бр.\nЗаменени координати: 0бр.\nЗаменени коти:3бр.");
    EXPECT_EQ(report.find("ds ="), std::string::npos);
}

TEST_F(MergeTest, ToleranceIsTheTypedDecimalInEveryDirection) {
    // тт20 at (1100, 2000) with coordinates of a national grid; imported
    // points typed exactly 0.100 m away (along X, along Y, on a 3-4-5
    // diagonal) are not near with the default 0.1, one 0.099 m away is.
    store->points[store->pointOrder[2]].X = 4701100.0;
    store->points[store->pointOrder[2]].Y = 8502000.0;
    const struct {
        double X, Y;
        bool nearPoint;
    } cases[] = {
        {4701100.1, 8502000.0, false}, {4701099.9, 8502000.0, false}, {4701100.0, 8502000.1, false},
        {4701100.0, 8501999.9, false}, {4701100.06, 8502000.08, false}, {4701099.94, 8501999.92, false},
        {4701099.901, 8502000.0, true}, {4701100.0, 8502000.099, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.X) + " " + std::to_string(c.Y));
        const std::string report = run({point(90, c.X, c.Y, 1.0)}, MERGE_PROXIMITY);
        EXPECT_EQ(report.find("Близки точки тт20 <-> тт90") != std::string::npos, c.nearPoint) << report;
    }
}

}  // namespace
