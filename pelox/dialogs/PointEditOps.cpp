/*
 * Adds, renumbers, edits and deletes points of the register, and converts between points and the
 * texts of the editor's fields. Adding and renumbering start with findPoint, which gives a point's
 * position when positive and otherwise the negated insertion place, so one search both detects a
 * duplicate and finds the sorted place. Positions run from 1 to br_points and can shift with an
 * add, rename or delete, so callers go on with the position handed back.
 */
#include "pelox/dialogs/PointEditOps.h"

#include "pelox/dialogs/NumberText.h"

#include <cmath>

std::uint32_t newPointPreset(const ProjectStore& store)
{
    if (store.br_points <= 0)
        return 1;
    return store.registerNumberAt(store.br_points) + 1;
}

PointEditResult addPoint(ProjectStore& store, std::uint32_t number, int& position)
{
    const int found = store.findPoint(number);
    if (found > 0)
        return PointEditResult::Duplicate;
    PointRecord record{};
    record.number = number;
    const int result = store.insertPointAt(record, -found);
    if (result == REGISTER_FULL)
        return PointEditResult::RegisterFull;
    if (result != REGISTER_OK)
        return PointEditResult::NoPoint;
    // Written only on success; a refused insertion leaves the caller's position as it was.
    position = -found;
    return PointEditResult::Done;
}

PointEditResult renamePoint(ProjectStore& store, int from, std::uint32_t number, int& to)
{
    if (from < 1 || from > store.br_points)
        return PointEditResult::NoPoint;
    const int found = store.findPoint(number);
    if (found > 0 && found != from)
        return PointEditResult::Duplicate;
    // The search still counts the point at its old place. With points 10, 20, 30, renaming
    // position 1 to 25 finds insertion place 3; once 10 has left, that place is 2, giving 20, 25,
    // 30. A move towards the front needs no correction.
    int target = found > 0 ? found : -found;
    if (from < target)
        --target;  // the point leaves its own place before the others close up
    if (!store.renumberPoint(number, from, target))
        return PointEditResult::NoPoint;
    to = target;
    return PointEditResult::Done;
}

PointEditResult applyPointValues(ProjectStore& store, int position, const PointEditValues& values)
{
    PointRecord record{};
    // The record is read first so that the number and other fields not assigned below survive the
    // replacement.
    if (position < 1 || position > store.br_points || !store.getPointAt(position, record))
        return PointEditResult::NoPoint;
    record.heightClass = values.heightClass;
    record.X = values.X;
    record.Y = values.Y;
    record.H = values.H;
    record.He = values.He;
    record.mx = record.my = record.r = record.mh = record.mhe = 0.0f;
    store.replacePointAt(record, position);
    return PointEditResult::Done;
}

int deletePoint(ProjectStore& store, int position)
{
    if (position < 1 || position > store.br_points)
        return 0;
    store.removePointAt(position);
    // br_points has already shrunk here: deleting position 5 of 5 gives 4, position 2 of 5 stays
    // 2, and 1 of 1 gives 0.
    return position <= store.br_points ? position : store.br_points;
}

void deleteAllPoints(ProjectStore& store)
{
    store.clearRegister();
}

bool isPlanCoordinateText(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    bool point = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        // A second point falls through to the digit test and is refused, so "1.2.3" fails while
        // "", "." and "12." pass as beginnings of a number.
        if (c == '.' && !point)
            point = true;
        else if (c < '0' || c > '9')
            return false;
    }
    return true;
}

PointEditValues readPointValues(std::string_view X, std::string_view Y, std::string_view H, std::string_view He,
                                int heightClass)
{
    PointEditValues values;
    values.X = readDecimal(X);
    values.Y = readDecimal(Y);
    values.H = readDecimal(H);
    values.He = readDecimal(He);
    values.heightClass = heightClass;
    return values;
}

PointFieldTexts pointFieldTexts(const PointRecord& point)
{
    PointFieldTexts texts;
    texts.X = formatFixed(point.X, 3);
    texts.Y = formatFixed(point.Y, 3);
    texts.H = formatFixed(point.H, 4);
    texts.He = formatFixed(point.He, 4);
    texts.mx = formatFixed(point.mx, 3);
    texts.my = formatFixed(point.my, 3);
    const double mx = point.mx;
    const double my = point.my;
    texts.ms = formatFixed(std::sqrt(mx * mx + my * my), 3);
    texts.r = formatFixed(point.r, 3);
    texts.mh = formatFixed(point.mh, 3);
    texts.mhe = formatFixed(point.mhe, 3);
    return texts;
}

std::vector<std::string> pointChooserLines(const ProjectStore& store)
{
    std::vector<std::string> lines;
    const std::string text = store.pointListText();
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        // Empty lines give no entry, and a last line without a newline is still taken.
        if (end > start)
            lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}
