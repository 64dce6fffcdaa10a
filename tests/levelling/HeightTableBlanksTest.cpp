// The height-difference table keeps a blank between a value and its mean
// error however large the error is.
#include "levelling/LevellingNetwork.h"

#include "pelox/compute/levelling/Pinm.h"
#include "pelox/compute/levelling/Ponm.h"

#include <gtest/gtest.h>

namespace {

TEST(HeightTableBlanks, LargeErrorsStandApartFromTheirValues) {
    LevellingNetwork net({{"3.0.1", 0, 0, 100.0, 3}, {"6.0.2", 500, 0, 100000.0, 6}});
    net.heightDiffs({{1, 2, -999.234, 500}, {2, 1, 999.230, 500}});
    ASSERT_EQ(Ponm(net.s), PONM_DONE);
    ASSERT_EQ(Pinm(net.s), PINM_DONE);
    for (int r = 1; r < 3; ++r) {
        net.s.Nh[r].mh = 12345.6f;
        net.s.Nh[r].mv = 23456.7f;
    }
    double largest = 0.0;
    const std::string rows = formatHeightStationRows(net.s, 1, largest);
    EXPECT_NE(rows.find("|-999.2340 "), std::string::npos) << rows;
    EXPECT_NE(rows.find(" 12345.6|"), std::string::npos) << rows;
    EXPECT_NE(rows.find(" 23456.7|"), std::string::npos) << rows;
}

}  // namespace
