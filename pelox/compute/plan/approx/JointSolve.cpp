#include "pelox/compute/plan/approx/JointSolve.h"

#include "pelox/compute/plan/approx/Measure.h"
#include "pelox/compute/plan/observations/PlanObservation.h"
#include "pelox/compute/solver/EnvelopeNetwork.h"
#include "pelox/compute/solver/EnvelopeOrdering.h"
#include "pelox/compute/solver/EnvelopeSolver.h"
#include "pelox/store/ProjectStore.h"

#include <algorithm>
#include <string>
#include <utility>

namespace approx {

namespace {

constexpr double MM_PER_M = 1000.0;
constexpr int MAX_ITERATIONS = 10;
// The iterations end once no point moves by more than SETTLED [m], or once
// what a step leaves undone (its square over the point's shortest side) is
// below UNDONE [m]: approximate coordinates need no more.
constexpr double SETTLED = 0.0001;
constexpr double UNDONE = 0.001;
// A correction beyond this [m] is no approximation any more.
constexpr double RUNAWAY = 1.0e5;

}  // namespace

JointSolve::JointSolve(const View& v, const Placement& p, const std::vector<char>& movable,
                       const std::vector<char>& heldOrientation)
    : v_(v) {
    const ProjectStore& s = v.s();
    const int N = v.N();
    x_.assign(static_cast<std::size_t>(N), 0);
    o_ = x_;
    orientation_.assign(static_cast<std::size_t>(N), -1.0);
    std::vector<char> moves(static_cast<std::size_t>(N), 0), orients = moves;
    for (int c = 1; c < N; ++c) moves[c] = movable[c] && p.placed(c);
    // A point that fewer than two observations tie to placed points is held
    // where it is: nothing fixes it.
    std::vector<int> ties(static_cast<std::size_t>(N), 0);
    for (int c = 1; c < N; ++c) {
        if (!p.placed(c)) continue;
        for (int r = npBegin(s, c); r < npEnd(s, c); ++r)
            if (s.Np[r].n != c && p.placed(s.Np[r].n)) ++ties[c], ++ties[s.Np[r].n];
        for (int r = ndBegin(s, c); r < ndEnd(s, c) && v.distances; ++r)
            if (s.Nd[r].n != c && p.placed(s.Nd[r].n)) ++ties[c], ++ties[s.Nd[r].n];
    }
    for (int c = 1; c < N; ++c) moves[c] = moves[c] && ties[c] >= 2;
    auto touches = [&](int c, int t) { return t != c && p.placed(t) && (moves[c] || moves[t]); };
    for (int c = 1; c < N; ++c) {
        if (!p.placed(c)) continue;
        bool touching = false;
        for (int r = npBegin(s, c); r < npEnd(s, c) && !touching; ++r) touching = touches(c, s.Np[r].n);
        if (touching) {
            orients[c] = !heldOrientation[c];
            for (int r = npBegin(s, c); r < npEnd(s, c); ++r) {
                const int t = s.Np[r].n;
                if (t != c && p.placed(t) && (orients[c] || touches(c, t))) observations_.push_back({r, false, c, t});
            }
        }
        if (!v.distances) continue;
        for (int r = ndBegin(s, c); r < ndEnd(s, c); ++r)
            if (touches(c, s.Nd[r].n)) observations_.push_back({r, true, c, s.Nd[r].n});
    }
    moves_ = std::move(moves);
    orients_ = std::move(orients);
    for (int c = 1; c < N; ++c) n_ += (moves_[c] ? 2 : 0) + (orients_[c] ? 1 : 0);
}

// The graph of the points that own unknowns, linked where an observation
// joins them, ordered so that the envelope stays narrow; the numbers of the
// unknowns and the envelope pointers.
void JointSolve::order() {
    const int N = v_.N();
    const std::vector<char>& moves = moves_;
    const std::vector<char>& orients = orients_;
    std::vector<int> nodeOf(static_cast<std::size_t>(N), 0);
    int nodes = 0;
    for (int c = 1; c < N; ++c)
        if (moves[c] || orients[c]) nodeOf[c] = ++nodes;
    std::vector<std::pair<int, int>> links;
    for (const Observation& o : observations_) {
        const bool stationOwns = moves[o.station] || (!o.distance && orients[o.station]);
        if (stationOwns && moves[o.target]) links.emplace_back(nodeOf[o.station], nodeOf[o.target]);
    }
    std::vector<int> pathList(static_cast<std::size_t>(nodes) + 2, 0);
    PointGraph graph;
    bool ordered = graph.reset(nodes);
    std::vector<int> counts(static_cast<std::size_t>(nodes) + 2, 0);
    for (const auto& [a, b] : links) ++counts[a], ++counts[b];
    ordered = ordered && graph.allocateLists(counts);
    if (ordered) {
        std::vector<int> next(graph.first.begin(), graph.first.end());
        for (const auto& [a, b] : links) {
            graph.links[next[a]++] = b;
            graph.links[next[b]++] = a;
        }
        for (int m = 1; m <= nodes; ++m) graph.degree[m] = graph.listLength(m);
        sortListsByDegree(graph);
        std::string protocol;
        ordered = Genrcm(graph, pathList.data(), 1, protocol) > 0;
    }
    if (!ordered)
        for (int k = 1; k <= nodes; ++k) pathList[k] = k;
    std::vector<int> pointAt(static_cast<std::size_t>(nodes) + 1, 0), position(static_cast<std::size_t>(nodes) + 1, 0);
    for (int c = 1; c < N; ++c)
        if (nodeOf[c]) pointAt[nodeOf[c]] = c;
    for (int k = 1; k <= nodes; ++k) position[pathList[k]] = k;
    std::vector<int> firstUnknown(static_cast<std::size_t>(nodes) + 2, 1);
    for (int k = 1; k <= nodes; ++k) {
        const int c = pointAt[pathList[k]];
        int next = firstUnknown[k];
        if (moves[c]) {
            x_[c] = next;
            next += 2;
        }
        if (orients[c]) o_[c] = next++;
        firstUnknown[k + 1] = next;
    }
    // Each position reaches the farthest position an observation couples
    // with it.
    std::vector<int> reach(static_cast<std::size_t>(nodes) + 1, 0);
    for (int k = 1; k <= nodes; ++k) reach[k] = k;
    for (const auto& [a, b] : links) {
        const int pa = position[a], pb = position[b];
        reach[pa] = std::max(reach[pa], pb);
        reach[pb] = std::max(reach[pb], pa);
    }
    rowStart_.assign(static_cast<std::size_t>(n_) + 2, 0);
    envelope::envelopePointers(nodes, firstUnknown.data(), reach, rowStart_.data());
}

void JointSolve::form(const Placement& p) {
    const ProjectStore& s = v_.s();
    double* const A = A_.data();
    std::fill(A, A + stored_, 0.0);
    std::fill(b_.begin(), b_.end(), 0.0);
    for (const Observation& o : observations_) {
        const double dX = p.X[o.target] - p.X[o.station], dY = p.Y[o.target] - p.Y[o.station];
        if (!(std::hypot(dX, dY) > 0.0)) continue;
        // The row over the observation's a-priori error, its coordinate
        // unknowns in metres.
        const int x = x_[o.station], xt = x_[o.target];
        const planobs::PointUnknowns station{x, x ? x + 1 : 0, o_[o.station]}, target{xt, xt ? xt + 1 : 0, 0};
        const planobs::Row row =
            o.distance ? planobs::distanceRow(station, target, dX, dY, s.Nd[o.row].d)
                       : planobs::directionRow(station, target, dX, dY, s.Np[o.row].p, orientation_[o.station]);
        const double e = std::sqrt(o.distance ? distanceVariance(v_, o.row)
                                              : directionVariance(v_, o.station, o.row, row.length));
        const int* at = row.unknown;
        double a[planobs::Row::SLOTS];
        for (int i = 0; i < planobs::Row::SLOTS; ++i)
            a[i] = row.coefficient[i] * (i == planobs::Row::ORIENTATION ? 1.0 : MM_PER_M) / e;
        const double f = row.misclosure / e;
        for (int i = 0; i < planobs::Row::SLOTS; ++i) {
            if (at[i] == 0) continue;
            b_[at[i]] -= a[i] * f;
            for (int j = 0; j < planobs::Row::SLOTS; ++j)
                if (at[j] >= at[i] && (j == i || at[j] > at[i])) A[rowStart_[at[i]] + at[j] - at[i]] += a[i] * a[j];
        }
        b_[n_ + 1] += f * f;
    }
}

bool JointSolve::solve(Placement& p) {
    if (n_ < 1) return false;
    if (rowStart_.empty()) order();
    const Placement start = p;
    const std::vector<double> startOrientation = orientation_;
    const std::size_t stored = static_cast<std::size_t>(rowStart_[n_ + 1]) + 1;
    if (!A_.room(stored)) return false;
    stored_ = stored;
    b_.assign(static_cast<std::size_t>(n_) + 2, 0.0);
    const Positions at(p);
    for (int c = 1; c < v_.N(); ++c)
        if (o_[c] && !meanOrientation(v_, at, c, orientation_[c])) orientation_[c] = 0.0;
    for (const Observation& o : observations_)
        if (!o.distance && !o_[o.station]) orientation_[o.station] = p.O[o.station];
    // The shortest side at each point, for what a step leaves undone.
    std::vector<double> shortest(static_cast<std::size_t>(v_.N()), 1.0e30);
    for (const Observation& o : observations_) {
        const double D = distanceIn(p, o.station, o.target);
        shortest[o.station] = std::min(shortest[o.station], D);
        shortest[o.target] = std::min(shortest[o.target], D);
    }
    auto fail = [&] {
        p = start;
        orientation_ = startOrientation;
        return false;
    };
    for (int iteration = 0; iteration < MAX_ITERATIONS; ++iteration) {
        form(p);
        if (factorEnvelope(n_, rowStart_.data(), A_.data(), nullptr) != ENVELOPE_OK) return fail();
        solveFactoredEnvelope(n_, rowStart_.data(), A_.data(), b_.data());
        double largest = 0.0, undone = 0.0;
        for (int c = 1; c < v_.N(); ++c) {
            if (x_[c]) {
                const double dX = b_[x_[c]], dY = b_[x_[c] + 1], moved = std::hypot(dX, dY);
                if (!(moved < RUNAWAY) || !p.place(c, p.X[c] + dX, p.Y[c] + dY, p.made[c])) return fail();
                largest = std::max(largest, moved);
                undone = std::max(undone, moved * moved / std::max(shortest[c], 0.001));
            }
            if (o_[c]) orientation_[c] = mod400(orientation_[c] + b_[o_[c]] / compute::CC_PER_GON);
        }
        if (largest < SETTLED || undone < UNDONE) return true;
    }
    return fail();
}

namespace {

// The columns of the inverse of the factored envelope at the unknowns `at`
// (ascending): element i of column c in Z[i * at.size() + c]. The
// substitutions of all of them go together, the factor read once and not
// once a column, and the sums of the columns side by side rather than one
// after another. Each column takes the steps of solveFactoredEnvelope on its
// unit vector in the same order; its forward pass starts at its unit, the
// rows above it being zero and staying so.
void inverseColumns(int n, const int* rowStart, const double* A, const std::vector<int>& at, std::vector<double>& Z) {
    const std::size_t columns = at.size();
    Z.assign((static_cast<std::size_t>(n) + 1) * columns, 0.0);
    for (std::size_t c = 0; c < columns; ++c) Z[static_cast<std::size_t>(at[c]) * columns + c] = 1.0;
    auto row = [&Z, columns](int i) { return Z.data() + static_cast<std::size_t>(i) * columns; };
    std::size_t started = 0;  // the columns whose unit is at row j or above
    for (int j = columns > 0 ? at[0] : n + 1; j <= n; ++j) {
        while (started < columns && at[started] <= j) ++started;
        const int dj = rowStart[j];
        const int last = j + rowStart[j + 1] - dj - 1;
        double* __restrict zj = row(j);
        for (int i = j + 1; i <= last; ++i) {
            const double a = A[dj + i - j];
            double* __restrict zi = row(i);
            for (std::size_t c = 0; c < started; ++c) zi[c] -= zj[c] * a;
        }
        for (std::size_t c = 0; c < started; ++c) zj[c] *= A[dj];
    }
    // A block of columns keeps its sums apart from one another, each taking
    // its terms in the order of the rows below.
    constexpr std::size_t BLOCK = 8;
    for (int j = n - 1; j >= 1; --j) {
        const int dj = rowStart[j];
        const int m = rowStart[j + 1] - dj - 1;
        double* zj = row(j);
        for (std::size_t c = 0; c < columns; c += BLOCK) {
            const std::size_t width = std::min(BLOCK, columns - c);
            double sum[BLOCK] = {};
            if (width == BLOCK) {
                for (int k = 1; k <= m; ++k) {
                    const double a = A[dj + k];
                    const double* zk = row(j + k) + c;
                    for (std::size_t q = 0; q < BLOCK; ++q) sum[q] += a * zk[q];
                }
            } else {
                for (int k = 1; k <= m; ++k) {
                    const double a = A[dj + k];
                    const double* zk = row(j + k) + c;
                    for (std::size_t q = 0; q < width; ++q) sum[q] += a * zk[q];
                }
            }
            for (std::size_t q = 0; q < width; ++q) zj[c + q] -= sum[q];
        }
    }
}

}  // namespace

bool JointSolve::cofactors(const std::vector<int>& points, std::vector<double>& Q) const {
    const std::size_t k = points.size();
    Q.assign(4 * k * k, 0.0);
    if (n_ < 1 || stored_ == 0) return false;
    // The unknowns of the columns that have one, in ascending order, and
    // where each column of Q finds its own.
    std::vector<std::pair<int, std::size_t>> unknownOf;
    for (std::size_t j = 0; j < 2 * k; ++j)
        if (x_[points[j / 2]]) unknownOf.emplace_back(x_[points[j / 2]] + static_cast<int>(j % 2), j);
    std::sort(unknownOf.begin(), unknownOf.end());
    std::vector<int> at;
    std::vector<std::size_t> columnOf(2 * k, 0);
    for (const auto& [unknown, j] : unknownOf) {
        columnOf[j] = at.size();
        at.push_back(unknown);
    }
    std::vector<double> Z;
    inverseColumns(n_, rowStart_.data(), A_.data(), at, Z);
    for (std::size_t j = 0; j < 2 * k; ++j) {
        if (!x_[points[j / 2]]) continue;
        for (std::size_t i = 0; i < 2 * k; ++i)
            if (x_[points[i / 2]])
                Q[i * 2 * k + j] = Z[static_cast<std::size_t>(x_[points[i / 2]] + i % 2) * at.size() + columnOf[j]];
    }
    return true;
}

}  // namespace approx
