// The fast fixed-point writer of the listing tables writes what printf writes.
#include "pelox/compute/core/FixedFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>

namespace {

std::string printfFixed(double v, int width, int decimals) {
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, "%*.*f", width, decimals, v);
    return buffer;
}

}  // namespace

TEST(FixedFormat, WritesWhatPrintfWrites) {
    const double cases[] = {0.0,       -0.0,      1.0,          -1.0,       0.00005,    0.00015,   0.12345,
                            -0.00004,  399.99995, 399.999949,   12345.6789, 2.5,        0.5,       1.0005,
                            1e10,      -1e10,     1e11,         1e300,      -1e300,     NAN,       INFINITY,
                            -INFINITY, 99.99999,  1234567.8915, 0.0000499,  187.123456, 4.00005,   -123.45675};
    for (int decimals = 0; decimals <= 6; ++decimals)
        for (const int width : {0, 1, 8, 9, 11, 20})
            for (const double v : cases) {
                std::string out;
                appendFixed(out, v, width, decimals);
                EXPECT_EQ(out, printfFixed(v, width, decimals)) << v << " " << width << "." << decimals;
            }
    // A sweep over values of the tables: directions, distances, misclosures.
    std::uint32_t state = 7u;
    for (int k = 0; k < 200000; ++k) {
        state = state * 1664525u + 1013904223u;
        const double v = (state / 4294967296.0 - 0.3) * (k % 3 == 0 ? 400.0 : k % 3 == 1 ? 20000.0 : 0.2);
        for (const int decimals : {3, 4}) {
            std::string out;
            appendFixed(out, v, 9, decimals);
            ASSERT_EQ(out, printfFixed(v, 9, decimals)) << v;
        }
    }
}

TEST(FixedFormat, RightAlignsText) {
    std::string out;
    appendRight(out, "ab", 5);
    appendRight(out, "toolongtext", 3);
    EXPECT_EQ(out, "   abtoolongtext");
}
