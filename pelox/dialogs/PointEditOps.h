// What the point editor does to the register, without widgets: every change
// goes straight into the store through its register operations, which keep
// the order sorted and mark the project modified.
#pragma once

#include "pelox/store/ProjectStore.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

enum class PointEditResult {
    Done,
    Duplicate,     // another point has the number already
    RegisterFull,  // the register holds its 4001 points
    NoPoint,       // the position is not a point of the register
};

// The number offered for a new point: the number of the last point in
// register order plus one; 1 for an empty register.
std::uint32_t newPointPreset(const ProjectStore& store);

// Adds a point with the number and every other field 0, where the order stays
// sorted; `position` is where it stands afterwards.
PointEditResult addPoint(ProjectStore& store, std::uint32_t number, int& position);

// Gives the point at position `from` the number and moves it where the number
// sorts; `to` is its position afterwards. Its own number is no duplicate.
PointEditResult renamePoint(ProjectStore& store, int from, std::uint32_t number, int& to);

// The values the editor lets the user type.
struct PointEditValues {
    double X = 0.0;
    double Y = 0.0;
    double H = 0.0;
    double He = 0.0;
    int heightClass = 0;
};

// Writes the values into the point at the position. The point keeps its
// number; its accuracies (mx, my, r, mh, mhe) are set to 0, since they do not
// belong to edited coordinates.
PointEditResult applyPointValues(ProjectStore& store, int position, const PointEditValues& values);

// Removes the point at the position; returns the position to show afterwards
// (the point that moved into its place, else the new last point, 0 when none
// is left).
int deletePoint(ProjectStore& store, int position);

// Empties the register.
void deleteAllPoints(ProjectStore& store);

// The X and Y fields take optional leading blanks, digits, at most one '.'
// and digits: no sign, no exponent.
bool isPlanCoordinateText(std::string_view text);

// Values typed in the fields (C locale; an empty or non-numeric field is 0).
PointEditValues readPointValues(std::string_view X, std::string_view Y, std::string_view H, std::string_view He,
                                int heightClass);

// The texts the editor shows for a point.
struct PointFieldTexts {
    std::string X, Y;       // "%.3lf"
    std::string H, He;      // "%.4lf"
    std::string mx, my, ms, r, mh, mhe;  // "%.3f"; ms = sqrt(mx^2 + my^2)
};
PointFieldTexts pointFieldTexts(const PointRecord& point);

// The chooser's lines, one per register position in order ("name(class)",
// cp1251).
std::vector<std::string> pointChooserLines(const ProjectStore& store);
