// The critical value of the standardised residuals for a whole network,
// worked out here from Boost.Math's quantiles: each of n observations with
// redundancy tested at 1 - (1 - a)^(1/n) (Sidak), a the box's 2.5 % share
// beside the global test's upper tail; Pope's tau from Student's t where
// Me lies above its interval.
#pragma once

#include <boost/math/distributions/normal.hpp>
#include <boost/math/distributions/students_t.hpp>

#include <cmath>

namespace testvalues {

constexpr double BOX_SHARE = 0.025;

inline double eachAlpha(int count) { return 1.0 - std::pow(1.0 - BOX_SHARE, 1.0 / count); }

inline double networkValue(int count) {
    return boost::math::quantile(boost::math::complement(boost::math::normal_distribution<>(), eachAlpha(count) / 2.0));
}

inline double networkTau(int count, int dof) {
    const double t = boost::math::quantile(
        boost::math::complement(boost::math::students_t_distribution<>(dof - 1), eachAlpha(count) / 2.0));
    return std::sqrt(double(dof)) * t / std::sqrt(dof - 1 + t * t);
}

}  // namespace testvalues

#include <boost/math/distributions/binomial.hpp>

namespace testvalues {

// The most of `trials` independent events of probability p that a correct
// rate exceeds with a chance of 1 in 1000 at most, and the fewest it falls
// short of at the same chance.
inline int mostAtRate(int trials, double p) {
    return static_cast<int>(boost::math::quantile(
        boost::math::complement(boost::math::binomial_distribution<>(trials, p), 0.001)));
}
inline int fewestAtRate(int trials, double p) {
    return static_cast<int>(boost::math::quantile(boost::math::binomial_distribution<>(trials, p), 0.001));
}

}  // namespace testvalues
