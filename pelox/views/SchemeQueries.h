// Queries on the drawn scheme: picking a point or a closed-figure label under
// the pointer, the distance between two drawn points, finding a point by its
// number, and the summation of a picked path or a closed figure (the path,
// its highlight and the result text). No widgets: the view shows what these
// return. Texts are cp1251.
#pragma once

#include "pelox/views/SchemeGeometry.h"
#include "pelox/views/SchemeModel.h"

#include <cstdint>
#include <string>
#include <vector>

struct ProjectStore;

namespace scheme {

constexpr int PICK_RADIUS = 20;  // pixels

// The point record nearest to window pixel (x, y) among records 1..last-1,
// 0 when the nearest lies farther than PICK_RADIUS.
int pickPoint(const SchemeModel& model, const SchemeGeometry& geometry, int x, int y, int last);

// The closed-figure label nearest to (x, y) within PICK_RADIUS in both x and
// y, 0 when none.
int pickFigureLabel(const SchemeModel& model, const SchemeGeometry& geometry, int x, int y);

// "От  %s  до %s\n\ndX=%.3lf   dY=%.3lf\n\nD=%.3lf m" of records a and b; ""
// unless a and b are two different records.
std::string distanceReport(const SchemeModel& model, int a, int b);

// The display name of a point record: prefix, name and class; a detail
// point's name alone.
std::string recordDisplayName(const SchemeModel& model, int i);

// The first point record with the RegisterNumber's serial, type (any when 0)
// and class (any when 0); 0 when none or the serial is 0.
int findPointRecord(const SchemeModel& model, std::uint32_t registerNumber);

// The indentation trim of a summation text: each run of eleven blanks loses
// fourteen characters where it starts, one run a line; then the last
// character goes.
std::string trimSummationText(std::string text);

// Result of adding a pick to the path.
enum class PathPick {
    Nothing,  // no point within reach, or the last point again
    Added,
    NoChain,  // the pick cannot be reached from the previous one
    Full,     // the path cannot take more points
};

// The path of network points picked for a summation (plan or levelling
// scheme); it keeps pathList of the store in step, as the chain services do.
class SchemePath {
public:
    SchemePath();

    int count() const { return count_; }
    int at(int position) const { return list_[static_cast<std::size_t>(position)]; }
    void clear() { count_ = 0; }

    // Appends record (a Stn row) and the chain to it from the previous
    // point. On NoChain `message` gets "Няма път от точка %s до точка %s"
    // and the point is greyed; on Full a message of its own.
    PathPick add(ProjectStore& s, SchemeModel& model, bool levelling, int record, std::string& message);

    // Takes the closed figure of a table row (refindClosedLoop); its length.
    int takeClosedFigure(ProjectStore& s, bool levelling, int row);

    // Highlights the points of pathList 1..last and the links between them.
    static void highlight(const ProjectStore& s, SchemeModel& model, int last);

    // The heading and the trimmed computation of the path in pathList
    // 1..count() (count() >= 3); it runs the computation on the store.
    std::string summationText(ProjectStore& s, bool levelling) const;

private:
    std::vector<int> list_;  // positions 1..MAXPOINTS-1
    int count_ = 0;
};

}  // namespace scheme
