/*
 * Gives approximate heights to points that lack one, spreading outwards from points that have one.
 * Each sweep takes the weighted mean over a point's neighbours with known heights, and
 * computeApproximateHeights repeats sweeps until one changes nothing. A height found in a sweep is
 * used at once by the points after it.
 */
#include "pelox/compute/levelling/Ponm.h"

#include "pelox/compute/core/NetworkPointName.h"
#include "pelox/compute/core/Weights.h"
#include "pelox/compute/levelling/LevelLine.h"
#include "pelox/platform/Cp1251.h"

#include <cmath>

using namespace levelling;

namespace {

// One sweep over the points without height; true when it gave one a height.
bool sweep(ProjectStore& s) {
    bool changed = false;
    for (int q = 1; q < s.networkPointCount; ++q) {
        if (pointHasHeight(s, q)) continue;
        double W = 0.0, S = 0.0;
        int from = 0;
        for (int r = nhBegin(s, q); r < nhEnd(s, q); ++r) {
            const int a = s.Nh[r].n;
            if (!pointHasHeight(s, a)) continue;
            const LinkRows l = linkRows(s, q, a);
            const double w1 = l.k1 > 0 ? Ph(s, q, a) : 0.0;
            const double w2 = l.k2 > 0 ? Ph(s, a, q) : 0.0;
            const double g = w1 + w2;
            if (!(g > 0.0) || !std::isfinite(g)) continue;
            // Mean difference from q to a, the reverse measurement entering with its sign turned.
            // With weights 1, h1 2.000 and h2 -2.004, e is 2.002, so a at 100.000 puts q at
            // 97.998.
            const double e = (w1 * l.h1 - w2 * l.h2) / g;
            S += g * (s.Stn[a].H - e);
            W += g;
            // Only the last contributing neighbour is named in the listing, even when several were
            // averaged.
            from = a;
        }
        if (W > 1e-9 && std::isfinite(S / W)) {
            s.Stn[q].H = S / W;
            s.listingFile.printf("      %11s    H=%9.4lf  Определена от %-11s\n", stnName(s, q).c_str(), s.Stn[q].H,
                                 stnName(s, from).c_str());
            changed = true;
        }
    }
    return changed;
}

}  // namespace

int computeApproximateHeights(ProjectStore& s) {
    while (sweep(s)) {
    }
    return 1;
}
