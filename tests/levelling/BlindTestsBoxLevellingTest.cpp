// A clean levelling network whose a-priori error is ten times the noise of
// its height differences: Me/m0 comes out near 0.1, far below half the
// lower bound of its interval, and a box of its own says the tests cannot
// find gross errors, giving Pogi's estimate as the value to set. Where the
// a-priori error fits the noise, no such box.
#include "levelling/NoisyLevellingGrid.h"

#include "pelox/compute/core/AdjustmentTesting.h"
#include "pelox/compute/levelling/Pinm.h"
#include "pelox/compute/levelling/Ponm.h"
#include "pelox/platform/Cp1251.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace grosstest;

namespace {

bool holds(const std::string& cpText, const char* utf8) { return cpText.find(cp1251::fromUtf8(utf8)) != std::string::npos; }

TEST(BlindTestsBox, PessimisticLevellingErrorGetsABoxNamingTheDataEstimate) {
    for (const double pessimism : {1.0, 10.0}) {
        SCOPED_TRACE(pessimism);
        SeededRandom r(2718);
        NoisyLevelling g(8, 8, r, false, 0.0, 0.0, 1, pessimism);
        ProjectStore& s = g.store();
        // What Pogi estimated from the same height differences.
        s.accuracyEstimates[15].filled = true;
        s.accuracyEstimates[15].sigma = 1.5f;
        ASSERT_EQ(Ponm(s), PONM_DONE) << cp1251::toUtf8(s.protocolText);
        adjtest::Report report;
        ASSERT_EQ(Pinm(s, g.net->host, &report), PINM_DONE) << cp1251::toUtf8(s.protocolText);

        // By hand: 112 links, 60 new heights, f = 52; the lower bound about
        // 1 - 1.96 / sqrt(2 f) = 0.81, and Me/m0 about 1 / pessimism.
        EXPECT_EQ(report.global.dof, 52);
        EXPECT_NEAR(report.global.low, 1.0 - 1.96 / std::sqrt(104.0), 0.015);
        EXPECT_NEAR(report.global.ratio, 1.0 / pessimism, 0.3 / pessimism);
        const auto& messages = g.net->host.messages;
        if (pessimism == 1.0) {
            EXPECT_TRUE(messages.empty()) << cp1251::toUtf8(messages[0].text);
            continue;
        }
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_TRUE(holds(messages[0].caption, "Изравнение на нивелачна мрежа"));
        const std::string& box = messages[0].text;
        for (const char* line : {"Тестовете на изравнението не могат да открият груби грешки:",
                                 "Pogi оцени от същите данни (Pogi.lis): m0 = 1.5[mm]",
                                 "Резултатите от изравнението са запазени."})
            EXPECT_TRUE(holds(box, line)) << line << "\n" << cp1251::toUtf8(box);
    }
}

}  // namespace
