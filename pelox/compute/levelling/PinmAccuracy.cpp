#include "pelox/compute/levelling/Pinm.h"

#include "pelox/compute/core/AdjustmentTesting.h"
#include "pelox/compute/core/Finders.h"
#include "pelox/compute/core/Statistics.h"
#include "pelox/compute/core/Weights.h"
#include "pelox/compute/levelling/LevelLine.h"
#include "pelox/compute/solver/EnvelopeSolver.h"
#include "pelox/platform/Cp1251.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

using namespace levelling;

namespace {

// An element of the inverse inside the envelope. The unknowns of one height
// difference are neighbours in the graph, so the element lies inside; one
// that does not is noted, for the inverse holds no value there.
double element(const ProjectStore& s, const double* A, int r, int c, bool& outside) {
    const int idx = envelopeIndex(s.scratchRows, r, c);
    if (idx == 0) outside = true;
    return idx ? A[idx] : 0.0;
}

float finiteFloat(double v) { return std::isfinite(v) ? static_cast<float>(v) : 0.0f; }

// Observations of the adjustment: the rows measured at least once (the
// reverse rows that Ponm inserted carry no observation).
int observationRows(const ProjectStore& s) {
    int rows = 0;
    for (int r = nhBegin(s, 1); r < nhEndRow(s); ++r)
        if (s.Nh[r].k >= 1) ++rows;
    return rows;
}

// Calls f(station, target, Dpi row, first Dpi row of the station, Nh row,
// weight) for every single height difference whose averaged row carries an
// observation of some weight.
template <typename F>
void forEachHeightReading(ProjectStore& s, F f) {
    const int N = s.networkPointCount;
    const int dpiEnd = std::min(s.Stn[N].firstDpi, MAXMEASURES);
    for (int i = 1; i < N; ++i) {
        const int first = std::max(s.Stn[i].firstDpi, 1);
        const int end = std::min(s.Stn[i + 1].firstDpi, dpiEnd);
        for (int d = first; d < end; ++d) {
            const int b = s.Dpi[d].targetRow;
            if (b <= 0 || b >= N || !IsSurveyHeight(s.Dpi[d].heightDiff)) continue;
            const int row = findHeightDiff(s, i, b);
            if (row == 0 || s.Nh[row].k < 1) continue;
            const double p = Ph(s, i, b);
            if (p > 0.0) f(i, b, d, first, row, p);
        }
    }
}

// The scatter of repeated height differences about their means: each
// reading's difference from the mean of its k, with the cofactor (k - 1) / p
// (p the weight of the mean, k times that of one reading), and the weighted
// sum of the squared differences that the averaging kept, over the readings
// less one mean each.
void testSetScatter(ProjectStore& s, adjtest::SetScatter& sets, double apriori, int means) {
    const NhRow& sentinel = s.Nh[nhEndRow(s)];
    const int dof = sentinel.k - means;
    if (dof < 1 || !(sentinel.h >= 0.0)) return;
    sets.global = adjtest::globalTest(std::sqrt(sentinel.h / dof), apriori, dof);
    forEachHeightReading(s, [&](int i, int b, int d, int first, int row, double p) {
        const int k = s.Nh[row].k;
        if (k < 2) return;
        int set = 1;
        for (int e = first; e < d; ++e) set += s.Dpi[e].targetRow == b && IsSurveyHeight(s.Dpi[e].heightDiff);
        sets.readings.add(i, b, adjtest::Kind::HeightDiff, (s.Dpi[d].heightDiff - s.Nh[row].h) * 1000.0, p,
                          (k - 1) / p, set);
    });
}

}  // namespace

void repeatedHeightResiduals(ProjectStore& s, double& spvv, int& count, float* Mv, int capacity) {
    spvv = 0.0;
    count = 0;
    double Me = s.Nh[0].mh;
    if (!(Me > 0.0)) {
        Me = s.m0hSquared > 0.0 ? std::sqrt(s.m0hSquared) : 0.0;
        s.protocolText += cp1251::format("      ---> Me = 0 - приема се априорната стойност %.1lf[mm]\n", Me);
    }
    forEachHeightReading(s, [&](int i, int b, int d, int, int row, double p) {
        const int k = s.Nh[row].k;
        const double r = (s.Stn[b].H - s.Stn[i].H - s.Dpi[d].heightDiff) * 1000.0;
        spvv += p * r * r / k;
        const double ratio = Me > 0.0 ? s.Nh[row].mv / Me : 0.0;
        const double q = (k - 1) / p + ratio * ratio;
        if (q > 0.0001 && count + 1 < capacity) Mv[++count] = finiteFloat(r / std::sqrt(q));
    });
}

int estimateLevellingAccuracy(ProjectStore& s, const double* A, double* b, adjtest::Report* report) {
    adjtest::Report own;
    if (!report) report = &own;
    *report = adjtest::Report{};
    const int N = s.networkPointCount;
    const int n = s.unknownIndex[N] - 1;
    const int rows = observationRows(s);
    const NhRow& sentinel = s.Nh[nhEndRow(s)];
    const int K = sentinel.k;
    const bool odd = s.heightWeightModel % 2 == 1;
    const double apriori = s.m0hSquared > 0.0 ? std::sqrt(s.m0hSquared) : 0.0;
    double Me = apriori;
    // The tests of the adjustment hold the averaged height differences to
    // their a-priori errors over the redundancy they have themselves: the
    // spread of repeated sets, which the odd models add to Me, is no part of it.
    double averagesMe = apriori;
    int averagesDof = 0;
    s.protocolText += cp1251::format("            Оценка на точността. Крайни резултати.\n");
    s.protocolText += cp1251::format("             - брой измервания:  модел1 = %d;     модел2 = %d\n", rows, K);
    s.protocolText += cp1251::format("             - избран модел за определяне на тежестите - %d\n",
                                     s.heightWeightModel);
    if (rows < n) {
        s.protocolText += cp1251::format("      --->  Неопределена мрежа !\n");
        return -1;
    }
    if (rows == n)
        s.protocolText += cp1251::format("      --->  Няма свръх измервания в мрежата !\n");
    else
        averagesMe = Me = std::sqrt(std::max(b[n + 1], 0.0) / (rows - n)), averagesDof = rows - n;
    if (odd) {
        b[n + 1] += sentinel.h;
        if (K - n > 0) {
            Me = std::sqrt(std::max(b[n + 1], 0.0) / (K - n));
        } else {
            s.protocolText += cp1251::format("      --->  Няма свръх измервания в мрежата !\n");
            Me = apriori;
        }
    }
    if (!std::isfinite(Me)) Me = apriori;
    if (!std::isfinite(averagesMe)) averagesMe = apriori, averagesDof = 0;
    int count = odd ? K : rows;
    const int capacity = std::max({count, rows, 0}) + 8;
    std::vector<float> Mv;
    try {
        Mv.assign(static_cast<std::size_t>(capacity), 0.0f);
    } catch (const std::bad_alloc&) {
        s.protocolText += cp1251::format("      --->  Не може да се задели памет за Mv !\n");
        return -1;
    }

    double pvv = 0.0;
    int filled = 0;
    bool outside = false;
    report->outliers.reserve(rows);
    for (int j = 1; j < N; ++j) {
        const int a = s.pathList[j];
        const int u = heightUnknownNumber(s, a);
        s.Stn[a].mh = u ? finiteFloat(Me * std::sqrt(std::fabs(s.Stn[a].mh))) : 0.0f;
        for (int r = nhBegin(s, a); r < nhEnd(s, a); ++r) {
            if (s.Nh[r].k < 1) continue;
            const int e = s.Nh[r].n;
            const int v = heightUnknownNumber(s, e);
            const double res = (s.Stn[e].H - s.Stn[a].H - s.Nh[r].h) * 1000.0;
            const double p = Ph(s, a, e);
            pvv += p * res * res;
            if (filled + 1 < capacity) Mv[++filled] = finiteFloat(std::sqrt(std::max(p, 0.0)) * res);
            double q = 0.0;
            if (u) q += element(s, A, u, u, outside);
            if (v) q += element(s, A, v, v, outside);
            if (u && v) q -= 2.0 * element(s, A, std::min(u, v), std::max(u, v), outside);
            s.Nh[r].mh = finiteFloat(Me * std::sqrt(std::fabs(q)));
            s.Nh[r].mv = p > 0.0 ? finiteFloat(Me * std::sqrt(std::fabs(1.0 / p - q))) : 0.0f;
            if (p > 0.0) report->outliers.add(a, e, adjtest::Kind::HeightDiff, res, p, 1.0 / p - q);
        }
    }
    if (outside) {
        s.protocolText += cp1251::format("      -->  Тегловен коефициент извън профила на матрицата !\n");
        return -2;
    }
    if (odd) testSetScatter(s, report->sets, apriori, rows);
    // The error of unit weight the preliminary processing estimated from the
    // two-way height differences.
    if (s.accuracyEstimates[15].filled) report->estimates.unitWeight = s.accuracyEstimates[15].sigma;
    report->finish(averagesMe, apriori, averagesDof);
    report->averagesOnly = odd;
    count = filled;
    s.Nh[0].mh = finiteFloat(Me);
    double spvv = pvv;
    if (odd) {
        pvv += sentinel.h;
        repeatedHeightResiduals(s, spvv, count, Mv.data(), capacity);
    }
    clearEstimate(s, 20);
    Fin(s, 20, count, Mv.data());
    s.Nh[0].h = std::isfinite(pvv) ? pvv : 0.0;
    s.Nh[0].s = std::isfinite(b[n + 1]) ? b[n + 1] : 0.0;
    s.protocolText += cp1251::format("            [pvv] = %.0lf     [spvv] = %.0lf", s.Nh[0].h, std::isfinite(spvv) ? spvv : 0.0);
    s.protocolText += cp1251::format("      [pff.k] = %.0lf            Мe = %.1lf[mm] \n", s.Nh[0].s, Me);
    // The small absolute part keeps an exact fit (both sums about 0) from failing.
    if (!(std::fabs(pvv - b[n + 1]) <= 0.001 * pvv + 1e-6)) {
        s.protocolText += cp1251::format("      -->  Некоректно изравнение !\n");
        return -2;
    }
    if (std::fabs(Me) > 300.0) {
        s.protocolText += cp1251::format("      --->  Много неточна мрежа ! Резултатите не са отпечатани.\n");
        return -2;
    }
    s.protocolText += adjtest::protocolText(s, *report, adjtest::LEVELLING_UNITS);
    return 1;
}
