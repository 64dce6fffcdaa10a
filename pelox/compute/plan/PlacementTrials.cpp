#include "pelox/compute/plan/PlacementTrials.h"

#include "pelox/compute/core/NetworkPointName.h"
#include "pelox/compute/plan/StopDiagnosis.h"
#include "pelox/compute/plan/approx/Network.h"
#include "pelox/compute/plan/approx/Placement.h"
#include "pelox/compute/plan/approx/Run.h"
#include "pelox/compute/plan/approx/Stage.h"
#include "pelox/compute/plan/observations/PlanObservation.h"
#include "pelox/compute/solver/EnvelopeNetwork.h"
#include "pelox/platform/Cp1251.h"
#include "pelox/store/ProjectStore.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

using namespace envelope;

namespace plandiag {

namespace {

// The left-out observations must miss the trial's placement by this many
// of their a-priori errors: a trial that places every point with
// observations left out that fit it merely dodged the frame.
constexpr double FAR_BEYOND = 5.0;
// ...and miss it by this many times more than any observation kept: a
// trial whose placement misfits its own observations is no placement.
constexpr double STAND_OUT = 3.0;
// Each trial places the whole network once: the most suspect candidates
// only, as many as keep trials times points below this, so that the stop
// comes within a few seconds on large networks.
constexpr std::size_t TRIAL_POINTS = 20000;
constexpr std::size_t FEWEST_TRIALS = 8;

// The observation tables as they were: rows left out for a trial are put
// back from here.
class Tables {
public:
    explicit Tables(const ProjectStore& s) : N_(s.networkPointCount) {
        for (int m = 1; m <= N_; ++m) firstNp_.push_back(s.Stn[m].firstNp), firstNd_.push_back(s.Stn[m].firstNd);
        np_.assign(s.Np + 1, s.Np + s.Stn[N_].firstNp);
        nd_.assign(s.Nd + 1, s.Nd + s.Stn[N_].firstNd);
    }
    // The rows of station e towards t that `keep` keeps, packed.
    void keepOnly(ProjectStore& s, const std::function<bool(int e, int t)>& keep) const {
        int np = 1, nd = 1;
        for (int e = 1; e < N_; ++e) {
            s.Stn[e].firstNp = np;
            s.Stn[e].firstNd = nd;
            for (int r = firstNp_[e - 1]; r < firstNp_[e]; ++r)
                if (keep(e, np_[r - 1].n)) s.Np[np++] = np_[r - 1];
            for (int r = firstNd_[e - 1]; r < firstNd_[e]; ++r)
                if (keep(e, nd_[r - 1].n)) s.Nd[nd++] = nd_[r - 1];
        }
        s.Stn[N_].firstNp = np;
        s.Stn[N_].firstNd = nd;
    }
    void restore(ProjectStore& s) const {
        for (int m = 1; m <= N_; ++m) s.Stn[m].firstNp = firstNp_[m - 1], s.Stn[m].firstNd = firstNd_[m - 1];
        std::copy(np_.begin(), np_.end(), s.Np + 1);
        std::copy(nd_.begin(), nd_.end(), s.Nd + 1);
    }

private:
    int N_;
    std::vector<int> firstNp_, firstNd_;
    std::vector<NpRow> np_;
    std::vector<NdRow> nd_;
};

double distanceSigma(const ProjectStore& s, int r) {
    const double variance = planobs::distanceAPriori(s, r).variance;
    return variance > 0.0 ? std::sqrt(variance) : 1.0;
}

// Places every point on the tables as they stand, from `start`; false
// where a frame is refused again or a point stays without coordinates.
bool placesEveryPoint(const ProjectStore& s, const approx::Placement& start, approx::Placement& placed) {
    const approx::Network net(s);
    approx::Run run = approx::runOn(start);
    if (!approx::placeEveryPoint(net, run)) return false;
    for (int i = net.firstNew; i < net.N; ++i)
        if (net.inPlan(i) && !run.placement.placed(i) && run.waiting.count(i) == 0) return false;
    placed = run.placement;
    return true;
}

// Do the observations that `left` marks miss the trial's coordinates (in
// Stn) by far, and by far more than any observation kept?
bool leftOutStandOut(const ProjectStore& s, const std::function<bool(int e, int t)>& left) {
    double worstLeft = 0.0, worstKept = 0.0;
    for (const Misfit& m : misfits(s)) {
        double& worst = left(m.station, m.target) ? worstLeft : worstKept;
        worst = std::max(worst, std::fabs(m.ratio()));
    }
    return worstLeft >= FAR_BEYOND && worstLeft >= STAND_OUT * worstKept;
}

}  // namespace

std::string placementTrialLines(ProjectStore& s, const approx::Placement& start) {
    const int N = s.networkPointCount;
    const Tables tables(s);
    std::vector<double> X(static_cast<size_t>(N)), Y(static_cast<size_t>(N));
    for (int i = 1; i < N; ++i) X[i] = s.Stn[i].X, Y[i] = s.Stn[i].Y;
    // The given points (few) first, then every station's set-up; each the
    // most suspect first: those with the most distances measured both ways
    // that differ (which the data alone show), then those whose
    // observations miss the points placed most.
    std::vector<int> twoWay(static_cast<size_t>(N), 0);
    std::vector<double> misfit(static_cast<size_t>(N), 0.0);
    for (const Misfit& m : misfits(s))
        for (const int i : {m.station, m.target})
            // A misfit within the noise suspects nothing.
            if (std::fabs(m.ratio()) >= FAR_BEYOND)
                misfit[static_cast<size_t>(i)] = std::max(misfit[static_cast<size_t>(i)], std::fabs(m.ratio()));
    for (int e = 1; e < N; ++e)
        for (int r = ndBegin(s, e); r < ndEnd(s, e); ++r) {
            const int t = s.Nd[r].n;
            if (t <= e || t >= N) continue;  // each pair once
            for (int q = ndBegin(s, t); q < ndEnd(s, t); ++q)
                if (s.Nd[q].n == e && std::fabs(s.Nd[r].d - s.Nd[q].d) * 1000.0 >=
                                          FAR_BEYOND * std::hypot(distanceSigma(s, r), distanceSigma(s, q)))
                    ++twoWay[static_cast<size_t>(e)], ++twoWay[static_cast<size_t>(t)];
        }
    std::vector<int> candidates;
    for (int g = 1; g < s.firstNewPoint && g < N; ++g) candidates.push_back(-g);
    for (int e = 1; e < N; ++e)
        if (npEnd(s, e) > npBegin(s, e) || ndEnd(s, e) > ndBegin(s, e)) candidates.push_back(e);
    std::stable_sort(candidates.begin(), candidates.end(), [&](int a, int b) {
        if ((a < 0) != (b < 0)) return a < 0;
        const size_t i = static_cast<size_t>(std::abs(a)), j = static_cast<size_t>(std::abs(b));
        return twoWay[i] != twoWay[j] ? twoWay[i] > twoWay[j] : misfit[i] > misfit[j];
    });
    candidates.resize(
        std::min(candidates.size(), std::max(FEWEST_TRIALS, TRIAL_POINTS / static_cast<std::size_t>(std::max(N, 1)))));
    std::string lines;
    for (const int c : candidates) {
        const int point = std::abs(c);
        const std::function<bool(int, int)> left = [&](int e, int t) {
            return c < 0 ? e == point || t == point : e == point;
        };
        tables.keepOnly(s, [&](int e, int t) { return !left(e, t); });
        approx::Placement placed;
        const bool every = placesEveryPoint(s, start, placed);
        tables.restore(s);
        if (!every) continue;
        // The trial's positions; a point it left without none.
        for (int i = 1; i < N; ++i) {
            s.Stn[i].X = placed.placed(i) ? placed.X[i] : 0.0;
            s.Stn[i].Y = placed.placed(i) ? placed.Y[i] : 0.0;
        }
        if (leftOutStandOut(s, left)) {
            lines = cp1251::format(c < 0 ? "      --->  Без измерванията към дадената точка %s всички точки получават "
                                           "приблизителни координати, а те не пасват на тях\n"
                                         : "      --->  Без измерванията от станция %s всички точки получават "
                                           "приблизителни координати, а те не пасват на тях\n",
                                   stnName(s, point).c_str()) +
                    stopLines(s);
        }
        for (int i = 1; i < N; ++i) s.Stn[i].X = X[i], s.Stn[i].Y = Y[i];
        if (!lines.empty()) break;
    }
    return lines;
}

approx::Placement givenPlacement(const ProjectStore& s) {
    approx::Placement p = approx::takePlacement(s);
    for (int i = s.firstNewPoint; i < s.networkPointCount; ++i) p.remove(i);
    return p;
}

}  // namespace plandiag
