// Rules that the CAD v2.0 and the AutoCAD script exports share: the drawing
// extent, which links of the network are drawn and how, the labels of the
// closed figures, the 2.5-km map-sheet grid and the survey-data check.
#pragma once

#include "pelox/files/ExportHost.h"
#include "pelox/store/ProjectStore.h"

#include <functional>
#include <string>
#include <vector>

namespace drawing {

// Option bits of the CAD options dialog that the writers read.
namespace cadFlag {
constexpr int Frame = 0x1;
constexpr int BasePoints = 0x2;
constexpr int PlanLinks = 0x4;
constexpr int LevelLinks = 0x8;
constexpr int ClosedTraverses = 0x10;
constexpr int ClosedLevelLines = 0x20;
constexpr int MapSheets = 0x40;
constexpr int SurveyPoints = 0x80;
constexpr int ConstructionPoints = 0x100;
constexpr int SurveyLines = 0x200;
constexpr int ConventionalSigns = 0x400;
constexpr int Heights = 0x2000;
constexpr int AnySurvey = SurveyPoints | ConstructionPoints | SurveyLines | ConventionalSigns;
}  // namespace cadFlag

// The start of both drawing exports: `computed` tells whether the plan
// network is adjusted; without it the user is asked whether to draw the
// register instead. False when the user cancels.
bool drawingMayStart(const ProjectStore& s, ExportHost& host, bool& computed);

// The scale a drawing is made at: a denominator below 1 means 1:1000.
inline int drawingScale(int scale) { return scale >= 1 ? scale : 1000; }

// Whole metres that `mm` millimetres of paper span at 1:scale, truncated as
// in (mm * scale) / 1000; wide enough for any scale the dialog lets through.
inline long long paperMetres(int mm, int scale) { return static_cast<long long>(mm) * scale / 1000; }

// Smallest and largest X and Y [m]; the minima start at 10,000,000 and the
// maxima at 0, so an empty drawing keeps those.
struct Extent {
    double minX = 1e7, minY = 1e7, maxX = 0.0, maxY = 0.0;
    void take(double X, double Y);
};

// Extent of the drawn points: the network points once the plan network is
// adjusted (`computed`), else the register points.
Extent drawingExtent(const ProjectStore& s, bool computed);

// A link of the network drawn from Stn row `from` to row `to`: a two-way
// link once (from its higher row), a one-way link from the observing point.
struct Link {
    int from = 0;
    int to = 0;
    bool twoWay = false;
    bool givenPair = false;  // both rows below firstNewPoint
};
std::vector<Link> planLinks(const ProjectStore& s);       // by Np and findDirection
std::vector<Link> levellingLinks(const ProjectStore& s);  // by Nh and findHeightDiff

// Refills the closed traverses (levelLines false) or closed level lines by
// their silent search and calls draw(i, X, Y) for each figure in table
// order. Before figure i is drawn, every later figure whose label lies within
// 0.1 m of figure i's in X or in Y moves by 0.002 * scale in X and Y (in the
// table itself, so moves add up).
void drawClosedFigures(ProjectStore& s, bool levelLines, int scale,
                       const std::function<void(int i, double X, double Y)>& draw);
// The label move of one figure: table rows i+1 .. end-1 near row i move.
void spreadLaterLabels(ClosedLoop* table, int i, int end, int scale);

// The 2.5-km map-sheet grid over an extent: edges X0..X1, Y0..Y1 in whole
// cells; `drawable` is false when the extent is not finite or would span
// more than 1000 cells along an axis (far beyond any map-sheet frame).
struct SheetGrid {
    double X0 = 0.0, Y0 = 0.0, X1 = 0.0, Y1 = 0.0;
    bool drawable = false;
};
SheetGrid sheetGrid(const Extent& e);
// Grid lines: the lines of constant X first (from (x, Y0) to (x, Y1)), then
// those of constant Y (from (X0, y) to (X1, y)).
void forEachGridLine(const SheetGrid& g, const std::function<void(double Xa, double Ya, double Xb, double Yb)>& line);
// Cells by their north edge x and west edge y, row by row from the south.
void forEachGridCell(const SheetGrid& g, const std::function<void(double x, double y)>& cell);

// Report lines of the network part: points, then plan links (when drawn) or
// else levelling links, then texts (cp1251).
std::string networkReport(int points, int lines, int texts, int cadFlags);

// Survey-data check: a survey option is set but there is no detail point.
bool surveyDataMissing(const ProjectStore& s, int cadFlags);

// Height z of a point in the script: H when heights are asked for and the
// point has one, else 0.
double drawingHeight(double H, int cadFlags);

}  // namespace drawing
