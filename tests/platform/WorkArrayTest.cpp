// The work array a computation keeps between its passes and runs.
#include "pelox/platform/WorkArray.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <limits>

TEST(WorkArray, KeepsItsMemoryAndValuesWhileTheRoomSuffices) {
    WorkArray work;
    EXPECT_EQ(0u, work.size());
    double* first = work.room(1000);
    ASSERT_NE(nullptr, first);
    ASSERT_GE(work.size(), 1000u);
    for (std::size_t i = 0; i < 1000; ++i) first[i] = static_cast<double>(i);
    // A later pass or run that needs no more gets the same memory as it was.
    EXPECT_EQ(first, work.room(10));
    EXPECT_EQ(first, work.room(1000));
    for (std::size_t i = 0; i < 1000; ++i) ASSERT_EQ(static_cast<double>(i), first[i]);

    // Megabytes (huge pages where granted): every element can be written.
    const std::size_t large = (std::size_t{5} << 20) / sizeof(double) + 3;
    double* grown = work.room(large);
    ASSERT_NE(nullptr, grown);
    ASSERT_GE(work.size(), large);
    for (std::size_t i = 0; i < large; ++i) grown[i] = 1.0;
    EXPECT_EQ(1.0, grown[large - 1]);
    // It never shrinks.
    EXPECT_EQ(grown, work.room(1));
    EXPECT_GE(work.size(), large);
}

TEST(WorkArray, RoomThatCannotBeHadLeavesTheArrayAsItWas) {
    WorkArray work;
    double* data = work.room(16);
    ASSERT_NE(nullptr, data);
    data[15] = 42.0;
    const std::size_t size = work.size();
    EXPECT_EQ(nullptr, work.room(std::numeric_limits<std::size_t>::max() / sizeof(double)));
    EXPECT_EQ(nullptr, work.room(std::numeric_limits<std::size_t>::max()));
    EXPECT_EQ(data, work.data());
    EXPECT_EQ(size, work.size());
    EXPECT_EQ(42.0, data[15]);
}
