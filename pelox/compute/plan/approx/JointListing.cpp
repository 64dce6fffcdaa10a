#include "pelox/compute/plan/approx/JointListing.h"

#include "pelox/compute/core/Finders.h"
#include "pelox/compute/core/NetworkPointName.h"
#include "pelox/compute/plan/approx/Measure.h"
#include "pelox/platform/Cp1251.h"
#include "pelox/store/ProjectStore.h"

#include <algorithm>
#include <cmath>

namespace approx {

namespace {

constexpr const char* JOINT_HEADING =
    "\n\t   Точките, определени една от друга, изравнени по всички свои измервания:\n";

// The points that an observation tying them to the placed points refused
// where the methods had put them: each end of an observation that rejects
// (misfitsOf's observations of a point, out of those that touch the points
// solved). A distance counts at its target only as its station's first to
// that target, as misfitsOf takes it.
std::vector<char> refusedWhereMethodsPut(const View& v, const std::vector<Misfit>& misfits) {
    std::vector<char> refused(static_cast<std::size_t>(v.N()), 0);
    for (const Misfit& m : misfits) {
        if (!m.rejects()) continue;
        refused[m.station] = 1;
        if (!m.distance || findDistance(v.s(), m.station, m.target) == m.row) refused[m.target] = 1;
    }
    return refused;
}

}  // namespace

void listJointMoves(const View& v, Record& record, const Placement& was, const Placement& solved,
                    const std::vector<char>& solvedHere, const std::vector<Misfit>& wasMisfits) {
    const ProjectStore& s = v.s();
    const std::vector<char> refused = refusedWhereMethodsPut(v, wasMisfits);
    int listed = 0, within = 0;
    double largestWithin = 0.0;
    for (int i = 1; i < v.N(); ++i) {
        const double moved = std::hypot(solved.X[i] - was.X[i], solved.Y[i] - was.Y[i]);
        if (!solvedHere[i] || !(moved >= LISTED_MOVE)) continue;
        if (!refused[i]) {
            ++within;
            largestWithin = std::max(largestWithin, moved);
            continue;
        }
        if (listed++ == 0) record.listing += cp1251::lit(JOINT_HEADING);
        record.list(" %11s %11.3lf %11.3lf %8.4lf Уточнена, преместена с %.3lf m\n", stnName(s, i).c_str(), solved.X[i],
                    solved.Y[i], solved.O[i], moved);
    }
    if (within > 0) {
        if (listed == 0) record.listing += cp1251::lit(JOINT_HEADING);
        record.list("\t   Уточнени още %d точки, на които измерванията пасваха и преди: преместени с до %.3lf m\n", within,
                    largestWithin);
    }
}

}  // namespace approx
