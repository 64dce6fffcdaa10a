// Painting of the scheme view: every paint redraws the back buffer (sheet
// grid, ellipses, links, points and labels, closed-figure labels) and copies
// it to the window.
#include "pelox/views/PeloxDrawing.h"

#include "pelox/dialogs/DialogText.h"
#include "pelox/store/ProjectStore.h"
#include "pelox/store/SurveyRanges.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

using namespace FX;
using scheme::DrawingLink;
using scheme::DrawingRecord;

namespace {

constexpr int FULL_CIRCLE = 360 * 64;  // the toolkit's arc angles: 1/64 degree
constexpr double kPi = 3.14159265358979323846;

// (x, y) is the centre and size the diameter, while drawArc wants the top left corner of the box:
// size 8 at (100, 50) starts at (96, 46).
void circle(FXDC& dc, int x, int y, int size)
{
    dc.drawArc(x - size / 2, y - size / 2, size, size, 0, FULL_CIRCLE);
}

// Moves the end (x, y) of a line from (ox, oy) along the line until both of
// its coordinates lie within +-limit.
void clipEnd(double& x, double& y, double ox, double oy, double limit)
{
    // The x pass runs first and moves y with it, so the y test below sees the corrected value.
    // From (0, 0) with limit 30000, the end (60000, 1000) becomes (30000, 500).
    if (x > limit || x < -limit) {
        const double nx = x > limit ? limit : -limit;
        const double dx = x - ox;
        const double slope = dx != 0.0 ? (y - oy) / dx : (y - oy);
        y = oy + slope * (nx - ox);
        x = nx;
    }
    if (y > limit || y < -limit) {
        const double ny = y > limit ? limit : -limit;
        const double dy = y - oy;
        const double slope = dy != 0.0 ? (x - ox) / dy : (x - ox);
        x = ox + slope * (ny - oy);
        y = ny;
    }
}

struct Pt {
    double x, y;
};

Pt along(const Pt& a, const Pt& b, double f)
{
    return {a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f};
}

void line(FXDC& dc, const Pt& a, const Pt& b)
{
    dc.drawLine(static_cast<int>(a.x), static_cast<int>(a.y), static_cast<int>(b.x), static_cast<int>(b.y));
}

int textHeight(FXFont* font)
{
    return font ? font->getTextHeight("0", 1) : 10;
}

}  // namespace

// Redraws the whole buffer even for a small exposed area, but copies only the part inside the
// event's rectangle.
long PeloxDrawing::onPaint(FXObject*, FXSelector, void* ptr)
{
    renderBuffer();
    if (!buffer || !buffer->id())
        return 1;
    FXEvent* event = static_cast<FXEvent*>(ptr);
    FXDCWindow dc(this, event);
    if (event) {
        const int x = std::max(0, static_cast<int>(event->rect.x));
        const int y = std::max(0, static_cast<int>(event->rect.y));
        // Cuts the size to what the buffer still holds from (x, y). With a buffer 800 wide and an
        // exposed x of 900, w is at most -100 and nothing is copied.
        const int w = std::min(static_cast<int>(event->rect.w), bufferWidth - x);
        const int h = std::min(static_cast<int>(event->rect.h), bufferHeight - y);
        if (w > 0 && h > 0)
            dc.drawArea(buffer, x, y, w, h, x, y);
    } else {
        dc.drawArea(buffer, 0, 0, std::min(getWidth(), bufferWidth), std::min(getHeight(), bufferHeight), 0, 0);
    }
    return 1;
}

// Shows the buffer as it was last rendered, without redrawing it. Does nothing until both the
// window and the buffer have an id.
void PeloxDrawing::copyToWindow()
{
    if (!id() || !buffer || !buffer->id())
        return;
    FXDCWindow dc(this);
    dc.drawArea(buffer, 0, 0, std::min(getWidth(), bufferWidth), std::min(getHeight(), bufferHeight), 0, 0);
}

void PeloxDrawing::paintNow()
{
    renderBuffer();
    copyToWindow();
}

// Paints back to front, so a later layer covers the earlier ones. The dc is shared: a font or
// colour set by one layer stays in force until the next sets its own. The viewport size handed on
// serves to skip what lies outside it.
void PeloxDrawing::renderBuffer()
{
    if (!buffer || !buffer->id())
        return;
    const int width = view.viewportWidth;
    const int height = view.viewportHeight;
    FXDCWindow dc(buffer);
    dc.setForeground(colourSet.back);
    dc.fillRectangle(0, 0, bufferWidth, bufferHeight);
    if (flagsWord & scheme::DRAW_SHEETS)
        drawSheetGrid(dc, width, height);
    dc.setFont(labelFont);
    // drawnMargins tests the same pair of flags, so room is reserved just when ellipses are drawn.
    if ((flagsWord & scheme::DRAW_ELLIPSES) && (flagsWord & scheme::DRAW_ELLIPSES_READY))
        drawEllipses(dc, width, height);
    drawNetwork(dc, width, height);
    if (flagsWord & scheme::DRAW_CLOSED_FIGURES)
        drawFigureLabels(dc, width, height);
}

// A link with an end that has no record is skipped. The caller must have set the dash pattern and
// a solid line style, because only the style is switched here.
void PeloxDrawing::drawLink(FXDC& dc, const DrawingLink& link)
{
    const DrawingRecord* a = drawing.record(link.from);
    const DrawingRecord* b = drawing.record(link.to);
    if (!a || !b)
        return;
    double x1 = view.originX() + a->screenX, y1 = view.originY() + a->screenY;
    double x2 = view.originX() + b->screenX, y2 = view.originY() + b->screenY;
    // Clipping works in double, before the narrowing to int, because window system coordinates are
    // 16 bits wide. The second call measures from the first end as already moved.
    clipEnd(x1, y1, x2, y2, 30000.0);
    clipEnd(x2, y2, x1, y1, 32000.0);
    const Pt p1{x1, y1}, p2{x2, y2};
    dc.setForeground(link.colour);
    if (!(flagsWord & scheme::DRAW_COMPLEX_LINES) || link.type >= scheme::CODED_LINK_BASE) {
        line(dc, p1, p2);
        return;
    }
    // The cuts divide the line between its clipped ends, so on a line running far outside the
    // window they are not the thirds of the whole link.
    const Pt m = along(p1, p2, 0.5), t1 = along(p1, p2, 1.0 / 3.0), t2 = along(p1, p2, 2.0 / 3.0);
    // Goes back to solid, since the solid parts drawn afterwards and the next links count on it.
    auto dashed = [&dc](const Pt& from, const Pt& to) {
        dc.setLineStyle(LINE_ONOFF_DASH);
        line(dc, from, to);
        dc.setLineStyle(LINE_SOLID);
    };
    // Type 7 leaves 2: solid over the first two thirds, dashed over the last. Remainders 1 and 2
    // start solid at link.from, so swapping the ends changes the picture; 0 and 3 look the same
    // from both ends.
    switch (link.type % 5) {
    case 0:
        line(dc, p1, p2);
        break;
    case 1:
        line(dc, p1, m);
        dashed(m, p2);
        break;
    case 2:
        line(dc, p1, t2);
        dashed(t2, p2);
        break;
    case 3:
        line(dc, p1, t1);
        line(dc, t2, p2);
        dashed(t1, t2);
        break;
    default:
        line(dc, t1, t2);
        dashed(p1, t1);
        dashed(t2, p2);
        break;
    }
}

// Uses the foreground colour the caller has set and ends with a dot on the exact point, whatever
// the type.
void PeloxDrawing::drawSymbol(FXDC& dc, int type, int x, int y)
{
    switch (type) {
    case 0:
        circle(dc, x, y, 4);
        break;
    case 1: {
        // For y = 100 the base lies at 103 and the apex at 93. The first corner is repeated
        // because drawLines leaves a polyline open; the square below does the same.
        const int base = static_cast<int>(y + 3.5);
        FXPoint corners[4] = {{static_cast<FXshort>(x - 6), static_cast<FXshort>(base)},
                              {static_cast<FXshort>(x + 6), static_cast<FXshort>(base)},
                              {static_cast<FXshort>(x), static_cast<FXshort>(y - 7)},
                              {static_cast<FXshort>(x - 6), static_cast<FXshort>(base)}};
        dc.drawLines(corners, 4);
        break;
    }
    case 2:
        circle(dc, x, y, 6);
        circle(dc, x, y, 8);
        break;
    case 3: {
        FXPoint corners[5] = {{static_cast<FXshort>(x - 3), static_cast<FXshort>(y + 3)},
                              {static_cast<FXshort>(x + 3), static_cast<FXshort>(y + 3)},
                              {static_cast<FXshort>(x + 3), static_cast<FXshort>(y - 3)},
                              {static_cast<FXshort>(x - 3), static_cast<FXshort>(y - 3)},
                              {static_cast<FXshort>(x - 3), static_cast<FXshort>(y + 3)}};
        dc.drawLines(corners, 5);
        break;
    }
    case 5:
        circle(dc, x, y, 8);
        // Angles run counterclockwise from three o'clock, so the wedges fill 44 to 136 degrees at
        // the top and 224 to 316 at the bottom.
        dc.fillArc(x - 4, y - 4, 8, 8, 44 * 64, 92 * 64);
        dc.fillArc(x - 4, y - 4, 8, 8, 224 * 64, 92 * 64);
        break;
    case 6:
        circle(dc, x, y, 8);
        dc.drawLine(x, y - 4, x, y - 2);
        dc.drawLine(x, y + 2, x, y + 4);
        dc.drawLine(x - 4, y, x - 2, y);
        dc.drawLine(x + 2, y, x + 4, y);
        break;
    case scheme::TYPE_DETAIL:
        dc.drawLine(x - 2, y - 2, x + 3, y + 3);
        dc.drawLine(x + 2, y - 2, x - 3, y + 3);
        break;
    default:
        circle(dc, x, y, 6);
        break;
    }
    dc.drawPoint(x, y);
}

// Finds how many pixels to keep free on each side for what is drawn around the outermost points.
// It repeats the offsets used in drawNetwork, so a change to label placement there must be made
// here too.
scheme::DrawnMargins PeloxDrawing::drawnMargins() const
{
    constexpr int SYMBOL = 8;   // the largest symbol's radius
    constexpr int SPARE = 5;    // kept free beyond the farthest pixel
    constexpr int LEAST = 25;   // a network without labels keeps this much
    const int h = textHeight(labelFont);
    const bool heights = (flagsWord & scheme::DRAW_HEIGHTS) != 0;
    // Labels start 7 pixels east of their point (9 with heights, under a
    // rule as wide as the longer text).
    int label = 0;
    const int records = static_cast<int>(drawing.records.size());
    // The same range that drawNetwork labels, entries 1 to detailEnd - 1. Without a font nothing
    // is measured and label stays 0.
    for (int i = 1; i < std::min(drawing.detailEnd, records) && labelFont; ++i) {
        const DrawingRecord& r = drawing.records[static_cast<std::size_t>(i)];
        if (!r.drawn)
            continue;
        int width = labelFont->getTextWidth(toWidget(r.name)) + 7;
        if (heights && HasPointHeight(r.height)) {
            char text[32];
            std::snprintf(text, sizeof text, "%.2lf", r.height);
            width = std::max(width, labelFont->getTextWidth(text) + 9);
        }
        label = std::max(label, width);
    }
    // An ellipse reaches its longer semi-axis from the point.
    double ellipse = 0.0;
    // Each pair holds the two components of one semi-axis, so hypot gives its length: acos 3 and
    // asin 4 make 5.
    if ((flagsWord & scheme::DRAW_ELLIPSES) && (flagsWord & scheme::DRAW_ELLIPSES_READY))
        for (const scheme::EllipseEntry& e : drawing.ellipses)
            ellipse = std::max({ellipse, static_cast<double>(std::hypot(e.acos, e.asin)), static_cast<double>(std::hypot(e.bcos, e.bsin))});
    // A semi-axis of 2.5 at scale 10 needs 25 + 5 = 30 pixels. Without ellipses the result is 8 +
    // 5 = 13, and the least margin of 25 wins below.
    const int around = std::max(SYMBOL, static_cast<int>(std::ceil(ellipse * view.ellipseScale))) + SPARE;
    scheme::DrawnMargins m;
    m.left = std::max(LEAST, around);
    m.right = std::max(LEAST, std::max(around, label + SPARE));
    m.top = std::max(LEAST, std::max(around, h + 7 + SPARE));  // a label raised 5 pixels above its point
    m.bottom = std::max(LEAST, std::max(around, h + 2 + SPARE));
    return m;
}

// Links come first, so marks and names lie over the lines. The loops run from high index to low,
// which leaves the lower index on top where two entries overlap.
void PeloxDrawing::drawNetwork(FXDC& dc, int width, int height)
{
    const int h = textHeight(labelFont);
    const bool heights = (flagsWord & scheme::DRAW_HEIGHTS) != 0;
    const int q = heights ? h - 2 : h / 3;
    dc.setFont(labelFont);
    dc.setBackground(colourSet.back);
    dc.setDashes(0, dashPattern, 2);
    dc.setLineStyle(LINE_SOLID);

    const bool detail = (flagsWord & scheme::DRAW_DETAIL) != 0;
    for (int i = drawing.lineCount; i >= 1; --i) {
        const DrawingLink& link = drawing.links[static_cast<std::size_t>(i)];
        // With DRAW_DETAIL set, only links of type 99 and above are drawn.
        if (detail && link.type < 99)
            continue;
        drawLink(dc, link);
    }

    // Fills x and y only for a drawn record, so they may be read only after it returns true. The
    // 50 pixels let a point just outside still show the part of its mark that reaches in.
    auto visible = [&](const DrawingRecord& r, int& x, int& y) {
        if (!r.drawn)
            return false;
        x = view.pixelX(r);
        y = view.pixelY(r);
        return x >= -50 && x <= width + 50 && y >= -50 && y <= height + 50;
    };
    const int records = static_cast<int>(drawing.records.size());
    if (flagsWord & scheme::DRAW_COMPLEX_LINES) {
        // Wipes a disc of background over each visible point so that line ends do not show through
        // the open symbols. This must come after the links and before the symbols. Entries from
        // pointEnd on are not wiped.
        dc.setForeground(colourSet.back);
        for (int i = std::min(drawing.pointEnd, records) - 1; i >= 1; --i) {
            int x, y;
            if (visible(drawing.records[static_cast<std::size_t>(i)], x, y))
                dc.fillArc(x - 3, y - 3, 6, 6, 0, FULL_CIRCLE);
        }
    }
    for (int i = std::min(drawing.detailEnd, records) - 1; i >= 1; --i) {
        const DrawingRecord& r = drawing.records[static_cast<std::size_t>(i)];
        int x, y;
        if (!visible(r, x, y))
            continue;
        dc.setForeground(r.colour);
        const FXString name = toWidget(r.name);
        if (!heights) {
            // The text's y is its baseline, so a third of the text height brings its middle about
            // level with the point; labelDy then shifts it.
            dc.drawText(x + 7, y + r.labelDy + h / 3, name);
        } else {
            // Stays empty for a point without height: its width is then 0 and the rule is as long
            // as the name.
            char text[32] = "";
            if (HasPointHeight(r.height))
                std::snprintf(text, sizeof text, "%.2lf", r.height);
            const FXString height = text;
            const int wH = labelFont->getTextWidth(height);
            const int wN = labelFont->getTextWidth(name);
            dc.drawLine(x + 7, y, x + std::max(wH, wN) + 9, y);
            // The wider text starts beside the point and the narrower is centred on it. With wH 60
            // and wN 40 the height starts at x + 8 and the name at x + 17.
            if (wH > wN) {
                dc.drawText(x + 8, y + q, height);
                dc.drawText(x + (wH - wN) / 2 + 7, y - 2, name);
            } else {
                dc.drawText(x + (wN - wH) / 2 + 8, y + q, height);
                dc.drawText(x + 8, y - 2, name);
            }
        }
        drawSymbol(dc, r.type, x, y);
    }
}

// Draws each ellipse as a closed polyline. Entry k belongs to record firstEllipseRow + k, so the
// two lists must stay in step.
void PeloxDrawing::drawEllipses(FXDC& dc, int width, int height)
{
    // Larger ellipses get finer steps: scale 5 gives 4 degrees, scale 30 gives 1. The scale must
    // be above zero; the added 1 then keeps the step from reaching 0, which would stall the loop.
    const int step = static_cast<int>(15.0 / view.ellipseScale + 1.0);
    dc.setForeground(colourSet.contrast);
    const int first = drawing.firstEllipseRow;
    const int count = static_cast<int>(drawing.ellipses.size());
    // Room for the 361 points the loop may write and the closing one.
    FXPoint points[362];
    for (int k = 0; k < count; ++k) {
        const DrawingRecord* r = drawing.record(first + k);
        if (!r || first + k >= drawing.pointEnd)
            continue;
        const int x = view.pixelX(*r), y = view.pixelY(*r);
        if (x < -500 || x > width + 500 || y < -500 || y > height + 500)
            continue;
        const scheme::EllipseEntry& e = drawing.ellipses[static_cast<std::size_t>(k)];
        int n = 0;
        for (int degrees = 0; degrees < 360 && n < 361; degrees += step) {
            const double theta = degrees * kPi / 180.0;
            const double c = std::cos(theta), s = std::sin(theta);
            const double px = std::trunc((e.acos * c + e.bsin * s) * view.ellipseScale + 0.5) + x;
            const double py = std::trunc((e.bcos * s - e.asin * c) * view.ellipseScale + 0.5) + y;
            // FXshort holds 16 bits, so a larger value must be clamped before the cast or it would
            // not survive it.
            points[n].x = static_cast<FXshort>(std::clamp(px, -32000.0, 32000.0));
            points[n].y = static_cast<FXshort>(std::clamp(py, -32000.0, 32000.0));
            ++n;
        }
        // Closes the curve: with a step of 7 the last computed angle is 357 degrees, and this
        // point adds the missing stretch.
        points[n++] = points[0];
        dc.drawLines(points, static_cast<FXuint>(n));
    }
}

// The records from labelEnd up to recordCount - 1 carry the sheet names; the one at recordCount
// only bounds the grid and gets no name.
void PeloxDrawing::drawSheetGrid(FXDC& dc, int width, int height)
{
    const int first = drawing.labelEnd;
    const int last = drawing.recordCount;  // the far corner
    if (first >= last || last >= static_cast<int>(drawing.records.size()))
        return;
    dc.setForeground(colourSet.grid);
    dc.setFont(sheetFont);
    // The sheet side in pixels, kept fractional so that rounding does not add up from line to
    // line: scale 10000 gives 812.5. It must be positive, or the loops below would not end.
    const double w = 8125000.0 / view.scale;
    const DrawingRecord& near = drawing.records[static_cast<std::size_t>(first)];
    const DrawingRecord& far = drawing.records[static_cast<std::size_t>(last)];
    const double xs = view.pixelX(near), ys = view.pixelY(near);
    const double xe = view.originX() + far.modelX / view.scale;
    const double ye = view.originY() + far.modelY / view.scale;
    const double top = std::max(ys, -3200.0), bottom = std::min(ye + 1, 3200.0);
    const double left = std::max(xs, -3200.0), right = std::min(xe + 1, 3200.0);
    // The 3 spare pixels still admit the closing line when the sum lands slightly past xe.
    for (double x = xs; x < xe + 3; x += w)
        if (x >= -3200 && x <= 3200)
            dc.drawLine(static_cast<int>(x), static_cast<int>(top), static_cast<int>(x), static_cast<int>(bottom));
    for (double y = ys; y < ye + 3; y += w)
        if (y >= -3200 && y <= 3200)
            dc.drawLine(static_cast<int>(left), static_cast<int>(y), static_cast<int>(right), static_cast<int>(y));
    for (int i = first; i < last; ++i) {
        const DrawingRecord& r = drawing.records[static_cast<std::size_t>(i)];
        // Records with cls 1 add a line each way, one pixel right of and below their position,
        // which thickens a grid line running there.
        if (r.cls != 1)
            continue;
        const int x = view.pixelX(r) + 1, y = view.pixelY(r) + 1;
        if (x > -3200 && x < 3200)
            dc.drawLine(x, static_cast<int>(top), x, static_cast<int>(bottom));
        if (y > -3200 && y < 3200)
            dc.drawLine(static_cast<int>(left), y, static_cast<int>(right), y);
    }
    const int h = textHeight(sheetFont);
    for (int i = first; i < last; ++i) {
        const DrawingRecord& r = drawing.records[static_cast<std::size_t>(i)];
        const int x = view.pixelX(r) + 7, y = view.pixelY(r) + r.labelDy + h / 3;
        if (x >= -100 && x <= width + 100 && y >= -100 && y <= height + 100)
            dc.drawText(x, y, toWidget(r.name));
    }
}

// Takes the records from detailEnd to labelEnd, just before the sheet records, and centres each
// name on its position.
void PeloxDrawing::drawFigureLabels(FXDC& dc, int width, int height)
{
    dc.setFunction(BLT_SRC);
    dc.setFont(labelFont);
    const int h = textHeight(labelFont);
    // Sets both the baseline and the circle: a text height of 12 gives 5 and a circle 20 pixels
    // across, however long the name is.
    const int o = h / 3 + 1;
    const int end = std::min(drawing.labelEnd, static_cast<int>(drawing.records.size()));
    for (int i = drawing.detailEnd; i < end; ++i) {
        const DrawingRecord& r = drawing.records[static_cast<std::size_t>(i)];
        const int x = view.pixelX(r), y = view.pixelY(r);
        if (x < -250 || y < -250 || x > width + 250 || y > height + 250)
            continue;
        dc.setForeground(r.colour);
        const FXString name = toWidget(r.name);
        dc.drawText(x - labelFont->getTextWidth(name) / 2, y + o, name);
        circle(dc, x, y, 4 * o);
    }
}
