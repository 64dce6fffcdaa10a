// Included traverses: from an oriented given point to another one.
#include "pelox/compute/plan/Traverse.h"

#include "pelox/compute/core/ComputeHost.h"
#include "pelox/compute/core/Finders.h"
#include "pelox/compute/plan/ApproxGeometry.h"
#include "pelox/compute/solver/TraverseLinks.h"

#include <vector>

using namespace approx;

namespace {

constexpr int INCLUDED_COUNT_LIMIT = 4000;
constexpr int LONGEST_TRAVERSE = 500;
constexpr double USABLE_LINEAR_M = 30.0;

// Breadth-first levels from s0 (level 1) over the links of the plan network;
// the first step leaves the given points out. Returns the deepest level.
int levelFrom(const ProjectStore& s, int s0, std::vector<int>& level) {
    const int N = s.networkPointCount;
    level.assign(static_cast<size_t>(N) + 1, 0);
    level[s0] = 1;
    int L = 1;
    for (;;) {
        bool added = false;
        for (int i = 1; i < N; ++i) {
            if (level[i] != L) continue;
            for (int r = npBegin(s, i); r < npEnd(s, i); ++r) {
                const int t = s.Np[r].n;
                if (level[t] != 0) continue;
                if (L == 1 && t < s.firstNewPoint) continue;
                if (findDirection(s, t, i) > 0 &&
                    (findDistance(s, i, t) > 0 || findDistance(s, t, i) > 0)) {
                    level[t] = L + 1;
                    added = true;
                }
            }
        }
        if (!added) return L;
        ++L;
    }
}

}  // namespace

int findIncludedTraverses(ProjectStore& s, ComputeHost& host, int s0, int first, int end, int& count, float* fb,
                          float* fx, float* fy) {
    std::vector<int> level;
    if (levelFrom(s, s0, level) < 3) return 1;
    for (int j = first; j < end; ++j) {
        if (level[j] < 3 || !isOriented(s, j)) continue;
        const int P = level[j];
        if (count > INCLUDED_COUNT_LIMIT) {
            host.showMessage(ComputeHost::MessageKind::Information, cp1251::lit("Голям брой включени полигони"),
                             cp1251::format("%d", count));
            return 1;
        }
        if (P > LONGEST_TRAVERSE || !traverse::chainDownLevels(s, level, j, s.pathList, 0)) continue;
        ++count;
        s.listingFile.printf("\n%48s %4d \n %21d точки    ", cp1251::lit("Включен  полигон №"), count, P);
        TraverseMisclosures m;
        const std::string text = Poligon(s, 1, P, 0, m);
        s.listingFile.write(text);
        if (!text.empty() && !m.legWithoutLength && std::fabs(m.Fx) < USABLE_LINEAR_M && std::fabs(m.Fy) < USABLE_LINEAR_M) {
            fb[count] = static_cast<float>(std::sqrt(m.pFb) * m.Fb * 10000.0);
            fx[count] = static_cast<float>(std::sqrt(m.pFx) * m.Fx * 1000.0);
            fy[count] = static_cast<float>(std::sqrt(m.pFy) * m.Fy * 1000.0);
        } else {
            --count;
        }
    }
    return 1;
}

int sumIncludedTraverses(ProjectStore& s, ComputeHost& host) {
    s.protocolText += cp1251::format("            Сумиране  на включени полигони  ");
    int count = 0;
    std::vector<float> fb(TRAVERSE_TABLE_LIMIT + 1), fx(TRAVERSE_TABLE_LIMIT + 1), fy(TRAVERSE_TABLE_LIMIT + 1);
    for (int s0 = 1; s0 <= s.firstNewPoint - 2; ++s0) {
        if (!isOriented(s, s0)) continue;
        findIncludedTraverses(s, host, s0, s0 + 1, s.firstNewPoint, count, fb.data(), fx.data(), fy.data());
        if (count > INCLUDED_COUNT_LIMIT) {
            s.protocolText += cp1251::format("      --->  Много включени полигони.  Сумирането е прекратено !\n");
            break;
        }
    }
    if (count < 2) {
        s.protocolText += "\n";
        return 1;
    }
    traverse::writeTraverseEstimates(s, 6, count, fb.data(), fx.data(), fy.data(), 2, true);
    return 1;
}
