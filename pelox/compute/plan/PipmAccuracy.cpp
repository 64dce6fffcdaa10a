/*
 * Turns the inverse and the weighted square sum left by the last pass into the accuracy figures of
 * the plan adjustment. Rezul first fixes the unit-weight error Me, then walks the averaged
 * directions and distances of every station, recomputes their residuals from the adjusted values
 * and scales their cofactors by Me. The sum gathered on the way must agree with the solver's sum
 * in x[M], or the adjustment is called incorrect. Odd weight models add the scatter of repeated
 * readings, held in the sentinel rows behind the last station, to both sums. The repetition
 * estimate reads the row errors and Me, so it has to follow the walk.
 */
#include "pelox/compute/core/Finders.h"
#include "pelox/compute/core/Statistics.h"
#include "pelox/compute/core/Weights.h"
#include "pelox/compute/core/WorkingCopy.h"
#include "pelox/compute/plan/Pipm.h"
#include "pelox/compute/plan/PipmSteps.h"
#include "pelox/compute/plan/observations/PlanObservation.h"
#include "pelox/compute/solver/EnvelopeNetwork.h"
#include "pelox/compute/solver/EnvelopeSolver.h"
#include "pelox/platform/Cp1251.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

using namespace envelope;

namespace pipm {

namespace {

constexpr int ESTIMATE_SLOT = 12;

// Elements of the inverse (weight coefficients) inside the envelope; an
// absent unknown (0) contributes nothing. The unknowns of one observation
// are neighbours in the graph, so every element asked for lies inside the
// envelope; one that does not is noted, for the inverse holds no value there.
struct Cofactors {
    const ProjectStore& s;
    const double* A;
    // Mutable because the call operator is const. Once set it stays set, so Rezul can test it a
    // single time after all rows.
    mutable bool outside = false;
    double operator()(int i, int j) const {
        if (i == 0 || j == 0) return 0.0;
        const int at = envelopeIndex(s.scratchRows, i, j);
        if (at == 0) outside = true;
        return at ? A[at] : 0.0;
    }
};

// A weight that is zero, negative or NaN is reported and its absolute value used; a result that is
// not finite becomes 0, which takes the row out of [pvv] and makes inverseWeight give 0 too.
double residualWeight(ProjectStore& s, double p) {
    if (!(p > 0.0)) {
        s.protocolText += cp1251::format("  ** Rezul - Грешен алгоритъм \n");
        p = std::fabs(p);
    }
    return std::isfinite(p) ? p : 0.0;
}

// Rounding can leave a tiny cofactor below zero, hence the absolute value under the root. Me = 5
// and a cofactor of 0.16 give 2.0.
float figure(double Me, double cofactor) { return static_cast<float>(finiteOr0(Me * std::sqrt(std::fabs(cofactor)))); }

double inverseWeight(double p) { return p > 0.0 ? 1.0 / p : 0.0; }

}  // namespace

// A reading can add two entries, one for its direction and one for its distance; the extra 8 cover
// the unused index 0. Thirty readings give 68.
int repetitionSeriesCapacity(const ProjectStore& s) {
    const int N = s.networkPointCount;
    const int dpiRows = std::max(0, s.Stn[N].firstDpi - (N > 1 ? s.Stn[1].firstDpi : 1));
    return 2 * dpiRows + 8;
}

void repetitionEstimate(ProjectStore& s, double* spvv, int* count, float* series) {
    *spvv = 0.0;
    *count = 0;
    const int N = s.networkPointCount;
    const double Me = s.Np[0].mAlpha;
    auto add = [&](double v, double p, int k, float mv) {
        if (!(p > 0.0) || k < 1) return;
        *spvv += p * v * v / k;
        const double relative = Me > 0.0 ? mv / Me : 0.0;
        // Cofactor of a single reading's residual: that of the mean's residual, (mv / Me) squared,
        // plus that of the reading about its mean. With mv / Me = 0.5, k = 2 and p = 4 it is 0.25
        // + 0.25 = 0.5. A nearly zero h would blow up the quotient, so such a reading stays out of
        // the series but remains in *spvv.
        const double h = relative * relative + (k - 1) / p;
        if (h > 0.0001) series[++*count] = static_cast<float>(finiteOr0(v / std::sqrt(h)));
    };
    for (int r = 1; r < N; ++r) {
        const NetworkPoint& pr = s.Stn[r];
        for (int d = pr.firstDpi; d < s.Stn[r + 1].firstDpi && d < MAXMEASURES; ++d) {
            const MeasureRecord& m = s.Dpi[d];
            const int b = m.targetRow;
            if (b < 1 || b >= N) continue;
            const Side side = sideBetween(s, r, b);
            int row = 0;
            // Zero is a valid direction and a negative value means none; the small tolerance keeps
            // a zero that rounding pushed below.
            if (m.direction > -0.000000001 && findDirection(s, r, b, &row) > 0) {
                const double v = directionTermCc(bearingGon(side.dX, side.dY), m.direction, pr.orientation);
                add(v, ftejp(s, r, b), s.Np[row].k, s.Np[row].mv);
            }
            if (m.horizDistance > 0.01 && isPlanDistance(m) && findDistance(s, r, b, &row) > 0) {
                const double v = (side.S - m.horizDistance) * 1000.0;
                add(v, ftejd(s, r, b), s.Nd[row].k, s.Nd[row].mv);
            }
        }
    }
}

namespace {

// The scatter of repeated sets about their means: each reading's difference
// from the mean of its k, with the cofactor (k - 1) / p (p the weight of the
// mean, k times that of one reading), and the weighted sum of the squared
// differences that the averaging kept, over the readings less one mean each.
void testSetScatter(ProjectStore& s, adjtest::SetScatter& sets, double apriori) {
    const int N = s.networkPointCount;
    const int npSentinel = s.Stn[N].firstNp, ndSentinel = s.Stn[N].firstNd;
    const int means = (npSentinel - s.Stn[1].firstNp) + (ndSentinel - s.Stn[1].firstNd);
    // The sentinel rows hold the number of single readings in k. With 30 readings in 12 means, 18
    // degrees of freedom remain.
    const int dof = s.Np[npSentinel].k + s.Nd[ndSentinel].k - means;
    const double sum = s.Np[npSentinel].p + s.Nd[ndSentinel].d;
    // Written as a negation so that a NaN sum leaves here as well; sets.global then keeps its
    // initial state.
    if (dof < 1 || !(sum >= 0.0)) return;
    sets.global = adjtest::globalTest(std::sqrt(sum / dof), apriori, dof);
    for (int r = 1; r < N; ++r) {
        const int first = s.Stn[r].firstDpi, end = std::min(s.Stn[r + 1].firstDpi, MAXMEASURES);
        for (int d = first; d < end; ++d) {
            const MeasureRecord& m = s.Dpi[d];
            const int b = m.targetRow;
            if (b < 1 || b >= N) continue;
            // The set of a reading: its place among the readings of its target.
            auto setOf = [&](auto hasValue) {
                int set = 1;
                // Counts earlier readings of the same target that have the same kind of value, so
                // a gap in one kind does not shift its numbering. With two such readings before
                // it, this one belongs to set 3.
                for (int e = first; e < d; ++e) set += s.Dpi[e].targetRow == b && hasValue(s.Dpi[e]);
                return set;
            };
            int row = 0;
            const auto direction = [](const MeasureRecord& e) { return e.direction >= 0.0; };
            // A single reading is its own mean: its difference and its cofactor (k - 1) / p are
            // both zero, and there is nothing to test.
            if (direction(m) && findDirection(s, r, b, &row) > 0 && s.Np[row].k > 1) {
                double g = m.direction - s.Np[row].p;
                // Brings the difference to the short way round the circle: a reading of 399.9999
                // against a mean of 0.0001 gives 399.9998, less 400 is -0.0002 gon, or -2 cc.
                g -= 400.0 * std::round(g / 400.0);
                const double p = ftejp(s, r, b);
                sets.readings.add(r, b, adjtest::Kind::Direction, g * 10000.0, p, (s.Np[row].k - 1) / p,
                                  setOf(direction));
            }
            const auto distance = [](const MeasureRecord& e) { return e.horizDistance >= 0.5 && isPlanDistance(e); };
            if (distance(m) && findDistance(s, r, b, &row) > 0 && s.Nd[row].k > 1) {
                const double p = ftejd(s, r, b);
                sets.readings.add(r, b, adjtest::Kind::Distance, (m.horizDistance - s.Nd[row].d) * 1000.0, p,
                                  (s.Nd[row].k - 1) / p, setOf(distance));
            }
        }
    }
}

// The errors the preliminary processing estimated from the face differences
// of the directions and the two-way distances.
adjtest::DataEstimates planEstimates(const ProjectStore& s) {
    adjtest::DataEstimates e;
    if (s.accuracyEstimates[1].filled) e.unitWeight = s.accuracyEstimates[1].sigma;
    if (s.accuracyEstimates[14].filled) e.distance = s.accuracyEstimates[14].rms;
    return e;
}

}  // namespace

// Returns 1 on success, -1 without redundancy, -2 when the figures cannot be used and
// PIPM_INCORRECT when the two sums disagree. A must hold the inverse and x[M] the sum [pff.k];
// x[M] is changed in place. Row errors may already be written when it fails, and the caller
// restores them from its snapshot.
int Rezul(ProjectStore& s, const double* A, double* x, adjtest::Report* report) {
    adjtest::Report own;
    if (!report) report = &own;
    *report = adjtest::Report{};
    const int N = s.networkPointCount;
    const int u = unknownCount(s);
    const int M = u + 1;
    const int npSentinel = s.Stn[N].firstNp;
    const int ndSentinel = s.Stn[N].firstNd;
    const int rows = (npSentinel - s.Stn[1].firstNp) + (ndSentinel - s.Stn[1].firstNd);
    const int singles = s.Np[npSentinel].k + s.Nd[ndSentinel].k;
    const bool odd = s.planWeightModel % 2 == 1;

    s.protocolText += cp1251::format("            Оценка на точността. Крайни резултати \n");
    s.protocolText += cp1251::format("              - брой измервания:  модел1 = %d;  модел2 = %d \n", rows, singles);
    s.protocolText += cp1251::format("              - избран модел за определяне на тежестите - %d\n",
                                     s.planWeightModel);
    if (rows < u) {
        s.protocolText += cp1251::format("      --->  Неопределена мрежа!\n");
        return -1;
    }
    if (rows == u) {
        s.protocolText += cp1251::format("      --->  В мрежата няма свръх измервания!\n");
        return -1;
    }
    // The tests of the adjustment hold the averaged observations to their
    // a-priori errors over the redundancy they have themselves: the spread of
    // repeated sets, which the odd models add to Me, is no part of it.
    const double averagesMe = std::sqrt(std::max(x[M], 0.0) / (rows - u));
    int n = rows;
    // Odd models count single readings instead of means and add their scatter to the sum. With 40
    // means from 100 readings and 25 unknowns, Me rests on 75 degrees of freedom, averagesMe on
    // 15.
    if (odd) {
        n = singles;
        x[M] += s.Np[npSentinel].p + s.Nd[ndSentinel].d;
    }
    // Tested before the clamp below, because a NaN compares false with 0 and would pass through it
    // into Me.
    if (!std::isfinite(x[M])) {
        s.protocolText += cp1251::format("      ---> Rezul - [pff.k] не е число! \n");
        return -2;
    }
    if (x[M] < 0.0) x[M] = 0.0;
    if (n <= u) {
        s.protocolText += cp1251::format("      --->  В мрежата няма свръх измервания!\n");
        return -1;
    }
    const double Me = std::sqrt(x[M] / (n - u));

    std::vector<float> series;
    try {
        // One buffer serves both series, the averaged rows and then the single readings, so it
        // takes the larger of the two needs.
        series.assign(static_cast<std::size_t>(std::max(rows, odd ? repetitionSeriesCapacity(s) : 0)) + 8, 0.0f);
    } catch (const std::bad_alloc&) {
        s.protocolText += cp1251::format("      --->  Не може да се задели памет за Mv !\n");
        return -2;
    }
    int count = 0;
    double pvv = 0.0;
    const Cofactors Q{s, A};
    report->outliers.reserve(rows);
    for (int e = 1; e < N; ++e) {
        const NetworkPoint& pe = s.Stn[e];
        const Unknowns ue = unknownsOf(s, e);
        for (int r = npBegin(s, e); r < npEnd(s, e); ++r) {
            const int t = s.Np[r].n;
            const Side side = sideBetween(s, e, t);
            // The sides were checked before the passes, but the corrections have moved the points
            // since, and the squared side is a divisor further down.
            if (side.S < MIN_SIDE) return reportTooClose(s, e, t);
            const planobs::Row row =
                planobs::directionRow(ue, unknownsOf(s, t), side.dX, side.dY, s.Np[r].p, pe.orientation);
            // At the adjusted coordinates and orientation the misclosure is itself the residual.
            // It is taken without x, which makes [pvv] an independent check on the solver's sum.
            const double v = row.misclosure;
            const double p = residualWeight(s, planobs::directionAPriori(s, e, r, row.length).weight);
            pvv += p * v * v;
            const planobs::RowCofactors q = planobs::rowCofactors(row, inverseWeight(p), Q);
            const double Qaa = q.side;
            const double qvv = q.residual;
            const double Qvv = std::fabs(qvv);
            // The trace of the coordinate difference's cofactors is the part along the side plus
            // the part across it. The bearing cofactor turned into a length gives the part across,
            // so the remainder belongs to the side length: trace 0.5 less 0.3 across leaves 0.2.
            const double Qss = planobs::differenceTrace(row, Q) - Qaa * side.s2 / BEARING_COFACTOR_FACTOR;
            report->outliers.add(e, t, adjtest::Kind::Direction, v, p, qvv);
            s.Np[r].mv = figure(Me, Qvv);
            s.Np[r].ms = figure(Me, Qss);
            s.Np[r].mAlpha = figure(Me, Qaa);
            // A residual with almost no cofactor is hardly controlled by other observations;
            // dividing by its root would give a meaningless large value.
            if (Qvv > 0.0001) series[++count] = static_cast<float>(finiteOr0(v / std::sqrt(Qvv)));
        }
        for (int r = ndBegin(s, e); r < ndEnd(s, e); ++r) {
            const int t = s.Nd[r].n;
            const Side side = sideBetween(s, e, t);
            if (side.S < MIN_SIDE) return reportTooClose(s, e, t);
            const planobs::Row row = planobs::distanceRow(ue, unknownsOf(s, t), side.dX, side.dY, s.Nd[r].d);
            const double v = row.misclosure;
            const double p = residualWeight(s, planobs::distanceAPriori(s, r).weight);
            pvv += p * v * v;
            const planobs::RowCofactors q = planobs::rowCofactors(row, inverseWeight(p), Q);
            const double Qss = q.side;
            const double qvv = q.residual;
            const double Qvv = std::fabs(qvv);
            // The reverse of the direction case: the row gives the part along the side, the
            // remainder of the trace lies across it, and dividing by the squared side turns that
            // into a bearing cofactor.
            const double Qaa = std::fabs(planobs::differenceTrace(row, Q) - Qss) / side.s2 * BEARING_COFACTOR_FACTOR;
            report->outliers.add(e, t, adjtest::Kind::Distance, v, p, qvv);
            s.Nd[r].mv = figure(Me, Qvv);
            s.Nd[r].ms = figure(Me, Qss);
            s.Nd[r].mAlpha = figure(Me, Qaa);
            if (Qvv > 0.0001) series[++count] = static_cast<float>(finiteOr0(v / std::sqrt(Qvv)));
        }
    }

    if (Q.outside) {
        s.protocolText += cp1251::format("      ---> Rezul - тегловен коефициент извън профила на матрицата! \n");
        return -2;
    }
    if (odd) testSetScatter(s, report->sets, std::sqrt(s.m0Squared));
    report->estimates = planEstimates(s);
    // The tests take averagesMe with rows - u, the redundancy it was formed over; Me would need n
    // - u.
    report->finish(averagesMe, std::sqrt(s.m0Squared), rows - u);
    report->averagesOnly = odd;

    s.Np[0].mAlpha = static_cast<float>(Me);
    double spvv = 0.0;
    if (odd) {
        // The same scatter went into x[M] above; without it here the comparison of the two sums
        // would fail for odd models.
        pvv += s.Np[npSentinel].p + s.Nd[ndSentinel].d;
        repetitionEstimate(s, &spvv, &count, series.data());
    }
    Fin(s, ESTIMATE_SLOT, count, series.data());
    pvv = finiteOr0(pvv);
    // Both sums are stored before they are compared, because the driver quotes them from rows 0
    // when it explains an incorrect adjustment.
    s.Np[0].p = pvv;
    s.Nd[0].d = x[M];
    s.protocolText += cp1251::format(
        "            [pvv] = %.0lf   [pff.k] = %.0lf   [spvv] = %.0lf \t\tMe = %.1lf[cc] \n", pvv, x[M],
        finiteOr0(spvv), Me);

    // Both sums vanish for a network without errors; rounding alone must not
    // call that an incorrect adjustment.
    if (std::fabs(pvv - x[M]) > 0.001 * pvv + 0.01) {
        // With [pvv] = 1000 the tolerance is 1 + 0.01, so a [pff.k] of 1002 ends here and one of
        // 1001 does not.
        s.protocolText += cp1251::format("      ---> Rezul - Некоректно изравнение! \n");
        return PIPM_INCORRECT;
    }
    if (std::fabs(Me) > 300.0) {
        s.protocolText += cp1251::format("      --->  Много неточна мрежа! Резултатите не са отпечатани.\n");
        return -2;
    }
    // Only a successful run puts the test results into the protocol; earlier returns can leave
    // *report partly filled.
    s.protocolText += adjtest::protocolText(s, *report, adjtest::PLAN_UNITS);
    return 1;
}

}  // namespace pipm
