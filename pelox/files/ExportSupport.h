// Small rules that every exchange-file writer shares: bounded row ranges of
// the project tables, the stage tests, and the guard that keeps NaN and
// infinity out of the files.
#pragma once

#include "pelox/store/PointParts.h"
#include "pelox/store/ProjectStore.h"
#include "pelox/store/SurveyRanges.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace exports {

// A figure as it may be printed: non-finite values (a broken cofactor, a
// corrupt record) are written as 0.
inline double fin(double v) { return std::isfinite(v) ? v : 0.0; }

// A point's height as the files print it: 0 for a point without height.
inline double printedHeight(double H) { return HasPointHeight(H) ? H : 0.0; }

// One past the last network point row, inside the table (the sentinel row
// networkPointCount must be a valid index too).
inline int networkEnd(const ProjectStore& s) {
    if (s.networkPointCount < 1) return 1;
    return s.networkPointCount < MAXPOINTS ? s.networkPointCount : MAXPOINTS - 1;
}
// Number of register positions that may be read.
inline int registerEnd(const ProjectStore& s) {
    if (s.br_points < 0) return 0;
    return s.br_points < MAXREGISTER ? s.br_points : MAXREGISTER;
}
// One past the last detail point row.
inline int detailEnd(const ProjectStore& s) {
    if (s.detailPointCount < 1) return 1;
    return s.detailPointCount <= MAXDETAILS ? s.detailPointCount : MAXDETAILS;
}
// A Stn row that holds a network point.
inline bool isNetworkRow(const ProjectStore& s, int row) { return row >= 1 && row < networkEnd(s); }

// The network rows that have a plan position: a point with coordinates, and
// one at the origin of a local system when a direction or a distance joins
// it. The rest are points of the levelling alone (X = Y = 0, as the register
// holds them in plan class NO_PLAN_CLASS): no drawing shows them, no extent
// or origin takes them in.
class PlanRows {
public:
    explicit PlanRows(const ProjectStore& s);
    bool operator()(int row) const { return row >= 1 && row < static_cast<int>(plan_.size()) && plan_[row]; }

private:
    std::vector<bool> plan_;
};

// Calls take(X, Y) for every plan position that a drawing shows: of the
// network points when `network`, else of the register's points.
void forEachPlanPosition(const ProjectStore& s, bool network, const std::function<void(double X, double Y)>& take);

// Plan adjustment done (CAD and script exports).
inline bool planComputed(const ProjectStore& s) { return s.planStage >= 3; }
// Plan and levelling adjustment done (coordinate file and register).
inline bool fullyComputed(const ProjectStore& s) { return s.planStage >= 3 && s.heightStage >= 3; }

// A point's name as the register shows it, for labels (cp1251): the prefix
// of its type and its number ("пт15", "FS1"); a point without type by its
// number alone. The prefix tells a free station FS1 from detail point 1.
std::string registerLabel(std::uint32_t registerNumber);
std::string pointLabel(std::int32_t pointNumber);

// Caption of the writers' message boxes, cp1251.
const std::string& peloxCaption();

}  // namespace exports
