// Preliminary processing of the levelling network: level lines, stops and
// table limits.
#include "levelling/LevellingNetwork.h"

#include "pelox/compute/chain/RefindClosedLoop.h"
#include "pelox/compute/core/Finders.h"
#include "pelox/compute/core/ListingFrame.h"
#include "pelox/compute/levelling/LevelLine.h"
#include "pelox/compute/levelling/Ponm.h"
#include "pelox/compute/plan/Traverse.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// A given (100.000) and B, C new on a triangle; links measured both ways.
// With mdh 2 mm/km and m0h^2 2 mm^2 one row of length s weighs 500 / s, a link
// measured both ways twice that: p = 2, 1, 2/3 for 500, 1000, 1500 m, so
// 1/p = 0.5, 1, 1.5, sum 3.
std::unique_ptr<LevellingNetwork> triangle(double hCA) {
    auto net = std::make_unique<LevellingNetwork>(std::vector<LevellingNetwork::Point>{{"3.0.1", 0, 0, 100.0, 3},
                          {"6.0.2", 500, 0, 100000.0, 6},
                          {"6.0.3", 500, 900, 100000.0, 6}});
    net->heightDiffs({{1, 2, 1.000, 500},
                     {1, 3, -hCA, 1500},
                     {2, 1, -1.000, 500},
                     {2, 3, 2.000, 1000},
                     {3, 1, hCA, 1500},
                     {3, 2, -2.000, 1000}});
    return net;
}

TEST(LevelLineTest, ClosedLoopMisclosureAndDistribution) {
    struct Case {
        double hCA, Fh;
        bool over;
    };
    // Fhd = 0.003 * sqrt(2) * sqrt(3) = 0.00735 m.
    for (const Case c : {Case{-2.994, -0.006, false}, Case{-2.980, -0.020, true}}) {
        const auto net = triangle(c.hCA);
        ProjectStore& s = net->s;
        s.pathList[1] = 1, s.pathList[2] = 2, s.pathList[3] = 3, s.pathList[4] = 1;
        s.closedLevelLineCount = 1;
        double Fh = 0, pFh = 0;
        const std::string text = computeLevelLine(s, 1, 4, Fh, pFh);
        EXPECT_NEAR(Fh, c.Fh, 1e-9);
        EXPECT_NEAR(pFh, 1.0 / 3.0, 1e-9);
        EXPECT_NE(text.find(c.over ? "Fhd=0.007  ***   pFh=0.333" : "Fhd=0.007        pFh=0.333"), std::string::npos) << text;
        EXPECT_EQ(s.closedLevelLines[1].start, 1);
        EXPECT_EQ(s.closedLevelLines[1].next, 2);
        EXPECT_EQ(s.closedLevelLines[1].overTolerance, c.over ? 1 : 0);
        EXPECT_NEAR(s.closedLevelLines[1].labelX, 1000.0 / 3.0, 1e-9);
        EXPECT_NEAR(s.closedLevelLines[1].labelY, 300.0, 1e-9);
        if (c.over) {
            EXPECT_GE(s.Stn[2].H, 10000.0);  // over tolerance: no heights
            continue;
        }
        // The misclosure goes to the links in proportion to 1/p.
        EXPECT_NEAR(s.Stn[2].H, 100.0 + 1.000 - 0.006 * 0.5 / 3.0, 1e-9);
        EXPECT_NEAR(s.Stn[3].H, 100.0 + 1.000 + 2.000 - 0.006 * 1.5 / 3.0, 1e-9);
        EXPECT_EQ(s.scratchRows[3], 1);
        EXPECT_EQ(s.scratchPoints[3], 1);
    }
}

TEST(LevelLineTest, TableRowsOutsideTheTableAreNeverWritten) {
    const auto net = triangle(-2.994);
    ProjectStore& s = net->s;
    s.pathList[1] = 1, s.pathList[2] = 2, s.pathList[3] = 3, s.pathList[4] = 1;
    s.closedLevelLineCount = MAXPOINTS;  // past the table: the row is not written
    s.closedLevelLines[MAXPOINTS - 1].start = 77;
    double Fh = 0, pFh = 0;
    EXPECT_FALSE(computeLevelLine(s, 1, 4, Fh, pFh).empty());
    EXPECT_EQ(s.closedLevelLines[MAXPOINTS - 1].start, 77);
    // A range outside pathList or a point outside the network gives nothing.
    EXPECT_TRUE(computeLevelLine(s, 0, 4, Fh, pFh).empty());
    s.pathList[2] = 9;
    EXPECT_TRUE(computeLevelLine(s, 1, 4, Fh, pFh).empty());
}

TEST(LevelLineTest, MissingReverseRowWeighsNothing) {
    // Only A -> B measured: no row B -> A, and row 0 must not be read.
    LevellingNetwork net({{"3.0.1", 0, 0, 100.0, 3}, {"3.0.2", 500, 0, 101.0, 3}});
    net.heightDiffs({{1, 2, 0.990, 500}});
    net.s.Nh[0].h = 1000.0, net.s.Nh[0].k = 5;  // garbage in the scratch row
    net.s.pathList[1] = 1, net.s.pathList[2] = 2;
    double Fh = 0, pFh = 0;
    computeLevelLine(net.s, 1, 2, Fh, pFh);
    EXPECT_NEAR(Fh, 0.010, 1e-9);
    EXPECT_NEAR(pFh, 1.0, 1e-9);
}

TEST(LevelLineTest, SearchesForLinesAndChains) {
    // Two benchmarks joined through B and C, and a benchmark-to-benchmark link.
    LevellingNetwork net({{"3.0.1", 0, 0, 100.0, 3},
                          {"3.0.2", 0, 900, 103.0, 3},
                          {"6.0.3", 400, 300, 100000.0, 6},
                          {"6.0.4", 400, 600, 100000.0, 6}});
    net.heightDiffs({{1, 3, 1.0, 500}, {3, 4, 1.0, 300}, {4, 2, 1.003, 500}, {1, 2, 3.0, 900}});
    ASSERT_EQ(Ponm(net.s), PONM_DONE);
    // The included line 1-3-4-2 (misclosure -3 mm within 0.01 m) gave the heights.
    EXPECT_TRUE(holds(net.listing("Ponm.lis"), "Включен нивелачен ход №  1  от   4 точки"));
    EXPECT_TRUE(holds(net.s.protocolText, "Сумиране на включени нивелачни ходове  ( 1 броя )"));
    EXPECT_EQ(net.s.scratchRows[3], 1);
    EXPECT_EQ(net.s.scratchPoints[3], 2);
    // Every point has two neighbours: a ring gives no closed level line.
    EXPECT_EQ(net.s.closedLevelLineCount, 1);
    findClosedLevelLines(net.s, 2);
    EXPECT_EQ(net.s.closedLevelLineCount, 1);

    // The chain from A to the other benchmark goes round through B and C.
    int list[8] = {0, 1, 2};
    int count = 2;
    ASSERT_EQ(findLevelChain(net.s, count, list, 8), 1);
    ASSERT_EQ(count, 4);
    EXPECT_EQ(net.s.pathList[1], 1);
    EXPECT_EQ(net.s.pathList[2], 3);
    EXPECT_EQ(net.s.pathList[3], 4);
    EXPECT_EQ(net.s.pathList[4], 2);
    int small[4] = {0, 1, 2};
    count = 2;
    EXPECT_EQ(findLevelChain(net.s, count, small, 3), -1);  // no room for the chain
}

TEST(LevelLineTest, ChainsOfAtMost254Links) {
    std::vector<LevellingNetwork::Point> points;
    std::vector<HeightLink> links;
    for (int i = 1; i <= 256; ++i) {
        points.push_back({"6.0." + std::to_string(i), 10.0 * i, 0, 100000.0, 6});
        if (i > 1) links.push_back({i, i - 1, -0.1, 10});
        if (i < 256) links.push_back({i, i + 1, 0.1, 10});
    }
    LevellingNetwork net(points);
    net.heightDiffs(links);
    std::vector<int> list(300, 0);
    int count = 2;
    list[1] = 1, list[2] = 255;  // 254 links
    EXPECT_EQ(findLevelChain(net.s, count, list.data(), 300), 1);
    EXPECT_EQ(count, 255);
    EXPECT_EQ(net.s.pathList[255], 255);
    count = 2;
    list[1] = 1, list[2] = 256;  // 255 links
    EXPECT_EQ(findLevelChain(net.s, count, list.data(), 300), -1);
}

TEST(LevelLineTest, ClosedLinesFromABranchingPoint) {
    // A square A-B-C-D with the diagonal A-C: A and C have three links. The
    // walks trace every face: the square around and the two triangles.
    LevellingNetwork net({{"3.0.1", 0, 0, 100.0, 3},
                          {"6.0.2", 0, 500, 100000.0, 6},
                          {"6.0.3", 500, 500, 100000.0, 6},
                          {"6.0.4", 500, 0, 100000.0, 6}});
    net.heightDiffs({{1, 2, 1.0, 500}, {2, 3, 1.0, 500}, {3, 4, -1.0, 500}, {4, 1, -1.0, 500}, {1, 3, 2.0, 700}});
    ASSERT_EQ(Ponm(net.s), PONM_DONE);
    EXPECT_EQ(net.s.closedLevelLineCount, 4);
    EXPECT_TRUE(holds(net.s.protocolText, "Сумиране на затворени нивелачни ходове  ( 3 броя )"));
    const std::string lis = net.listing("Ponm.lis");
    EXPECT_TRUE(holds(lis, "Затворен нивелачен ход №  1  от   4 точки"));
    EXPECT_TRUE(holds(lis, "Затворен нивелачен ход №  3  от   3 точки"));
    // Mode 2 refills the same table silently; a stored line is walked again
    // for the scheme view.
    const std::string protocol = net.s.protocolText;
    findClosedLevelLines(net.s, 2);
    EXPECT_EQ(net.s.closedLevelLineCount, 4);
    EXPECT_EQ(net.s.protocolText, protocol);
    EXPECT_EQ(refindClosedLoop(net.s, 1, 1), 5);
    EXPECT_EQ(net.s.pathList[1], net.s.pathList[5]);
    EXPECT_EQ(refindClosedLoop(net.s, 2, 1), 4);
}

TEST(PonmTest, BenchmarkWithoutHeightBecomesANewPoint) {
    LevellingNetwork net({{"3.0.1", 0, 0, 100.0, 3}, {"3.0.2", 500, 0, 100000.0, 3}});
    net.heightDiffs({{1, 2, 1.5, 500}, {2, 1, -1.5, 500}});
    ASSERT_EQ(Ponm(net.s), PONM_DONE);
    EXPECT_TRUE(holds(net.s.protocolText, "Репер  2(3) е без кота - приема се за нова точка!"));
    EXPECT_NEAR(net.s.Stn[2].H, 101.5, 1e-9);
    EXPECT_EQ(net.s.Stn[2].heightClass, 6);
    EXPECT_EQ(net.s.heightStage, 2);
}

TEST(PonmTest, OneWayLinkGainsItsReverseRow) {
    LevellingNetwork net({{"3.0.1", 0, 0, 100.0, 3}, {"6.0.2", 500, 0, 100000.0, 6}, {"6.0.3", 0, 500, 100000.0, 6}});
    net.heightDiffs({{1, 2, 1.0, 500}, {2, 1, -1.0, 500}, {3, 1, -2.0, 500}});
    ASSERT_EQ(Ponm(net.s), PONM_DONE);
    int r = 0;
    ASSERT_NE(findHeightDiff(net.s, 1, 3, &r), 0);
    EXPECT_EQ(net.s.Nh[r].k, 0);
    EXPECT_EQ(net.s.Nh[r].h, 2.0);
    EXPECT_NEAR(net.s.Stn[3].H, 102.0, 1e-9);
    const std::string lis = net.listing("Ponm.lis");
    EXPECT_TRUE(holds(lis, "Едностранно измерени превишения - 1 бр."));
    EXPECT_TRUE(holds(lis, "H= 102.0000  Определена от  1(3)"));
    // A -> B (0 gon), A -> C (100 gon) after sorting by azimuth.
    EXPECT_EQ(net.s.Nh[net.s.Stn[1].firstNh].n, 2);
}

TEST(PonmTest, UnsortedLinksAreThoseOfJunctionsCountedOnce) {
    // Points of a level's file have no plan position. A point of one or two
    // links has one way through it, so a line in its measured order is
    // sorted; only the links of a junction (three links or more) are not,
    // each counted once in the network.
    struct Case {
        const char* name;
        std::vector<LevellingNetwork::Point> points;
        std::vector<HeightLink> links;
        int networkTotal;  // 0: no line about sorting at all
        std::vector<std::string> stationLines;
    };
    const double none = 100000.0;
    const std::vector<Case> cases = {
        // A straight line A - 2 - 3 - B: every point has at most two links.
        {"line",
         {{"3.0.1", 0, 0, 100.0, 3}, {"6.0.2", 0, 0, none, 6}, {"6.0.3", 0, 0, none, 6}, {"3.0.4", 0, 0, 103.0, 3}},
         {{1, 2, 1.0, 100}, {2, 3, 1.0, 100}, {3, 4, 1.0, 100}},
         0,
         {}},
        // Junction 2 with links to 1, 3 and 4: its three links, none elsewhere.
        {"one junction",
         {{"3.0.1", 0, 0, 100.0, 3}, {"6.0.2", 0, 0, none, 6}, {"3.0.3", 0, 0, 101.0, 3}, {"6.0.4", 0, 0, none, 6}},
         {{1, 2, 1.0, 100}, {2, 3, 0.0, 100}, {2, 4, 0.5, 100}},
         3,
         {" Не са сортирани пространствено 3 превишения от станция"}},
        // Junctions 2 (to 1, 3, 5) and 3 (to 2, 4, 6) share the link 2 - 3:
        // 3 + 3 - 1 = 5 links.
        {"two junctions",
         {{"3.0.1", 0, 0, 100.0, 3},
          {"6.0.2", 0, 0, none, 6},
          {"6.0.3", 0, 0, none, 6},
          {"3.0.4", 0, 0, 103.0, 3},
          {"6.0.5", 0, 0, none, 6},
          {"6.0.6", 0, 0, none, 6}},
         {{1, 2, 1.0, 100}, {2, 3, 1.0, 100}, {3, 4, 1.0, 100}, {2, 5, 0.2, 100}, {3, 6, 0.3, 100}},
         5,
         {" Не са сортирани пространствено 3 превишения от станция"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevellingNetwork net(c.points);
        net.heightDiffs(c.links);
        ASSERT_EQ(Ponm(net.s), PONM_DONE) << cp1251::toUtf8(net.s.protocolText);
        const std::string lis = net.listing("Ponm.lis");
        if (c.networkTotal == 0) {
            EXPECT_FALSE(holds(net.s.protocolText, "не са сортирани")) << cp1251::toUtf8(net.s.protocolText);
            EXPECT_FALSE(holds(lis, "сортирани пространствено"));
            continue;
        }
        const std::string total = "В мрежата не са сортирани пространствено " + std::to_string(c.networkTotal) + " превишения";
        EXPECT_TRUE(holds(net.s.protocolText, total.c_str())) << cp1251::toUtf8(net.s.protocolText);
        for (const std::string& line : c.stationLines) EXPECT_TRUE(holds(lis, line.c_str()));
    }
}

TEST(PonmTest, StopPaths) {
    {  // Not after Pogi: nothing written at all.
        LevellingNetwork net({{"3.0.1", 0, 0, 100.0, 3}, {"6.0.2", 500, 0, 100000.0, 6}});
        net.heightDiffs({{1, 2, 1.0, 500}});
        net.s.heightStage = 0;
        EXPECT_EQ(Ponm(net.s), PONM_STOPPED);
        EXPECT_TRUE(net.s.protocolText.empty());
        EXPECT_FALSE(std::filesystem::exists(net.folder / "proj" / "Results" / "Ponm.lis"));
    }
    {  // No height differences.
        LevellingNetwork net({{"3.0.1", 0, 0, 100.0, 3}, {"6.0.2", 500, 0, 100000.0, 6}});
        net.heightDiffs({});
        EXPECT_EQ(Ponm(net.s), PONM_NO_DATA);
        EXPECT_TRUE(holds(net.s.protocolText, "\n     *** Липсват данни за нивелачна мрежа!\n"));
        EXPECT_TRUE(holds(net.s.protocolText, "STOP!!!"));
        EXPECT_EQ(net.s.heightStage, 1);
    }
    {  // No given benchmark.
        LevellingNetwork net({{"6.0.1", 0, 0, 100000.0, 6}, {"6.0.2", 500, 0, 100000.0, 6}});
        net.heightDiffs({{1, 2, 1.0, 500}, {2, 1, -1.0, 500}});
        EXPECT_EQ(Ponm(net.s), PONM_NO_DATA);
        EXPECT_TRUE(holds(net.s.protocolText, "      ---> Дадени репери - 0 бр. \n"));
        EXPECT_TRUE(holds(net.listing("Ponm.lis"), "\n\t      --->  Няма дадени репери!"));
    }
    {  // Two new points tied only to each other.
        LevellingNetwork net({{"3.0.1", 0, 0, 100.0, 3},
                              {"6.0.2", 500, 0, 100000.0, 6},
                              {"6.0.3", 0, 500, 100000.0, 6},
                              {"6.0.4", 500, 500, 100000.0, 6}});
        net.heightDiffs({{1, 2, 1.0, 500}, {3, 4, 1.0, 500}});
        EXPECT_EQ(Ponm(net.s), PONM_NO_HEIGHT);
        EXPECT_TRUE(holds(net.s.protocolText,
                          "\n      ---> На точка  3(6) не може да се определи котата, а към/от нея има измервания!\n"));
        EXPECT_TRUE(holds(net.listing("Ponm.lis"), "не може да се опредли котата !!!"));
        EXPECT_EQ(net.s.heightStage, 1);
    }
    {  // Ponm.lis cannot be created.
        LevellingNetwork net({{"3.0.1", 0, 0, 100.0, 3}, {"6.0.2", 500, 0, 100000.0, 6}});
        net.heightDiffs({{1, 2, 1.0, 500}});
        std::filesystem::remove_all(net.folder / "proj" / "Results");
        EXPECT_EQ(Ponm(net.s), PONM_NO_LISTING);
        EXPECT_TRUE(holds(net.s.protocolText, "Не се създава файла Ponm.lis"));
    }
}

TEST(LevelLineTest, PublicEntriesRefuseBrokenTables) {
    // The scheme view and the exports call these without Ponm's check: a
    // target row outside the network must stop them before they index with it.
    auto net = triangle(3.0);
    ProjectStore& s = net->s;
    s.Nh[2].n = 99;
    EXPECT_EQ(findClosedLevelLines(s, 2), 1);
    EXPECT_EQ(s.closedLevelLineCount, 1);
    EXPECT_EQ(walkClosedLevelLine(s, 1, 2), -1);
    s.pathList[1] = 1;
    s.pathList[2] = 2;
    double Fh = 1.0, pFh = 1.0;
    EXPECT_EQ(computeLevelLine(s, 1, 2, Fh, pFh), "");
    EXPECT_EQ(Fh, 0.0);
    int count = 0;
    float values[8] = {};
    EXPECT_EQ(findIncludedLevelLines(s, 1, 2, s.networkPointCount, count, values), 1);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(Ponm(s), PONM_STOPPED);
    EXPECT_TRUE(holds(s.protocolText, "Таблицата на превишенията е повредена!"));
}

// Stars of given benchmarks around one new point each: a star of B benchmarks
// holds B (B - 1) / 2 included level lines (one for every pair through its
// centre). 89, 13 and 4 benchmarks give 3916 + 78 + 6 = 4000 lines; a star of
// two more gives line 4001, which fills the table: the summation ends there
// with its protocol line.
TEST(LevelLineTest, IncludedLinesEndWhenTheTableIsFull) {
    for (const bool full : {false, true}) {
        std::vector<int> stars = {89, 13, 4};
        if (full) stars.push_back(2);
        std::vector<LevellingNetwork::Point> points;
        std::vector<HeightLink> links;
        int benchmarks = 0;
        for (int b : stars) benchmarks += b;
        int next = 1, centre = benchmarks + 1;
        for (int b : stars) {
            for (int i = 0; i < b; ++i, ++next) {
                points.push_back({"3.0." + std::to_string(next), 10.0 * next, 0, 100.0, 3});
                links.push_back({next, centre, 0.0, 500});
                links.push_back({centre, next, 0.0, 500});
            }
            ++centre;
        }
        for (int c = benchmarks + 1; c < centre; ++c)
            points.push_back({"6.0." + std::to_string(c), 10.0 * c, 100, 100000.0, 6});
        LevellingNetwork net(points);
        std::sort(links.begin(), links.end(), [](const HeightLink& x, const HeightLink& y) { return x.from < y.from; });
        net.heightDiffs(links);
        ASSERT_TRUE(openListing(net.s, "Ponm.lis"));
        EXPECT_EQ(sumIncludedLevelLines(net.s), 1);
        closeListing(net.s);
        const char* limit = "Голям брой вкл. ходове. Сумирането им се прекратява";
        EXPECT_EQ(holds(net.s.protocolText, limit), full);
        EXPECT_TRUE(holds(net.s.protocolText, full ? "( 4001 броя )" : "( 4000 броя )"));
    }
}

TEST(PonmTest, TableLimitsStopTheRun) {
    {  // Nh is full: the reverse rows do not fit.
        LevellingNetwork net({{"3.0.1", 0, 0, 100.0, 3}, {"6.0.2", 500, 0, 100000.0, 6}});
        net.heightDiffs(std::vector<HeightLink>(MAXMEASURES - 2, HeightLink{1, 2, 1.0, 500}));
        EXPECT_EQ(Ponm(net.s), PONM_STOPPED);
        EXPECT_TRUE(holds(net.s.protocolText, "Fppoh - Препълване на таблицата на превишенията"));
        EXPECT_EQ(net.s.Stn[2].firstNh, MAXMEASURES - 1);
    }
    {  // A point with more links than the azimuth sort takes.
        std::vector<LevellingNetwork::Point> points = {{"3.0.1", 0, 0, 100.0, 3}};
        std::vector<HeightLink> links;
        for (int i = 2; i <= AZIMUTH_SORT_LIMIT + 2; ++i) {
            points.push_back({"6.0." + std::to_string(i), 100.0 * i, 50.0 * i, 100000.0, 6});
            links.push_back({1, i, 1.0, 500});
            links.push_back({i, 1, -1.0, 500});
        }
        LevellingNetwork net(points);
        net.heightDiffs(links);
        EXPECT_EQ(Ponm(net.s), PONM_STOPPED);
        EXPECT_TRUE(holds(net.s.protocolText, "има повече от 149 превишения - не се сортират"));
    }
}

}  // namespace
