// The whole chain of "Всичко" stops at the first stage that does not pass.
#include "chain/SmallProject.h"
#include "core/NetworkFixture.h"

#include "pelox/compute/chain/CalcChain.h"
#include "pelox/compute/plan/Pipm.h"

#include <filesystem>

#include <gtest/gtest.h>

namespace {

void countCalls(void* context) { ++*static_cast<int*>(context); }

TEST(CalcChainTest, StopsWhereAStageDoesNotPass) {
    // No measurements: the preliminary processing says so and nothing runs.
    NetworkFixture empty;
    int calls = 0;
    empty.s.protocolText = "old";
    const CalcChainResult r = runAllStages(empty.s, empty.host, countCalls, &calls);
    EXPECT_EQ(r.stagesPassed, 0);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(r.finished());
    ASSERT_EQ(empty.host.messages.size(), 1u);
    EXPECT_TRUE(holds(empty.host.messages[0].text, "Няма данни за обработка!"));
    EXPECT_EQ(empty.s.heightStage, 0);
}

TEST(CalcChainTest, RunsEveryStage) {
    NetworkFixture net(kSmallProject);
    net.s.params.geomLevelling = 1;
    int calls = 0;
    const CalcChainResult r = runAllStages(net.s, net.host, countCalls, &calls);
    EXPECT_EQ(r.stagesPassed, 6) << cp1251::toUtf8(net.s.protocolText);
    EXPECT_EQ(calls, r.stagesPassed);
    EXPECT_EQ(net.s.planStage, 3);
    EXPECT_EQ(net.s.heightStage, 3);
    ASSERT_EQ(net.s.detailPointCount, 2);
    // C lies at (4555500, 8500500), H 504; the detail point 100 m north of it.
    EXPECT_NEAR(net.s.detailPoints[1].X, 4555600.0, 0.01);
    EXPECT_NEAR(net.s.detailPoints[1].Y, 8500500.0, 0.01);
    EXPECT_NEAR(net.s.detailPoints[1].H, 505.0, 0.01);
}

TEST(CalcChainTest, GoesOnAfterPopmWithoutItsListing) {
    // Popm.lis cannot be created (a folder stands in its place): Popm gives 0,
    // the chain goes on, and the plan adjustment stops on the point that got
    // no approximate coordinates.
    NetworkFixture net(kSmallProject);
    std::filesystem::create_directories(net.folder / "proj" / "Results" / "Popm.lis");
    const CalcChainResult r = runAllStages(net.s, net.host);
    EXPECT_EQ(r.stagesPassed, 2) << cp1251::toUtf8(net.s.protocolText);
    EXPECT_EQ(r.lastResult, PIPM_NO_COORDINATES);
    EXPECT_TRUE(holds(net.s.protocolText, "Не се създава файла Popm.lis"));
    EXPECT_TRUE(holds(net.s.protocolText, "е без координати"));
}

}  // namespace
