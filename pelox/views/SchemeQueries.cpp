/*
 * Answers questions about the drawn scheme and keeps a path built up point by point. The picking
 * and lookup functions scan the model's records and return an index, with 0 meaning none, since
 * record 0 holds the extent size. SchemePath holds its chosen points in list_ from slot 1 to
 * count_, while highlighting and the summation text read s.pathList in the store. add and
 * takeClosedFigure therefore have to run before summationText, and anything else that rewrites
 * s.pathList in between changes its result.
 */
#include "pelox/views/SchemeQueries.h"

#include "pelox/compute/chain/RefindClosedLoop.h"
#include "pelox/compute/core/NetworkPointName.h"
#include "pelox/compute/levelling/LevelLine.h"
#include "pelox/compute/plan/Traverse.h"
#include "pelox/platform/Cp1251.h"
#include "pelox/store/CodeTable.h"
#include "pelox/store/ProjectStore.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace scheme {

// Finds the nearest drawn record in 1..last-1 by pixel distance, then accepts it only within
// PICK_RADIUS. On equal distances the lower index wins. The caller's last decides whether detail
// points can be hit as well.
int pickPoint(const SchemeModel& model, const SchemeGeometry& geometry, int x, int y, int last)
{
    int best = 0;
    double bestDistance = 0.0;
    const int end = std::min(last, static_cast<int>(model.records.size()));
    for (int i = 1; i < end; ++i) {
        const DrawingRecord& r = model.records[static_cast<std::size_t>(i)];
        if (!r.drawn)
            continue;
        const double d = std::hypot(geometry.pixelX(r) - x, geometry.pixelY(r) - y);
        if (best == 0 || d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    return best != 0 && bestDistance <= PICK_RADIUS ? best : 0;
}

int pickFigureLabel(const SchemeModel& model, const SchemeGeometry& geometry, int x, int y)
{
    int best = 0;
    double bestDistance = 0.0;
    const int end = std::min(model.labelEnd, static_cast<int>(model.records.size()));
    for (int i = model.detailEnd; i < end; ++i) {
        const DrawingRecord& r = model.records[static_cast<std::size_t>(i)];
        const int dx = geometry.pixelX(r) - x, dy = geometry.pixelY(r) - y;
        // The test is a square, not a circle: a label offset by the full radius both ways is still
        // accepted, at about 1.41 times PICK_RADIUS.
        if (std::abs(dx) > PICK_RADIUS || std::abs(dy) > PICK_RADIUS)
            continue;
        const double d = std::hypot(dx, dy);
        if (best == 0 || d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    return best;
}

namespace {

// The number at the end of a point's name ("пт15": 15).
long labelNumber(const char* name)
{
    // Walks back from the terminating NUL over the trailing digits. A name without any leaves an
    // empty string, for which atol gives 0.
    const char* digits = name + std::strlen(name);
    while (digits > name && digits[-1] >= '0' && digits[-1] <= '9')
        --digits;
    return std::atol(digits);
}

}  // namespace

std::string recordDisplayName(const SchemeModel& model, int i)
{
    const DrawingRecord* r = model.record(i);
    if (!r)
        return std::string();
    if (i >= model.pointEnd)
        return r->name;
    // A point's name carries its prefix, as the register names it.
    return cp1251::formatRaw("%s(%d)", r->name, static_cast<int>(r->cls));
}

std::string distanceReport(const SchemeModel& model, int a, int b)
{
    const DrawingRecord* ra = model.record(a);
    const DrawingRecord* rb = model.record(b);
    if (a <= 0 || b <= 0 || a == b || !ra || !rb)
        return std::string();
    // modelY grows to the south, so a minus b gives the northward difference from a to b: 6500 and
    // 3250 units give dX = 1.000 m. Converting to double first keeps the subtraction from
    // overflowing 32 bits.
    const double dX = (static_cast<double>(ra->modelY) - rb->modelY) / UNITS_PER_METRE;
    const double dY = (static_cast<double>(rb->modelX) - ra->modelX) / UNITS_PER_METRE;
    const double D = std::sqrt(dX * dX + dY * dY);
    return cp1251::format("От  %s  до %s\n\ndX=%.3lf   dY=%.3lf\n\nD=%.3lf m", recordDisplayName(model, a).c_str(),
                          recordDisplayName(model, b).c_str(), dX, dY, D);
}

int findPointRecord(const SchemeModel& model, std::uint32_t registerNumber)
{
    // The register number packs type, class and number in decimal: 312000045 splits into type 3,
    // class 12 and number 45. A zero type or class matches any.
    const int type = static_cast<int>(registerNumber / 100000000u);
    const int cls = static_cast<int>((registerNumber % 100000000u) / 1000000u);
    const long n = static_cast<long>(registerNumber % 1000000u);
    // Names without trailing digits also read as 0, so a zero number would match them.
    if (n == 0)
        return 0;
    const int end = std::min(model.pointEnd, static_cast<int>(model.records.size()));
    for (int i = 1; i < end; ++i) {
        const DrawingRecord& r = model.records[static_cast<std::size_t>(i)];
        if (r.drawn && labelNumber(r.name) == n && (type == 0 || r.type == type) && (cls == 0 || r.cls == cls))
            return i;
    }
    return 0;
}

std::string trimSummationText(std::string text)
{
    static const std::string run(11, ' ');
    // Starting at 1 leaves a run at the very beginning of the text in place.
    std::size_t from = 1;
    for (;;) {
        const std::size_t p = text.find(run, from);
        if (p == std::string::npos)
            break;
        // Takes out 14 characters though 11 spaces are enough to match: of 16 spaces between two
        // columns, 2 remain.
        if (p > 0)
            text.erase(p, 14);
        const std::size_t lineEnd = text.find('\n', p);
        if (lineEnd == std::string::npos)
            break;
        // Continuing from the line end limits the cut to one run per line.
        from = lineEnd;
    }
    if (!text.empty())
        text.pop_back();
    return text;
}

SchemePath::SchemePath() : list_(MAXPOINTS, 0) {}

PathPick SchemePath::add(ProjectStore& s, SchemeModel& model, bool levelling, int record, std::string& message)
{
    // Only an immediate repeat of the last point is refused; returning to an earlier one is
    // allowed, so a path can close on its start.
    if (record <= 0 || record >= model.pointEnd || (count_ > 0 && list_[static_cast<std::size_t>(count_)] == record))
        return PathPick::Nothing;
    // Slot 0 is unused, so the list holds at most MAXPOINTS - 1 points.
    if (count_ + 1 >= MAXPOINTS) {
        message = cp1251::format("Пътят не може да има повече от %d точки!", MAXPOINTS - 1);
        return PathPick::Full;
    }
    const int previous = count_ > 0 ? list_[static_cast<std::size_t>(count_)] : 0;
    list_[static_cast<std::size_t>(++count_)] = record;
    const int result = levelling ? findLevelChain(s, count_, list_.data(), MAXPOINTS)
                                 : findPlanChain(s, count_, list_.data(), MAXPOINTS);
    if (result <= 0) {
        model.records[static_cast<std::size_t>(record)].colour = UNREACHABLE;
        message = cp1251::format("Няма път от точка %s до точка %s", stnName(s, previous).c_str(),
                                 stnName(s, record).c_str());
        // Dropping the count restores the path as it was before this point, while the record keeps
        // the UNREACHABLE colour.
        --count_;
        return PathPick::NoChain;
    }
    if (count_ == 1)
        s.pathList[1] = record;
    highlight(s, model, count_);
    return PathPick::Added;
}

int SchemePath::takeClosedFigure(ProjectStore& s, bool levelling, int row)
{
    int n = refindClosedLoop(s, row, levelling ? 1 : 0);
    // A failed or oversized loop becomes 0, which leaves the path empty.
    if (n < 0 || n >= MAXPOINTS)
        n = 0;
    for (int p = 1; p <= n; ++p)
        list_[static_cast<std::size_t>(p)] = s.pathList[p];
    count_ = n;
    return n;
}

void SchemePath::highlight(const ProjectStore& s, SchemeModel& model, int last)
{
    for (int p = 1; p <= last && p < MAXPOINTS; ++p) {
        const int i = s.pathList[p];
        if (i >= 1 && i < model.pointEnd && i < static_cast<int>(model.records.size()))
            model.records[static_cast<std::size_t>(i)].colour =
                highlightColour(model.records[static_cast<std::size_t>(i)].colour);
        // Neighbours in the path without a drawn link give 0 and are passed over.
        if (p < last && p + 1 < MAXPOINTS)
            if (const int link = model.linkBetween(i, s.pathList[p + 1]))
                model.links[static_cast<std::size_t>(link)].colour = PATH_LINK;
    }
}

std::string SchemePath::summationText(ProjectStore& s, bool levelling) const
{
    const int n = count_;
    if (n < 3)
        return std::string();
    // A closed path repeats its first point at the end, so the traverse heading counts n - 1: 1,
    // 2, 3, 4, 1 has n = 5 and prints 4.
    const bool closed = s.pathList[n] == s.pathList[1];
    std::string text;
    if (levelling) {
        double Fh = 0.0, pFh = 0.0;
        const std::string body = computeLevelLine(s, 1, n, Fh, pFh);
        text = cp1251::format(closed ? "          Затворен нивелачен ход от %d точки\n"
                                     : "          Включен нивелачен ход от %d точки\n",
                              n) +
               body;
    } else {
        TraverseMisclosures misclosures;
        const std::string body = Poligon(s, 1, n, 0, misclosures);
        text = cp1251::formatRaw(cp1251::lit("%48s\n%21d точки    "),
                                 cp1251::lit(closed ? "   Затворен полигон" : "   Включен  полигон"),
                                 closed ? n - 1 : n) +
               body;
    }
    return trimSummationText(text);
}

}  // namespace scheme
