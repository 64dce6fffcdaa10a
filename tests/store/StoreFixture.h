// A heap-allocated store with the prefix table as at program start.
#pragma once

#include "pelox/store/CodeTable.h"
#include "pelox/store/PointNumbers.h"
#include "pelox/store/ProjectStore.h"

#include <gtest/gtest.h>

#include <memory>

class StoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        initCodeTable();
        store = std::make_unique<ProjectStore>();
    }
    void TearDown() override { initCodeTable(); }

    // A point whose X carries its number, so a test can see that the record
    // travelled with its number.
    static PointRecord pointWith(std::uint32_t number) {
        PointRecord r{};
        r.number = number;
        r.X = static_cast<double>(number);
        return r;
    }

    // Inserts where findPoint says, as the point editor does.
    void add(std::uint32_t number) {
        const int pos = store->findPoint(number);
        ASSERT_LT(pos, 0) << number << " is present";
        ASSERT_EQ(store->insertPointAt(pointWith(number), -pos), REGISTER_OK);
    }

    std::vector<std::uint32_t> numbers() const {
        std::vector<std::uint32_t> out;
        for (int p = 1; p <= store->br_points; ++p) {
            PointRecord r{};
            EXPECT_TRUE(store->getPointAt(p, r));
            EXPECT_EQ(r.X, static_cast<double>(r.number)) << "record left its number at " << p;
            out.push_back(r.number);
        }
        return out;
    }

    std::unique_ptr<ProjectStore> store;
};
