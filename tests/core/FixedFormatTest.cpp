// The fast fixed-point writer of the listing tables writes what printf writes.
#include "pelox/compute/core/FixedFormat.h"

#include "pelox/compute/core/ListingFrame.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>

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
                            1e10,      -1e10,     1e11,         1e300,      -1e300,     99.99999,  1234567.8915,
                            0.0000499, 187.123456, 4.00005,     -123.45675};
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

TEST(FixedFormat, WritesWhatPrintfWritesAcrossTheEdgeClasses) {
    // Seeded draws: any bit pattern (subnormal to huge), values a few ulps
    // from a rounding tie, from a carry into the next power of ten, and from
    // the end of the fast path, at every width and number of decimals.
    std::mt19937_64 draw(20261212u);
    for (int k = 0; k < 300000; ++k) {
        const int decimals = static_cast<int>(draw() % 7), width = static_cast<int>(draw() % 22);
        const double unit = std::pow(10.0, -decimals);
        double v = 0.0;
        switch (k % 4) {
            case 0: {
                const std::uint64_t bits = draw();
                std::memcpy(&v, &bits, sizeof v);
                if (!std::isfinite(v)) v = 0.0;
                break;
            }
            case 1: v = (static_cast<double>(draw() % 100000000000ull) + 0.5) * unit; break;
            case 2: v = std::pow(10.0, static_cast<double>(draw() % 12)) - 0.5 * unit; break;
            default: v = 1e11 * unit; break;
        }
        for (int step = static_cast<int>(draw() % 9) - 4; step != 0; step += step > 0 ? -1 : 1)
            v = std::nextafter(v, step > 0 ? INFINITY : -INFINITY);
        if (draw() & 1u) v = -v;
        std::string out;
        appendFixed(out, v, width, decimals);
        ASSERT_EQ(out, printfFixed(v, width, decimals)) << v << " " << width << "." << decimals;
    }
}

TEST(FixedFormat, NeverWritesNanOrInf) {
    for (const double v : {NAN, -NAN, INFINITY, -INFINITY})
        for (const int width : {0, 1, 9}) {
            std::string out;
            appendFixed(out, v, width, 4);
            EXPECT_EQ(out, std::string(width > 1 ? width : 1, '*')) << v << " " << width;
            EXPECT_EQ(out, listedNumber(v, width, 4));
        }
}

// Tables whose text has always been printf's keep it whatever they hold.
TEST(FixedFormat, ThePrintfVariantWritesNanAndInfAsPrintfDoes) {
    const double values[] = {NAN, -NAN, INFINITY, -INFINITY, -0.0, -0.04, 12345.6785, -1e300};
    for (const double v : values)
        for (const int width : {0, 1, 9}) {
            std::string out = "|";
            appendPrintfFixed(out, v, width, 1);
            EXPECT_EQ(out, "|" + printfFixed(v, width, 1)) << v << " " << width;
        }
}

TEST(FixedFormat, RightAlignsText) {
    std::string out;
    appendRight(out, "ab", 5);
    appendRight(out, "toolongtext", 3);
    EXPECT_EQ(out, "   abtoolongtext");
}
