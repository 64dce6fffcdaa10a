#include "pelox/compute/plan/approx/Rounds.h"

#include "pelox/compute/plan/approx/Drift.h"
#include "pelox/compute/plan/approx/JointSolve.h"
#include "pelox/compute/plan/approx/Measure.h"
#include "pelox/store/ProjectStore.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace approx {

Run runOn(const Placement& placement) {
    Run run;
    run.placement = placement;
    return run;
}

bool Run::place(const ProjectStore& s, int i, const Solution& at, bool unchecked) {
    Made made = at.made();
    made.unchecked = unchecked;
    if (!placement.place(i, at.X, at.Y, made)) return false;
    waiting.erase(i);
    listPlaced(record, s, placement, i);
    return true;
}

int chooseSolution(const View& v, const Placement& p, int i, const std::vector<Solution>& at) {
    std::vector<std::vector<Misfit>> misfits;
    for (const Solution& sol : at) misfits.push_back(misfitsOf(v, Positions(p, i, sol.X, sol.Y), i));
    for (std::size_t k = 0; k < at.size(); ++k) {
        bool chosen = true;
        for (std::size_t j = 0; j < at.size() && chosen; ++j)
            chosen = j == k || preferred(misfits[k], misfits[j]) == 0;
        if (chosen) return static_cast<int>(k);
    }
    return -1;
}

namespace {

using Proposer = Proposal (*)(const View&, const Placement&, int);

// The two solutions a waiting point is named with: the first two that no
// other solution is preferred to.
Twin twinOf(const View& v, const Placement& p, int i, const std::vector<Solution>& at) {
    std::vector<std::size_t> kept;
    for (std::size_t k = 0; k < at.size() && kept.size() < 2; ++k) {
        bool beaten = false;
        const std::vector<Misfit> mine = misfitsOf(v, Positions(p, i, at[k].X, at[k].Y), i);
        for (std::size_t j = 0; j < at.size() && !beaten; ++j)
            beaten = j != k && preferred(misfitsOf(v, Positions(p, i, at[j].X, at[j].Y), i), mine) == 0;
        if (!beaten) kept.push_back(k);
    }
    for (std::size_t k = 0; kept.size() < 2 && k < at.size(); ++k)
        if (kept.empty() || kept[0] != k) kept.push_back(k);
    return Twin{{at[kept[0]], at[kept[1]]}};
}

// Where the two solutions of a twin are one for the adjustment, the point
// between them; else a solution with no coordinates. Both meet the
// observations exactly, and the point between them misses them by about
// (half their distance)^2 / (2 D), D the shortest sight to the points they
// are computed from: within a distance's a-priori error over that sight,
// the observations cannot tell the three apart, and the adjustment moves
// from there to where all of them fit. A narrow solution is never taken,
// close or not.
Solution withinReach(const View& v, const Placement& p, const Twin& twin) {
    const Solution &a = twin.at[0], &b = twin.at[1];
    if (a.narrow || b.narrow) return Solution{};
    double shortest = std::numeric_limits<double>::infinity();
    for (const int f : a.from)
        if (f > 0 && p.placed(f)) shortest = std::min(shortest, std::hypot(a.X - p.X[f], a.Y - p.Y[f]));
    const double half = 0.5 * std::hypot(a.X - b.X, a.Y - b.Y);
    if (!std::isfinite(shortest) || !(half * half / (2.0 * shortest) <= distanceError(v.net, shortest) / 1000.0))
        return Solution{};
    Solution one = a;
    one.X = 0.5 * (a.X + b.X);
    one.Y = 0.5 * (a.Y + b.Y);
    return one;
}

// From this count on a growing frame grows in sweeps and is solved as it
// grows (GrowingFrame); below it, the chains are too short to drift.
constexpr int LARGE_FRAME = 100;
// The points of so many last sweeps are solved together. Over two, the
// errors still grew from sweep to sweep across a grid of 60 x 60 and its
// front came metres off; over eight they stay within a metre.
constexpr int SETTLED_SWEEPS = 8;

}  // namespace

bool isLargeFrame(const View& v, const Placement& p) {
    int placed = 0;
    for (int i = 1; i < v.N() && placed < LARGE_FRAME; ++i) placed += p.placed(i);
    return placed >= LARGE_FRAME;
}

namespace {

// The points of a large frame's last sweeps solved together, the points
// before them and the frame's datum held; their coordinates and the
// orientations of the oriented stations taken where the solution settles,
// each point keeping how it was placed.
void settleFrame(const View& v, Run& run) {
    GrowingFrame& f = run.frame;
    if (f.seed == 0 || !isLargeFrame(v, run.placement)) return;
    const int N = v.N();
    std::vector<char> movable(static_cast<std::size_t>(N), 0), held(static_cast<std::size_t>(N), 0);
    f.since.resize(static_cast<std::size_t>(N), 0);
    ++f.settles;
    for (int i = 1; i < N; ++i) {
        if (run.placement.placed(i) && f.since[i] == 0) f.since[i] = f.settles;
        movable[i] = run.placement.placed(i) && f.since[i] > f.settles - SETTLED_SWEEPS;
    }
    movable[f.seed] = 0;
    if (f.nominalEnd > 0) movable[f.nominalEnd] = 0;
    else held[f.seed] = 1;
    JointSolve solve(v, run.placement, movable, held);
    Placement solved = run.placement;
    if (!solve.solve(solved)) return;
    for (int i = 1; i < N; ++i) {
        if (movable[i]) run.placement.place(i, solved.X[i], solved.Y[i], run.placement.made[i]);
        if (run.placement.oriented(i) && solve.orientation(i) >= 0.0) run.placement.orient(i, solve.orientation(i));
    }
}

// One sweep of a method over the points without coordinates, in row order;
// true when it placed one. A point placed early serves the points after it,
// but in a large growing frame only from the next sweep on.
bool sweep(const View& v, Run& run, Proposer propose, LastCall& call) {
    bool placed = false;
    Placement before;
    bool inSweeps = false;
    int toLarge = LARGE_FRAME;  // points to place before a growing frame is large
    if (run.frame.seed > 0)
        for (int i = 1; i < v.N() && toLarge > 0; ++i) toLarge -= run.placement.placed(i);
    for (int i = 1; i < v.N(); ++i) {
        if (run.placement.placed(i) || !v.net.inPlan(i)) continue;
        if (!inSweeps && run.frame.seed > 0 && toLarge <= 0) {
            before = run.placement;
            inSweeps = true;
        }
        const Proposal proposal = propose(v, inSweeps ? before : run.placement, i);
        run.record.listing += proposal.said.listing;
        run.record.protocol += proposal.said.protocol;
        if (proposal.at.empty()) continue;
        const int k = proposal.at.size() == 1 ? 0 : chooseSolution(v, run.placement, i, proposal.at);
        if (k < 0) {
            const Twin twin = twinOf(v, run.placement, i, proposal.at);
            if (const Solution one = withinReach(v, run.placement, twin); one.X > 0.0) {
                if (run.place(v.s(), i, one)) {
                    placed = true;
                    --toLarge;
                    settleDrift(v, run, i);
                }
                continue;
            }
            run.waiting[i] = twin;
            call.twins.emplace_back(i, twin);
            continue;
        }
        if (proposal.at[k].narrow) continue;
        if (run.place(v.s(), i, proposal.at[k])) {
            placed = true;
            --toLarge;
            settleDrift(v, run, i);
        }
    }
    return placed;
}

}  // namespace

void callMethod(const View& v, Run& run, Call c) {
    LastCall& last = run.calls[static_cast<int>(c)];
    if (last.version == run.placement.version) {
        run.record.listing += last.said.listing;
        run.record.protocol += last.said.protocol;
        for (const auto& [i, twin] : last.twins) run.waiting[i] = twin;
        return;
    }
    const long before = run.placement.version;
    const std::size_t listed = run.record.listing.size(), told = run.record.protocol.size();
    LastCall call;
    switch (c) {
    case Call::Polar:
        while (sweep(v, run, polarStation, call)) settleFrame(v, run);
        while (sweep(v, run, polarTarget, call)) settleFrame(v, run);
        break;
    case Call::Forward:
        while (sweep(v, run, forwardIntersection, call)) settleFrame(v, run);
        break;
    case Call::Resection:
        while (sweep(v, run, resection, call)) settleFrame(v, run);
        break;
    case Call::Linear:
        while (sweep(v, run, linearIntersection, call)) settleFrame(v, run);
        break;
    case Call::LinearAngular:
        if (sweep(v, run, linearAngularIntersection, call)) settleFrame(v, run);
        break;
    case Call::RayAndAngle:
        while (sweep(v, run, rayAndAngle, call)) settleFrame(v, run);
        break;
    }
    if (run.placement.version != before) {
        last = LastCall{};
        return;
    }
    call.version = run.placement.version;
    call.said.listing = run.record.listing.substr(listed);
    call.said.protocol = run.record.protocol.substr(told);
    last = std::move(call);
}

int orientPlaced(const View& v, Run& run) {
    const ProjectStore& s = v.s();
    int oriented = 0;
    for (int c = v.firstNew; c < v.N(); ++c) {
        if (!run.placement.placed(c) || run.placement.oriented(c) || !isStation(s, c)) continue;
        double O = 0.0;
        if (!meanOrientation(v, Positions(run.placement), c, O)) continue;
        run.placement.orient(c, O);
        ++oriented;
    }
    return oriented;
}

int runRounds(const View& v, Run& run) {
    constexpr Call order[] = {Call::Polar,  Call::Forward,       Call::Resection,
                              Call::Linear, Call::LinearAngular, Call::RayAndAngle};
    int rounds = 0;
    for (int changes = 1; changes > 0; ++rounds) {
        changes = 0;
        for (int c = v.firstNew; c < v.N(); ++c) {
            if (!v.toPlace(run.placement, c)) continue;
            for (const Call call : order) {
                callMethod(v, run, call);
                if (run.placement.placed(c)) {
                    ++changes;
                    break;
                }
            }
        }
        changes += orientPlaced(v, run);
    }
    return rounds;
}

}  // namespace approx
