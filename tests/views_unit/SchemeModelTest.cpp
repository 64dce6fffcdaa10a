// The scheme's drawing model built from small stores: extent, records,
// links of each kind, colours, map sheets, ellipses; expected values by hand.
#include "views/SchemeFixture.h"

#include "pelox/compute/plan/PipmSteps.h"
#include "pelox/views/SchemeModel.h"
#include "pelox/views/SchemeQueries.h"
#include "pelox/views/SchemeGeometry.h"
#include "pelox/store/PointNumbers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

using namespace scheme;
using namespace schemetest;

namespace {

const DerivedColours COLOURS = deriveColours(BLACK);

std::vector<std::tuple<int, int, int>> linksOf(const SchemeModel& m)
{
    std::vector<std::tuple<int, int, int>> out;
    for (int i = 1; i <= m.lineCount; ++i)
        out.emplace_back(m.links[i].from, m.links[i].to, m.links[i].type);
    return out;
}

}  // namespace

TEST(SchemeModel, PlanNetworkExtentRecordsAndLinks)
{
    auto s = squareNetwork();
    SchemeModel m;
    int flags = SCHEME_PLAN;
    const RebuildResult r = m.rebuild(*s, flags, COLORMODE_TYPE, COLOURS);
    EXPECT_EQ(r.result, 1);
    EXPECT_EQ(r.message, "");
    EXPECT_EQ(m.pointEnd, 5);
    EXPECT_EQ(m.detailEnd, 5);
    EXPECT_EQ(m.labelEnd, 5);
    EXPECT_EQ(m.recordCount, 5);
    EXPECT_DOUBLE_EQ(m.minX, 5000);
    EXPECT_DOUBLE_EQ(m.maxX, 5300);
    EXPECT_DOUBLE_EQ(m.minY, 5000);
    EXPECT_DOUBLE_EQ(m.maxY, 5400);
    EXPECT_DOUBLE_EQ(m.centreX, 5150);
    EXPECT_DOUBLE_EQ(m.centreY, 5200);
    EXPECT_DOUBLE_EQ(m.extentWidth(), 400 * 3250 + 0.5);
    EXPECT_DOUBLE_EQ(m.extentHeight(), 300 * 3250 + 0.5);
    // Point 1 lies 200 m west and 150 m south of the centre.
    EXPECT_EQ(m.records[1].modelX, -650000);
    EXPECT_EQ(m.records[1].modelY, 487500);
    EXPECT_EQ(std::string(m.records[1].name), cp1251::lit("пт1"));  // as the register names it
    EXPECT_EQ(m.records[1].type, 2);
    EXPECT_EQ(m.records[1].cls, 3);
    EXPECT_EQ(m.records[3].modelX, 650000);
    EXPECT_EQ(m.records[3].modelY, -487500);

    // 1-2 both ways with a distance between given points (5); 1-4 one way
    // with the distance measured at 4 (2); 2-3 both ways without distance
    // (3); 3-4 both ways with a distance (0); the distance 4-1 without a
    // direction from 4 (4).
    const std::vector<std::tuple<int, int, int>> expected = {
        {1, 4, 2}, {2, 1, 5}, {3, 2, 3}, {4, 3, 0}, {4, 1, 4}};
    EXPECT_EQ(linksOf(m), expected);

    // Colours by type: type 2 blue, type 3 green; links by type.
    EXPECT_EQ(m.records[1].colour, rgb(0, 0, 255));
    EXPECT_EQ(m.records[3].colour, rgb(0, 200, 0));
    EXPECT_EQ(m.links[1].colour, COLOURS.shifted);  // type 2
    EXPECT_EQ(m.links[2].colour, rgb(240, 0, 0));   // type 5
    EXPECT_EQ(m.links[3].colour, COLOURS.mid);      // type 3
    EXPECT_EQ(m.links[4].colour, COLOURS.mid);      // type 0
    EXPECT_EQ(m.links[5].colour, COLOURS.shifted);  // type 4
    EXPECT_EQ(m.linkBetween(2, 3), 3);
    EXPECT_EQ(m.linkBetween(3, 1), 0);
}

TEST(SchemeModel, LevellingLinksAndGivenNewColours)
{
    auto s = squareNetwork();
    SchemeModel m;
    int flags = SCHEME_LEVELLING;
    ASSERT_EQ(m.rebuild(*s, flags, COLORMODE_GIVEN_NEW, COLOURS).result, 1);
    // 1-3 measured both ways (taken from 3's side, type 0); 2-4 one way
    // (type 1); the reverse row 4-2 without sets draws nothing.
    const std::vector<std::tuple<int, int, int>> expected = {{2, 4, 1}, {3, 1, 0}};
    EXPECT_EQ(linksOf(m), expected);
    // Given / new by the height class against Klasv 5.
    EXPECT_EQ(m.records[1].colour, rgb(240, 0, 0));
    EXPECT_EQ(m.records[4].colour, rgb(0, 100, 255));
}

TEST(SchemeModel, LabelsMoveAwayFromAnEastwardDirection)
{
    auto s = squareNetwork();
    SchemeModel m;
    int flags = SCHEME_PLAN;
    ASSERT_EQ(m.rebuild(*s, flags, COLORMODE_TYPE, COLOURS).result, 1);
    // Point 1 looks east to 2 (angle 0): trunc((0 - 0.4) * 30) = -12.
    EXPECT_EQ(m.records[1].labelDy, -12);
    // Point 2 looks west and north: no direction within 0.4 rad of east.
    EXPECT_EQ(m.records[2].labelDy, 0);
}

TEST(SchemeModel, NetworkPointWithoutCoordinatesGoesSouthOfTheExtent)
{
    auto s = squareNetwork();
    s->Stn[4].X = 0.0;
    s->Stn[4].Y = 0.0;
    SchemeModel m;
    int flags = SCHEME_PLAN;
    ASSERT_EQ(m.rebuild(*s, flags, COLORMODE_CLASS, COLOURS).result, 1);
    // Extent of points 1..3: X 5000..5300, Y 5000..5400; point 4 at
    // X = 5000, Y = 5000 - 200 + 100.
    EXPECT_EQ(m.records[4].modelX, static_cast<int>((4900 - 5200) * 3250));
    EXPECT_EQ(m.records[4].modelY, static_cast<int>((5150 - 5000) * 3250));
    EXPECT_EQ(m.records[4].type, 0);
    EXPECT_EQ(m.records[4].cls, 0);
    EXPECT_EQ(m.records[4].colour, WHITE);  // class 0
}

// A turning point of a level line: no plan position, no direction or
// distance, a height difference to point 1. The exports leave such points
// out of the drawings; the scheme too, in both networks, with their links,
// and a pick never finds them. A plan point without coordinates (point 4
// above) is still drawn south of the extent.
TEST(SchemeModel, PointsOfTheLevellingAloneAreLeftOut)
{
    for (const int scheme : {int(SCHEME_PLAN), int(SCHEME_LEVELLING)}) {
        SCOPED_TRACE(scheme);
        auto s = squareNetwork();
        NetworkPoint& sentinel = s->Stn[6];
        sentinel = s->Stn[5];
        NetworkPoint& turning = s->Stn[5];
        turning = NetworkPoint{};
        turning.number = 5 * 100000000 + 40;
        turning.H = 101.5;
        turning.heightClass = 5;
        turning.firstNp = sentinel.firstNp;
        turning.firstNd = sentinel.firstNd;
        turning.firstNz = 1;
        turning.firstDpi = sentinel.firstDpi;
        turning.firstNh = sentinel.firstNh;
        s->Nh[turning.firstNh] = NhRow{};
        s->Nh[turning.firstNh].n = 1;
        s->Nh[turning.firstNh].k = 1;
        ++sentinel.firstNh;
        s->networkPointCount = 6;

        SchemeModel m;
        int flags = scheme;
        ASSERT_EQ(m.rebuild(*s, flags, COLORMODE_TYPE, COLOURS).result, 1);
        EXPECT_EQ(m.pointEnd, 6);
        EXPECT_FALSE(m.records[5].drawn);
        for (int i = 1; i < 5; ++i)
            EXPECT_TRUE(m.records[i].drawn) << i;
        for (const auto& link : linksOf(m)) {
            EXPECT_NE(std::get<0>(link), 5);
            EXPECT_NE(std::get<1>(link), 5);
        }
        // The extent is that of the four points.
        EXPECT_DOUBLE_EQ(m.minX, 5000);
        EXPECT_DOUBLE_EQ(m.maxY, 5400);
        SchemeGeometry view;
        view.setViewport(m, 800, 600);
        view.showAll(m);
        const DrawingRecord& r = m.records[5];
        EXPECT_NE(pickPoint(m, view, view.pixelX(r), view.pixelY(r), m.pointEnd), 5);
        EXPECT_EQ(findPointRecord(m, registerNumberOf(turning.number)), 0);
    }
}

TEST(SchemeModel, NothingToDrawAndTooLargeAnArea)
{
    auto empty = registerStore({});
    SchemeModel m;
    int flags = SCHEME_BASE;
    RebuildResult r = m.rebuild(*empty, flags, COLORMODE_TYPE, COLOURS);
    EXPECT_EQ(r.result, 0);
    EXPECT_EQ(r.message, "");
    EXPECT_EQ(m.recordCount, 1);

    auto s = squareNetwork();
    for (int i = 1; i < 5; ++i)
        s->Stn[i].X = s->Stn[i].Y = 0.0;
    flags = SCHEME_PLAN;
    r = m.rebuild(*s, flags, COLORMODE_TYPE, COLOURS);
    EXPECT_EQ(r.result, 0);
    EXPECT_EQ(r.message, "");
    EXPECT_EQ(m.lineCount, 0);

    s = squareNetwork();
    s->Stn[3].X = 5000 + 500001.0;
    r = m.rebuild(*s, flags, COLORMODE_TYPE, COLOURS);
    EXPECT_EQ(r.result, 0);
    EXPECT_EQ(r.message, cp1251::lit("        Голяма площ на обекта.\n Графиката не може да бъде изобразена!"));
    EXPECT_EQ(m.recordCount, 1);
    EXPECT_EQ(m.lineCount, 0);
}

TEST(SchemeModel, RegisterPointsSkipThoseWithoutCoordinatesAndSeparateCoincidentOnes)
{
    // Type 7 (an imported prefix) has a colour of its own under the type
    // colours, so the colour mode recolours the coincident mark too.
    auto s = registerStore({registerPoint(7 * 100000000u + 4 * 1000000u + 11, 0.0, 0.0),
                            registerPoint(7 * 100000000u + 4 * 1000000u + 12, 4600000.00, 8500000.00),
                            registerPoint(7 * 100000000u + 4 * 1000000u + 13, 4600000.02, 8500000.00),
                            registerPoint(2 * 100000000u + 3 * 1000000u + 14, 4600100.00, 8500200.00)});
    SchemeModel m;
    int flags = SCHEME_BASE;
    ASSERT_EQ(m.rebuild(*s, flags, COLORMODE_TYPE, COLOURS).result, 1);
    EXPECT_EQ(m.pointEnd, 4);
    EXPECT_EQ(m.recordCount, 4);
    EXPECT_EQ(m.records[1].position, 2);  // position 1 has no coordinates
    EXPECT_STREQ(m.records[1].name, "12");
    EXPECT_EQ(m.records[1].type, 7);
    EXPECT_EQ(m.records[1].cls, 4);
    EXPECT_EQ(m.records[1].labelDy, -5);
    EXPECT_EQ(m.records[2].labelDy, 5);
    EXPECT_EQ(m.records[2].colour, rgb(0, 255, 255));
    EXPECT_EQ(m.records[3].labelDy, -5);
    EXPECT_EQ(m.records[3].colour, rgb(0, 0, 255));
    EXPECT_EQ(m.lineCount, 0);
}

TEST(SchemeModel, MapSheetGridOfThe1970System)
{
    auto s = registerStore({registerPoint(1 * 100000000u + 2 * 1000000u + 1, 4650000.0, 8450000.0),
                            registerPoint(1 * 100000000u + 2 * 1000000u + 2, 4651000.0, 8451000.0)});
    s->koorDat.planSystem = planSystem1970();
    s->koorDat.zone = 9;
    s->koorDat.Xmax = 4700;
    s->koorDat.Ymin = 8400;
    SchemeModel m;
    int flags = SCHEME_BASE;
    ASSERT_EQ(m.rebuild(*s, flags, COLORMODE_TYPE, COLOURS).result, 1);
    EXPECT_TRUE(flags & DRAW_SHEETS_POSSIBLE);
    // Sheet row 2, column 2 (S = 12): cells of 2.5 km from X 4652500 down
    // to 4650000 and Y 8447500 to 8450000, numbered from the sheet's
    // north-west corner (4660000, 8440000).
    ASSERT_EQ(m.labelEnd, 3);
    ASSERT_EQ(m.recordCount, 7);
    EXPECT_STREQ(m.records[3].name, "K-9-12-(69)");
    EXPECT_STREQ(m.records[4].name, "(53)");
    EXPECT_STREQ(m.records[5].name, "(68)");
    EXPECT_STREQ(m.records[6].name, "(69)");
    EXPECT_EQ(m.records[3].modelY, static_cast<int>((4650500.0 - 4652500.0) * 3250));
    EXPECT_EQ(m.records[3].modelX, static_cast<int>((8447500.0 - 8450500.0) * 3250));
    EXPECT_EQ(m.records[3].type, TYPE_SHEET);
    // The far corner past the counted records is the grid's south-east
    // corner (4647500, 8452500): the last cell (69) spans X 4647500..4650000
    // and Y 8450000..8452500.
    EXPECT_EQ(m.records[7].modelY, static_cast<int>((4650500.0 - 4647500.0) * 3250));
    EXPECT_EQ(m.records[7].modelX, static_cast<int>((8452500.0 - 8450500.0) * 3250));

    // South of 4 000 000 the grid cannot be built; the drawing is complete
    // but rebuild says so.
    auto south = registerStore({registerPoint(1 * 100000000u + 2 * 1000000u + 1, 3999999.9, 8450000.0),
                                registerPoint(1 * 100000000u + 2 * 1000000u + 2, 4001000.0, 8451000.0)});
    south->koorDat = s->koorDat;
    flags = SCHEME_BASE;
    const RebuildResult r = m.rebuild(*south, flags, COLORMODE_TYPE, COLOURS);
    EXPECT_EQ(r.result, 0);
    EXPECT_NE(r.message.find(cp1251::lit("Картните листи не могат да бъдат изобразени!")), std::string::npos);
    EXPECT_FALSE(flags & DRAW_SHEETS_POSSIBLE);
    EXPECT_EQ(m.recordCount, 3);
}

TEST(SchemeModel, EllipsesOfTheNewPoints)
{
    auto s = squareNetwork();
    s->Np[0].mAlpha = 2.0f;
    s->Stn[3].Qxx = 4.0f;
    s->Stn[3].Qyy = 4.0f;
    s->Stn[3].Qxy = 0.0f;
    // Qxx 5, Qyy 5, Qxy 4: w = 8, a = 3 * 2, b = 1 * 2, 2t = 90 degrees.
    s->Stn[4].Qxx = 5.0f;
    s->Stn[4].Qyy = 5.0f;
    s->Stn[4].Qxy = 4.0f;
    SchemeModel m;
    std::string caption, message;
    ASSERT_TRUE(m.computeEllipses(*s, caption, message));
    ASSERT_EQ(m.ellipses.size(), 2u);
    EXPECT_EQ(m.firstEllipseRow, 3);
    // a = b = 4, Fi = 0, t = pi / 2 - Fi: (0, 4, 0, 4).
    EXPECT_NEAR(m.ellipses[0].acos, 0.0, 1e-5);
    EXPECT_NEAR(m.ellipses[0].asin, 4.0, 1e-5);
    EXPECT_NEAR(m.ellipses[0].bsin, 4.0, 1e-5);
    // 2 Fi = 90 degrees: the major axis points north-east, t = pi / 4.
    const double h = std::sqrt(0.5);
    EXPECT_NEAR(m.ellipses[1].acos, 6.0 * h, 1e-5);
    EXPECT_NEAR(m.ellipses[1].asin, 6.0 * h, 1e-5);
    EXPECT_NEAR(m.ellipses[1].bcos, 2.0 * h, 1e-5);
    EXPECT_NEAR(m.ellipses[1].bsin, 2.0 * h, 1e-5);

    // Cofactors whose smaller axis rounds below zero give no NaN.
    s->Stn[4].Qxx = 1.0f;
    s->Stn[4].Qyy = 1.0f;
    s->Stn[4].Qxy = 1.0000001f;
    ASSERT_TRUE(m.computeEllipses(*s, caption, message));
    EXPECT_TRUE(std::isfinite(m.ellipses[1].bcos));
    EXPECT_TRUE(std::isfinite(m.ellipses[1].bsin));

    s->firstNewPoint = 5;
    EXPECT_FALSE(m.computeEllipses(*s, caption, message));
    EXPECT_EQ(caption, "Pelox:");
    EXPECT_EQ(message, cp1251::lit("Няма нови точки в мрежата!"));
}

TEST(SchemeModel, EllipseMajorAxisLiesAtTheBearingFiOfTheListing)
{
    // Fi of point 3 from the dense adjustment: about 164 gon, south-south-east.
    const DenseEllipse dense = denseEllipseOfPoint3();
    ASSERT_GT(dense.fiGon, 150.0);
    ASSERT_LT(dense.fiGon, 180.0);
    auto s = squareNetwork();
    const double Me = 4.0;
    s->Np[0].mAlpha = static_cast<float>(Me);
    s->Stn[3].Qxx = static_cast<float>(dense.qxx);
    s->Stn[3].Qyy = static_cast<float>(dense.qyy);
    s->Stn[3].Qxy = static_cast<float>(dense.qxy);
    SchemeModel m;
    std::string caption, message;
    ASSERT_TRUE(m.computeEllipses(*s, caption, message));
    const EllipseEntry& e = m.ellipses[0];

    // The painter's offsets at theta 0 (major axis) and 90 degrees (minor):
    // screen x east, screen y south.
    const double majorEast = e.acos, majorNorth = e.asin;
    const double minorEast = e.bsin, minorNorth = -e.bcos;
    EXPECT_NEAR(std::hypot(majorEast, majorNorth), dense.major * Me, 1e-3);
    EXPECT_NEAR(std::hypot(minorEast, minorNorth), dense.minor * Me, 1e-3);
    double bearing = std::atan2(majorEast, majorNorth) * 200.0 / 3.14159265358979323846;
    if (bearing < 0)
        bearing += 200.0;  // an axis: Fi and Fi + 200 are the same line
    EXPECT_NEAR(bearing, dense.fiGon, 0.01);
    EXPECT_NEAR(majorEast * minorEast + majorNorth * minorNorth, 0.0, 1e-3);  // across

    // The listing prints the same Fi.
    EXPECT_NEAR(pipm::errorEllipse(Me, dense.qxx, dense.qyy, dense.qxy).fi, dense.fiGon, 0.01);
}

TEST(SchemeModel, EveryPointTypeAndClassStandsOutInEveryColourMode)
{
    // Types 0..19 (7 and up come from imported prefixes) and classes 0..99,
    // on the default black, on white and on the two given/new colours.
    std::vector<PointRecord> points;
    for (std::uint32_t k = 0; k < 100; ++k)
        points.push_back(registerPoint((k % 20) * 100000000u + k * 1000000u + 1 + k, 4600000.0 + 10.0 * k, 8500000.0));
    auto s = registerStore(points);
    for (const Colour back : {BLACK, WHITE, rgb(240, 0, 0), rgb(0, 100, 255), rgb(0, 255, 255)}) {
        const DerivedColours colours = deriveColours(back);
        for (const int mode : {COLORMODE_TYPE, COLORMODE_CLASS, COLORMODE_GIVEN_NEW}) {
            SchemeModel m;
            int flags = SCHEME_BASE;
            ASSERT_EQ(m.rebuild(*s, flags, mode, colours).result, 1);
            ASSERT_EQ(m.pointEnd, 101);
            for (int i = 1; i < m.pointEnd; ++i) {
                const Colour c = m.records[i].colour;
                const int difference = std::abs(redOf(c) - redOf(back)) + std::abs(greenOf(c) - greenOf(back)) +
                                       std::abs(blueOf(c) - blueOf(back));
                EXPECT_GE(difference, 120) << "background " << std::hex << back << std::dec << " mode " << mode
                                           << " type " << int(m.records[i].type) << " class " << int(m.records[i].cls);
            }
        }
    }
    // Types 7..19 differ from each other and from types 0..6 on black.
    SchemeModel m;
    int flags = SCHEME_BASE;
    ASSERT_EQ(m.rebuild(*s, flags, COLORMODE_TYPE, COLOURS).result, 1);
    std::vector<Colour> byType;
    for (int i = 1; i <= 20; ++i)
        byType.push_back(m.records[i].colour);
    std::sort(byType.begin(), byType.end());
    EXPECT_EQ(std::unique(byType.begin(), byType.end()), byType.end());
}

TEST(SchemeColours, DerivedAndHighlightColours)
{
    const DerivedColours grey = deriveColours(rgb(122, 122, 122));
    EXPECT_EQ(grey.contrast, WHITE);
    EXPECT_EQ(grey.mid, rgb(95, 95, 95));
    EXPECT_EQ(grey.shifted, rgb(172, 172, 172));
    EXPECT_EQ(grey.grid, rgb(200, 200, 200));
    const DerivedColours red = deriveColours(rgb(123, 0, 0));
    EXPECT_EQ(red.contrast, rgb(0, 255, 255));
    EXPECT_EQ(red.shifted, rgb(173, 95, 95));
    EXPECT_EQ(red.grid, rgb(150, 150, 150));
    EXPECT_EQ(deriveColours(rgb(250, 30, 60)).shifted, rgb(200, 95, 110));

    EXPECT_EQ(highlightColour(rgb(10, 10, 10)), rgb(0, 200, 255));  // ties go to blue
    EXPECT_EQ(highlightColour(rgb(0, 200, 0)), rgb(0, 255, 0));
    EXPECT_EQ(highlightColour(rgb(200, 200, 0)), rgb(0, 255, 0));   // green wins a tie with red
    EXPECT_EQ(highlightColour(rgb(200, 0, 0)), rgb(255, 170, 170));
    for (Colour c : {rgb(0, 200, 255), rgb(0, 255, 0), rgb(255, 170, 170)})
        EXPECT_EQ(highlightColour(c), c);

    std::vector<Colour> palette;
    for (int code = 1; code <= 59; ++code)
        palette.push_back(scheme::codedLineColour(code));
    std::sort(palette.begin(), palette.end());
    EXPECT_EQ(std::unique(palette.begin(), palette.end()), palette.end());
}

TEST(SchemeModel, DetailSurveyWithACodedLine)
{
    auto s = squareNetwork();
    // Three detail points on line 1: "101" starts it, "1" continues it.
    const double X[] = {0, 5100, 5150, 5200};
    const char* codes[] = {"", "101", "1", "1"};
    for (int k = 1; k <= 3; ++k) {
        s->detailPoints[k].number = 900 + k;
        s->detailPoints[k].X = X[k];
        s->detailPoints[k].Y = 5500.0;  // east of the network: the extent grows
        s->detailPoints[k].H = 50.0;
        std::snprintf(s->detailPoints[k].code, sizeof s->detailPoints[k].code, "%s", codes[k]);
    }
    s->detailPointCount = 4;
    s->codedLineCount = 1;
    SchemeModel m;
    int flags = SCHEME_PLAN | DRAW_DETAIL;
    ASSERT_EQ(m.rebuild(*s, flags, COLORMODE_TYPE, COLOURS).result, 1);
    EXPECT_EQ(m.pointEnd, 5);
    EXPECT_EQ(m.detailEnd, 8);
    EXPECT_EQ(m.recordCount, 8);
    EXPECT_DOUBLE_EQ(m.maxY, 5500.0);
    EXPECT_STREQ(m.records[5].name, "901");
    EXPECT_EQ(m.records[6].type, TYPE_DETAIL);
    EXPECT_EQ(m.records[6].colour, UNREACHABLE);  // detail points are grey
    // The five network links, then the coded line's two legs.
    ASSERT_EQ(m.lineCount, 7);
    EXPECT_EQ(m.links[6].from, 5);
    EXPECT_EQ(m.links[6].to, 6);
    EXPECT_EQ(m.links[7].from, 6);
    EXPECT_EQ(m.links[7].to, 7);
    EXPECT_EQ(m.links[7].type, CODED_LINK_BASE + 1);
    EXPECT_EQ(m.links[7].colour, scheme::codedLineColour(1));

    // With no detail rows the flag adds nothing.
    s->detailPointCount = 0;
    s->codedLineCount = 0;
    ASSERT_EQ(m.rebuild(*s, flags, COLORMODE_TYPE, COLOURS).result, 1);
    EXPECT_EQ(m.detailEnd, m.pointEnd);
}

// A free station FS1 (a user prefix) beside detail point 1: the scheme names
// each as the register does, so the two never read alike, and the point is
// still found by its register number.
TEST(SchemeModel, APointsPrefixIsNeverDropped)
{
    auto s = squareNetwork();
    const int fs = addCodeEntry("FS");
    ASSERT_EQ(fs, 6);
    s->Stn[4].number = 5 * 100000000 + fs * 1000000 + 1;  // FS1, class 5
    s->detailPoints[1].number = 1;
    s->detailPoints[1].X = 5100.0;
    s->detailPoints[1].Y = 5100.0;
    s->detailPointCount = 2;
    SchemeModel m;
    int flags = SCHEME_PLAN | DRAW_DETAIL;
    ASSERT_EQ(m.rebuild(*s, flags, COLORMODE_TYPE, COLOURS).result, 1);
    EXPECT_STREQ(m.records[4].name, "FS1");
    EXPECT_STREQ(m.records[5].name, "1");
    EXPECT_EQ(recordDisplayName(m, 4), "FS1(5)");
    EXPECT_EQ(findPointRecord(m, 6u * 100000000u + 1), 4);
    EXPECT_EQ(findPointRecord(m, 3u * 100000000u + 3), 3);
    initCodeTable();
}
