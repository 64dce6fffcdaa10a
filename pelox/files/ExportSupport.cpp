/*
 * Decides which points a drawing shows and how they are labelled. PlanRows marks the network rows
 * with a plan position in one pass over points and measurements, and forEachPlanPosition() hands
 * out those rows or the register's points, so extents and drawings agree on the set.
 */
#include "pelox/files/ExportSupport.h"

#include "pelox/store/PointNumbers.h"
#include "pelox/store/PointTexts.h"

#include <algorithm>

namespace exports {

PlanRows::PlanRows(const ProjectStore& s) : plan_(static_cast<std::size_t>(networkEnd(s)), false) {
    const int end = networkEnd(s);
    const auto join = [&](int row) {
        // Np and Nd may name a row outside the table; such a target is ignored.
        if (row >= 1 && row < end) plan_[static_cast<std::size_t>(row)] = true;
    };
    // Keeps measurement indices within 1 to MAXMEASURES - 1: a start of 0 becomes 1, and a larger
    // one stops at MAXMEASURES.
    const auto rowEnd = [](int first) { return std::min(std::max(first, 1), MAXMEASURES); };
    for (int m = 1; m < end; ++m) {
        const NetworkPoint& p = s.Stn[m];
        // Its first measurements end those of row m. networkEnd() stays below MAXPOINTS, so m + 1
        // is a valid index.
        const NetworkPoint& next = s.Stn[m + 1];
        if (std::fabs(p.X) >= NO_PLAN_BELOW || std::fabs(p.Y) >= NO_PLAN_BELOW) join(m);
        // Its own directions and distances and the points they reach.
        for (int r = rowEnd(p.firstNp); r < rowEnd(next.firstNp); ++r) join(m), join(s.Np[r].n);
        for (int r = rowEnd(p.firstNd); r < rowEnd(next.firstNd); ++r) join(m), join(s.Nd[r].n);
    }
}

void forEachPlanPosition(const ProjectStore& s, bool network, const std::function<void(double X, double Y)>& take) {
    if (network) {
        const PlanRows plan(s);
        for (int i = 1; i < networkEnd(s); ++i)
            if (plan(i)) take(s.Stn[i].X, s.Stn[i].Y);
        return;
    }
    PointRecord point{};
    for (int p = 1; p <= registerEnd(s); ++p)
        if (s.getPointAt(p, point) && hasPlanPosition(point)) take(point.X, point.Y);
}

std::string registerLabel(std::uint32_t registerNumber) {
    const std::string text = registerNumberText(registerNumber);
    const std::size_t first = text.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first);
}

std::string pointLabel(std::int32_t pointNumber) {
    if (pointNumber < 0) return std::to_string(pointNumber);
    return isDetailPoint(pointNumber) ? std::to_string(pointNumber) : registerLabel(registerNumberOf(pointNumber));
}

const std::string& peloxCaption() {
    static const std::string caption = "PELOX";
    return caption;
}

}  // namespace exports
