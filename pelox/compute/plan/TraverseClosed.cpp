// Closed traverses: the walk around one face of the network and the search
// for all faces.
#include "pelox/compute/plan/Traverse.h"

#include "pelox/compute/core/Finders.h"
#include "pelox/compute/plan/ApproxGeometry.h"
#include "pelox/compute/solver/TraverseLinks.h"

#include <vector>

using namespace approx;

namespace {

constexpr int WALK_LIMIT = 900;
constexpr int LONGEST_LOOP = 501;

// The next point after b, arrived at through b's direction row r: the first
// target after r (then from b's first row up to r) that observes b.
int nextOnFace(const ProjectStore& s, int b, int r, int& rNext) {
    for (int q = r + 1; q < npEnd(s, b); ++q)
        if ((rNext = findDirection(s, s.Np[q].n, b)) > 0) return s.Np[q].n;
    for (int q = npBegin(s, b); q <= r; ++q)
        if ((rNext = findDirection(s, s.Np[q].n, b)) > 0) return s.Np[q].n;
    return 0;
}

struct ClosedSearch {
    ProjectStore& s;
    int mode;
    std::vector<float> fb, fx, fy;
    bool full = false;

    explicit ClosedSearch(ProjectStore& store, int m)
        : s(store), mode(m), fb(TRAVERSE_TABLE_LIMIT + 1), fx(TRAVERSE_TABLE_LIMIT + 1),
          fy(TRAVERSE_TABLE_LIMIT + 1) {}

    enum class Outcome { Found, LeftOut, Rejected };

    // Computes the loop pathList[i1..j1] of `points` points. A loop with a
    // leg without length is only named in the listing; it and a rejected
    // loop take their count back.
    Outcome compute(int i1, int j1, int points) {
        if (s.closedTraverseCount >= TRAVERSE_TABLE_LIMIT) {
            if (!full)
                s.protocolText += cp1251::format("      --->  Много затворени полигони.  Сумирането е прекратено !\n");
            full = true;
            return Outcome::Rejected;
        }
        const int before = s.closedTraverseCount;
        ++s.closedTraverseCount;
        TraverseMisclosures m;
        const std::string text = Poligon(s, i1, j1, mode, m);
        if (text.empty() || m.legWithoutLength) {
            s.closedTraverseCount = before;
            if (m.legWithoutLength && mode <= 0) s.listingFile.write(text);
            return m.legWithoutLength ? Outcome::LeftOut : Outcome::Rejected;
        }
        if (mode <= 0) {
            const int c = s.closedTraverseCount;
            fb[c] = static_cast<float>(std::sqrt(m.pFb) * m.Fb * 10000.0);
            fx[c] = static_cast<float>(std::sqrt(m.pFx) * m.Fx * 1000.0);
            fy[c] = static_cast<float>(std::sqrt(m.pFy) * m.Fy * 1000.0);
            s.listingFile.printf("\n%48s%3d\n%21d точки    ", cp1251::lit("Затворен  полигон №"), c, points);
            s.listingFile.write(text);
        }
        return Outcome::Found;
    }

    // Works off the closed walk pathList[1..e]; true when a traverse was found
    // (also one left out for a leg without length).
    bool workOffWalk(int e) {
        bool found = false;
        while (e > 3 && e < LONGEST_LOOP && !full) {
            int i1 = 0, j1 = 0;
            if (!traverse::findRepeatedPair(s, e, i1, j1)) break;
            if (i1 == 1) {
                // A loop left out still counts for the junction bookkeeping.
                if (compute(1, e, e - 1) != Outcome::Rejected) found = true;
                break;
            }
            if (j1 - i1 > 2) {
                const Outcome o = compute(i1, j1, j1 - i1);
                if (o == Outcome::Rejected) break;
                found = true;
            }
            e = traverse::dropPositions(s, e, i1, j1);
        }
        return found;
    }
};

}  // namespace

int walkClosedTraverse(ProjectStore& s, int a, int b) {
    int r = findDirection(s, b, a);
    if (r == 0) return -1;
    s.pathList[1] = a;
    s.pathList[2] = b;
    int p = 2;
    for (;;) {
        int rNext = 0;
        const int c = nextOnFace(s, b, r, rNext);
        if (c == 0) return -1;
        if (p > WALK_LIMIT) {
            s.protocolText += cp1251::format("      --->  Много голям полигон \n");
            return -p;
        }
        s.pathList[++p] = c;
        r = rNext;
        b = c;
        if (c == a) return p;
    }
}

int findClosedTraverses(ProjectStore& s, int mode) {
    const int N = s.networkPointCount;
    s.closedTraverseCount = 0;
    s.closedTraverses[0].labelX = 0.0;
    s.closedTraverses[0].labelY = 0.0;
    if (mode <= 0) s.protocolText += cp1251::format("            Сумиране на затворени полигони  ");
    if (!envelope::planTablesValid(s, nullptr)) {  // nothing to walk safely: an empty table
        ++s.closedTraverseCount;
        return 1;
    }
    std::vector<int> degree(static_cast<size_t>(N) + 1, 0);
    for (int i = 1; i < N; ++i)
        for (int r = npBegin(s, i); r < npEnd(s, i); ++r)
            if (findDirection(s, s.Np[r].n, i) > 0) ++degree[i];
    auto oldJunction = [&](int point, int i) { return degree[point] >= 3 && point <= i; };

    ClosedSearch search(s, mode);
    for (int i = 1; i < N && !search.full; ++i) {
        if (degree[i] < 3) continue;
        bool found = false;
        for (int r = npBegin(s, i); r < npEnd(s, i) && !search.full; ++r) {
            const int o = s.Np[r].n;
            if (oldJunction(o, i)) continue;
            const int e = walkClosedTraverse(s, i, o);
            if (e < 4 || s.pathList[e] != s.pathList[1]) continue;
            bool passesOld = false;
            for (int p = 3; p < e && !passesOld; ++p) passesOld = oldJunction(s.pathList[p], i);
            if (passesOld) continue;
            if (search.workOffWalk(e)) found = true;
        }
        if (!found) degree[i] = 0;
    }
    if (mode <= 0)
        traverse::writeTraverseEstimates(s, 9, s.closedTraverseCount, search.fb.data(), search.fx.data(),
                                         search.fy.data(), 3, false);
    ++s.closedTraverseCount;
    return 1;
}

int reduceToSimpleLoop(ProjectStore& s, int e) {
    while (e > 3) {
        int i1 = 0, j1 = 0;
        if (!traverse::findRepeatedPair(s, e, i1, j1)) return 0;
        if (i1 == 1) return e;
        e = traverse::dropPositions(s, e, i1, j1);
    }
    return 0;
}
