// The rows of a converter's coordinate file as the import plug-in gives them
// to pelox, compared with rows worked out by hand.
#pragma once

#include "pelox/files/ImportBinding.h"
#include "pelox/platform/Cp1251.h"
#include "pelox/store/CodeTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace road {

struct ExpectedRow {
    std::uint32_t number;  // register number: class * 10^6 + serial for a name of digits
    int heightClass;
    double X, Y, H;
};

inline void expectRows(const ImpxdPlugin& plugin, const std::string& kor, const std::vector<ExpectedRow>& rows)
{
    PointResult points;
    ASSERT_TRUE(callReadData(plugin, kor, CodeTable, points));
    if (rows.empty()) {
        EXPECT_EQ(points.count, 0);
        return;
    }
    ASSERT_EQ(points.readOk, 1) << cp1251::toUtf8(points.report);
    // Every row of a converted file is taken: the import refuses none of them
    // (a note on a row taken, such as a negative coordinate, is no refusal).
    EXPECT_EQ(cp1251::toUtf8(points.report).find(" не е въведен"), std::string::npos) << cp1251::toUtf8(points.report);
    ASSERT_EQ(points.count, static_cast<int>(rows.size())) << cp1251::toUtf8(points.report);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const ExpectedRow& e = rows[i];
        const PointRecord& p = points.points.get()[i];
        SCOPED_TRACE("row " + std::to_string(e.number));
        EXPECT_EQ(p.number, e.number);
        EXPECT_EQ(p.heightClass, e.heightClass);
        EXPECT_NEAR(p.X, e.X, 1e-6);
        EXPECT_NEAR(p.Y, e.Y, 1e-6);
        EXPECT_NEAR(p.H, e.H, 1e-6);
    }
}

}  // namespace road
