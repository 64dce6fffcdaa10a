// The levelling adjustment tests itself: on a network of two benchmarks,
// three new points and ten height differences, the ratio Me/m0, its
// chi-square interval and the standardised residuals that the listing and
// the box state agree with a dense least-squares solution written here and
// with the printed tables, clean and with one height difference 25 mm off;
// a network without redundancy says the test cannot be made.
#include "levelling/LevellingNetwork.h"
#include "core/ListedResiduals.h"
#include "core/NetworkCritical.h"

#include "pelox/compute/core/NetworkPointName.h"
#include "pelox/compute/levelling/Pinm.h"
#include "pelox/compute/levelling/Ponm.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// chi^2 of the printed table for 7 degrees of freedom (p = 0.025, 0.975) and
// Student's t for 6 degrees, p = 0.9995.
constexpr int DOF = 7;
constexpr double CHI2_LOW = 1.690, CHI2_HIGH = 16.013, T6 = 5.959;

struct Observation {
    HeightLink link;
    double p = 0.0;    // weight
    double v = 0.0;    // residual [mm]
    double qvv = 0.0;  // cofactor of the residual
};

// Weighted least squares over the links, unknowns the heights of rows 3, 4,
// 5 [mm from their start], solved through the 3x3 normal matrix and its
// inverse by cofactors; residuals, their cofactors 1/p - a Q a^T and Me.
double denseAdjustment(const ProjectStore& s, std::vector<Observation>& obs) {
    const std::map<int, int> column = {{3, 0}, {4, 1}, {5, 2}};
    double N[3][3] = {}, u[3] = {};
    std::vector<std::array<double, 3>> a(obs.size());
    std::vector<double> rhs(obs.size());
    for (size_t i = 0; i < obs.size(); ++i) {
        const HeightLink& l = obs[i].link;
        a[i] = {0.0, 0.0, 0.0};
        double fixed = l.h * 1000.0;  // H_to - H_from = h, fixed heights to the right [mm]
        if (column.count(l.to)) a[i][column.at(l.to)] += 1.0;
        else fixed -= s.Stn[l.to].H * 1000.0;
        if (column.count(l.from)) a[i][column.at(l.from)] -= 1.0;
        else fixed += s.Stn[l.from].H * 1000.0;
        rhs[i] = fixed;
        for (int r = 0; r < 3; ++r) {
            u[r] += obs[i].p * a[i][r] * fixed;
            for (int c = 0; c < 3; ++c) N[r][c] += obs[i].p * a[i][r] * a[i][c];
        }
    }
    const double det = N[0][0] * (N[1][1] * N[2][2] - N[1][2] * N[2][1]) -
                       N[0][1] * (N[1][0] * N[2][2] - N[1][2] * N[2][0]) +
                       N[0][2] * (N[1][0] * N[2][1] - N[1][1] * N[2][0]);
    double Q[3][3];
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            const int r1 = (c + 1) % 3, r2 = (c + 2) % 3, c1 = (r + 1) % 3, c2 = (r + 2) % 3;
            Q[r][c] = (N[r1][c1] * N[r2][c2] - N[r1][c2] * N[r2][c1]) / det;
        }
    double x[3];
    for (int r = 0; r < 3; ++r) x[r] = Q[r][0] * u[0] + Q[r][1] * u[1] + Q[r][2] * u[2];
    double pvv = 0.0;
    for (size_t i = 0; i < obs.size(); ++i) {
        double ax = 0.0, aQa = 0.0;
        for (int r = 0; r < 3; ++r) {
            ax += a[i][r] * x[r];
            for (int c = 0; c < 3; ++c) aQa += a[i][r] * Q[r][c] * a[i][c];
        }
        obs[i].v = ax - rhs[i];
        obs[i].qvv = 1.0 / obs[i].p - aQa;
        pvv += obs[i].p * obs[i].v * obs[i].v;
    }
    return std::sqrt(pvv / (static_cast<double>(obs.size()) - 3.0));
}

// A name of type 0 starts with the blank of its prefix.
std::string trimmed(const std::string& name) { return name.substr(name.find_first_not_of(' ')); }

class PinmStatistics : public ::testing::TestWithParam<double> {};

TEST_P(PinmStatistics, RatioIntervalAndStandardisedResidualsAsTheDenseSolutionGivesThem) {
    const double grossMm = GetParam();
    LevellingNetwork net({{"3.0.1", 0, 0, 100.0, 3},
                          {"3.0.2", 0, 3000, 105.0, 3},
                          {"6.0.3", 1000, 500, 100000.0, 6},
                          {"6.0.4", 1000, 1500, 100000.0, 6},
                          {"6.0.5", 1000, 2500, 100000.0, 6}});
    std::vector<HeightLink> links = {
        {1, 3, 1.0105, 1100}, {3, 1, -1.0095, 1100}, {3, 4, 2.0030, 1000}, {4, 5, 1.0000, 1000},
        {5, 4, -0.9980, 1000}, {5, 2, 0.9950, 1100},  {1, 4, 3.0100, 1800}, {4, 2, 1.9920, 2000},
        {3, 5, 3.0010, 2000}, {2, 5, -0.9930, 1100}};
    links[3].h += grossMm / 1000.0;  // 4 -> 5
    net.heightDiffs(links);
    ASSERT_EQ(Ponm(net.s), PONM_DONE) << cp1251::toUtf8(net.s.protocolText);

    // Geometric levelling, mdh 2 mm/km, m0h^2 = 2 mm^2: p = 2 / (4 s / 1000).
    std::vector<Observation> obs;
    for (const HeightLink& l : links) obs.push_back({l, 2.0 / (4.0 * l.s / 1000.0)});
    const double Me = denseAdjustment(net.s, obs);
    const double m0 = std::sqrt(2.0);
    const double ratio = Me / m0;
    const double low = std::sqrt(CHI2_LOW / DOF), high = std::sqrt(CHI2_HIGH / DOF);
    const bool agrees = ratio >= low && ratio <= high;
    // Above the interval, Pope's tau with Me and its critical value.
    const bool tau = ratio > high;
    const double scale = tau ? Me : m0;
    const double critical = tau ? std::sqrt(DOF) * T6 / std::sqrt(DOF - 1 + T6 * T6) : 3.2905;
    // The box follows the value for all ten height differences at once.
    const double network = tau ? testvalues::networkTau(10, DOF) : testvalues::networkValue(10);
    std::vector<std::pair<Observation, double>> expected;  // with w
    for (const Observation& o : obs) expected.push_back({o, o.v / (scale * std::sqrt(o.qvv))});
    std::sort(expected.begin(), expected.end(),
              [](const auto& a, const auto& b) { return std::fabs(a.second) > std::fabs(b.second); });

    ASSERT_EQ(Pinm(net.s, net.host), PINM_DONE) << cp1251::toUtf8(net.s.protocolText);
    ASSERT_NEAR(net.s.Nh[0].mh, Me, 0.01);
    const std::string listing = net.listing("Pinm.lis");
    EXPECT_NE(listing.find(cp1251::format("Me/m0 = %.2lf     m0 = 1.4[mm]     степени на свобода n-u = 7", ratio)),
              std::string::npos)
        << cp1251::toUtf8(listing);
    EXPECT_NE(listing.find(cp1251::format("Доверителен интервал на Me/m0:  %.2lf - %.2lf", low, high)),
              std::string::npos);
    EXPECT_EQ(ratio > high, holds(listing, "преместен даден репер или твърде малки априорни грешки"));
    EXPECT_EQ(agrees, holds(listing, "--> Me се съгласува с априорната грешка m0."));

    const std::vector<ListedResidual> listed = listedResiduals(listing);
    ASSERT_EQ(listed.size(), 10u) << cp1251::toUtf8(listing);
    int flagged = 0;
    for (size_t i = 0; i < listed.size(); ++i) {
        SCOPED_TRACE(i);
        const HeightLink& l = expected[i].first.link;
        EXPECT_EQ(listed[i].station, trimmed(stnName(net.s, l.from)));
        EXPECT_EQ(listed[i].target, trimmed(stnName(net.s, l.to)));
        EXPECT_EQ(listed[i].kind, cp1251::fromUtf8("превишение"));
        EXPECT_NEAR(listed[i].v, expected[i].first.v, 0.051);
        EXPECT_NEAR(listed[i].w, expected[i].second, 0.006);
        EXPECT_EQ(listed[i].marked, std::fabs(expected[i].second) > critical);
        EXPECT_EQ(listed[i].networkMarked, std::fabs(expected[i].second) > network);
        flagged += std::fabs(expected[i].second) > network;
    }
    EXPECT_TRUE(holds(listing, cp1251::toUtf8(cp1251::format("Критична стойност за цялата мрежа %.2lf", network)).c_str()))
        << cp1251::toUtf8(listing);
    const bool boxed = ratio > high || flagged > 0;
    ASSERT_EQ(net.host.messages.size(), boxed ? 1u : 0u);
    if (grossMm > 0.0) {
        // 25 mm against some 2: the global test fails and the worst is the
        // planted height difference (where its tau passes the critical
        // value, the box names it).
        EXPECT_GT(ratio, high);
        ASSERT_TRUE(boxed);
        EXPECT_EQ(expected[0].first.link.from, 4);
        EXPECT_EQ(expected[0].first.link.to, 5);
        const std::string& box = net.host.messages[0].text;
        EXPECT_TRUE(holds(box, "Me/m0 = ")) << cp1251::toUtf8(box);
        EXPECT_TRUE(holds(box, "Резултатите от изравнението са запазени."));
        if (std::fabs(expected[0].second) > network) {
            EXPECT_NE(box.find(cp1251::fromUtf8("превишение ") + stnName(net.s, 4) + " - " + stnName(net.s, 5) + ":"),
                      std::string::npos)
                << cp1251::toUtf8(box);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(CleanAndGross, PinmStatistics, ::testing::Values(0.0, 25.0));

TEST(PinmStatistics, NoRedundancyMeansNoTest) {
    LevellingNetwork net({{"3.0.1", 0, 0, 100.0, 3}, {"6.0.2", 500, 0, 100000.0, 6}});
    net.heightDiffs({{1, 2, 1.5, 500}});
    ASSERT_EQ(Ponm(net.s), PONM_DONE);
    ASSERT_EQ(Pinm(net.s, net.host), PINM_DONE) << cp1251::toUtf8(net.s.protocolText);
    const std::string listing = net.listing("Pinm.lis");
    EXPECT_TRUE(holds(listing, "Глобален тест на изравнението: няма свръх измервания (n-u = 0),\r\n"
                               "     тестът не може да се направи."))
        << cp1251::toUtf8(listing);
    EXPECT_FALSE(holds(listing, "Нормирани поправки"));
    EXPECT_TRUE(holds(net.s.protocolText, "Глобален тест: няма свръх измервания (n-u = 0)"));
    EXPECT_TRUE(net.host.messages.empty());
}

}  // namespace
