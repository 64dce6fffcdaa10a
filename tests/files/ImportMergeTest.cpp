#include "pelox/files/ImportMerge.h"

#include "pelox/platform/Cp1251.h"
#include "pelox/store/CodeTable.h"
#include "pelox/store/PointNumbers.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

PointRecord point(std::uint32_t serial, double x, double y, double h) {
    PointRecord r{};
    r.number = makeRegisterNumber(1, 3, serial);  // тт of class 3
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
    std::string run(const std::vector<PointRecord>& list, std::uint8_t bits, float tolerance = 0.1f) {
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
                                 MERGE_ADD_NEW | MERGE_PROXIMITY | MERGE_NEAR_HEIGHTS, 0.1f);
    EXPECT_EQ(near, "\nБлизки точки тт20 <-> тт77 ds = 0.060 заменена кота dh = -1.000"
                    "\nДобавени точки: 0бр.\nЗаменени координати: 0бр.\nЗаменени коти:1бр.");
    EXPECT_EQ(store->br_points, 2);

    run({point(78, 1100.0, 2000.25, 1.0)}, MERGE_ADD_NEW | MERGE_PROXIMITY, 0.25f);
    EXPECT_EQ(counts.added, 1);  // exactly at the tolerance: not near
}

TEST_F(MergeTest, ARegisteredNumberIsADuplicateEvenWithProximityOn) {
    const std::string report = run({point(20, 1000.0, 2000.01, 1.0)}, MERGE_PROXIMITY, 1.0f);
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

}  // namespace
