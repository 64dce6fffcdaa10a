// Two new points 0.3 m apart (a pillar and its eccentric mark), each sighted
// from the same three given points and not from each other: the chain
// adjusts the network and Popm.lis names the pair.
#include "core/NetworkFixture.h"

#include "pelox/compute/chain/CalcChain.h"
#include "pelox/compute/core/NetworkPointName.h"

#include <gtest/gtest.h>

namespace {

// A (4556000, 8500000), B (4556000, 8501000), C (4555000, 8500500); the new
// points P (4555600, 8500500) and Q 0.3 m north of P. Directions from
// atan2(dY, dX), each station's first target at R = 0.
const char* const kPillarAndMark = R"(
    P 5.0.1 4556000 8500000
    P 5.0.2 4556000 8501000
    P 5.0.3 4555000 8500500
    S 5.0.1 1.5
    M 5.0.2 R=0           D=1000
    M 5.0.3 R=70.48327647 D=1118.033989
    M 8.0.4 R=42.95534250 D=640.312424
    M 8.0.5 R=42.93204472 D=640.125058
    S 5.0.2 1.5
    M 5.0.1 R=0            D=1000
    M 5.0.3 R=329.51672353 D=1118.033989
    M 8.0.4 R=357.04465750 D=640.312424
    M 8.0.5 R=357.06795528 D=640.125058
    S 5.0.3 1.5
    M 5.0.1 R=0           D=1118.033989
    M 5.0.2 R=59.03344706 D=1118.033989
    M 8.0.4 R=29.51672353 D=600.000
    M 8.0.5 R=29.51672353 D=600.300
)";

TEST(CloseNewPointsTest, ChainAdjustsAndPopmListingNamesThePair) {
    NetworkFixture net(kPillarAndMark);
    const CalcChainResult r = runAllStages(net.s, net.host);
    const std::string protocol = cp1251::toUtf8(net.s.protocolText);
    ASSERT_GE(r.stagesPassed, 3) << protocol;
    EXPECT_EQ(net.s.planStage, 3) << protocol;
    const int p = net.row("8.0.4"), q = net.row("8.0.5");
    ASSERT_TRUE(p && q);
    EXPECT_NEAR(net.s.Stn[p].X, 4555600.0, 0.001);
    EXPECT_NEAR(net.s.Stn[p].Y, 8500500.0, 0.001);
    EXPECT_NEAR(net.s.Stn[q].X, 4555600.3, 0.001);
    EXPECT_NEAR(net.s.Stn[q].Y, 8500500.0, 0.001);
    const std::string line = cp1251::format("Близки точки без измерване помежду им: %s - %s  0.300 m",
                                            networkPointName(net.s, net.s.Stn[p].number).c_str(),
                                            networkPointName(net.s, net.s.Stn[q].number).c_str());
    EXPECT_NE(net.listing("Popm.lis").find(line), std::string::npos);
    EXPECT_NE(net.s.protocolText.find(line), std::string::npos);
    EXPECT_FALSE(holds(net.s.protocolText, "Безкрайно близки точки")) << protocol;
}

}  // namespace
