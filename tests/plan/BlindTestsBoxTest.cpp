// A clean plan network whose a-priori errors are ten times the noise its
// readings carry: Me/Mr comes out near 0.1, far below half the lower bound
// of its interval, and a box of its own says the tests cannot find gross
// errors, giving Pogi's estimates as the values to set. Where the a-priori
// errors fit the noise, no such box.
#include "plan/NoisyPlanGrid.h"

#include "pelox/compute/core/AdjustmentTesting.h"
#include "pelox/compute/plan/Pipm.h"
#include "pelox/platform/Cp1251.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace grosstest;

namespace {

TEST(BlindTestsBox, PessimisticAprioriErrorsGetABoxNamingTheDataEstimates) {
    for (const float pessimism : {1.0f, 10.0f}) {
        SCOPED_TRACE(pessimism);
        Random r(4711);
        NoisyGrid g(6, 6, r, Gross::None, 0.0, 0.0, 1, pessimism);
        ProjectStore& s = g.store();
        // What Pogi estimated from the same readings.
        s.accuracyEstimates[1].filled = true;
        s.accuracyEstimates[1].sigma = 3.1f;
        s.accuracyEstimates[14].filled = true;
        s.accuracyEstimates[14].rms = 2.4f;
        popmtest::RecordingHost host;
        adjtest::Report report;
        ASSERT_EQ(PIPM_DONE, Pipm(s, host, &report)) << cp1251::toUtf8(s.protocolText);

        // The ratio by hand: Me is about the noise, Mr the noise times
        // `pessimism`. At f = 140 degrees of freedom (240 observations, 64
        // coordinates, 36 orientations) the lower bound is about
        // 1 - 1.96 / sqrt(2 f) = 0.88: 0.1 lies far below half of it.
        EXPECT_EQ(report.global.dof, 140);
        EXPECT_NEAR(report.global.ratio, 1.0 / pessimism, 0.25 / pessimism);
        EXPECT_NEAR(report.global.low, 1.0 - 1.96 / std::sqrt(280.0), 0.01);
        if (pessimism == 1.0f) {
            EXPECT_TRUE(host.messages.empty()) << cp1251::toUtf8(host.messages[0].second);
            continue;
        }
        ASSERT_EQ(host.messages.size(), 1u);
        const std::string& box = host.messages[0].second;
        EXPECT_EQ(host.messages[0].first, cp1251::fromUtf8("Изравнение на планова мрежа"));
        for (const char* line : {"Тестовете на изравнението не могат да открият груби грешки:",
                                 "Pogi оцени от същите данни (Pogi.lis): Mr = 3.1[cc], a = 2.4[mm]",
                                 "зададени са Mr = 30.0[cc]", "Резултатите от изравнението са запазени."})
            EXPECT_EQ(popmtest::countOf(box, line), 1) << line << "\n" << cp1251::toUtf8(box);
    }
}

}  // namespace
