// A list of points typed by hand in the coordinate file's row layout, read
// under either filter: as measurements it gives no sighting without a
// measured value and says that the lines are coordinates; as coordinates it
// gives every row, the first included.
#include "ImpxdFixtures.h"

#include "impxd/CoordImport.h"

#include <vector>

using namespace impxdtest;

namespace {

// Benchmarks of a levelling list: name, plan class 9 with X = Y = 0, height
// class 4, H, mx, my, rxy, mh.
std::string typedRow(const char* utf8Name, const char* Y, const char* H) {
    return cp(utf8Name) + " 9 0.000 " + Y + " 4 " + H + " 0.0 0.0 0.000 1.00\r\n";
}

const std::string HINT = "приличат на редове с координати: изберете \"Координатен файл\"";

}  // namespace

TEST(TypedList, ReadAsMeasurementsTakesNoSightingWithoutAValueAndPointsToCoordinates) {
    const std::string list = typedRow("тт101", "0.000", "612.400") + typedRow("тт501", "0.000", "598.125") +
                             typedRow("тт502", "0.000", "601.050");
    DpiRun run;
    readDpi(list, run);
    EXPECT_FALSE(run.ok);
    EXPECT_EQ(run.result.measureCount(), 0);
    EXPECT_TRUE(contains(run.result.report, "няма измерена стойност")) << cp1251::toUtf8(run.result.report);
    EXPECT_TRUE(contains(run.result.report, HINT)) << cp1251::toUtf8(run.result.report);

    // A row whose Y reads as a direction is a sighting with a value: taken,
    // yet the lines are still coordinates and the report says so.
    DpiRun partly;
    readDpi(list + typedRow("тт503", "12.3456", "600.000"), partly);
    EXPECT_EQ(partly.result.measureCount(), 1);
    EXPECT_TRUE(contains(partly.result.report, HINT)) << cp1251::toUtf8(partly.result.report);

    // The same list read as coordinates: every row, the first one too.
    Codes codes;
    TempDir dir;
    std::vector<PointRecord> points;
    std::string report;
    ASSERT_TRUE(impxd::readCoordinateFile(dir.file("list.kor", list), codes.table, points, report));
    ASSERT_EQ(points.size(), 3u) << cp1251::toUtf8(report);
    const std::uint32_t numbers[] = {109000101u, 109000501u, 109000502u};  // тт, class 9
    const double heights[] = {612.4, 598.125, 601.05};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(points[i].number, numbers[i]) << i;
        EXPECT_EQ(points[i].heightClass, 4) << i;
        EXPECT_DOUBLE_EQ(points[i].H, heights[i]) << i;
        EXPECT_EQ(points[i].X, 0.0) << i;
        EXPECT_FLOAT_EQ(points[i].mh, 1.0f) << i;
    }
    EXPECT_TRUE(contains(report, "Въведени точки: 3, невъведени редове: 0")) << cp1251::toUtf8(report);
}
