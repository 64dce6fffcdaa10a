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
    EXPECT_EQ(chainStopMessage(net.s, r), "");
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
    // The box names the stage, its reason and what did not run; the old
    // stages' lines and the stop line itself stay in the protocol.
    const std::string box = cp1251::toUtf8(chainStopMessage(net.s, r));
    EXPECT_EQ(box.rfind("Изчисляването спря в модул Pipm.\n", 0), 0u) << box;
    EXPECT_NE(box.find("е без координати"), std::string::npos) << box;
    EXPECT_NE(box.find("Не са изпълнени: Ponm, Pinm, Geosn."), std::string::npos) << box;
    EXPECT_EQ(box.find("Popm.lis"), std::string::npos) << box;
    EXPECT_EQ(box.find("STOP"), std::string::npos) << box;
}

TEST(CalcChainTest, AChainThatStopsInTheLevellingSaysTheDetailSurveyDidNotRun) {
    // No height of any given point: Ponm stops, and Geosn never runs.
    std::string project = kSmallProject;
    for (const char* height : {" 500 3", " 510 3"}) project.replace(project.find(height), 6, " 100000 0");
    NetworkFixture net(project.c_str());
    net.s.params.geomLevelling = 1;
    const CalcChainResult r = runAllStages(net.s, net.host);
    ASSERT_EQ(r.stagesPassed, 3) << cp1251::toUtf8(net.s.protocolText);
    const std::string box = cp1251::toUtf8(chainStopMessage(net.s, r));
    EXPECT_EQ(box.rfind("Изчисляването спря в модул Ponm.\n", 0), 0u) << box;
    EXPECT_NE(box.find("Не са изпълнени: Pinm, Geosn."), std::string::npos) << box;
    EXPECT_NE(box.find("--->"), std::string::npos) << box;
}

// The host in the order of its calls: "box" and "dialog".
class OrderHost : public RecordingHost {
public:
    std::string calls;
    void showMessage(MessageKind kind, const std::string& caption, const std::string& text) override {
        calls += "box ";
        RecordingHost::showMessage(kind, caption, text);
    }
    void openAdjustmentParameters() override {
        calls += "dialog ";
        RecordingHost::openAdjustmentParameters();
    }
};

TEST(CalcChainTest, TheParametersDialogFollowsTheBoxThatSaysWhy) {
    NetworkFixture net(kSmallProject);
    net.s.params.Mr = 0.0f;
    OrderHost host;
    const CalcChainResult r = runAllStages(net.s, host);
    EXPECT_EQ(r.stagesPassed, 0);
    EXPECT_EQ(host.calls, "box dialog ");
}

// Where the levelling gives a new point its height, the chain runs again
// with it: one box of each kind, not one of each run.
TEST(CalcChainTest, ASecondRunShowsItsBoxesAlone) {
    // A height difference 50 mm off against 1 mm per km: the levelling warns.
    std::string project = kSmallProject;
    project.replace(project.find("h=4.000"), 7, "h=4.050");
    NetworkFixture net(project);
    net.s.params.geomLevelling = 1;
    net.s.params.mdh = 1.0f;
    OrderHost host;
    const CalcChainResult r = runAllStages(net.s, host);
    ASSERT_TRUE(r.finished()) << cp1251::toUtf8(net.s.protocolText);
    EXPECT_TRUE(holds(net.s.protocolText, "Разстоянията са редуцирани с изчислените коти"));
    // The plan's readings are exact against the default 30 cc: its box says
    // the tests cannot see, once.
    EXPECT_EQ(host.calls, "box box ") << cp1251::toUtf8(net.s.protocolText);
    ASSERT_EQ(host.messages.size(), 2u);
    EXPECT_TRUE(holds(host.messages[0].caption, "Изравнение на планова мрежа"));
    EXPECT_TRUE(holds(host.messages[0].text, "Тестовете на изравнението не могат да открият груби грешки:"));
    EXPECT_TRUE(holds(host.messages[1].caption, "Изравнение на нивелачна мрежа"));
}

}  // namespace
