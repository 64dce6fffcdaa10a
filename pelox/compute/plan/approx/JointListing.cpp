#include "pelox/compute/plan/approx/JointListing.h"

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

// Did an observation that ties point i to the placed points refuse it
// where the methods had placed it?
bool refusedWhereMethodsPut(const View& v, const Placement& p, int i) {
    for (const Misfit& m : misfitsOf(v, Positions(p), i))
        if (m.rejects()) return true;
    return false;
}

}  // namespace

void listJointMoves(const View& v, Record& record, const Placement& was, const Placement& solved,
                    const std::vector<char>& solvedHere) {
    const ProjectStore& s = v.s();
    int listed = 0, within = 0;
    double largestWithin = 0.0;
    for (int i = 1; i < v.N(); ++i) {
        const double moved = std::hypot(solved.X[i] - was.X[i], solved.Y[i] - was.Y[i]);
        if (!solvedHere[i] || !(moved >= LISTED_MOVE)) continue;
        if (!refusedWhereMethodsPut(v, was, i)) {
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
