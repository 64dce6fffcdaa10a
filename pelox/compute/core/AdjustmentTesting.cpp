#include "pelox/compute/core/AdjustmentTesting.h"

#include <boost/math/distributions/chi_squared.hpp>
#include <boost/math/distributions/normal.hpp>
#include <boost/math/distributions/students_t.hpp>

#include <algorithm>
#include <cmath>
#include <new>

namespace adjtest {

namespace {

// Return codes, not exceptions: a quantile the library cannot give is NaN,
// and the callers' arguments keep it from happening.
using NoThrow = boost::math::policies::policy<
    boost::math::policies::domain_error<boost::math::policies::errno_on_error>,
    boost::math::policies::pole_error<boost::math::policies::errno_on_error>,
    boost::math::policies::overflow_error<boost::math::policies::errno_on_error>,
    boost::math::policies::evaluation_error<boost::math::policies::errno_on_error>>;

double chiSquareQuantile(int dof, double p) {
    return boost::math::quantile(boost::math::chi_squared_distribution<double, NoThrow>(dof), p);
}

bool greaterMagnitude(const Residual& a, const Residual& b) { return std::fabs(a.w) > std::fabs(b.w); }

}  // namespace

GlobalTest globalTest(double Me, double apriori, int dof) {
    GlobalTest g;
    g.dof = dof;
    g.apriori = apriori;
    g.Me = Me;
    if (dof < 1 || !(apriori > 0.0) || !std::isfinite(apriori) || !std::isfinite(Me)) return g;
    const double tail = (1.0 - GLOBAL_LEVEL) / 2.0;
    g.ratio = Me / apriori;
    g.low = std::sqrt(chiSquareQuantile(dof, tail) / dof);
    g.high = std::sqrt(chiSquareQuantile(dof, 1.0 - tail) / dof);
    if (!std::isfinite(g.low) || !std::isfinite(g.high)) {
        g.low = g.high = 0.0;
        return g;
    }
    g.verdict = g.ratio > g.high ? Verdict::TooLarge : g.ratio < g.low ? Verdict::TooSmall : Verdict::Agrees;
    return g;
}

// The upper quantiles come from the complement: 1 - alpha / 2 would round
// away the small alphas of the network values.
double normalCritical(double alpha) {
    return boost::math::quantile(
        boost::math::complement(boost::math::normal_distribution<double, NoThrow>(), alpha / 2.0));
}

double tauCritical(int dof, double alpha) {
    if (dof < 2) return std::sqrt(std::max(dof, 0));
    const double t = boost::math::quantile(
        boost::math::complement(boost::math::students_t_distribution<double, NoThrow>(dof - 1), alpha / 2.0));
    return std::sqrt(static_cast<double>(dof)) * t / std::sqrt(dof - 1 + t * t);
}

double sidakAlpha(double familyAlpha, int count) {
    if (count <= 1) return familyAlpha;
    return -std::expm1(std::log1p(-familyAlpha) / count);
}

void OutlierTest::add(int station, int target, Kind kind, double v, double p, double qvv, int set) {
    if (!(p > 0.0) || !std::isfinite(p) || !std::isfinite(v) || !std::isfinite(qvv)) return;
    if (!(p * qvv >= MIN_REDUNDANCY)) return;
    Residual r;
    r.station = station;
    r.target = target;
    r.kind = kind;
    r.v = v;
    r.sigma = std::sqrt(qvv);
    r.set = set;
    residuals_.push_back(r);
}

void OutlierTest::reserve(int count) {
    // Without the room the observations still go in, one growth at a time.
    try {
        if (count > 0) residuals_.reserve(static_cast<std::size_t>(count));
    } catch (const std::bad_alloc&) {
    }
}

void OutlierTest::finish(const GlobalTest& global, int family) {
    flagged_ = 0;
    networkFlagged_ = 0;
    ordered_ = 0;
    family_ = std::max(family, static_cast<int>(residuals_.size()));
    if (global.verdict == Verdict::NotPossible) {
        residuals_.clear();
        return;
    }
    // Above its interval the a-priori error of unit weight is contradicted,
    // and Me stands in for it. Below, the a-priori errors are only too
    // pessimistic: Me then mostly measures how far their proportions between
    // directions and distances are off (or the rounding of exact readings),
    // and tau would call the observations of the one kind too large.
    usesTau_ = global.verdict == Verdict::TooLarge;
    const double familyAlpha = sidakAlpha(NETWORK_ALPHA, family_);
    critical_ = usesTau_ ? tauCritical(global.dof, OBSERVATION_ALPHA) : normalCritical(OBSERVATION_ALPHA);
    networkCritical_ = usesTau_ ? tauCritical(global.dof, familyAlpha) : normalCritical(familyAlpha);
    const double scale = usesTau_ ? global.Me : global.apriori;
    if (!(scale > 0.0)) {
        // Me of 0: every residual vanished, none to test.
        residuals_.clear();
        return;
    }
    for (Residual& r : residuals_) {
        r.w = r.v / (scale * r.sigma);
        if (!std::isfinite(r.w)) r.w = 0.0;
        if (isFlagged(r)) ++flagged_;
        if (isNetworkFlagged(r)) ++networkFlagged_;
    }
    ordered_ = std::min(static_cast<int>(residuals_.size()), std::max({flagged_, networkFlagged_, LISTED_RESIDUALS}));
    std::partial_sort(residuals_.begin(), residuals_.begin() + ordered_, residuals_.end(), greaterMagnitude);
}

bool OutlierTest::isFlagged(const Residual& r) const { return critical_ > 0.0 && std::fabs(r.w) > critical_; }

bool OutlierTest::isNetworkFlagged(const Residual& r) const {
    return networkCritical_ > 0.0 && std::fabs(r.w) > networkCritical_;
}

void Report::finish(double Me, double apriori, int dof) {
    global = globalTest(Me, apriori, dof);
    const int family = outliers.size() + (sets.global.verdict == Verdict::NotPossible ? 0 : sets.readings.size());
    outliers.finish(global, family);
    // The readings keep the a-priori error: the spread of the sets measures
    // the pointing alone, and Me of the averages says nothing of it.
    GlobalTest readingScale = sets.global;
    if (readingScale.verdict == Verdict::TooLarge) readingScale.verdict = Verdict::Agrees;
    sets.readings.finish(readingScale, family);
}

bool Report::blind() const {
    return global.verdict == Verdict::TooSmall && global.ratio < BLIND_SHARE * global.low;
}

bool Report::boxed() const {
    return global.verdict == Verdict::TooLarge || outliers.networkFlagged() > 0 || sets.readings.networkFlagged() > 0;
}

}  // namespace adjtest
