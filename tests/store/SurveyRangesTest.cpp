// "No height" has one definition; every stage that asks whether a point or a
// sighting has a height gets the same answer from it.
#include "pelox/compute/levelling/LevelLine.h"
#include "pelox/store/SurveyRanges.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

struct HeightCase {
    double value;
    bool height;      // a height (of a point) or a height difference
    bool noHeight;    // the mark of a point without height
    bool pointHeight; // what a file or the register may hold as H
};

// Heights run from -10000 m to below 10000 m; from 10000 m up to the marker
// 100000 a value means "no height"; above it, or below -10000 m, it is
// nothing a file may hold.
const HeightCase kCases[] = {
    {9999.9999, true, false, true},
    {10000.0, false, true, true},
    {12345.678, false, true, true},
    {100000.0, false, true, true},
    {100000.5, false, false, false},
    {0.0, true, false, true},
    {-9999.9999, true, false, true},
    {-10000.0, true, false, true},
    {-10000.0001, false, false, false},
    {std::numeric_limits<double>::quiet_NaN(), false, false, false},
    {std::numeric_limits<double>::infinity(), false, false, false},
};

TEST(SurveyRanges, NoHeightHasOneDefinitionAtEveryEdge) {
    for (const HeightCase& c : kCases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(HasPointHeight(c.value), c.height);
        EXPECT_EQ(IsSurveyHeight(c.value), c.height);
        EXPECT_EQ(IsNoHeight(c.value), c.noHeight);
        EXPECT_EQ(IsPointHeight(c.value), c.pointHeight);
        // The levelling's benchmarks and the stages' constants say the same.
        EXPECT_EQ(levelling::hasHeight(c.value), c.height);
    }
    EXPECT_TRUE(IsNoHeight(compute::NO_HEIGHT));
    EXPECT_FALSE(HasPointHeight(compute::HEIGHT_LIMIT));
    EXPECT_FALSE(IsSurveyHeight(compute::ABSENT_HEIGHT_DIFF));
    EXPECT_FALSE(IsSurveyHeight(compute::NO_TRIG_HEIGHT_DIFF));
}

}  // namespace
