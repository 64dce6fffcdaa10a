// The scheme view worked through the mouse, the keys and its context menu
// (zoom rectangle, pan, wheel, distance, summation, closed-figure query, the
// display toggles), and what it paints: point symbols, the map-sheet grid and
// the error ellipses. Expected pixels come from the geometry of the test's
// own coordinates and the view's scale, never from a stored picture.
#include "plan/PlanNetwork.cpp"
#include "views/SchemeFixture.h"
#include "views/SchemeViewWindow.h"

#include "pelox/platform/Cp1251.h"
#include "pelox/store/CodeTable.h"

#include <gtest/gtest.h>

#include <fxkeys.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

using namespace scheme;
using namespace schemetest;

namespace {

constexpr double kPi = 3.14159265358979323846;

// Window pixel of plane coordinates (X north, Y east) in the view as it is.
struct Projection {
    const SchemeModel& m;
    const SchemeGeometry& g;
    double x(double Y) const { return g.originX() + std::trunc((Y - m.centreY) * UNITS_PER_METRE) / g.scale; }
    double y(double X) const { return g.originY() + std::trunc((m.centreX - X) * UNITS_PER_METRE) / g.scale; }
};

// The plan network of the summation tests: S given, P1..P3 new round a loop
// S-P1-P2-P3-S with the diagonal S-P2, so that the closed traverses are the
// two triangles and the whole loop.
struct Loop {
    popmtest::PlanNetwork net;
    int S, P1, P2, P3;

    Loop()
    {
        initCodeTable();
        S = net.addGiven(5000.0, 5000.0);
        P1 = net.addNew(5300.0, 5100.0, true);
        P2 = net.addNew(5400.0, 5400.0, true);
        P3 = net.addNew(5100.0, 5500.0, true);
        net.link(S, P1);
        net.link(P1, P2);
        net.link(P2, P3);
        net.link(P3, S);
        net.link(S, P2);
        ProjectStore& s = net.build();
        for (int i = 1; i < s.networkPointCount; ++i)
            s.Stn[i].orientation = popmtest::PlanNetwork::trueOrientation(i);
        s.koorDat.planSystem = planSystemLocal();
        s.Stn[s.networkPointCount].firstDpi = 21;
        s.closedTraverseCount = 2;  // the rebuild searches the closed traverses again
    }
    ProjectStore& store() { return net.store(); }
};

// The square's plan scheme shown whole in a window on the screen, drawn with
// plain lines and no heights.
class SquarePlanView : public ::testing::Test {
protected:
    void SetUp() override
    {
        REQUIRE_DISPLAY();
        dialogTestApp()->reg().writeIntEntry("SETTINGS", "DrawingFlag", 0);
        store = squareNetwork();
        window = std::make_unique<ViewWindow>(*store, SCHEME_PLAN);
        window->show();
        ASSERT_EQ(rebuildAndShowAll(*window), 1);
    }
    std::unique_ptr<ProjectStore> store;
    std::unique_ptr<ViewWindow> window;
};

}  // namespace

TEST_F(SquarePlanView, ZoomRectangleByCtrlDragAndByTheMenuThenBack)
{
    ViewWindow& w = *window;
    const SchemeModel& m = w.view->model();
    const SchemeGeometry& g = w.view->geometry();
    const int vw = g.viewportWidth, vh = g.viewportHeight;

    // Ctrl + drag a rectangle of 80 x 60 pixels centred on point 3. The drag
    // draws the rectangle and its "+" mark straight on the window.
    const double scale0 = g.scale;
    const int x3 = g.pixelX(m.records[3]), y3 = g.pixelY(m.records[3]);
    ASSERT_EQ(w.press(x3 - 40, y3 - 30, CONTROLMASK), 1);
    EXPECT_EQ(w.view->mode(), PeloxDrawing::MODE_ZOOM_RECT);
    w.move(x3 - 10, y3 - 5, LEFTBUTTONMASK | CONTROLMASK);
    w.move(x3 + 40, y3 + 30, LEFTBUTTONMASK | CONTROLMASK);
    w.release(x3 + 40, y3 + 30, CONTROLMASK);
    EXPECT_EQ(w.view->mode(), PeloxDrawing::MODE_NORMAL);
    const double scale1 = std::max(scale0 * 80 / vw, scale0 * 60 / vh);
    EXPECT_NEAR(g.scale, scale1, 1e-6);
    EXPECT_EQ(g.zoomIndex, 1);
    // Point 3 is now painted in the middle of the window, in its colour: it
    // lay within a pixel of the rectangle's centre, a pixel that the zoom
    // makes scale0 / scale1 pixels wide.
    w.paint();
    EXPECT_NEAR(g.pixelX(m.records[3]), vw / 2, scale0 / scale1 + 1);
    EXPECT_NEAR(g.pixelY(m.records[3]), vh / 2, scale0 / scale1 + 1);
    EXPECT_EQ(w.at(g.pixelX(m.records[3]), g.pixelY(m.records[3])), m.records[3].colour);

    // "Прозорец" from the context menu, then a plain drag of 100 x 100
    // pixels about the middle.
    ASSERT_EQ(chooseFromMenu(w, "Прозорец"), "");
    EXPECT_EQ(w.view->mode(), PeloxDrawing::MODE_ZOOM_WINDOW);
    w.press(vw / 2 - 50, vh / 2 - 50);
    w.move(vw / 2, vh / 2 + 20, LEFTBUTTONMASK);
    w.move(vw / 2 + 50, vh / 2 + 50, LEFTBUTTONMASK);
    w.release(vw / 2 + 50, vh / 2 + 50);
    EXPECT_NEAR(g.scale, std::max(scale1 * 100 / vw, scale1 * 100 / vh), 1e-6);
    EXPECT_EQ(g.zoomIndex, 2);

    // "Предишен прозорец" twice: back to the first zoom, then to the start.
    for (const double expected : {scale1, scale0}) {
        ASSERT_EQ(chooseFromMenu(w, "Предишен прозорец"), "");
        EXPECT_NEAR(g.scale, expected, 1e-6);
    }
    // The history is empty now: the entry is disabled.
    EXPECT_EQ(chooseFromMenu(w, "Предишен прозорец"), "disabled menu entry Предишен прозорец");
}

TEST_F(SquarePlanView, DragPansTheDrawingAndTheWheelZoomsAboutThePointer)
{
    ViewWindow& w = *window;
    const SchemeModel& m = w.view->model();
    const SchemeGeometry& g = w.view->geometry();
    w.paint();
    const int x1 = g.pixelX(m.records[1]), y1 = g.pixelY(m.records[1]);
    ASSERT_EQ(w.at(x1, y1), m.records[1].colour);

    // A drag of (+60, -25) pixels from an empty spot moves the whole drawing.
    const int fromX = g.viewportWidth / 2, fromY = 20;
    w.press(fromX, fromY);
    w.move(fromX + 30, fromY - 10, LEFTBUTTONMASK);
    EXPECT_EQ(w.view->mode(), PeloxDrawing::MODE_PAN);
    w.move(fromX + 60, fromY - 25, LEFTBUTTONMASK);

    w.release(fromX + 60, fromY - 25);
    EXPECT_EQ(w.view->mode(), PeloxDrawing::MODE_NORMAL);
    w.paint();
    EXPECT_EQ(w.at(x1 + 60, y1 - 25), m.records[1].colour);
    EXPECT_FALSE(w.near(x1, y1, m.records[1].colour, 0));

    // Three notches of the wheel over point 1 zoom in by 2^0.3 and leave the
    // point where it is painted.
    const double scale = g.scale;
    w.wheel(x1 + 60, y1 - 25, 360);
    EXPECT_NEAR(g.scale, scale / std::pow(2.0, 0.3), 1e-9);
    w.paint();
    EXPECT_TRUE(w.near(x1 + 60, y1 - 25, m.records[1].colour));
}

TEST_F(SquarePlanView, DistanceBetweenTwoPickedPoints)
{
    ViewWindow& w = *window;
    const SchemeModel& m = w.view->model();
    const SchemeGeometry& g = w.view->geometry();
    ASSERT_EQ(chooseFromMenu(w, "Разстояние от точка до точка"), "");
    EXPECT_EQ(w.view->mode(), PeloxDrawing::MODE_DISTANCE_FIRST);
    // Picks land within 20 pixels of the points; the rubber line and its
    // length follow the pointer between the two picks.
    w.press(g.pixelX(m.records[1]) + 4, g.pixelY(m.records[1]) - 3);
    w.release(g.pixelX(m.records[1]) + 4, g.pixelY(m.records[1]) - 3);
    EXPECT_EQ(w.view->mode(), PeloxDrawing::MODE_DISTANCE_SECOND);
    w.move(g.viewportWidth / 2, g.viewportHeight / 2);
    ModalDriver driver({answer(1)});
    w.press(g.pixelX(m.records[3]) - 5, g.pixelY(m.records[3]) + 2);
    ASSERT_TRUE(driver.done());
    EXPECT_EQ(driver.titles[0], "Справка:");
    // From 1 (5000, 5000) to 3 (5300, 5400): 300, 400, 500 m.
    EXPECT_NE(driver.texts[0].find("dX=300.000   dY=400.000"), std::string::npos) << driver.texts[0];
    EXPECT_NE(driver.texts[0].find("D=500.000 m"), std::string::npos) << driver.texts[0];
    EXPECT_EQ(w.view->mode(), PeloxDrawing::MODE_NORMAL);
}

TEST(SchemeInteraction, SummationPickedRoundTheLoopIsHighlightedAndShown)
{
    REQUIRE_DISPLAY();
    dialogTestApp()->reg().writeIntEntry("SETTINGS", "DrawingFlag", 0);
    Loop loop;
    ViewWindow w(loop.store(), SCHEME_PLAN);
    w.show();
    ASSERT_EQ(rebuildAndShowAll(w), 1);
    const SchemeModel& m = w.view->model();
    const SchemeGeometry& g = w.view->geometry();
    ASSERT_EQ(chooseFromMenu(w, "Сумиране на полигон"), "");
    EXPECT_EQ(w.view->mode(), PeloxDrawing::MODE_SUMMATION);
    const int midX = (g.pixelX(m.records[loop.S]) + g.pixelX(m.records[loop.P1])) / 2;
    const int midY = (g.pixelY(m.records[loop.S]) + g.pixelY(m.records[loop.P1])) / 2;
    w.paint();
    const FXColor linkColour = w.at(midX, midY);
    const Colour p2Colour = m.records[loop.P2].colour;
    EXPECT_NE(linkColour, FXRGB(255, 255, 0));
    {
        ModalDriver unexpected({answer(0)});  // a message box would end the picks
        for (const int point : {loop.S, loop.P1, loop.P2, loop.P3, loop.S}) {
            w.press(g.pixelX(m.records[point]) + 2, g.pixelY(m.records[point]) + 2);
            w.release(g.pixelX(m.records[point]) + 2, g.pixelY(m.records[point]) + 2);
        }
        EXPECT_FALSE(unexpected.done()) << unexpected.titles[0] << " " << unexpected.texts[0];
    }
    EXPECT_EQ(w.view->path().count(), 5);
    // The path's links in yellow, its points in their highlight.
    w.paint();
    EXPECT_TRUE(w.near(midX, midY, FXRGB(255, 255, 0)));
    EXPECT_EQ(w.at(g.pixelX(m.records[loop.P2]), g.pixelY(m.records[loop.P2])),
              highlightColour(p2Colour));

    // "Край селекция" from the path's own menu shows the closed traverse of
    // four points; it is not saved.
    ModalDriver driver({menuEntry("Край селекция"), answer(0)});
    w.rightClick(10, 10);
    ASSERT_TRUE(driver.done());
    EXPECT_TRUE(driver.problems.empty()) << driver.problems.front();
    ASSERT_EQ(driver.texts.size(), 1u);
    EXPECT_NE(driver.texts[0].find("Затворен полигон"), std::string::npos) << driver.texts[0];
    EXPECT_NE(driver.texts[0].find("4 точки"), std::string::npos) << driver.texts[0];
    EXPECT_EQ(w.view->mode(), PeloxDrawing::MODE_NORMAL);
    EXPECT_EQ(w.view->path().count(), 0);
    w.paint();
    EXPECT_TRUE(w.near(midX, midY, linkColour));
    EXPECT_FALSE(w.near(midX, midY, FXRGB(255, 255, 0)));
}

TEST(SchemeInteraction, ClosedFigureLabelsShownAndQueried)
{
    REQUIRE_DISPLAY();
    Loop loop;
    ViewWindow w(loop.store(), SCHEME_PLAN);
    w.show();
    ASSERT_EQ(rebuildAndShowAll(w), 1);
    const SchemeModel& m = w.view->model();
    const SchemeGeometry& g = w.view->geometry();
    ASSERT_GT(m.labelEnd, m.detailEnd);
    ASSERT_EQ(chooseFromMenu(w, "Затворени полигони"), "");
    ASSERT_TRUE(w.view->drawingFlags() & DRAW_CLOSED_FIGURES);
    // Each label: a circle of size 4 o about its place, o = h / 3 + 1.
    w.paint();
    const DrawingRecord& label = m.records[m.detailEnd];
    const int lx = g.pixelX(label), ly = g.pixelY(label);
    int ring = 0;
    for (int dx = -12; dx <= 12; ++dx)
        for (int dy = -12; dy <= 12; ++dy)
            if (w.at(lx + dx, ly + dy) == label.colour && std::hypot(dx, dy) >= 4)
                ++ring;
    EXPECT_GT(ring, 12) << "no circle about the label";

    ASSERT_EQ(chooseFromMenu(w, "Информация за затворен полигон"), "");
    EXPECT_EQ(w.view->mode(), PeloxDrawing::MODE_FIGURE_QUERY);
    ModalDriver driver({answer(0)});
    w.press(lx + 6, ly - 6);
    ASSERT_TRUE(driver.done());
    EXPECT_NE(driver.texts[0].find("Затворен полигон"), std::string::npos) << driver.texts[0];
    // The right button leaves the query.
    w.rightClick(10, 10);
    EXPECT_EQ(w.view->mode(), PeloxDrawing::MODE_NORMAL);
}

TEST(SchemePainting, PointSymbolsByType)
{
    REQUIRE_DISPLAY();
    dialogTestApp()->reg().writeIntEntry("SETTINGS", "DrawingFlag", 0);
    // Types 0..6, 100 m apart in a row west to east.
    std::vector<PointRecord> points;
    for (std::uint32_t type = 0; type <= 6; ++type)
        points.push_back(registerPoint(type * 100000000u + 1 * 1000000u + 10 + type, 4600000.0, 8500000.0 + 100.0 * type));
    auto s = registerStore(points);
    ViewWindow w(*s, SCHEME_BASE);
    ASSERT_EQ(rebuildAndShowAll(w), 1);
    w.paint();
    const SchemeModel& m = w.view->model();
    const SchemeGeometry& g = w.view->geometry();
    struct Mark {
        int type, dx, dy;
        bool drawn;
    };
    // Offsets from the point's pixel where each symbol is (or is not) drawn.
    const Mark marks[] = {
        {0, 0, 0, true},   {0, 0, -2, true},  {0, 0, -5, false},                     // circle 4
        {1, 0, -7, true},  {1, -6, 3, true},  {1, 6, 3, true},   {1, 0, 1, false},   // triangle
        {2, 0, -4, true},  {2, 0, -3, true},  {2, 0, -1, false},                     // circles 6 and 8
        {3, -3, -3, true}, {3, 3, 3, true},   {3, 3, -3, true},  {3, 1, 1, false},   // square
        {5, 0, -2, true},  {5, 0, 2, true},   {5, -2, 0, false}, {5, 2, 0, false},   // sectors up and down
        {6, 0, -3, true},  {6, 3, 0, true},   {6, 0, 4, true},   {6, 1, 1, false},   // ticks
    };
    for (const Mark& k : marks) {
        const DrawingRecord& r = m.records[k.type + 1];
        ASSERT_EQ(r.type, k.type);
        const int x = g.pixelX(r) + k.dx, y = g.pixelY(r) + k.dy;
        EXPECT_EQ(w.at(x, y) == r.colour, k.drawn) << "type " << k.type << " at " << k.dx << "," << k.dy;
    }
    // Type 4 is a circle of size 6; every label stands right of its point.
    const DrawingRecord& four = m.records[5];
    EXPECT_TRUE(w.near(g.pixelX(four), g.pixelY(four) - 3, four.colour, 0));
    for (int i = 1; i < m.pointEnd; ++i) {
        int text = 0;  // the font may blend its edges into the background
        for (int dx = 7; dx < 30; ++dx)
            for (int dy = -12; dy <= 6; ++dy)
                text += w.at(g.pixelX(m.records[i]) + dx, g.pixelY(m.records[i]) + dy) != FXRGB(0, 0, 0);
        EXPECT_GT(text, 5) << "no label at point " << i;
    }
}

TEST(SchemePainting, MapSheetGridFramesEveryPoint)
{
    REQUIRE_DISPLAY();
    auto s = registerStore({registerPoint(1 * 100000000u + 2 * 1000000u + 1, 4650000.0, 8450000.0),
                            registerPoint(1 * 100000000u + 2 * 1000000u + 2, 4651000.0, 8451000.0)});
    s->koorDat.planSystem = planSystem1970();
    s->koorDat.zone = 9;
    s->koorDat.Xmax = 4700;
    s->koorDat.Ymin = 8400;
    ViewWindow w(*s, SCHEME_BASE);
    w.show();
    ASSERT_EQ(rebuildAndShowAll(w), 1);
    const SchemeGeometry& g = w.view->geometry();
    const SchemeModel& m = w.view->model();
    // The wheel turned back 30 notches about the middle: 8 times smaller.
    const double scale = g.scale;
    w.wheel(g.viewportWidth / 2, g.viewportHeight / 2, -3600);
    ASSERT_NEAR(g.scale, scale * 8, 1e-6);
    ASSERT_EQ(chooseFromMenu(w, "Картни листи  -  KС 1970г."), "");
    ASSERT_TRUE(w.view->drawingFlags() & DRAW_SHEETS);
    w.paint();

    // Cells of 2.5 km from X 4652500 down to 4647500 and Y 8447500 to
    // 8452500: three lines each way, the outer ones the grid's borders.
    const Projection p{m, g};
    const FXColor grid = w.view->colours().grid;
    const int west = static_cast<int>(p.x(8447500.0)), east = static_cast<int>(p.x(8452500.0));
    const int north = static_cast<int>(p.y(4652500.0)), south = static_cast<int>(p.y(4647500.0));
    ASSERT_GT(west, 0);
    ASSERT_LT(east, g.viewportWidth);
    ASSERT_GT(north, 0);
    ASSERT_LT(south, g.viewportHeight);
    for (const double Y : {8447500.0, 8450000.0, 8452500.0}) {
        const int x = static_cast<int>(p.x(Y));
        for (const int y : {north + 5, (north + south) / 2 + 7, south - 5})
            EXPECT_TRUE(w.near(x, y, grid)) << "no meridian line at Y " << Y << ", pixel row " << y;
    }
    for (const double X : {4652500.0, 4650000.0, 4647500.0}) {
        const int y = static_cast<int>(p.y(X));
        for (const int x : {west + 30, (west + east) / 2 + 30, east - 5})
            EXPECT_TRUE(w.near(x, y, grid)) << "no parallel line at X " << X << ", pixel column " << x;
    }
    // Nothing of the grid beyond its south-east corner; both points inside.
    EXPECT_FALSE(w.near(east + 6, (north + south) / 2 + 7, grid, 2));
    EXPECT_FALSE(w.near((west + east) / 2 + 30, south + 6, grid, 2));
    for (int i = 1; i < m.pointEnd; ++i) {
        EXPECT_GT(g.pixelX(m.records[i]), west);
        EXPECT_LT(g.pixelX(m.records[i]), east);
        EXPECT_GT(g.pixelY(m.records[i]), north);
        EXPECT_LT(g.pixelY(m.records[i]), south);
    }
}

TEST(SchemePainting, ErrorEllipseLiesAlongTheBearingFi)
{
    REQUIRE_DISPLAY();
    dialogTestApp()->reg().writeIntEntry("SETTINGS", "DrawingFlag", 0);
    auto s = squareNetwork();
    const DenseEllipse dense = denseEllipseOfPoint3();
    const double Me = 4.0;
    s->Np[0].mAlpha = static_cast<float>(Me);
    s->Stn[3].Qxx = static_cast<float>(dense.qxx);
    s->Stn[3].Qyy = static_cast<float>(dense.qyy);
    s->Stn[3].Qxy = static_cast<float>(dense.qxy);
    ViewWindow w(*s, SCHEME_PLAN);
    ASSERT_EQ(rebuildAndShowAll(w), 1);
    ASSERT_EQ(chooseFromMenu(w, "Елипси на грешките"), "");
    ASSERT_TRUE(w.view->drawingFlags() & DRAW_ELLIPSES);
    const SchemeModel& m = w.view->model();
    const SchemeGeometry& g = w.view->geometry();
    // Ten notches back about the middle halve the drawing, so that point 3 and
    // its ellipse (sized in pixels per millimetre) lie well inside the window.
    w.wheel(g.viewportWidth / 2, g.viewportHeight / 2, -1200);
    w.paint();
    const FXColor line = w.view->colours().contrast;
    const int x = g.pixelX(m.records[3]), y = g.pixelY(m.records[3]);
    const double fi = dense.fiGon * kPi / 200.0;
    const double a = dense.major * Me * g.ellipseScale, b = dense.minor * Me * g.ellipseScale;
    ASSERT_GT(a, 20.0);
    // Major axis ends at bearing Fi and Fi + 200 (north up, east right),
    // minor axis ends across it; the mirror image (bearing 200 - Fi) is empty.
    for (const double sign : {1.0, -1.0}) {
        EXPECT_TRUE(w.near(x + static_cast<int>(std::lround(sign * a * std::sin(fi))),
                           y - static_cast<int>(std::lround(sign * a * std::cos(fi))), line))
            << "no major-axis end";
        EXPECT_TRUE(w.near(x + static_cast<int>(std::lround(sign * b * std::cos(fi))),
                           y + static_cast<int>(std::lround(sign * b * std::sin(fi))), line))
            << "no minor-axis end";
        EXPECT_FALSE(w.near(x + static_cast<int>(std::lround(sign * a * std::sin(fi))),
                            y + static_cast<int>(std::lround(sign * a * std::cos(fi))), line))
            << "the ellipse is mirrored about north";
    }
}

TEST(SchemeView, SavesAndLoadsItsWindowDataAndBackBuffer)
{
    REQUIRE_DISPLAY();
    auto s = squareNetwork();
    ViewWindow w(*s, SCHEME_PLAN);
    FXMemoryStream out;
    ASSERT_TRUE(out.open(FXStreamSave, nullptr));
    out.saveObject(w.view);
    FXuchar* data = nullptr;
    FXuval size = 0;
    out.takeBuffer(data, size);
    out.close();
    ASSERT_GT(size, 0u);

    FXMemoryStream in;
    ASSERT_TRUE(in.open(FXStreamLoad, size, data));
    FXObject* loaded = nullptr;
    in.loadObject(loaded);
    in.close();
    PeloxDrawing* copy = dynamic_cast<PeloxDrawing*>(loaded);
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy->backBuffer(), nullptr);
    EXPECT_NE(dynamic_cast<FXBMPImage*>(copy->backBuffer()), nullptr);
    EXPECT_EQ(copy->backBuffer()->getWidth(), w.view->backBuffer()->getWidth());
    EXPECT_EQ(copy->backBuffer()->getHeight(), w.view->backBuffer()->getHeight());
    FXFREE(&data);
}
