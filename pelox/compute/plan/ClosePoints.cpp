/*
 * Finds close pairs by sorting the plan points on X and comparing each only with the followers
 * inside the limit's X window, which spares testing every pair. A pair with no direction or
 * distance either way is written to both the protocol and the listing. The line for infinitely
 * close points is only formatted here; its caller has to write it.
 */
#include "pelox/compute/plan/ClosePoints.h"

#include "pelox/compute/core/Finders.h"
#include "pelox/compute/core/NetworkPointName.h"
#include "pelox/compute/core/PlanNetwork.h"
#include "pelox/platform/Cp1251.h"

#include <algorithm>
#include <cmath>
#include <vector>

std::string closePointsLine(const ProjectStore& s, int a, int b) {
    return cp1251::format("      ---> Безкрайно близки точки: %s - %s !!!\n",
                          networkPointName(s, s.Stn[a].number).c_str(), networkPointName(s, s.Stn[b].number).c_str());
}

namespace {

// More pairs than this are counted but not named: by then the coordinates
// themselves are wrong, not a number or two.
constexpr int NAMED_PAIRS_LIMIT = 100;

bool observedBetween(const ProjectStore& s, int a, int b) {
    return findDirection(s, a, b) || findDirection(s, b, a) || findDistance(s, a, b) || findDistance(s, b, a);
}

}  // namespace

int reportClosePoints(ProjectStore& s) {
    const int N = s.networkPointCount;
    std::vector<int> byX;
    for (int c = 1; c < N; ++c)
        if (inPlanNetwork(s, c)) byX.push_back(c);
    std::sort(byX.begin(), byX.end(), [&s](int a, int b) { return s.Stn[a].X < s.Stn[b].X; });
    int pairs = 0;
    // The first follower at or beyond the limit in X ends the inner loop, as later ones lie no
    // nearer: from X 10.0, 10.3, 10.6 the first point meets only the second.
    for (size_t i = 0; i < byX.size(); ++i)
        for (size_t j = i + 1; j < byX.size() && s.Stn[byX[j]].X - s.Stn[byX[i]].X < CLOSE_POINTS_M; ++j) {
            const int a = std::min(byX[i], byX[j]), b = std::max(byX[i], byX[j]);
            const double distance = std::hypot(s.Stn[a].X - s.Stn[b].X, s.Stn[a].Y - s.Stn[b].Y);
            if (distance >= CLOSE_POINTS_M || observedBetween(s, a, b)) continue;
            // Counted before the test, so the returned number includes the unnamed pairs.
            if (++pairs > NAMED_PAIRS_LIMIT) continue;
            const std::string line =
                cp1251::format("      ---> Близки точки без измерване помежду им: %s - %s  %.3lf m\n",
                               networkPointName(s, s.Stn[a].number).c_str(),
                               networkPointName(s, s.Stn[b].number).c_str(), distance);
            s.protocolText += line;
            s.listingFile.write(line);
        }
    return pairs;
}
