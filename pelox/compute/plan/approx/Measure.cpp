#include "pelox/compute/plan/approx/Measure.h"

#include "pelox/compute/core/NetworkPointName.h"
#include "pelox/compute/plan/observations/PlanObservation.h"
#include "pelox/platform/Cp1251.h"
#include "pelox/store/ProjectStore.h"

#include <boost/math/distributions/chi_squared.hpp>

#include <algorithm>
#include <utility>

namespace approx {

namespace {

constexpr double CC_PER_RADIAN = compute::RHO * compute::CC_PER_GON;
// The chance that a sum of squares of observations free of gross errors
// lies beyond the quantile.
constexpr double SUM_OF_SQUARES_LEVEL = 0.999;
// The project's a-priori errors are estimates: over many observations the
// quantile comes close to their number, and the mean square error of good
// readings may lie this many times above the a-priori one before their fit
// is questioned.
constexpr double MEAN_ERROR_ALLOWANCE = 2.0;
// The last digit of a direction as the field book writes it [cc].
constexpr double READING_CC = 1.0;

}  // namespace

double directionError(const Network& net, double D) {
    const double d = std::max(D, 0.001);
    return std::sqrt(net.m0 * net.m0 + net.centringCc2 / (d * d));
}

double distanceError(const Network& net, double d) {
    const double e = net.a + net.bPerMetre * d;
    return std::max(0.1, std::sqrt(e * e + net.centringMm2));
}

namespace {

// Where the project gives no a-priori error, a tenth of a cc and of a mm
// keep every normalised residual finite.
constexpr double LEAST_VARIANCE = 0.01;

double usableVariance(const APriori& e) {
    return e.valid() && e.variance > LEAST_VARIANCE ? e.variance : LEAST_VARIANCE;
}

}  // namespace

double directionVariance(const View& v, int c, int r, double D) {
    return usableVariance(planobs::directionAPriori(v.s(), c, r, D));
}

double distanceVariance(const View& v, int r) { return usableVariance(planobs::distanceAPriori(v.s(), r)); }

namespace {

// A station's direction row to a placed point: the sight's length and the
// direction's a-priori variance.
struct Sight {
    int r;
    double D, variance;
};

// Station c's mean orientation and the sum of its directions' weights
// (1 / a-priori error^2); false where it has no direction to a placed point.
// `sights` (where given) receives the sights it took, in row order.
bool orientationOf(const View& v, const Positions& at, int c, double& O, double& weights,
                   std::vector<Sight>* sights = nullptr) {
    if (!at.placed(c)) return false;
    const ProjectStore& s = v.s();
    double sumSin = 0.0, sumCos = 0.0;
    weights = 0.0;
    for (int r = npBegin(s, c); r < npEnd(s, c); ++r) {
        const int t = s.Np[r].n;
        if (t == c || !at.placed(t)) continue;
        const double D = at.distance(c, t);
        if (!(D > 0.0)) continue;
        const double variance = directionVariance(v, c, r, D);
        if (sights) sights->push_back(Sight{r, D, variance});
        const double weight = 1.0 / variance;
        const double implied = at.azimuth(c, t) - s.Np[r].p;
        sumSin += sinG(implied) * weight;
        sumCos += cosG(implied) * weight;
        weights += weight;
    }
    if (sumSin == 0.0 && sumCos == 0.0) return false;
    O = mod400(azimuth(sumCos, sumSin));
    return std::isfinite(O);
}

}  // namespace

bool meanOrientation(const View& v, const Positions& at, int c, double& O) {
    double weights = 0.0;
    return orientationOf(v, at, c, O, weights);
}

// The mean orientation is the one unknown of a station's directions, of
// cofactor 1 / W, W the sum of their weights 1 / e^2: it takes up part of
// each direction's error, and a station's only direction keeps none.
void directionMisfits(const View& v, const Positions& at, int c, int onlyTo, std::vector<Misfit>& out) {
    double O = 0.0, weights = 0.0;
    std::vector<Sight> sights;
    if (!orientationOf(v, at, c, O, weights, &sights)) return;
    const ProjectStore& s = v.s();
    const planobs::PointUnknowns station{0, 0, 1};
    auto meanOrientationCofactor = [weights](int, int) { return 1.0 / weights; };
    for (const auto& [r, D, variance] : sights) {
        const int t = s.Np[r].n;
        if (onlyTo > 0 && t != onlyTo) continue;
        const planobs::Row row = planobs::directionRow(station, {}, at.X(t) - at.X(c), at.Y(t) - at.Y(c), s.Np[r].p, O);
        const double cc = row.misclosure;
        // A direction that all but fixes its station's orientation alone has
        // a residual of almost no error; it is never judged finer than a
        // reading is written, lest rounding reject it under a nil tolerance.
        const double residualError = std::max(
            std::sqrt(std::max(planobs::rowCofactors(row, variance, meanOrientationCofactor).residual, 0.0)), READING_CC);
        out.push_back(Misfit{r, false, c, t, cc / residualError, residualError / CC_PER_RADIAN * D, cc * cc / variance});
    }
}

Misfit distanceMisfit(const View& v, const Positions& at, int c, int r) {
    const ProjectStore& s = v.s();
    const int t = s.Nd[r].n;
    const double e = std::sqrt(distanceVariance(v, r));
    const planobs::Row row = planobs::distanceRow({}, {}, at.X(t) - at.X(c), at.Y(t) - at.Y(c), s.Nd[r].d);
    const double misclosure = row.misclosure / e;
    return Misfit{r, true, c, t, misclosure, e / 1000.0, misclosure * misclosure};
}

std::vector<Misfit> misfitsOf(const View& v, const Positions& at, int i) {
    const ProjectStore& s = v.s();
    const Network& net = v.net;
    std::vector<Misfit> out;
    directionMisfits(v, at, i, 0, out);
    int last = 0;
    for (int k = net.sightings.begin[i]; k < net.sightings.begin[i + 1]; ++k) {
        const int t = net.sightings.station[k];
        if (t == last || t == i || !at.placed(t)) continue;
        last = t;
        directionMisfits(v, at, t, i, out);
    }
    if (!v.distances || !at.placed(i)) return out;
    for (int r = ndBegin(s, i); r < ndEnd(s, i); ++r) {
        const int t = s.Nd[r].n;
        if (t != i && at.placed(t)) out.push_back(distanceMisfit(v, at, i, r));
    }
    for (int k = net.measured.begin[i]; k < net.measured.begin[i + 1]; ++k) {
        const int t = net.measured.station[k];
        if (t != i && at.placed(t)) out.push_back(distanceMisfit(v, at, t, net.measured.row[k]));
    }
    return out;
}

std::vector<Misfit> misfitsTouching(const View& v, const Placement& p, const std::vector<char>& touched) {
    const ProjectStore& s = v.s();
    const Positions at(p);
    std::vector<Misfit> out;
    out.reserve(static_cast<std::size_t>(npEnd(s, v.N() - 1) + ndEnd(s, v.N() - 1)));
    for (int c = 1; c < v.N(); ++c) {
        if (!p.placed(c)) continue;
        bool touches = false;
        for (int r = npBegin(s, c); r < npEnd(s, c) && !touches; ++r) {
            const int t = s.Np[r].n;
            touches = t != c && p.placed(t) && (touched[c] || touched[t]);
        }
        if (touches) directionMisfits(v, at, c, 0, out);
        if (!v.distances) continue;
        for (int r = ndBegin(s, c); r < ndEnd(s, c); ++r) {
            const int t = s.Nd[r].n;
            if (t != c && p.placed(t) && (touched[c] || touched[t])) out.push_back(distanceMisfit(v, at, c, r));
        }
    }
    return out;
}

namespace {

// The most that the sum of squares of `redundancy` observations to spare
// may reach.
double allowedSumOfSquares(int redundancy) {
    const boost::math::chi_squared_distribution<double> chi2(redundancy);
    return std::max(boost::math::quantile(chi2, SUM_OF_SQUARES_LEVEL),
                    MEAN_ERROR_ALLOWANCE * MEAN_ERROR_ALLOWANCE * redundancy);
}

}  // namespace

double sumOfSquares(const std::vector<Misfit>& misfits) {
    double sum = 0.0;
    for (const Misfit& m : misfits) sum += m.weighted;
    return sum;
}

bool fitsWithin(const std::vector<Misfit>& misfits, int redundancy) {
    for (const Misfit& m : misfits)
        if (m.rejects()) return false;
    return redundancy < 1 || sumOfSquares(misfits) <= allowedSumOfSquares(redundancy);
}

// So many of the observations that miss most are named in a stop.
constexpr std::size_t NAMED_MISSING_MOST = 3;

std::string missingMost(const ProjectStore& s, const std::vector<Misfit>& misfits) {
    std::vector<const Misfit*> beyond;
    for (const Misfit& m : misfits)
        if (m.rejects()) beyond.push_back(&m);
    std::sort(beyond.begin(), beyond.end(), [](const Misfit* a, const Misfit* b) { return std::fabs(a->v) > std::fabs(b->v); });
    if (beyond.size() > NAMED_MISSING_MOST) beyond.resize(NAMED_MISSING_MOST);
    std::string words;
    for (const Misfit* m : beyond)
        words += (words.empty() ? cp1251::format("; най-много се разминават: ") : std::string(", ")) +
                 cp1251::format("%s (%.3lf m при допуск %.3lf m)", observationName(s, *m).c_str(), m->misclosure(),
                                m->tolerance());
    return words;
}

std::string misfitWords(const ProjectStore& s, const std::vector<Misfit>& misfits, int redundancy) {
    const Misfit* worst = worstMisfit(misfits);
    if ((worst && worst->rejects()) || redundancy < 1)
        return worst ? cp1251::format("в %s разликата е %.3lf m при допуск %.3lf m", observationName(s, *worst).c_str(),
                                      worst->misclosure(), worst->tolerance())
                     : std::string();
    return cp1251::format("средната квадратна грешка е %.2lf пъти априорната при допуск %.2lf за %d излишни измервания",
                          std::sqrt(sumOfSquares(misfits) / redundancy),
                          std::sqrt(allowedSumOfSquares(redundancy) / redundancy), redundancy);
}

const Misfit* worstMisfit(const std::vector<Misfit>& misfits) {
    const Misfit* worst = nullptr;
    for (const Misfit& m : misfits)
        if (!worst || std::fabs(m.v) > std::fabs(worst->v)) worst = &m;
    return worst;
}

std::string observationName(const ProjectStore& s, const Misfit& m) {
    const std::string from = stnName(s, m.station), to = stnName(s, m.target);
    return m.distance ? cp1251::format("разстоянието от %s до %s", from.c_str(), to.c_str())
                      : cp1251::format("посоката от %s към %s", from.c_str(), to.c_str());
}

int preferred(const std::vector<Misfit>& first, const std::vector<Misfit>& second) {
    using Entry = std::pair<long, bool>;  // observation, rejects
    auto entries = [](const std::vector<Misfit>& list) {
        std::vector<Entry> out;
        out.reserve(list.size());
        for (const Misfit& m : list) out.emplace_back(2L * m.row + (m.distance ? 1 : 0), m.rejects());
        std::sort(out.begin(), out.end());
        return out;
    };
    const std::vector<Entry> a = entries(first), b = entries(second);
    int forFirst = 0, forSecond = 0;
    std::size_t i = 0, j = 0;
    while (i < a.size() || j < b.size()) {
        if (j == b.size() || (i < a.size() && a[i].first < b[j].first)) {
            forSecond += a[i++].second;
        } else if (i == a.size() || b[j].first < a[i].first) {
            forFirst += b[j++].second;
        } else {
            forFirst += b[j].second && !a[i].second;
            forSecond += a[i].second && !b[j].second;
            ++i;
            ++j;
        }
    }
    if (forFirst > 0 && forSecond == 0) return 0;
    if (forSecond > 0 && forFirst == 0) return 1;
    return -1;
}

}  // namespace approx
