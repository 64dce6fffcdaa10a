#include "pelox/compute/plan/approx/Twins.h"

#include "pelox/compute/core/NetworkPointName.h"
#include "pelox/compute/plan/approx/JointSolve.h"
#include "pelox/compute/plan/approx/Measure.h"
#include "pelox/compute/plan/approx/Stage.h"
#include "pelox/platform/Cp1251.h"
#include "pelox/store/ProjectStore.h"

#include <utility>
#include <vector>

namespace approx {

namespace {

// So many waiting points are computed on from both solutions before the
// first of them stops the stage.
constexpr int POINTS_TRIED = 8;

// So many runs are computed on, nested ones included, for one decision:
// each solution is carried on through the twins it leads to until the
// observations decide, but a chain of twins doubles the runs at each link.
constexpr int RUNS_PER_DECISION = 32;

// A run computed on from one solution of a waiting point.
struct Candidate {
    Run run;
    bool fits = false;
};

// How the waiting points of a run were decided.
struct Decision {
    enum Result { Kept, BothFit, NeitherFits, NoneTried };
    Result result = NoneTried;
    int point = 0;  // Kept: the point decided; else the first tried
};

Decision decide(const Network& net, Run& run, int& budget);

// Places the point at `at` and computes the network on, deciding the twins
// that this leads to while the budget lasts; then solves the points so
// placed together, the points placed before held: both candidates of a
// point stand on the same footing. It fits where the observations that
// touch those points fit within their a-priori errors; a run that a local
// frame stopped does not, nor one where a twin it leads to fits with
// neither of its solutions.
Candidate computeOn(const Network& net, const Run& from, int point, const Solution& at, int& budget) {
    Candidate c{from};
    --budget;
    c.run.place(net.s, point, at);
    for (;;) {
        if (!placeEveryPoint(net, c.run)) return c;
        if (c.run.waiting.empty() || budget <= 0) break;
        const Decision d = decide(net, c.run, budget);
        if (d.result == Decision::NeitherFits) return c;
        if (d.result != Decision::Kept) break;
    }
    const View v = networkView(net);
    std::vector<char> since(static_cast<std::size_t>(net.N), 0), none = since;
    for (int i = 1; i < net.N; ++i) since[i] = c.run.placement.placed(i) && !from.placement.placed(i);
    Placement solved = c.run.placement;
    JointSolve solve(v, solved, since, none);
    solve.solve(solved);
    c.fits = fitsWithin(misfitsTouching(v, solved, since), solve.redundancy());
    return c;
}

// Tries the waiting points of `run` in row order; the first whose two runs
// decide gives `run` its run, with the listing's lines of the decision.
Decision decide(const Network& net, Run& run, int& budget) {
    const ProjectStore& s = net.s;
    const std::vector<std::pair<int, Twin>> waiting(run.waiting.begin(), run.waiting.end());
    int tried = 0;
    Decision first;
    for (const auto& [point, twin] : waiting) {
        if (run.placement.placed(point) || tried >= POINTS_TRIED || budget < 2) continue;
        ++tried;
        Candidate one = computeOn(net, run, point, twin.at[0], budget);
        Candidate two = computeOn(net, run, point, twin.at[1], budget);
        if (one.fits != two.fits) {
            Candidate& kept = one.fits ? one : two;
            const Solution& at = one.fits ? twin.at[0] : twin.at[1];
            Record decision;
            decision.list("\t   ---> Точка %s има две решения: %.3lf %.3lf и %.3lf %.3lf\n", stnName(s, point).c_str(),
                          twin.at[0].X, twin.at[0].Y, twin.at[1].X, twin.at[1].Y);
            decision.list("\t        Остава %.3lf %.3lf: с другото решение измерванията в мрежата не пасват\n", at.X,
                          at.Y);
            kept.run.record.listing.insert(run.record.listing.size(), decision.listing);
            run = std::move(kept.run);
            return Decision{Decision::Kept, point};
        }
        if (tried == 1) first = Decision{one.fits ? Decision::BothFit : Decision::NeitherFits, point};
    }
    return first;
}

// The method's words for a point with two solutions.
std::string methodWords(const ProjectStore& s, const Solution& at) {
    const std::string a = stnName(s, at.from[0]), b = stnName(s, at.from[1]), c = stnName(s, at.from[2]);
    switch (at.how) {
    case How::Linear: return cp1251::format("линейна засечка от %s и %s", a.c_str(), b.c_str());
    case How::LinearAngular: return cp1251::format("линейно-ъглова засечка от %s и %s", a.c_str(), b.c_str());
    case How::RayAndAngle: return cp1251::format("лъч от %s и ъгъл към %s и %s", a.c_str(), b.c_str(), c.c_str());
    default: return cp1251::format("засечка от %s и %s", a.c_str(), b.c_str());
    }
}

// The listing's lines of a point that nothing decides for, and the reason of
// the stop.
TwinVerdict undecided(const ProjectStore& s, Record& r, int point, const Twin& twin, bool bothFit) {
    const Solution &one = twin.at[0], &two = twin.at[1];
    const std::string name = stnName(s, point);
    const char* verdict = bothFit ? cp1251::lit("измерванията не избират между двете")
                                  : cp1251::lit("измерванията в мрежата не пасват на нито едно от двете");
    if (one.how == How::LinearAngular) {
        r.tell("      --->  Нееднозначна линеино-ъглова засечка. Вижте подробния анализ!\n");
        r.list("\t   --->  Нееднозначна линеино-ъглова засечка! \n");
    }
    const char* gives = one.how == How::Linear          ? cp1251::lit("линейната засечка дава")
                        : one.how == How::LinearAngular ? cp1251::lit("линейно-ъгловата засечка дава")
                                                        : cp1251::lit("лъчът и ъгълът дават");
    r.list("\t  --->  Точка %s: %s %.3lf %.3lf или %.3lf %.3lf, %s\n", name.c_str(), gives, one.X, one.Y, two.X, two.Y,
           verdict);
    TwinVerdict v;
    v.point = point;
    v.reason = methodWords(s, one) +
               cp1251::format(" с две решения (%.3lf %.3lf или %.3lf %.3lf), ", one.X, one.Y, two.X, two.Y) +
               (bothFit ? cp1251::format("без измерване, което да избере едното")
                        : cp1251::format("измерванията в мрежата не пасват на нито едно"));
    return v;
}

}  // namespace

TwinVerdict decideWaitingPoint(const Network& net, Run& run) {
    int budget = RUNS_PER_DECISION;
    const Decision d = decide(net, run, budget);
    if (d.result == Decision::Kept) return TwinVerdict{true, 0, {}};
    for (const auto& [point, twin] : run.waiting)
        if (!run.placement.placed(point))
            return undecided(net.s, run.record, point, twin, d.result != Decision::NeitherFits);
    return TwinVerdict{};
}

}  // namespace approx
