// The plan adjustment tests itself: on the six-point network the ratio
// Me/Mr, its chi-square interval and the standardised residuals that the
// listing, the protocol and the box state agree with an independent dense
// adjustment and with the printed tables, clean and with one direction
// 60 cc off.
#include "pelox/compute/plan/Pipm.h"

#include "core/ListedResiduals.h"
#include "core/NetworkCritical.h"
#include "plan/PlanNetwork.h"
#include "solver/DenseAdjustment.h"
#include "solver/PlanNetworkFixture.h"

#include "pelox/compute/core/NetworkPointName.h"
#include "pelox/platform/Cp1251.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using namespace solvertest;

namespace {

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

bool holds(const std::string& cpText, const char* utf8) {
    return cpText.find(cp1251::fromUtf8(utf8)) != std::string::npos;
}

// One observation as the test expects it in the listing.
struct Expected {
    std::string station, target, kind;  // cp1251
    double v, w;
};

// chi^2 quantiles of the printed table for 19 degrees of freedom, p = 0.025
// and 0.975, and Student's t for 18 degrees, p = 0.9995.
constexpr int DOF = 19;
constexpr double CHI2_LOW = 8.907, CHI2_HIGH = 32.852, T18 = 3.922;

struct Case {
    const char* name;
    double grossCc;  // added to the direction 1 -> 4
    int model = 0;   // weight model; 3 counts the repeated sets
};

class PipmStatistics : public ::testing::TestWithParam<Case> {};

TEST_P(PipmStatistics, RatioIntervalAndStandardisedResidualsAsTheDenseAdjustmentGivesThem) {
    const Case c = GetParam();
    NetworkSpec spec = sixPointNetwork(c.model, 5.0, 5.0);
    const std::string path = tempProjectPath(std::string("stat") + (c.grossCc > 0 ? "gross" : "clean") +
                                             std::to_string(c.model));
    auto store = std::make_unique<ProjectStore>();
    ProjectStore& s = *store;
    buildNetwork(s, spec, path);
    int planted = 0;
    for (int r = s.Stn[1].firstNp; r < s.Stn[2].firstNp; ++r)
        if (s.Np[r].n == 4) planted = r;
    ASSERT_GT(planted, 0);
    s.Np[planted].p += c.grossCc / 10000.0;

    // The reference: 24 directions and 7 distances, 3 new points and 6
    // stations, so n - u = 31 - 12.
    DenseAdjustment reference(s);
    const DenseResult ref = reference.run();
    const double Mr = 3.0;
    // The tests hold the averaged observations to their a-priori errors: with
    // repeated sets counted in the weights, Me without the sets' spread.
    const double Me = std::sqrt(ref.pvv / DOF);
    const double ratio = Me / Mr;
    const double low = std::sqrt(CHI2_LOW / DOF), high = std::sqrt(CHI2_HIGH / DOF);
    const bool agrees = ratio >= low && ratio <= high;
    // Above the interval, Pope's tau with Me and its critical value.
    const bool tau = ratio > high;
    const double scale = tau ? Me : Mr;
    const double critical = tau ? std::sqrt(DOF) * T18 / std::sqrt(DOF - 1 + T18 * T18) : 3.2905;
    // The box follows the value for all 31 observations at once, and with
    // the sets counted for their single readings too (every row has two
    // sets or more).
    const int N = s.networkPointCount;
    const int family = 31 + (c.model % 2 ? s.Np[s.Stn[N].firstNp].k + s.Nd[s.Stn[N].firstNd].k : 0);
    const double network = tau ? testvalues::networkTau(family, DOF) : testvalues::networkValue(family);
    std::vector<Expected> expected;
    auto name = [&](int row) { return networkPointName(s, s.Stn[row].number); };
    for (int m = 1; m < s.networkPointCount; ++m) {
        for (int r = s.Stn[m].firstNp; r < s.Stn[m + 1].firstNp; ++r)
            expected.push_back({name(m), name(s.Np[r].n), cp1251::fromUtf8("посока"), ref.vDirection[r],
                                ref.vDirection[r] / (scale * std::sqrt(ref.qvvDirection[r]))});
        for (int r = s.Stn[m].firstNd; r < s.Stn[m + 1].firstNd; ++r)
            expected.push_back({name(m), name(s.Nd[r].n), cp1251::fromUtf8("дължина"), ref.vDistance[r],
                                ref.vDistance[r] / (scale * std::sqrt(ref.qvvDistance[r]))});
    }
    ASSERT_EQ(expected.size(), 31u);
    std::sort(expected.begin(), expected.end(),
              [](const Expected& a, const Expected& b) { return std::fabs(a.w) > std::fabs(b.w); });

    popmtest::RecordingHost host;
    ASSERT_EQ(PIPM_DONE, Pipm(s, host)) << cp1251::toUtf8(s.protocolText);
    ASSERT_NEAR(s.Np[0].mAlpha, ref.Me, 0.01);
    const std::string listing = readFile(path.substr(0, path.size() - 4) + "/Results/Pipm.lis");

    // The ratio, its interval and the verdict beside Me.
    EXPECT_NE(listing.find(cp1251::format("Me/Mr = %.2lf     Mr = 3.0[cc]     степени на свобода n-u = 19", ratio)),
              std::string::npos)
        << cp1251::toUtf8(listing);
    EXPECT_NE(listing.find(cp1251::format("Доверителен интервал на Me/Mr:  %.2lf - %.2lf", low, high)),
              std::string::npos);
    EXPECT_EQ(agrees, holds(listing, "--> Me се съгласува с априорната грешка Mr."));
    EXPECT_EQ(c.model == 3,
              listing.find(cp1251::format("Me на осреднените измервания (без разсейването на сериите) = %.1lf[cc]",
                                          Me)) != std::string::npos);
    EXPECT_EQ(ratio > high, holds(listing, "Me е над интервала"));
    // The lines of the listing before them stay as they were.
    EXPECT_NE(listing.find(cp1251::format("Me = %-.1lf[cc]\r\n\r\n     ", s.Np[0].mAlpha)), std::string::npos);

    // The ten largest, in order, with station, target, kind, v and w.
    const std::vector<ListedResidual> listed = listedResiduals(listing);
    ASSERT_EQ(listed.size(), 10u) << cp1251::toUtf8(listing);
    for (size_t i = 0; i < listed.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(listed[i].station, expected[i].station);
        EXPECT_EQ(listed[i].target, expected[i].target);
        EXPECT_EQ(listed[i].kind, expected[i].kind);
        EXPECT_NEAR(listed[i].v, expected[i].v, 0.051);
        EXPECT_NEAR(listed[i].w, expected[i].w, 0.006);
        EXPECT_EQ(listed[i].marked, std::fabs(expected[i].w) > critical);
        EXPECT_EQ(listed[i].networkMarked, std::fabs(expected[i].w) > network);
    }
    EXPECT_TRUE(holds(listing, cp1251::toUtf8(cp1251::format("Критична стойност за цялата мрежа %.2lf", network)).c_str()))
        << cp1251::toUtf8(listing);
    EXPECT_TRUE(holds(listing, tau ? "tau = v / (Me.sqrt(Qvv)), критична стойност"
                                   : "w = v / (Mr.sqrt(Qvv)), критична стойност 3.29"));
    int flagged = 0;
    for (const Expected& e : expected) flagged += std::fabs(e.w) > network;

    // The box: only where the global test is above its interval or an
    // observation beyond the network value; the worst named first.
    const bool boxed = ratio > high || flagged > 0;
    ASSERT_EQ(host.messages.size(), boxed ? 1u : 0u);
    if (c.grossCc > 0.0) {
        // 60 cc against 3: the planted direction is the worst, and named.
        ASSERT_TRUE(boxed);
        EXPECT_EQ(expected[0].station, name(1));
        EXPECT_EQ(expected[0].target, name(4));
        const std::string& box = host.messages[0].second;
        EXPECT_NE(box.find(cp1251::fromUtf8("посока ") + name(1) + " - " + name(4) + ":"), std::string::npos)
            << cp1251::toUtf8(box);
        EXPECT_TRUE(holds(box, "Резултатите от изравнението са запазени."));
        EXPECT_EQ(ratio > high, holds(box, "груба грешка,\nпреместена дадена точка или твърде малки априорни грешки"));
        // The protocol names it as well.
        EXPECT_NE(s.protocolText.find(cp1251::fromUtf8("посока ") + name(1) + " - " + name(4) + ":"), std::string::npos);
    }
    EXPECT_TRUE(holds(s.protocolText, "Глобален тест: Me/Mr = "));
}

INSTANTIATE_TEST_SUITE_P(CleanAndGross, PipmStatistics,
                         ::testing::Values(Case{"clean", 0.0}, Case{"direction 60 cc off", 60.0},
                                           Case{"clean, repeated sets", 0.0, 3}),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.grossCc > 0 ? "GrossDirection" : "Clean") +
                                    (info.param.model ? "RepeatedSets" : "");
                         });

}  // namespace
