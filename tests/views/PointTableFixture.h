// A small register for the point-list tests: four points whose numbers,
// coordinates, heights and errors each sort in a different order.
#pragma once

#include "pelox/store/CodeTable.h"
#include "pelox/store/ProjectStore.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

// Register number: type * 10^8 + class * 10^6 + serial.
constexpr std::uint32_t registerNumber(std::uint32_t type, std::uint32_t cls, std::uint32_t serial)
{
    return type * 100000000u + cls * 1000000u + serial;
}

inline PointRecord makePoint(std::uint32_t number, double X, double Y, double H, int heightClass, float mx,
                             float my, float mh)
{
    PointRecord p{};
    p.number = number;
    p.X = X;
    p.Y = Y;
    p.H = H;
    p.heightClass = heightClass;
    p.mx = mx;
    p.my = my;
    p.mh = mh;
    return p;
}

// Register positions (sorted by number):
//   1  999999(3)  type 0   X 4650000.123  Y 9500000.000  H 512.3456  hcl 2  mx 3   my 4  mh 7
//   2      15(4)  type 0   X 4650000.122  Y 8500000.000  H none      hcl 1  mx 0   my 0  mh 1
//   3  тт2(5)     type 1   X 4500000.000  Y 9700000.250  H none      hcl 2  mx 1.5 my 2  mh 3
//   4  тт1(7)     type 1   X 4700000.500  Y 9700000.250  H -3.5      hcl 0  mx 12  my 5  mh 0.5
inline std::unique_ptr<ProjectStore> smallRegister()
{
    initCodeTable();
    auto store = std::make_unique<ProjectStore>();
    const PointRecord points[] = {
        makePoint(registerNumber(0, 3, 999999), 4650000.123, 9500000.0, 512.3456, 2, 3.0f, 4.0f, 7.0f),
        makePoint(registerNumber(0, 4, 15), 4650000.122, 8500000.0, 10000.0, 1, 0.0f, 0.0f, 1.0f),
        makePoint(registerNumber(1, 5, 2), 4500000.0, 9700000.25, 99999.0, 2, 1.5f, 2.0f, 3.0f),
        makePoint(registerNumber(1, 7, 1), 4700000.5, 9700000.25, -3.5, 0, 12.0f, 5.0f, 0.5f),
    };
    for (const PointRecord& p : points) {
        const int at = store->findPoint(p.number);
        EXPECT_LT(at, 0);
        EXPECT_EQ(store->insertPointAt(p, -at), REGISTER_OK);
    }
    return store;
}
