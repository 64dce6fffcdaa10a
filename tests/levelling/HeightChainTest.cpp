// From the measurements through Pogi to the adjusted heights and the detail
// survey: the levelling stages on the tables Pogi leaves.
#include "core/NetworkFixture.h"

#include "pelox/compute/detail/Geosn.h"
#include "pelox/compute/levelling/Pinm.h"
#include "pelox/compute/levelling/Ponm.h"

#include <gtest/gtest.h>

namespace {

// Geometric levelling: A (500.000) and B (510.000) given, C new, measured from
// A and from C; C also observes a detail point.
const char* const kLevelling = R"(
    P 5.0.1 4556000 8500000 500 3
    P 5.0.2 4556000 8501000 510 3
    S 5.0.1 1.5
    M 5.0.2 R=0   D=1000 h=10.004
    M 8.0.3 R=50  D=700  h=4.002
    S 8.0.3 1.5
    M 5.0.1 R=0   D=700  h=-3.998
    M 5.0.2 R=100 D=700  h=6.000
)";

TEST(HeightChainTest, PogiPonmPinm) {
    NetworkFixture net(kLevelling);
    ProjectStore& s = net.s;
    s.params.geomLevelling = 1;
    s.params.mdh = 2.0f;
    ASSERT_EQ(net.preliminary(), 1) << cp1251::toUtf8(s.protocolText);
    ASSERT_EQ(s.trigLevelling, 0);
    ASSERT_EQ(Ponm(s), PONM_DONE) << cp1251::toUtf8(s.protocolText);
    const int A = net.row("5.0.1"), B = net.row("5.0.2"), C = net.row("8.0.3");
    EXPECT_NEAR(s.Stn[C].H, 504.0, 0.01);
    ASSERT_EQ(Pinm(s), PINM_DONE) << cp1251::toUtf8(s.protocolText);
    EXPECT_EQ(s.heightStage, 3);
    EXPECT_EQ(s.Stn[A].H, 500.0);
    EXPECT_EQ(s.Stn[B].H, 510.0);
    EXPECT_NEAR(s.Stn[C].H, 504.0, 1e-4);  // mean of 504.002, 503.998 and 504.000 (equal weights)
    EXPECT_GT(s.Stn[C].mh, 0.0f);
    EXPECT_TRUE(holds(net.listing("Pinm.lis"), "СПИСЪК НА НОВИТЕ РЕПЕРИ"));
}

}  // namespace
