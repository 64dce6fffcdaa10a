/*
 * Turns the project store into geometry, label positions and report text for a drawing, handing
 * them back as values or through callbacks. The flag set by drawingMayStart selects the points
 * drawingExtent measures, and that extent becomes the grid that both grid walkers step through.
 * Only the closed-figure functions change stored data, so their labels depend on the order of the
 * calls.
 */
#include "pelox/files/ExportDrawing.h"

#include "pelox/compute/core/Finders.h"
#include "pelox/compute/levelling/LevelLine.h"
#include "pelox/compute/plan/Traverse.h"
#include "pelox/files/ExportSupport.h"
#include "pelox/platform/Cp1251.h"

#include <cmath>

namespace drawing {

namespace {

constexpr double CELL = 2500.0;
constexpr double MAX_GRID_CELLS = 1000.0;

// Keeps a stored first-row index inside 1..MAXMEASURES. As the upper bound is exclusive in links,
// row MAXMEASURES itself is not read.
int clampRow(int row) {
    if (row < 1) return 1;
    return row < MAXMEASURES ? row : MAXMEASURES;
}

template <typename Row>
std::vector<Link> links(const ProjectStore& s, const Row* table, int NetworkPoint::*first,
                        int (*reverse)(const ProjectStore&, int, int, int*)) {
    std::vector<Link> result;
    const exports::PlanRows plan(s);
    const int end = exports::networkEnd(s);
    for (int i = 1; i < end; ++i) {
        // Station i owns the rows from its own first index up to that of station i + 1, so the
        // table must be grouped by station.
        const int last = clampRow(s.Stn[i + 1].*first);
        for (int r = clampRow(s.Stn[i].*first); r < last; ++r) {
            const int t = table[r].n;
            // A link to a point of the levelling alone would run to the origin.
            if (!exports::isNetworkRow(s, t) || !plan(i) || !plan(t)) continue;
            const bool twoWay = reverse(s, t, i, nullptr) > 0;
            // Both ends meet a two-way link: between rows 3 and 7 it is skipped at i = 3 and kept
            // at i = 7.
            if (twoWay && t > i) continue;
            result.push_back(Link{i, t, twoWay, i < s.firstNewPoint && t < s.firstNewPoint});
        }
    }
    return result;
}

}  // namespace

bool drawingMayStart(const ProjectStore& s, ExportHost& host, bool& computed) {
    computed = exports::planComputed(s);
    // After OK without an adjustment `computed` stays false, which tells the caller to draw the
    // register.
    return computed ||
           host.askOkCancel(exports::peloxCaption(),
                            cp1251::format("  Не е извършено изчисление.\nЩе бъде изведен списъкът на точките?"));
}

void Extent::take(double X, double Y) {
    // Four separate tests, because the first point usually has to set both a minimum and a
    // maximum.
    if (X < minX) minX = X;
    if (Y < minY) minY = Y;
    if (X > maxX) maxX = X;
    if (Y > maxY) maxY = Y;
}

Extent drawingExtent(const ProjectStore& s, bool computed) {
    Extent e;
    exports::forEachPlanPosition(s, computed, [&e](double X, double Y) { e.take(X, Y); });
    return e;
}

std::vector<Link> planLinks(const ProjectStore& s) {
    return links(s, s.Np, &NetworkPoint::firstNp, &findDirection);
}

std::vector<Link> levellingLinks(const ProjectStore& s) {
    return links(s, s.Nh, &NetworkPoint::firstNh, &findHeightDiff);
}

void spreadLaterLabels(ClosedLoop* table, int i, int end, int scale) {
    const double shift = 0.002 * scale;
    for (int j = i + 1; j < end; ++j) {
        // Closeness in one axis is enough, so labels far apart in Y still move when their X agree.
        // At 1:1000 the shift is 2 m.
        if (std::fabs(table[j].labelX - table[i].labelX) <= 0.1 ||
            std::fabs(table[j].labelY - table[i].labelY) <= 0.1) {
            table[j].labelX += shift;
            table[j].labelY += shift;
        }
    }
}

void drawClosedFigures(ProjectStore& s, bool levelLines, int scale,
                       const std::function<void(int i, double X, double Y)>& draw) {
    const int found = levelLines ? findClosedLevelLines(s, 2) : findClosedTraverses(s, 2);
    if (found == 0) return;
    ClosedLoop* table = levelLines ? s.closedLevelLines : s.closedTraverses;
    // The count serves as an exclusive end: with 3, figures 1 and 2 are drawn.
    int end = levelLines ? s.closedLevelLineCount : s.closedTraverseCount;
    if (end > MAXPOINTS) end = MAXPOINTS;
    for (int i = 1; i < end; ++i) {
        // Row i has by now taken the shifts from all earlier rows, so its position is final when
        // drawn.
        spreadLaterLabels(table, i, end, scale);
        draw(i, table[i].labelX, table[i].labelY);
    }
}

SheetGrid sheetGrid(const Extent& e) {
    SheetGrid g;
    // The factor 0.0004 is 1/2500. A minimum of 6200 gives 2.48, cut to 2, so the edge is 5000; a
    // maximum of 6200 gives 3.48 and the edge 7500.
    g.X0 = CELL * std::trunc(0.0004 * e.minX);
    g.Y0 = CELL * std::trunc(0.0004 * e.minY);
    g.X1 = CELL * std::trunc(0.0004 * (e.maxX + CELL));
    g.Y1 = CELL * std::trunc(0.0004 * (e.maxY + CELL));
    // Bounds the loops of the grid walkers. An empty extent passes, but its lower edges lie far
    // above the upper ones, so nothing is emitted.
    g.drawable = std::isfinite(g.X0) && std::isfinite(g.Y0) && std::isfinite(g.X1) && std::isfinite(g.Y1) &&
                 (g.X1 - g.X0) / CELL <= MAX_GRID_CELLS && (g.Y1 - g.Y0) / CELL <= MAX_GRID_CELLS;
    return g;
}

void forEachGridLine(const SheetGrid& g, const std::function<void(double, double, double, double)>& line) {
    if (!g.drawable) return;
    // The extra metre includes the closing edge despite rounding: 5000 to 7500 gives two lines.
    for (double x = g.X0; x < g.X1 + 1; x += CELL) line(x, g.Y0, x, g.Y1);
    for (double y = g.Y0; y < g.Y1 + 1; y += CELL) line(g.X0, y, g.X1, y);
}

void forEachGridCell(const SheetGrid& g, const std::function<void(double, double)>& cell) {
    if (!g.drawable) return;
    // Here the metre is taken off, so the closing edge starts no further cell: 5000 to 7500 gives
    // one, reported by its north edge 7500.
    for (double south = g.X0; south < g.X1 - 1; south += CELL)
        for (double y = g.Y0; y < g.Y1 - 1; y += CELL) cell(south + CELL, y);
}

std::string networkReport(int points, int lines, int texts, int cadFlags) {
    std::string report = cp1251::format(" Изведени точки от геодезическата основа: %d\n", points);
    if (cadFlags & cadFlag::PlanLinks)
        report += cp1251::format(" Изведени планови връзки (линии): %d\n", lines);
    else
        report += cp1251::format(" Изведени нивелачни връзки (линии): %d\n", lines);
    return report + cp1251::format(" Изведени надписи: %d\n", texts);
}

bool surveyDataMissing(const ProjectStore& s, int cadFlags) {
    // A count of 1 still means no detail point.
    return (cadFlags & cadFlag::AnySurvey) != 0 && s.detailPointCount < 2;
}

double drawingHeight(double H, int cadFlags) {
    return (cadFlags & cadFlag::Heights) ? exports::printedHeight(H) : 0.0;
}

}  // namespace drawing
