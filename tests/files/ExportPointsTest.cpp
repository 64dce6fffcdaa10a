// Points in the drawings and the coordinate file. Points of the levelling
// alone have no plan position (X = Y = 0): the drawings and extents leave
// them out, the coordinate file writes them as the register holds them (plan
// class 9), and a point at the origin of a local system that a direction
// joins is still a plan point. Every label names a point as the register does.
#include "FileTestSupport.h"
#include "files/ExportTestSupport.h"

#include "pelox/files/ExportCad.h"
#include "pelox/files/ExportCoordinates.h"
#include "pelox/files/ExportDrawing.h"
#include "pelox/files/ExportScript.h"
#include "pelox/files/ImportBinding.h"
#include "pelox/store/CodeTable.h"

using namespace exporttest;
namespace cf = drawing::cadFlag;

namespace {

// Given тт1 (class 4) and new нр3 (class 5) in plan, joined both ways by
// directions; new detail point 40 (class 8, height class 6, H 101.007 m) of
// the levelling alone, joined to тт1 by height differences. Both adjustments
// done. `origin`: тт1 lies at the origin of a local system and нр3 100 m
// north of it.
std::unique_ptr<ProjectStore> levellingBesideSightings(bool origin) {
    auto s = newStore();
    s->commDat.object = cp1251::fromUtf8("Тест");
    s->params.Klasv = 5;
    Network net;
    net.points = {{makePointNumber(4, 1, 1), origin ? 0.0 : 4701234.0, origin ? 0.0 : 8502000.0, 500.0, 3},
                  {makePointNumber(5, 5, 3), origin ? 100.0 : 4703900.0, origin ? 0.0 : 8503000.0, 510.25, 9},
                  {makePointNumber(8, 0, 40), 0.0, 0.0, 101.007, 6}};
    net.directions = {{1, 2}, {2, 1}};
    net.heights = {{1, 3}, {3, 1}};
    net.firstNewPoint = 2;
    net.into(*s);
    s->Stn[3].mh = 2.5f;
    s->planStage = 3;
    s->heightStage = 3;
    return s;
}

void expectExtent(const ProjectStore& s, double minX, double minY, double maxX, double maxY) {
    const drawing::Extent e = drawing::drawingExtent(s, true);
    EXPECT_EQ(e.minX, minX);
    EXPECT_EQ(e.minY, minY);
    EXPECT_EQ(e.maxX, maxX);
    EXPECT_EQ(e.maxY, maxY);
}

}  // namespace

TEST(ExportLevellingPoints, TheDrawingsAndTheirExtentsLeaveThemOut) {
    auto s = levellingBesideSightings(false);
    expectExtent(*s, 4701234.0, 8502000.0, 4703900.0, 8503000.0);

    Host host;
    const std::string cad = written(
        [&](TextFile& f) { return exportCad(*s, f, 500, cf::BasePoints | cf::LevelLinks, host); });
    EXPECT_NE(cad.find(file("WINDOW 4701234.0 8502000.0  4703900.0 8503000.0\n")), std::string::npos) << cad;
    EXPECT_NE(cad.find(file("P  2    тт1  4701234.000  8502000.000  500.000 4 3\n"
                            "P 25    нр3  4703900.000  8503000.000  510.250 5 9\n"
                            "T  1 1 4701235.000 8502001.000 100.000\n \"тт1\"\n"
                            "T  7 2 4703901.000 8503001.000 100.000\n \"нр3\"\n"
                            "END_LAYER\n")),
              std::string::npos)
        << cad;
    EXPECT_EQ(cad.find(" 40 "), std::string::npos) << cad;
    EXPECT_NE(cad.find(file("NUMBER_POINTS  2\nNUMBER_LINES  0\n")), std::string::npos) << cad;

    Host scriptHost;
    const std::string script =
        written([&](TextFile& f) { return exportScript(*s, f, 500, cf::BasePoints | cf::LevelLinks, scriptHost); });
    EXPECT_EQ(script.find(" 0.000,0.000,"), std::string::npos) << script;
    EXPECT_EQ(script.find("insert LT"), std::string::npos) << script;
    EXPECT_EQ(script.find("\n40\r\n"), std::string::npos) << script;
    EXPECT_NE(script.find("insert TT 8502000.000,4701234.000"), std::string::npos) << script;
}

TEST(ExportLevellingPoints, TheCoordinateFileWritesThemAsTheRegisterHoldsThem) {
    auto s = levellingBesideSightings(false);
    Host host;
    const std::string kor = written([&](TextFile& f) { return exportKor(*s, f, false, host); });
    // The origin from the plan points alone: 4701234 and 8502000 cut to 10 km.
    EXPECT_NE(kor.find("Par korsys 1970  nzon 9  Xo 4700000 Yo 8500000\r\n"), std::string::npos) << kor;
    EXPECT_NE(kor.find("      40  9       0.000       0.000  6  101.0070    0.0    0.0   0.000    2.50\r\n"),
              std::string::npos)
        << kor;

    // Read back by the plug-in: point 40 in plan class 9 without plan position.
    filetest::TempDir dir;
    const std::string path = dir.file("net.kor");
    filetest::writeBytes(path, kor);
    ImpxdPlugin plugin;
    ASSERT_TRUE(plugin.load()) << plugin.library.errorText();
    initCodeTable();
    PointResult result;
    ASSERT_TRUE(callReadData(plugin, path, CodeTable, result));
    ASSERT_EQ(result.count, 3) << cp1251::toUtf8(result.report);
    const PointRecord& p = result.points.get()[2];
    EXPECT_EQ(p.number, makeRegisterNumber(0, 9, 40));
    EXPECT_EQ(p.X, 0.0);
    EXPECT_EQ(p.Y, 0.0);
    EXPECT_DOUBLE_EQ(p.H, 101.007);
    EXPECT_EQ(p.heightClass, 6);
    EXPECT_FLOAT_EQ(p.mh, 2.5f);
}

// A plan point at the origin of a local system is drawn and written with its
// class; only the point of the levelling alone is left out.
TEST(ExportLevellingPoints, APlanPointAtALocalOriginStays) {
    auto s = levellingBesideSightings(true);
    expectExtent(*s, 0.0, 0.0, 100.0, 0.0);
    Host host;
    const std::string cad = written([&](TextFile& f) { return exportCad(*s, f, 500, cf::BasePoints, host); });
    EXPECT_NE(cad.find(file("P  2    тт1        0.000        0.000  500.000 4 3\n"
                            "P 25    нр3      100.000        0.000  510.250 5 9\n"
                            "T  1 1 1.000 1.000 100.000\n")),
              std::string::npos)
        << cad;
    EXPECT_EQ(cad.find(" 40 "), std::string::npos) << cad;
    const std::string kor = written([&](TextFile& f) { return exportKor(*s, f, false, host); });
    EXPECT_NE(kor.find("      40  9       0.000       0.000  6"), std::string::npos) << kor;
    EXPECT_NE(kor.find(cp1251::fromUtf8("     тт1  4       0.000       0.000  3")), std::string::npos) << kor;
}

// A free station FS1 (a user prefix) beside detail point 1: the drawings
// label each as the register names it.
TEST(ExportPointNames, APointsPrefixIsNeverDropped) {
    auto s = levellingBesideSightings(false);
    const int fs = addCodeEntry("FS");
    ASSERT_EQ(fs, 6);
    s->Stn[2].number = makePointNumber(5, fs, 1);
    addDetail(*s, 1, 4702000.0, 8502500.0, 100.0);
    Host host;
    const std::string cad = written([&](TextFile& f) { return exportCad(*s, f, 500, cf::BasePoints, host); });
    EXPECT_NE(cad.find("T  7 2 4703901.000 8503001.000 100.000\r\n \"FS1\"\r\n"), std::string::npos) << cad;
    const std::string script = written(
        [&](TextFile& f) { return exportScript(*s, f, 500, cf::BasePoints | cf::SurveyPoints, host); });
    EXPECT_NE(script.find("8503001.000,4703900.000,0.000 1.0000 100.00\r\nFS1\r\n"), std::string::npos) << script;
    EXPECT_NE(script.find(" 0.5000 100.00\r\n1\r\n"), std::string::npos) << script;
    initCodeTable();
}
