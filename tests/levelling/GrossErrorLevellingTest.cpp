// Generated levelling networks with one height difference off at several
// sizes: where its standardised residual, by a dense least-squares solution
// written here, passes the network value, the levelling adjustment's box
// names it, and the results stay. Clean networks whose noise is the a-priori
// error fail the global test at about its level and no more.
#include "core/NetworkCritical.h"
#include "levelling/NoisyLevellingGrid.h"

#include "pelox/compute/core/AdjustmentTesting.h"
#include "pelox/compute/core/NetworkPointName.h"
#include "pelox/compute/levelling/Pinm.h"
#include "pelox/compute/levelling/Ponm.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

using namespace grosstest;

namespace {

struct Dense {
    double Me = 0.0;
    int dof = 0;
    std::vector<double> v, qvv;  // by link
};

// Weighted least squares over the links, the new points' heights unknown:
// normal equations, their inverse by Gauss-Jordan, residuals and their
// cofactors 1/p - (Q_aa + Q_bb - 2 Q_ab).
Dense denseLevelling(const NoisyLevelling& g) {
    const ProjectStore& s = g.net->s;
    std::map<int, int> column;
    for (int i = 1; i < s.networkPointCount; ++i)
        if (s.Stn[i].heightClass >= s.params.Klasv) column[i] = static_cast<int>(column.size());
    const int n = static_cast<int>(column.size());
    std::vector<std::vector<double>> N(n, std::vector<double>(n, 0.0)), Q(n, std::vector<double>(n, 0.0));
    std::vector<double> u(n, 0.0), x(n, 0.0);
    auto weight = [](const HeightLink& l) { return M0H_SQUARED / (MDH * MDH * l.s / 1000.0); };
    auto col = [&](int row) { return column.count(row) ? column.at(row) : -1; };
    for (const HeightLink& l : g.links) {
        // x_to - x_from = h - H_to(fixed) + H_from(fixed) [mm]
        double rhs = l.h * 1000.0;
        if (col(l.to) < 0) rhs -= g.H[l.to] * 1000.0;
        if (col(l.from) < 0) rhs += g.H[l.from] * 1000.0;
        const double p = weight(l);
        const int a = col(l.from), b = col(l.to);
        if (b >= 0) N[b][b] += p, u[b] += p * rhs;
        if (a >= 0) N[a][a] += p, u[a] -= p * rhs;
        if (a >= 0 && b >= 0) N[a][b] -= p, N[b][a] -= p;
    }
    for (int i = 0; i < n; ++i) Q[i][i] = 1.0;
    for (int k = 0; k < n; ++k) {
        const double d = N[k][k];
        for (int c = 0; c < n; ++c) N[k][c] /= d, Q[k][c] /= d;
        for (int r = 0; r < n; ++r) {
            if (r == k || N[r][k] == 0.0) continue;
            const double f = N[r][k];
            for (int c = 0; c < n; ++c) N[r][c] -= f * N[k][c], Q[r][c] -= f * Q[k][c];
        }
    }
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c) x[r] += Q[r][c] * u[c];
    Dense d;
    double pvv = 0.0;
    for (const HeightLink& l : g.links) {
        const int a = col(l.from), b = col(l.to);
        const double Hto = b >= 0 ? x[b] : g.H[l.to] * 1000.0, Hfrom = a >= 0 ? x[a] : g.H[l.from] * 1000.0;
        const double v = Hto - Hfrom - l.h * 1000.0;
        double q = 0.0;
        if (a >= 0) q += Q[a][a];
        if (b >= 0) q += Q[b][b];
        if (a >= 0 && b >= 0) q -= 2.0 * Q[a][b];
        d.v.push_back(v);
        d.qvv.push_back(1.0 / weight(l) - q);
        pvv += weight(l) * v * v;
    }
    d.dof = static_cast<int>(g.links.size()) - n;
    d.Me = std::sqrt(pvv / d.dof);
    return d;
}

struct Size {
    int rows, cols;
};
const Size kSizes[] = {{2, 3}, {3, 3}, {3, 5}, {5, 6}};

TEST(GrossErrorLevelling, TheBoxNamesAHeightDifferenceWhoseStandardisedResidualPassesTheCriticalValue) {
    int detectable = 0, cases = 0;
    for (const Size& size : kSizes)
        for (std::uint64_t seed = 1; seed <= 5; ++seed) {
            SCOPED_TRACE(std::to_string(size.rows) + "x" + std::to_string(size.cols) + ", seed " + std::to_string(seed));
            SeededRandom r(seed * 1000 + static_cast<std::uint64_t>(size.rows * 10 + size.cols));
            NoisyLevelling g(size.rows, size.cols, r, true, 6.0, 30.0);
            const Dense ref = denseLevelling(g);
            const adjtest::GlobalTest global = adjtest::globalTest(ref.Me, std::sqrt(M0H_SQUARED), ref.dof);
            const bool tau = global.verdict == adjtest::Verdict::TooLarge;
            const double scale = tau ? ref.Me : std::sqrt(M0H_SQUARED);
            // Every link of the grids has redundancy.
            const int links = static_cast<int>(g.links.size());
            const double critical = tau ? testvalues::networkTau(links, ref.dof) : testvalues::networkValue(links);
            const size_t k = static_cast<size_t>(g.planted);
            const double w = ref.qvv[k] > 0.0 ? ref.v[k] / (scale * std::sqrt(ref.qvv[k])) : 0.0;

            ProjectStore& s = g.store();
            ASSERT_EQ(Ponm(s), PONM_DONE) << cp1251::toUtf8(s.protocolText);
            ASSERT_EQ(Pinm(s, g.net->host), PINM_DONE) << cp1251::toUtf8(s.protocolText);
            EXPECT_EQ(s.heightStage, 3);
            ASSERT_NEAR(s.Nh[0].mh, ref.Me, 0.01 * ref.Me + 0.01);
            ++cases;
            // A margin keeps the rounding of two adjustments from deciding a
            // case right at the critical value.
            if (std::fabs(w) <= 1.05 * critical) continue;
            ++detectable;
            ASSERT_EQ(g.net->host.messages.size(), 1u) << "w = " << w << " > " << critical;
            const std::string& box = g.net->host.messages[0].text;
            const HeightLink& l = g.links[k];
            const std::string name = cp1251::fromUtf8("превишение ") + stnName(s, l.from) + " - " + stnName(s, l.to) + ":";
            EXPECT_NE(box.find(name), std::string::npos)
                << cp1251::toUtf8(name) << " (w = " << w << ", " << g.size << " mm)\n" << cp1251::toUtf8(box);
            EXPECT_TRUE(holds(box, "Резултатите от изравнението са запазени."));
        }
    EXPECT_GE(detectable, cases / 2);
}

TEST(GrossErrorLevelling, AHeightDifferenceOffAndAWrongInstrumentHeightAreNamedFirst) {
    // A height difference 5 cm off, and an instrument height noted 1.55 for
    // 1.45: every height difference from that station 10 cm too large.
    int namedFirst = 0;
    for (const bool instrument : {false, true})
        for (std::uint64_t seed = 1; seed <= 4; ++seed) {
            SCOPED_TRACE(std::string(instrument ? "instrument height" : "height difference") + ", seed " +
                         std::to_string(seed));
            SeededRandom r(seed * 97 + (instrument ? 1 : 0));
            NoisyLevelling g(5, 6, r, !instrument, 50.0, 50.0);
            std::vector<size_t> planted;
            if (instrument) {
                const int station = 4 + static_cast<int>(seed);  // a new point: the four benchmarks come first
                for (size_t k = 0; k < g.links.size(); ++k)
                    if (g.links[k].from == station) g.links[k].h += 0.100, planted.push_back(k);
                ASSERT_FALSE(planted.empty());
                g.net->heightDiffs(g.links);
            } else {
                planted.push_back(static_cast<size_t>(g.planted));
            }
            const Dense ref = denseLevelling(g);
            const bool tau = adjtest::globalTest(ref.Me, std::sqrt(M0H_SQUARED), ref.dof).verdict ==
                             adjtest::Verdict::TooLarge;
            const double scale = tau ? ref.Me : std::sqrt(M0H_SQUARED);
            const int links = static_cast<int>(g.links.size());
            const double network = tau ? testvalues::networkTau(links, ref.dof) : testvalues::networkValue(links);
            double worst = 0.0;
            for (size_t k = 0; k < ref.v.size(); ++k) worst = std::max(worst, std::fabs(ref.v[k]) / (scale * std::sqrt(ref.qvv[k])));
            double plantedW = 0.0;
            for (size_t k : planted) plantedW = std::max(plantedW, std::fabs(ref.v[k]) / (scale * std::sqrt(ref.qvv[k])));

            ProjectStore& s = g.store();
            ASSERT_EQ(Ponm(s), PONM_DONE) << cp1251::toUtf8(s.protocolText);
            ASSERT_EQ(Pinm(s, g.net->host), PINM_DONE) << cp1251::toUtf8(s.protocolText);
            // Too small for the network value, and Me within its interval:
            // nothing to find.
            if (!(plantedW > network) && !tau) continue;
            ASSERT_EQ(g.net->host.messages.size(), 1u);
            const std::string& box = g.net->host.messages[0].text;
            // Where a planted one is the dense reference's worst and passes
            // the network value, it is the first the box lists.
            if (plantedW > network && !(plantedW < worst)) {
                const size_t first = box.find(cp1251::fromUtf8("\n  превишение "));
                ASSERT_NE(first, std::string::npos) << cp1251::toUtf8(box);
                bool named = false;
                for (size_t k : planted) {
                    const std::string line = cp1251::fromUtf8("\n  превишение ") + stnName(s, g.links[k].from) + " - " +
                                             stnName(s, g.links[k].to) + ":";
                    named = named || box.compare(first, line.size(), line) == 0;
                }
                EXPECT_TRUE(named) << cp1251::toUtf8(box);
                ++namedFirst;
            }
            EXPECT_TRUE(holds(box, "Pinm.lis"));
        }
    // The 5 cm errors at least are found.
    EXPECT_GE(namedFirst, 4);
}

TEST(GrossErrorLevelling, CleanNetworksFailTheGlobalTestAtItsLevel) {
    int failed = 0, above = 0;
    for (std::uint64_t seed = 1; seed <= 200; ++seed) {
        SeededRandom r(seed);
        NoisyLevelling g(3, 4, r, false);
        ProjectStore& s = g.store();
        ASSERT_EQ(Ponm(s), PONM_DONE) << cp1251::toUtf8(s.protocolText);
        ASSERT_EQ(Pinm(s), PINM_DONE) << cp1251::toUtf8(s.protocolText);
        // The verdict as the protocol states it.
        const bool agrees = holds(s.protocolText, "--> съгласува се");
        const bool tooLarge = holds(s.protocolText, "--> над интервала");
        ASSERT_TRUE(agrees || tooLarge || holds(s.protocolText, "--> под интервала")) << cp1251::toUtf8(s.protocolText);
        failed += !agrees;
        above += tooLarge;
    }
    // 10 of 200 expected at 95 %, half of them above the interval; the bounds
    // leave a correct test a chance of 1 in 40 or less to miss them.
    EXPECT_LE(failed, 16);
    EXPECT_GE(failed, 4);
    EXPECT_LE(above, 12);
}

}  // namespace
