// Included traverses: from an oriented given point to another one.
#include "pelox/compute/plan/Traverse.h"

#include "pelox/compute/core/ComputeHost.h"
#include "pelox/compute/core/Finders.h"
#include "pelox/compute/plan/ApproxGeometry.h"
#include "pelox/compute/solver/TraverseLinks.h"

#include <vector>

using namespace approx;

namespace {

// Checked before a traverse is counted, so count can reach 4001 before the search stops; fb, fx
// and fy need a slot at that index.
constexpr int INCLUDED_COUNT_LIMIT = 4000;
constexpr int LONGEST_TRAVERSE = 500;
// In metres. A traverse that misses by this much or more in X or Y stays in the listing but is
// left out of the estimates.
constexpr double USABLE_LINEAR_M = 30.0;

// The breadth-first levels of one search and the points they reached: the
// next search clears only those, not the whole network.
struct LevelWork {
    // Indexed by point number: 0 is not reached, 1 the start, and otherwise the number of points
    // on a shortest chain from the start.
    std::vector<int> level;
    std::vector<int> reached;  // in level order
    // Of each direction row i -> t: t where t observes i, with a distance
    // either way, else 0. Every search asks it of the same rows.
    std::vector<int> linkedBack;
    // The traverses share most of their legs.
    PoligonLegs legs;
};

// Breadth-first levels from s0 (level 1) over the links of the plan network;
// the first step leaves the given points out. Returns the deepest level.
int levelFrom(const ProjectStore& s, int s0, LevelWork& w) {
    const size_t size = static_cast<size_t>(s.networkPointCount) + 1;
    if (w.level.size() != size) {
        w.level.assign(size, 0);
    } else {
        // Relies on reached still holding the previous search's points, so it must run before the
        // clear below.
        for (const int p : w.reached) w.level[static_cast<size_t>(p)] = 0;
    }
    w.reached.clear();
    if (w.linkedBack.empty()) w.linkedBack = traverse::planLinksBack(s);
    w.level[static_cast<size_t>(s0)] = 1;
    w.reached.push_back(s0);
    size_t first = 0;
    for (int L = 1;; ++L) {
        // Fixed before the loop, because the points appended in it belong to level L + 1 and must
        // wait for the next round.
        const size_t end = w.reached.size();
        for (size_t k = first; k < end; ++k) {
            const int i = w.reached[k];
            for (int r = npBegin(s, i); r < npEnd(s, i); ++r) {
                const int t = w.linkedBack[static_cast<size_t>(r)];
                if (t == 0 || w.level[static_cast<size_t>(t)] != 0) continue;
                // Keeps a direct sight between two given points from counting as a traverse. Given
                // points met from level 2 on are accepted.
                if (L == 1 && t < s.firstNewPoint) continue;
                w.level[static_cast<size_t>(t)] = L + 1;
                w.reached.push_back(t);
            }
        }
        if (w.reached.size() == end) return L;
        first = end;
    }
}

int includedTraversesFrom(ProjectStore& s, ComputeHost& host, LevelWork& w, int s0, int first, int end, int& count,
                          float* fb, float* fx, float* fy) {
    if (levelFrom(s, s0, w) < 3) return 1;
    const std::vector<int>& level = w.level;
    for (int j = first; j < end; ++j) {
        // Level 0 is a point not reached. A given point has level 3 at least: start, one new
        // point, end makes levels 1, 2, 3 and P = 3.
        if (level[j] < 3 || !isOriented(s, j)) continue;
        const int P = level[j];
        if (count > INCLUDED_COUNT_LIMIT) {
            host.showMessage(ComputeHost::MessageKind::Information, cp1251::lit("Голям брой включени полигони"),
                             cp1251::format("%d\n\n"
                                            "Толкова включени полигона (ходове от дадена до дадена точка) са\n"
                                            "намерени, когато сумирането спира при границата от %d.\n"
                                            "Оценката на точността от включените полигони е само по тях.\n"
                                            "За оценка по всички изчислете мрежата на части, с по-малко дадени точки.",
                                            count, INCLUDED_COUNT_LIMIT));
            return 1;
        }
        if (P > LONGEST_TRAVERSE || !traverse::chainDownLevels(s, level, j, s.pathList, 0, w.linkedBack)) continue;
        ++count;
        s.listingFile.printf("\n%48s %4d \n %21d точки    ", cp1251::lit("Включен  полигон №"), count, P);
        TraverseMisclosures m;
        // Mode 0 keeps the traverse out of the closed traverse table, yet Poligon may still give
        // coordinates to new points on it that have none.
        const std::string text = Poligon(s, 1, P, 0, m, w.legs);
        s.listingFile.write(text);
        // A leg without length returns a message, not an empty text, so it needs its own test.
        if (!text.empty() && !m.legWithoutLength && std::fabs(m.Fx) < USABLE_LINEAR_M &&
            std::fabs(m.Fy) < USABLE_LINEAR_M) {
            // Each misclosure is scaled by the root of its weight, which makes traverses of
            // different length comparable. Fb goes from gon to cc: with Qb = 4 the weight is 0.25,
            // and Fb = 0.0020 gon gives 0.5 * 20 = 10.
            fb[count] = static_cast<float>(std::sqrt(m.pFb) * m.Fb * 10000.0);
            fx[count] = static_cast<float>(std::sqrt(m.pFx) * m.Fx * 1000.0);
            fy[count] = static_cast<float>(std::sqrt(m.pFy) * m.Fy * 1000.0);
        } else {
            // Gives the number back, so the next traverse is listed under it and the arrays stay
            // without gaps.
            --count;
        }
    }
    return 1;
}

}  // namespace

int findIncludedTraverses(ProjectStore& s, ComputeHost& host, int s0, int first, int end, int& count, float* fb,
                          float* fx, float* fy) {
    LevelWork w;
    return includedTraversesFrom(s, host, w, s0, first, end, count, fb, fx, fy);
}

int sumIncludedTraverses(ProjectStore& s, ComputeHost& host) {
    s.protocolText += cp1251::format("            Сумиране  на включени полигони  ");
    int count = 0;
    std::vector<float> fb(TRAVERSE_TABLE_LIMIT + 1), fx(TRAVERSE_TABLE_LIMIT + 1), fy(TRAVERSE_TABLE_LIMIT + 1);
    // Shared by all starts, so the back links are built once and legs already worked out are
    // reused.
    LevelWork w;
    // Ends start only after s0, so each pair of given points is tried once; the last given point
    // has no partner left.
    for (int s0 = 1; s0 <= s.firstNewPoint - 2; ++s0) {
        if (!isOriented(s, s0)) continue;
        includedTraversesFrom(s, host, w, s0, s0 + 1, s.firstNewPoint, count, fb.data(), fx.data(), fy.data());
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
