// An instrument file through the converter in one DPI flavour and back
// through the import: its sightings and the points of its coordinate file.
#pragma once

#include "ImpxdFixtures.h"

#include "impxd/CoordImport.h"
#include "mirvane/ReaderTestSupport.h"

#include <string>
#include <vector>

namespace impxdtest {

struct Imported {
    mirvane_test::Conversion converted;
    DpiRun run;
    std::vector<PointRecord> points;
    std::string pointReport;
};

inline Imported convertAndImport(mirvane::ReaderFunction reader, const std::string& input, bool numeric) {
    Imported out;
    out.converted = mirvane_test::Convert(reader, input, numeric);
    readDpi(out.converted.dpi, out.run);
    TempDir dir;
    Codes codes;
    impxd::readCoordinateFile(dir.file("data.kor", out.converted.kor), codes.table, out.points, out.pointReport);
    return out;
}

struct ExpectedPoint {
    std::uint32_t number;  // type * 10^8 + class * 10^6 + number
    double X, Y, H;
};

inline void expectPoints(const Imported& in, const std::vector<ExpectedPoint>& expected) {
    ASSERT_EQ(in.points.size(), expected.size()) << in.converted.kor << in.pointReport;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("point " + std::to_string(i));
        EXPECT_EQ(in.points[i].number, expected[i].number);
        EXPECT_NEAR(in.points[i].X, expected[i].X, 1e-9);
        EXPECT_NEAR(in.points[i].Y, expected[i].Y, 1e-9);
        EXPECT_NEAR(in.points[i].H, expected[i].H, 1e-9);
    }
}

inline const char* flavourName(bool numeric) { return numeric ? "numeric" : "keyword"; }

}  // namespace impxdtest
