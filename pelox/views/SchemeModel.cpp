/*
 * Turns the project's points, observations and closed figures into the flat arrays the scheme is
 * drawn from. rebuild empties the model, finds the extent, checks area and memory, then fills the
 * records in a fixed order: points, detail points, figure labels, sheet cells, with pointEnd,
 * detailEnd, labelEnd and recordCount as the bounds between them. Rows count from 1, and row 0 of
 * the records holds the extent. Model coordinates start at the extent's centre; placeOnScreen is
 * the later step that turns them into pixels at a scale. computeEllipses fills a table of its own
 * from the cofactors.
 */
#include "pelox/views/SchemeModel.h"

#include "pelox/compute/core/Finders.h"
#include "pelox/compute/detail/CodedLine.h"
#include "pelox/compute/levelling/LevelLine.h"
#include "pelox/compute/plan/Traverse.h"
#include "pelox/compute/solver/EnvelopeNetwork.h"
#include "pelox/files/ExportSupport.h"
#include "pelox/platform/Cp1251.h"
#include "pelox/store/PointTexts.h"
#include "pelox/store/ProjectStore.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>

namespace scheme {

namespace {

// Far outside plane coordinates on both sides, so that the first point entered sets the minimum
// and the maximum.
constexpr double EXTENT_START = 2000000000.0;
constexpr double LARGEST_AREA = 500000.0;     // [m] in X and in Y
constexpr double SHEET = 40000.0;             // [m]
constexpr double CELL = 2500.0;               // [m]
constexpr int COINCIDENT_UNITS = 100;         // model units (3 cm)
constexpr int LABEL_SHIFT = 6500;             // model units (2 m)
constexpr double kPi = 3.14159265358979323846;

bool isPlan(int flags) { return (flags & SCHEME_PLAN) != 0; }
bool isLevelling(int flags) { return (flags & SCHEME_LEVELLING) != 0; }
bool isBase(int flags) { return (flags & (SCHEME_PLAN | SCHEME_LEVELLING)) == 0; }

// Colours of the point types and classes that have none of their own
// (types 7..19 from imported prefixes, classes 10..99): distinct, and none of
// them black, so that no point vanishes into the default background.
constexpr Colour EXTRA_COLOURS[] = {
    rgb(0, 255, 255),   rgb(255, 0, 255),   rgb(180, 120, 255), rgb(255, 200, 120), rgb(120, 255, 120),
    rgb(255, 120, 160), rgb(120, 180, 255), rgb(200, 200, 100), rgb(255, 255, 255), rgb(160, 255, 220),
    rgb(230, 180, 0),   rgb(200, 120, 60),  rgb(180, 180, 180),
};
constexpr int EXTRA_COUNT = static_cast<int>(sizeof EXTRA_COLOURS / sizeof EXTRA_COLOURS[0]);

// Wraps around the table in both directions: type 20 comes in as 13 and takes colour 0, and -1
// would take colour 12.
Colour extraColour(int index)
{
    return EXTRA_COLOURS[(index % EXTRA_COUNT + EXTRA_COUNT) % EXTRA_COUNT];
}

// Type colours of the points by the digits of their number.
Colour typeColour(int type)
{
    switch (type) {
    case 0: return rgb(255, 255, 0);
    case 1: return rgb(200, 0, 0);
    case 2: return rgb(0, 0, 255);
    case 3: return rgb(0, 200, 0);
    case 4: return rgb(0, 150, 0);
    case 5: return rgb(220, 220, 220);
    case 6: return rgb(255, 100, 0);
    default: return extraColour(type - 7);
    }
}

Colour classColour(int cls)
{
    switch (cls) {
    case 0:
    case 1: return WHITE;
    case 2: return rgb(255, 255, 190);
    case 3: return rgb(255, 255, 0);
    case 4: return rgb(255, 100, 255);
    case 5: return rgb(255, 100, 100);
    case 6: return rgb(200, 0, 0);
    case 7: return rgb(0, 255, 255);
    case 8: return rgb(100, 100, 255);
    case 9: return rgb(0, 200, 0);
    default: return extraColour(cls - 10);
    }
}

// Rows of a station's observations in one of the averaged tables, held inside it.
int rowBegin(int first) { return first < 1 ? 1 : first; }
// next is the first row of the station after, so the loops stop before it.
int rowEnd(int next) { return next > MAXMEASURES ? MAXMEASURES : next; }

// The count is one past the last point. A count out of range gives 1, and loops from 1 to below N
// then do nothing.
int networkRows(const ProjectStore& s)
{
    if (s.networkPointCount < 1 || s.networkPointCount >= MAXPOINTS)
        return 1;
    return s.networkPointCount;
}

}  // namespace

// Cuts towards zero and holds the result within plus and minus 2 000 000 000. The negated test
// sends a NaN to the lower bound too, before a cast that has no defined result for it.
std::int32_t toModel(double metres)
{
    const double units = std::trunc(metres * UNITS_PER_METRE);
    if (!(units > -2000000000.0))
        return -2000000000;
    if (units > 2000000000.0)
        return 2000000000;
    return static_cast<std::int32_t>(units);
}

void setRecordName(DrawingRecord& r, const char* text)
{
    std::snprintf(r.name, sizeof r.name, "%s", text);
}

SchemeModel::SchemeModel()
{
    clear();
}

void SchemeModel::clear()
{
    // Row 0 is kept for the extent and the second row is the spare past the counted ones. A
    // recordCount of 1 therefore means no points, and links likewise starts with a placeholder at
    // 0.
    records.assign(2, DrawingRecord{});
    links.assign(1, DrawingLink{});
    ellipses.clear();
    firstEllipseRow = 0;
    pointEnd = detailEnd = labelEnd = recordCount = 1;
    lineCount = 0;
}

const DrawingRecord* SchemeModel::record(int i) const
{
    if (i < 0 || i >= static_cast<int>(records.size()))
        return nullptr;
    return &records[static_cast<std::size_t>(i)];
}

// The extent lies in the screen fields of row 0, in model units; placeOnScreen starts at row 1 and
// leaves it alone.
double SchemeModel::extentWidth() const { return records[0].screenX; }
double SchemeModel::extentHeight() const { return records[0].screenY; }

// The reference holds until the next append, which may move the array. The caller sets the end
// marks itself.
DrawingRecord& SchemeModel::appendRecord()
{
    // records always holds recordCount + 1 entries: the one past the counted
    // records is where the grid's far corner goes.
    records.resize(static_cast<std::size_t>(recordCount) + 2);
    DrawingRecord& r = records[static_cast<std::size_t>(recordCount)];
    r = DrawingRecord{};
    ++recordCount;
    return r;
}

void SchemeModel::addLink(int from, int to, int type, Colour colour)
{
    // A link to a point that is left out of the drawing is dropped here, so the builders need not
    // ask.
    for (int end : {from, to})
        if (end >= 1 && end < static_cast<int>(records.size()) && !records[static_cast<std::size_t>(end)].drawn)
            return;
    DrawingLink l;
    l.from = from;
    l.to = to;
    l.type = static_cast<std::uint8_t>(type);
    l.colour = colour;
    links.push_back(l);
    lineCount = static_cast<int>(links.size()) - 1;
}

// Either direction counts, and 0 means no link, as row 0 is a placeholder.
int SchemeModel::linkBetween(int a, int b) const
{
    for (int i = 1; i <= lineCount; ++i) {
        const DrawingLink& l = links[static_cast<std::size_t>(i)];
        if ((l.from == a && l.to == b) || (l.from == b && l.to == a))
            return i;
    }
    return 0;
}

// Needs the final minimum and maximum. X points north, so the width comes from Y and the height
// from X.
void SchemeModel::setCentre()
{
    centreX = (minX + maxX) / 2.0;
    centreY = (minY + maxY) / 2.0;
    records[0].screenX = (maxY - minY) * UNITS_PER_METRE + 0.5;
    records[0].screenY = (maxX - minX) * UNITS_PER_METRE + 0.5;
}

RebuildResult SchemeModel::rebuild(ProjectStore& s, int& flags, int colourMode, const DerivedColours& colours)
{
    RebuildResult out;
    std::string message;
    clear();
    // clear has just emptied the ellipse table, so the caller's flag must not announce it any
    // longer.
    flags &= ~DRAW_ELLIPSES_READY;

    minX = minY = EXTENT_START;
    maxX = maxY = -EXTENT_START;
    auto enter = [this](double X, double Y) {
        // The minimums skip values up to 0.5, so that a coordinate left near zero cannot pull the
        // extent to the origin.
        if (X < minX && X > 0.5)
            minX = X;
        if (Y < minY && Y > 0.5)
            minY = Y;
        if (X > maxX)
            maxX = X;
        if (Y > maxY)
            maxY = Y;
    };

    const int N = networkRows(s);
    int labelCount = 0;
    int linkCapacity = 0;
    if (isPlan(flags))
        labelCount = s.closedTraverseCount;
    else if (isLevelling(flags))
        labelCount = s.closedLevelLineCount;
    if (!isBase(flags)) {
        // An estimate for the reserve below; a total of 1 or less also keeps buildLinks from
        // running.
        linkCapacity = s.Stn[N].firstDpi;
        if (flags & DRAW_DETAIL)
            linkCapacity += s.codedLineCount;
    }
    const int detailRows = s.detailPointCount > 1 && s.detailPointCount <= MAXDETAILS ? s.detailPointCount - 1 : 0;

    int counted = 0;
    if (isBase(flags)) {
        // A first bound only: buildRegisterPoints skips points without coordinates and sets the
        // ends anew.
        pointEnd = detailEnd = s.br_points + 1;
        if (s.br_points < 1) {
            clear();
            return out;
        }
        for (int p = 1; p <= s.br_points; ++p) {
            PointRecord r{};
            if (s.getPointAt(p, r) && r.X > 0.1 && r.Y > 0.1) {
                ++counted;
                enter(r.X, r.Y);
            }
        }
    } else {
        pointEnd = detailEnd = recordCount = N;
        for (int i = 1; i < N; ++i)
            if (s.Stn[i].X > 0 && s.Stn[i].Y > 0) {
                ++counted;
                enter(s.Stn[i].X, s.Stn[i].Y);
            }
        if (flags & DRAW_DETAIL) {
            detailEnd = pointEnd + detailRows;
            for (int k = 1; k <= detailRows; ++k)
                if (s.detailPoints[k].X > 0 && s.detailPoints[k].Y > 0) {
                    ++counted;
                    enter(s.detailPoints[k].X, s.detailPoints[k].Y);
                }
        }
    }
    if (counted == 0) {
        clear();
        return out;
    }
    if (maxX - minX > LARGEST_AREA || maxY - minY > LARGEST_AREA) {
        clear();
        out.message = cp1251::lit("        Голяма площ на обекта.\n Графиката не може да бъде изобразена!");
        return out;
    }

    long cellEstimate = 0;
    if (s.koorDat.planSystem == planSystem1970()) {
        // Cells across the extent each way, with 3 spare for the cut edges: 10 km by 5 km gives (4
        // + 3) * (2 + 3) = 35.
        cellEstimate = (static_cast<long>((maxX - minX) / CELL) + 3) * (static_cast<long>((maxY - minY) / CELL) + 3);
        if (minX >= 4000000.0 && minY >= 8000000.0)
            flags |= DRAW_SHEETS_POSSIBLE;
        else
            message += cp1251::lit(
                "         Координатната система не е 1970г. !\nКартните листи не могат да бъдат изобразени!");
    }

    const int detailEndNow = detailEnd;
    try {
        // Reserving first lets a drawing that is too big fail here, with a message and an empty
        // model, before the builders start.
        records.reserve(static_cast<std::size_t>(labelCount > 0 ? labelCount : 0) +
                        static_cast<std::size_t>(cellEstimate) + static_cast<std::size_t>(detailEndNow) + 2);
    } catch (const std::bad_alloc&) {
        clear();
        out.message = cp1251::format(
            "          Голям брой точки: %d, %d, %ld, %d !\n\nГрафиката не може да бъде изобразена!\n", detailEndNow,
            labelCount, cellEstimate, detailEndNow);
        return out;
    }
    try {
        links.reserve(static_cast<std::size_t>(linkCapacity > 0 ? linkCapacity : 0) + 3);
    } catch (const std::bad_alloc&) {
        clear();
        out.message = cp1251::format("          Голям брой линии: %ld !\n Графиката не може да бъде изобразена!",
                                     static_cast<long>(linkCapacity));
        return out;
    }

    // The points come first: addLink asks for their drawn marks, and labels and sheet cells are
    // appended behind them. The grid is last because it leaves its far corner in the spare row,
    // which another append would take.
    if (isBase(flags)) {
        buildRegisterPoints(s);
    } else {
        if (flags & DRAW_DETAIL)
            buildNetworkAndDetailPoints(s);
        else
            buildNetworkPoints(s);
        if (linkCapacity > 1)
            buildLinks(s, flags);
    }
    if (labelCount > 1 && !isBase(flags))
        buildFigureLabels(s, flags, colours);
    if (flags & DRAW_SHEETS_POSSIBLE)
        buildSheetGrid(s);

    applyColourMode(s, flags, colourMode, colours);
    placeLabels(s, flags);

    // The sheet warning leaves a built model behind, but result is not set to 1.
    if (!message.empty()) {
        out.message = message;
        return out;
    }
    out.result = 1;
    return out;
}

void SchemeModel::buildRegisterPoints(const ProjectStore& s)
{
    recordCount = 1;
    records.assign(2, DrawingRecord{});
    setCentre();
    for (int j = 1; j <= s.br_points; ++j) {
        PointRecord p{};
        if (!s.getPointAt(j, p) || !(p.X > 0.1 && p.Y > 0.1))
            continue;
        DrawingRecord& r = appendRecord();
        // East goes right and north goes up, so a point 10 m north of the centre gets a negative
        // modelY.
        r.modelX = toModel(p.Y - centreY);
        r.modelY = toModel(centreX - p.X);
        // Points without coordinates are skipped, so the row no longer tells the register position
        // and it is kept here.
        r.position = j;
        r.cls = static_cast<std::uint8_t>(registerClass(p.number));
        r.type = static_cast<std::uint8_t>(p.number / 100000000u);
        // Named as the register names it: FS1 is no detail point 1.
        setRecordName(r, exports::registerLabel(p.number).c_str());
        r.height = p.H;
        r.labelDy = -5;
    }
    pointEnd = detailEnd = labelEnd = recordCount;
    // Each pair is compared once, and both differences have to be within the limit. The later
    // point of a coincident pair gets its label offset the opposite way, so that both names can be
    // read.
    for (int j = 1; j < recordCount; ++j)
        for (int k = j + 1; k < recordCount; ++k) {
            DrawingRecord& a = records[static_cast<std::size_t>(j)];
            DrawingRecord& b = records[static_cast<std::size_t>(k)];
            if (std::abs(static_cast<long>(a.modelX) - b.modelX) <= COINCIDENT_UNITS &&
                std::abs(static_cast<long>(a.modelY) - b.modelY) <= COINCIDENT_UNITS) {
                b.labelDy = 5;
                b.colour = COINCIDENT;
                a.labelDy = -5;
            }
        }
}

// Record i stays network point i, even for points that are not drawn; links, colours, label places
// and ellipse rows rely on the shared numbering.
void SchemeModel::buildNetworkPoints(const ProjectStore& s)
{
    records.assign(static_cast<std::size_t>(pointEnd) + 1, DrawingRecord{});
    setCentre();
    // Points of the levelling alone are left out, as the exports leave them.
    const exports::PlanRows plan(s);
    int without = 0;
    for (int i = 1; i < pointEnd; ++i) {
        const NetworkPoint& p = s.Stn[i];
        DrawingRecord& r = records[static_cast<std::size_t>(i)];
        const std::int32_t n = p.number < 0 ? 0 : p.number;
        setRecordName(r, exports::pointLabel(n).c_str());
        // The leading digits are the class here and the next two the type, while
        // buildRegisterPoints takes its type from the leading digits: 203000015 gives class 2 and
        // type 3.
        r.type = static_cast<std::uint8_t>((n % 100000000) / 1000000);
        r.cls = static_cast<std::uint8_t>(n / 100000000);
        r.height = p.H;
        if (!plan(i)) {
            r.drawn = false;
            continue;
        }
        double X = p.X, Y = p.Y;
        // Points without coordinates are lined up at the southern edge, 100 m apart: the first at
        // minY - 100, the second at minY, the third at minY + 100.
        if (X < 0.1 || Y < 0.1) {
            ++without;
            X = minX;
            Y = minY - 200.0 + 100.0 * without;
            r.type = 0;
            r.cls = 0;
        }
        r.modelX = toModel(Y - centreY);
        r.modelY = toModel(centreX - X);
    }
    detailEnd = labelEnd = recordCount = pointEnd;
}

void SchemeModel::buildNetworkAndDetailPoints(const ProjectStore& s)
{
    // buildNetworkPoints sets detailEnd back to pointEnd, so the bound from rebuild is saved
    // around the call.
    const int end = detailEnd;
    buildNetworkPoints(s);
    detailEnd = end;
    records.resize(static_cast<std::size_t>(detailEnd) + 1);
    // Detail row k follows the points: with pointEnd 101, detail 1 is record 101.
    for (int k = 1; pointEnd - 1 + k < detailEnd; ++k) {
        const DetailPoint& d = s.detailPoints[k];
        DrawingRecord& r = records[static_cast<std::size_t>(pointEnd - 1 + k)];
        r.modelX = toModel(d.Y - centreY);
        r.modelY = toModel(centreX - d.X);
        r.type = TYPE_DETAIL;
        r.cls = 0;
        r.height = d.H;
        char text[16];
        std::snprintf(text, sizeof text, "%ld", static_cast<long>(d.number));
        setRecordName(r, text);
    }
    labelEnd = recordCount = detailEnd;
}

void SchemeModel::buildLinks(const ProjectStore& s, int flags)
{
    const int N = networkRows(s);
    const int given = s.firstNewPoint;
    // Adds 5 to the type of a link between two points below firstNewPoint, which applyColourMode
    // then paints in a red.
    auto bothGiven = [given](int a, int b) { return a < given && b < given ? 5 : 0; };
    if (isPlan(flags) && envelope::planTablesValid(s, nullptr)) {
        for (int j = 1; j < N; ++j) {
            for (int r = rowBegin(s.Stn[j].firstNp); r < rowEnd(s.Stn[j + 1].firstNp); ++r) {
                const int t = s.Np[r].n;
                if (t < 1 || t >= N)
                    continue;
                // A pair seen from both ends comes up twice and is kept at the higher row: for 3
                // and 8 the link runs from 8 to 3.
                const bool reverse = findDirection(s, t, j) > 0;
                if (reverse && j < t)
                    continue;
                const bool distance = findDistance(s, j, t) > 0 || findDistance(s, t, j) > 0;
                // Seen from both ends: 0 with a distance, 3 without; from one end: 2 with, 1
                // without. Type 4 below is a distance alone.
                int type = distance ? 0 : 3;
                if (!reverse)
                    type = distance ? 2 : 1;
                addLink(j, t, type + bothGiven(j, t));
            }
            for (int r = rowBegin(s.Stn[j].firstNd); r < rowEnd(s.Stn[j + 1].firstNd); ++r) {
                const int t = s.Nd[r].n;
                if (t < 1 || t >= N)
                    continue;
                // With a direction from j to t the pair is covered by the loop above.
                if (findDirection(s, j, t) == 0)
                    addLink(j, t, 4 + bothGiven(j, t));
            }
        }
    } else if (isLevelling(flags) && levelling::heightTablesValid(s)) {
        for (int j = 1; j < N; ++j)
            for (int r = rowBegin(s.Stn[j].firstNh); r < rowEnd(s.Stn[j + 1].firstNh); ++r) {
                // Rows whose k is zero or less do not count, here or as the reverse observation.
                if (s.Nh[r].k <= 0)
                    continue;
                const int t = s.Nh[r].n;
                if (t < 1 || t >= N)
                    continue;
                const int reverse = findHeightDiff(s, t, j);
                const bool both = reverse > 0 && s.Nh[reverse].k > 0;
                if (both && j < t)
                    continue;
                addLink(j, t, (both ? 0 : 1) + bothGiven(j, t));
            }
    }

    if ((flags & DRAW_DETAIL) && s.codedLineCount > 0) {
        std::vector<CodedLine> lines;
        std::vector<int> vertices;
        // Without memory the links added so far stay and the rebuild goes on.
        try {
            lines.resize(CODED_LINE_LIMIT + 2);
            vertices.resize(MAXMEASURES);
        } catch (const std::bad_alloc&) {
            lineCount = static_cast<int>(links.size()) - 1;
            return;  // the coded lines are left out
        }
        int count = 0;
        buildCodedLines(s, count, lines.data(), static_cast<int>(lines.size()), vertices.data(),
                        static_cast<int>(vertices.size()));
        if (count > static_cast<int>(lines.size()) - 1)
            count = static_cast<int>(lines.size()) - 1;
        const int details = detailEnd - pointEnd;
        for (int L = 1; L <= count; ++L) {
            const CodedLine& line = lines[static_cast<std::size_t>(L)];
            const int code = line.lineCode;
            // Joins neighbours from first up to end - 1: with first 4 and end 7 the links are 4-5
            // and 5-6.
            for (int k = line.first; k + 1 < line.end; ++k) {
                if (k < 0 || k + 1 >= static_cast<int>(vertices.size()))
                    break;
                const int a = vertices[static_cast<std::size_t>(k)];
                const int b = vertices[static_cast<std::size_t>(k) + 1];
                if (a < 1 || a > details || b < 1 || b > details)
                    continue;
                // The base marks the link as coded, and applyColourMode then leaves its colour
                // alone.
                addLink(pointEnd - 1 + a, pointEnd - 1 + b, CODED_LINK_BASE + code, codedLineColour(code));
            }
        }
    }
    lineCount = static_cast<int>(links.size()) - 1;
}

void SchemeModel::buildFigureLabels(ProjectStore& s, int flags, const DerivedColours& colours)
{
    const ClosedLoop* table = nullptr;
    int count = 0;
    if (isPlan(flags)) {
        // The count is read after the search, which may change it, and not taken from rebuild.
        findClosedTraverses(s, 2);
        table = s.closedTraverses;
        count = s.closedTraverseCount;
    } else {
        findClosedLevelLines(s, 2);
        table = s.closedLevelLines;
        count = s.closedLevelLineCount;
    }
    if (count > MAXPOINTS)
        count = MAXPOINTS;
    for (int i = 1; i < count; ++i) {
        DrawingRecord& r = appendRecord();
        r.modelX = toModel(table[i].labelY - centreY);
        r.modelY = toModel(centreX - table[i].labelX);
        char text[16];
        std::snprintf(text, sizeof text, "%d", i);
        setRecordName(r, text);
        r.colour = table[i].overTolerance ? colours.contrast : rgb(200, 200, 0);
    }
    labelEnd = recordCount;
    // A label close to an earlier one in either coordinate moves right and up and turns darker.
    // Shifts add up: of three on one spot the second moves once and the third twice.
    for (int i = detailEnd; i < labelEnd; ++i)
        for (int j = i + 1; j < labelEnd; ++j) {
            const DrawingRecord& a = records[static_cast<std::size_t>(i)];
            DrawingRecord& b = records[static_cast<std::size_t>(j)];
            if (std::abs(static_cast<long>(a.modelX) - b.modelX) <= COINCIDENT_UNITS ||
                std::abs(static_cast<long>(a.modelY) - b.modelY) <= COINCIDENT_UNITS) {
                b.modelX += LABEL_SHIFT;
                b.modelY -= LABEL_SHIFT;
                b.colour = rgb(150, 150, 0);
            }
        }
}

void SchemeModel::buildSheetGrid(const ProjectStore& s)
{
    const double top = s.koorDat.Xmax * 1000.0;
    const double west = s.koorDat.Ymin * 1000.0;
    // Sheets count from 1, southwards from top and eastwards from west: maxX 50 km below top gives
    // 50000 / 40000 + 1, cut to row 2.
    const long iFirst = static_cast<long>((top - maxX) / SHEET + 1);
    const long iLast = static_cast<long>((top - minX) / SHEET + 1);
    const long jFirst = static_cast<long>((minY - west) / SHEET + 1);
    const long jLast = static_cast<long>((maxY - west) / SHEET + 1);
    // The grid's south-east corner: the lowest bottom and the rightmost edge
    // of the sheets' cells (the last sheet's, as sheets run north to south
    // and west to east).
    double cornerX = minX, cornerY = maxY;
    bool anyCell = false;
    for (long i = iFirst; i <= iLast; ++i)
        for (long j = jFirst; j <= jLast; ++j) {
            const double T = top - (i - 1) * SHEET, B = T - SHEET;
            const double W = west + (j - 1) * SHEET, E = W + SHEET;
            // Cuts the sheet down to the cells that touch the extent. A top edge 12.3 km north of
            // maxX comes down four cells, to 2.3 km.
            double uTop = T, uBottom = B, vLeft = W, vRight = E;
            while (uTop - CELL > maxX)
                uTop -= CELL;
            while (uBottom + CELL < minX)
                uBottom += CELL;
            while (vLeft + CELL < minY)
                vLeft += CELL;
            while (vRight - CELL > maxY)
                vRight -= CELL;
            // Ten sheets a row: row 2, column 3 is sheet 13.
            const long sheet = (i - 1) * 10 + j;
            // Kept as an index, since appendRecord may move the array.
            const int first = recordCount;
            long cellNumber = 0;
            for (double u = uTop; u > uBottom; u -= CELL)
                for (double v = vLeft; v < vRight; v += CELL) {
                    DrawingRecord& r = appendRecord();
                    r.modelX = toModel(v - centreY);
                    r.modelY = toModel(centreX - u);
                    // Numbered within the whole sheet, 16 to a row, also when the sheet is cut
                    // down: row 2, column 3 is 19.
                    cellNumber = (static_cast<long>((T - u) / CELL + 1) - 1) * 16 + static_cast<long>((v - W) / CELL + 1);
                    char text[NAME_SIZE];
                    std::snprintf(text, sizeof text, "(%ld)", cellNumber);
                    setRecordName(r, text);
                    r.colour = WHITE;
                    r.cls = (std::fmod(u, SHEET) == 0.0 && std::fmod(v, SHEET) == 0.0) ? 1 : 0;
                    r.labelDy = 10;
                    r.type = TYPE_SHEET;
                    r.height = 10.0;
                }
            // The sheet's first cell carries the sheet's name in place of its own number.
            if (first < recordCount) {
                cornerX = anyCell ? std::min(cornerX, uBottom) : uBottom;
                cornerY = anyCell ? std::max(cornerY, vRight) : vRight;
                anyCell = true;
                char text[64];
                std::snprintf(text, sizeof text, "K-%d-%ld-(%ld)", static_cast<int>(s.koorDat.zone), sheet, cellNumber);
                setRecordName(records[static_cast<std::size_t>(first)], text);
            }
        }
    // The far corner past the counted records.
    records.resize(static_cast<std::size_t>(recordCount) + 1);
    // The corner is not counted, so placeOnScreen gives it no pixel position.
    DrawingRecord& corner = records[static_cast<std::size_t>(recordCount)];
    corner = DrawingRecord{};
    corner.modelX = toModel(cornerY - centreY);
    corner.modelY = toModel(centreX - cornerX);
}

void SchemeModel::applyColourMode(const ProjectStore& s, int flags, int mode, const DerivedColours& colours)
{
    for (int i = 1; i < pointEnd && i < static_cast<int>(records.size()); ++i) {
        DrawingRecord& r = records[static_cast<std::size_t>(i)];
        // A mode other than these three keeps the colour that the builder gave.
        if (mode == COLORMODE_TYPE) {
            r.colour = typeColour(r.type);
        } else if (mode == COLORMODE_CLASS) {
            r.colour = classColour(r.cls);
        } else if (mode == COLORMODE_GIVEN_NEW) {
            bool given;
            // Levelling judges by the height class in the store, the other case by the record's
            // own class.
            if (isLevelling(flags))
                given = i < MAXPOINTS && s.Stn[i].heightClass < s.params.Klasv;
            else
                given = r.cls < s.params.Klasp;
            r.colour = given ? rgb(240, 0, 0) : rgb(0, 100, 255);
        }
        // Comes last, so that whichever colour was chosen is checked against the background.
        r.colour = visibleOn(r.colour, colours);
    }
    if (flags & DRAW_DETAIL)
        for (int i = pointEnd; i < detailEnd && i < static_cast<int>(records.size()); ++i)
            if (records[static_cast<std::size_t>(i)].type == TYPE_DETAIL)
                records[static_cast<std::size_t>(i)].colour = UNREACHABLE;
    for (int i = 1; i <= lineCount; ++i) {
        DrawingLink& l = links[static_cast<std::size_t>(i)];
        if (l.type >= CODED_LINK_BASE)
            continue;
        // Stays for types 0 and 3, the links observed from both ends.
        l.colour = colours.mid;
        switch (l.type) {
        case 1: case 2: case 4: l.colour = colours.shifted; break;
        case 5: case 8: l.colour = rgb(240, 0, 0); break;
        case 6: case 7: case 9: l.colour = rgb(150, 20, 0); break;
        default: break;
        }
    }
}

void SchemeModel::placeLabels(const ProjectStore& s, int flags)
{
    if (isBase(flags))
        return;
    const int N = networkRows(s);
    const bool rowsValid = envelope::planTablesValid(s, nullptr);
    for (int i = 1; i < pointEnd && i < N; ++i) {
        DrawingRecord& r = records[static_cast<std::size_t>(i)];
        r.labelDy = 0;
        if (!rowsValid)
            continue;
        // Larger than any angle atan2 returns, so the first target replaces it, and a point
        // without targets keeps offset 0.
        double best = 10.0;
        for (int k = rowBegin(s.Stn[i].firstNp); k < rowEnd(s.Stn[i + 1].firstNp); ++k) {
            const int t = s.Np[k].n;
            if (t < 1 || t >= pointEnd)
                continue;
            const DrawingRecord& target = records[static_cast<std::size_t>(t)];
            // Angle from east with y downwards; the smallest one belongs to the line that runs
            // closest to the label's side.
            const double angle = std::atan2(static_cast<double>(target.modelY) - r.modelY,
                                            static_cast<double>(target.modelX) - r.modelX);
            if (std::fabs(angle) < std::fabs(best))
                best = angle;
        }
        // The nearer the line is to due east, the farther the label moves to its other side: 0.1
        // gives (0.1 - 0.4) * 30 = -9, and -0.1 gives 9.
        if (std::fabs(best) < 0.4)
            r.labelDy = static_cast<std::int8_t>(best >= 0 ? std::trunc((best - 0.4) * 30) : std::trunc((best + 0.4) * 30));
    }
    for (int i = pointEnd; i < labelEnd && i < static_cast<int>(records.size()); ++i)
        records[static_cast<std::size_t>(i)].labelDy = 0;
}

bool SchemeModel::computeEllipses(const ProjectStore& s, std::string& caption, std::string& message)
{
    const int N = networkRows(s);
    const int first = s.firstNewPoint < 1 ? 1 : s.firstNewPoint;
    if (N - first <= 0) {
        caption = "Pelox:";
        message = cp1251::lit("Няма нови точки в мрежата!");
        return false;
    }
    try {
        ellipses.assign(static_cast<std::size_t>(N - first), EllipseEntry{});
    } catch (const std::bad_alloc&) {
        caption = cp1251::lit("Грешка:");
        message = cp1251::format("Не достига памет за изобразяване на елипсите!\n br_el=%d", N - first);
        return false;
    }
    // Maps the rows: point i has its ellipse at i - firstEllipseRow.
    firstEllipseRow = first;
    // Me multiplies both half axes; an unusable value becomes 0 and shrinks the figures to points.
    double Me = s.Np[0].mAlpha;
    if (!std::isfinite(Me))
        Me = 0.0;
    for (int i = first; i < N; ++i) {
        const double qxx = s.Stn[i].Qxx, qyy = s.Stn[i].Qyy, qxy = s.Stn[i].Qxy;
        EllipseEntry& e = ellipses[static_cast<std::size_t>(i - first)];
        if (!std::isfinite(qxx) || !std::isfinite(qyy) || !std::isfinite(qxy))
            continue;  // no figure for unusable cofactors
        // w is the difference of the two axis sums. Qxx = 4, Qyy = 1, Qxy = 0 gives w = 3 and
        // twoFi = 0, then half axes of 2 Me and 1 Me with the longer one pointing north.
        const double d = qxx - qyy;
        const double w = std::sqrt(d * d + 4.0 * qxy * qxy);
        // The bearing Fi of the major axis (from north X, clockwise towards
        // east Y), as the listing prints it; t is the same axis as an angle
        // from east, counter-clockwise with north up, which is how the
        // painter turns the table into screen points.
        double twoFi = std::atan2(2.0 * qxy, d + 1e-100);
        if (twoFi < 0)
            twoFi += 2.0 * kPi;
        const double t = kPi / 2.0 - twoFi / 2.0;
        // Rounding may leave the smaller sum a hair below zero.
        const double aa = (qxx + qyy + w) / 2.0, bb = (qxx + qyy - w) / 2.0;
        const double a = std::sqrt(aa > 0 ? aa : 0.0) * Me;
        const double b = std::sqrt(bb > 0 ? bb : 0.0) * Me;
        e.acos = static_cast<float>(a * std::cos(t));
        e.asin = static_cast<float>(a * std::sin(t));
        e.bcos = static_cast<float>(b * std::cos(t));
        e.bsin = static_cast<float>(b * std::sin(t));
    }
    return true;
}

void SchemeModel::placeOnScreen(double scale)
{
    // Pixels are worked out from the unchanged model coordinates each time, so repeated zooms do
    // not pile up rounding errors.
    for (int i = 1; i < recordCount && i < static_cast<int>(records.size()); ++i) {
        DrawingRecord& r = records[static_cast<std::size_t>(i)];
        r.screenX = r.modelX / scale;
        r.screenY = r.modelY / scale;
    }
}

}  // namespace scheme
