#include "pelox/compute/plan/approx/Network.h"

#include "pelox/compute/core/Finders.h"
#include "pelox/compute/core/PlanNetwork.h"
#include "pelox/store/ProjectStore.h"

#include <algorithm>

namespace approx {

namespace {

// Counting sort of the rows by target; `firstOnly` keeps one row per station
// and target. Rows aimed outside 1..N-1 are left out.
template <typename RowsOf, typename TargetOf>
RowsByTarget rowsByTarget(const ProjectStore& s, RowsOf rowsOf, TargetOf targetOf, bool firstOnly) {
    const int N = s.networkPointCount;
    RowsByTarget index;
    index.begin.assign(static_cast<std::size_t>(N) + 1, 0);
    std::vector<int> lastStation(static_cast<std::size_t>(N) + 1, 0);
    auto eachRow = [&](auto take) {
        std::fill(lastStation.begin(), lastStation.end(), 0);
        for (int t = 1; t < N; ++t) {
            int b = 0, e = 0;
            rowsOf(t, b, e);
            for (int r = b; r < e; ++r) {
                const int i = targetOf(r);
                if (i < 1 || i >= N || (firstOnly && lastStation[i] == t)) continue;
                lastStation[i] = t;
                take(i, t, r);
            }
        }
    };
    eachRow([&](int i, int, int) { ++index.begin[i]; });
    int sum = 0;
    for (int i = 1; i <= N; ++i) {
        const int count = index.begin[i];
        index.begin[i] = sum;
        sum += count;
    }
    index.begin[0] = 0;
    index.station.assign(static_cast<std::size_t>(sum), 0);
    index.row.assign(static_cast<std::size_t>(sum), 0);
    std::vector<int> next(index.begin);
    eachRow([&](int i, int t, int r) {
        const int at = next[i]++;
        index.station[at] = t;
        index.row[at] = r;
    });
    return index;
}

RowsByTarget directionsByTarget(const ProjectStore& s) {
    return rowsByTarget(
        s, [&](int t, int& b, int& e) { b = npBegin(s, t), e = npEnd(s, t); }, [&](int r) { return s.Np[r].n; },
        false);
}

RowsByTarget distancesByTarget(const ProjectStore& s) {
    return rowsByTarget(
        s, [&](int t, int& b, int& e) { b = ndBegin(s, t), e = ndEnd(s, t); }, [&](int r) { return s.Nd[r].n; },
        true);
}

}  // namespace

// Where the project gives no a-priori error, a tenth of a cc and of a mm keep
// every normalised residual finite.
Network::Network(const ProjectStore& store)
    : s(store),
      N(store.networkPointCount),
      firstNew(store.firstNewPoint),
      sightings(directionsByTarget(store)),
      measured(distancesByTarget(store)),
      m0(std::max(0.1, store.m0)),
      centringCc2(std::max(0.0, store.centringVarianceCc)),
      centringMm2(std::max(0.0, store.centringVariance)),
      a(std::max(0.1, static_cast<double>(store.params.a))),
      bPerMetre(std::max(0.0, store.bPerMetre)) {}

bool Network::inPlan(int i) const { return inPlanNetwork(s, i); }

double View::measuredDistance(int a, int b) const {
    if (!distances) return 0.0;
    const ProjectStore& st = net.s;
    const int r1 = findDistance(st, a, b);
    const int r2 = findDistance(st, b, a);
    if (r1 > 0 && r2 > 0) return 0.5 * (st.Nd[r1].d + st.Nd[r2].d);
    if (r1 > 0) return st.Nd[r1].d;
    if (r2 > 0) return st.Nd[r2].d;
    return 0.0;
}

int View::nearestMeasured(const Placement& p, int i, double& d) const {
    const ProjectStore& st = net.s;
    int row = 0;
    d = 20000.0;
    for (int r = npBegin(st, i); r < npEnd(st, i); ++r) {
        const int m = st.Np[r].n;
        if (m == i || !p.placed(m)) continue;
        const double dm = measuredDistance(i, m);
        if (dm > 0.0 && dm < d) {
            d = dm;
            row = r;
        }
    }
    return row;
}

}  // namespace approx
