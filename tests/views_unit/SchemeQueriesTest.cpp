// Scale, zoom and the queries of the scheme on the square network: show
// all, picking, distances, point search, number entry, the summation
// heading and its trim.
#include "views/SchemeFixture.h"

#include "pelox/views/SchemeGeometry.h"
#include "pelox/views/SchemeQueries.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

using namespace scheme;
using namespace schemetest;

namespace {

// The plan scheme of the square in a viewport of 800 x 600 shown whole.
struct ShownSquare {
    std::unique_ptr<ProjectStore> store = squareNetwork();
    SchemeModel model;
    SchemeGeometry geometry;
    int flags = SCHEME_PLAN;

    ShownSquare()
    {
        model.rebuild(*store, flags, COLORMODE_TYPE, deriveColours(BLACK));
        geometry.setViewport(model, 800, 600);
        geometry.showAll(model);
    }
};

}  // namespace

TEST(SchemeGeometry, ShowAllFitsTheLongerSideAndPlacesThePoints)
{
    ShownSquare v;
    // max(300 m * 3250 / 550, 400 m * 3250 / 750).
    const double s = 300.0 * 3250.0 / 550.0;
    EXPECT_DOUBLE_EQ(v.geometry.scale, s);
    EXPECT_EQ(v.geometry.panOffsetX, 0.0);
    // Point 1: 650000 units west and 487500 south of the centre.
    EXPECT_EQ(v.geometry.pixelX(v.model.records[1]), static_cast<int>(400 - 650000 / s));
    EXPECT_EQ(v.geometry.pixelY(v.model.records[1]), static_cast<int>(300 + 487500 / s));
    EXPECT_EQ(v.geometry.contentWidth, static_cast<int>((400 * 3250 + 0.5) / s * 2));
    EXPECT_EQ(v.geometry.panLimitX, std::max(std::abs(v.geometry.contentWidth - 400) / 2, v.geometry.contentWidth / 4));
    // The status line inverts the transform: the pixel of point 3.
    const int px = v.geometry.pixelX(v.model.records[3]), py = v.geometry.pixelY(v.model.records[3]);
    EXPECT_NEAR(v.geometry.northAt(v.model, py), 5300.0, s / 3250.0);
    EXPECT_NEAR(v.geometry.eastAt(v.model, px), 5400.0, s / 3250.0);
}

TEST(SchemeGeometry, ShowAllKeepsTheMarginsOfWhatIsDrawn)
{
    // Labels need 90 pixels east, a symbol 10 west: 800 - 100 = 700 pixels
    // for the 400 m across, 600 - 50 = 550 for the 300 m down;
    // s = max(300 * 3250 / 550, 400 * 3250 / 700) = 1857.14, so the
    // extent's half width, 650000 units, is 350 pixels, and the centre moves
    // (10 - 90) / 2 = 40 pixels west: the points span pixels 10 to 710.
    ShownSquare v;
    DrawnMargins margins;
    margins.left = 10;
    margins.right = 90;
    margins.top = 30;
    margins.bottom = 20;
    ASSERT_EQ(v.geometry.showAll(v.model, margins), 1);
    EXPECT_DOUBLE_EQ(v.geometry.scale, 400.0 * 3250.0 / 700.0);
    EXPECT_DOUBLE_EQ(v.geometry.panOffsetX, -40.0);
    EXPECT_DOUBLE_EQ(v.geometry.panOffsetY, 5.0);
    int west = 800, east = 0, north = 600, south = 0;
    for (int i = 1; i < v.model.pointEnd; ++i) {
        west = std::min(west, v.geometry.pixelX(v.model.records[i]));
        east = std::max(east, v.geometry.pixelX(v.model.records[i]));
        north = std::min(north, v.geometry.pixelY(v.model.records[i]));
        south = std::max(south, v.geometry.pixelY(v.model.records[i]));
    }
    EXPECT_NEAR(west, 10, 1);
    EXPECT_NEAR(east, 710, 1);
    EXPECT_GE(north, 30);
    EXPECT_LE(south, 600 - 20);
}

TEST(SchemeGeometry, ScaleLimitsZoomHistoryAndEllipseScale)
{
    ShownSquare v;
    const double shown = v.geometry.scale;
    EXPECT_EQ(v.geometry.setScale(v.model, 1.0), -1);
    EXPECT_EQ(v.geometry.setScale(v.model, 1500000.1), -1);
    EXPECT_EQ(v.geometry.scale, shown);
    EXPECT_EQ(v.geometry.setScale(v.model, 1500000.0), 1);
    // The wheel zooming out at the largest scale changes nothing.
    EXPECT_FALSE(v.geometry.wheel(v.model, -120, 10, 10));
    EXPECT_EQ(v.geometry.scale, 1500000.0);

    // A zoom rectangle of half the viewport halves the scale; Previous
    // brings the old one back.
    v.geometry.setScale(v.model, 10000.0);
    EXPECT_TRUE(v.geometry.zoomToRect(v.model, 200, 150, 600, 450));
    EXPECT_DOUBLE_EQ(v.geometry.scale, 5000.0);
    EXPECT_EQ(v.geometry.zoomIndex, 1);
    EXPECT_TRUE(v.geometry.previousWindow(v.model));
    EXPECT_DOUBLE_EQ(v.geometry.scale, 10000.0);
    EXPECT_EQ(v.geometry.zoomIndex, 0);
    EXPECT_FALSE(v.geometry.previousWindow(v.model));
    // After 20 zooms in a row the history reads as empty.
    for (int i = 0; i < 20; ++i)
        v.geometry.zoomToRect(v.model, 100, 100, 700, 500);
    EXPECT_EQ(v.geometry.zoomIndex, 0);
    EXPECT_FALSE(v.geometry.zoomToRect(v.model, 10, 10, 2, 300));

    for (int i = 0; i < 50; ++i)
        v.geometry.stepEllipseScale(false);
    EXPECT_DOUBLE_EQ(v.geometry.ellipseScale, 32.5);
    for (int i = 0; i < 50; ++i)
        v.geometry.stepEllipseScale(true);
    EXPECT_DOUBLE_EQ(v.geometry.ellipseScale, 0.8125);
}

TEST(SchemeGeometry, StatusTextAndDistanceText)
{
    ShownSquare v;
    v.geometry.setScale(v.model, 3250.0);
    // Pixel (400, 300) is the centre; 100 px east and 50 px north of it.
    EXPECT_EQ(v.geometry.statusText(v.model, 500, 250),
              cp1251::lit("  X = 5200.00   Y = 5300.00     Чертеж:  М 1:3250     Елипси:  М 0.50 : 1"));
    EXPECT_EQ(distanceText(100.0, 3250.0), "100.00 m");
}

TEST(SchemeQueries, PickingTheNearestPointWithinTwentyPixels)
{
    ShownSquare v;
    const int x1 = v.geometry.pixelX(v.model.records[1]), y1 = v.geometry.pixelY(v.model.records[1]);
    EXPECT_EQ(pickPoint(v.model, v.geometry, x1 + 12, y1 - 16, v.model.pointEnd), 1);  // 20 px away
    EXPECT_EQ(pickPoint(v.model, v.geometry, x1 + 15, y1 - 15, v.model.pointEnd), 0);  // 21.2 px
    const int x3 = v.geometry.pixelX(v.model.records[3]), y3 = v.geometry.pixelY(v.model.records[3]);
    EXPECT_EQ(pickPoint(v.model, v.geometry, x3 - 3, y3 + 2, v.model.pointEnd), 3);
    EXPECT_EQ(pickPoint(v.model, v.geometry, 400, 300, v.model.pointEnd), 0);
    EXPECT_EQ(pickFigureLabel(v.model, v.geometry, x3, y3), 0);  // no labels
}

TEST(SchemeQueries, DistanceReportNamesBothPointsInOrder)
{
    ShownSquare v;
    // From 1 (5000, 5000) to 3 (5300, 5400).
    EXPECT_EQ(distanceReport(v.model, 1, 3),
              cp1251::lit("От  пт1(3)  до от3(5)\n\ndX=300.000   dY=400.000\n\nD=500.000 m"));
    EXPECT_EQ(distanceReport(v.model, 3, 1).substr(0, 16), cp1251::lit("От  от3(5)  до п"));
    EXPECT_EQ(distanceReport(v.model, 2, 2), "");
    EXPECT_EQ(distanceReport(v.model, 0, 2), "");
}

TEST(SchemeQueries, FindingAPointByNumber)
{
    ShownSquare v;
    EXPECT_EQ(findPointRecord(v.model, 0), 0);
    EXPECT_EQ(findPointRecord(v.model, 3), 3);                        // any type and class
    EXPECT_EQ(findPointRecord(v.model, 3u * 100000000u + 3), 3);      // type 3
    EXPECT_EQ(findPointRecord(v.model, 2u * 100000000u + 3), 0);      // type 2 has no point 3
    EXPECT_EQ(findPointRecord(v.model, 5u * 1000000u + 4), 4);        // class 5
    EXPECT_EQ(findPointRecord(v.model, 3u * 1000000u + 4), 0);
}

TEST(SchemeQueries, SummationTextTrim)
{
    // Each line with a run of eleven blanks loses fourteen characters where
    // the run starts; then the last character goes.
    const std::string text = std::string("a") + std::string(20, ' ') + "b\n" + "cc" + std::string(11, ' ') +
                             "dddd\n" + "no run\n";
    EXPECT_EQ(trimSummationText(text), std::string("a") + std::string(6, ' ') + "b\n" + "ccd\n" + "no run");
    EXPECT_EQ(trimSummationText(""), "");
}
