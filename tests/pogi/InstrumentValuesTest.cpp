// The collimation of each instrument from its own face pairs: pairs are
// rejected within their instrument against its own spread, and an instrument
// of too few pairs for a value of its own takes the value of all the pairs.
#include "core/NetworkFixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// One station per instrument, each import its own block; station k sights
// targets 8.0.(11..) in both faces, the pair j with 2c = twoC[j] [cc]: face
// I reads R - 2c/2, face II R + 2c/2 (the check takes face II less face I).
std::string job(const std::vector<std::vector<double>>& twoC) {
    std::string text;
    for (size_t k = 0; k < twoC.size(); ++k) {
        text += "S 8.0." + std::to_string(k + 1) + " 1.5\n";
        for (size_t j = 0; j < twoC[k].size(); ++j) {
            char line[128];
            const double R = 20.0 + 30.0 * j + 3.0 * k, half = twoC[k][j] / 2.0 * 1e-4;
            std::snprintf(line, sizeof line, "M 8.0.%d R=%.6f Z=100\nM 8.0.%d R=%.6f Z=300\n",
                          static_cast<int>(11 + j), R - half, static_cast<int>(11 + j), R + half);
            text += line;
        }
    }
    return text;
}

std::string runJob(const std::vector<std::vector<double>>& twoC) {
    NetworkFixture net(job(twoC));
    for (size_t k = 1; k <= twoC.size(); ++k) net.s.stations[k].importBlock = static_cast<std::uint16_t>(k);
    EXPECT_EQ(net.preliminary(), 1) << cp1251::toUtf8(net.s.protocolText);
    return cp1251::toUtf8(net.listing());
}

// Two steady instruments of twelve pairs (2c = 48 and -32 cc, 0.7 and 2.2 cc
// of spread) and a third of a larger spread: 139 122 124 111 120 128 cc, mean
// 124, the deviations 15 -2 0 -13 -4 4 give sigma sqrt(430 / 5) = 9.3 cc, so
// none of its pairs lies beyond 3 sigma of its own instrument: c = 62.0 from
// all six. Against the pooled spread of the three (sqrt(0.5 (430 + 5.5 + 55)
// / 29) = 2.9 cc of the series sqrt(0.5) 2c) its pairs of 139 and 111 would
// be dropped and the instrument left without a collimation of its own.
TEST(InstrumentValues, PairsAreRejectedWithinTheirOwnInstrument) {
    const std::vector<double> steady = {48.5, 47.5, 48.0, 49.0, 47.0, 48.0, 48.5, 47.5, 48.0, 49.0, 47.0, 48.0};
    const std::vector<double> wider = {-30.0, -34.0, -29.0, -35.0, -32.0, -32.0,
                                       -30.0, -34.0, -29.0, -35.0, -32.0, -32.0};
    const std::string listing = runJob({steady, wider, {139.0, 122.0, 124.0, 111.0, 120.0, 128.0}});
    EXPECT_NE(listing.find("Инструмент 1: Поправка за колимация c = 24.0 [cc] от 12 двойки\r\n"), std::string::npos)
        << listing;
    EXPECT_NE(listing.find("Инструмент 2: Поправка за колимация c = -16.0 [cc] от 12 двойки\r\n"), std::string::npos);
    EXPECT_NE(listing.find("Инструмент 3: Поправка за колимация c = 62.0 [cc] от 6 двойки\r\n"), std::string::npos);
    EXPECT_EQ(listing.find("Голямо 2c"), std::string::npos);
}

// A pair that departs from its own instrument is still rejected against
// that instrument's spread: ten pairs of 47..49 cc and one of 158 have the
// mean 58.0 and sigma 33.18; the 158 lies 100.0 from the mean, beyond 3 sigma
// (99.53): dropped, c = 24.0 from the ten, and listed against the
// instrument's 48 +- 90 (3 Mr).
TEST(InstrumentValues, AFarPairOfAnInstrumentIsRejectedAgainstItsOwnSpread) {
    std::vector<double> pairs = {47.0, 49.0, 47.0, 49.0, 48.0, 48.0, 47.0, 49.0, 48.0, 48.0, 158.0};
    const std::string listing = runJob({pairs, {-32.0, -31.0, -33.0, -32.0, -32.0, -32.0}});
    EXPECT_NE(listing.find("Инструмент 1: Поправка за колимация c = 24.0 [cc] от 10 двойки\r\n"), std::string::npos)
        << listing;
    EXPECT_NE(listing.find("Голямо 2c:   158[cc]"), std::string::npos) << listing;
}

// An instrument of three pairs (2c = 160 cc each) beside two of six pairs
// (48 and -32 cc each): too few for its own value, it takes the value of all
// fifteen pairs, (6 * 48 - 6 * 32 + 3 * 160) / 15 = 38.4, c = 19.2, and its
// pairs are listed against it; never no collimation at all.
TEST(InstrumentValues, AnInstrumentOfTooFewPairsTakesTheCommonValue) {
    const std::string listing = runJob({{48.0, 48.0, 48.0, 48.0, 48.0, 48.0},
                                        {-32.0, -32.0, -32.0, -32.0, -32.0, -32.0},
                                        {160.0, 160.0, 160.0}});
    EXPECT_NE(listing.find("Инструмент 3: Поправка за колимация c = 19.2 [cc], общата: собствени 3 двойки "
                           "(нужни са поне 5)\r\n"),
              std::string::npos)
        << listing;
    EXPECT_EQ(listing.find("Без поправка за колимация"), std::string::npos);
    // With too few pairs in all (three and one) there is no value at all.
    const std::string few = runJob({{48.0, 48.0, 48.0}, {-32.0}});
    EXPECT_NE(few.find("Инструмент 1: Без поправка за колимация: 3 двойки (нужни са поне 5)"), std::string::npos)
        << few;
}

}  // namespace

namespace {

// An instrument that sighted in face I alone beside two of six pairs each
// (2c = 48 and -32 cc): no pair of its own, it takes the value of all twelve,
// (6 * 48 - 6 * 32) / 12 / 2 = 4.0 cc, and its directions are corrected by
// it (at z = 100 gon by c itself).
TEST(InstrumentValues, AnInstrumentWithoutPairsTakesTheCommonValueToo) {
    NetworkFixture net(job({{48.0, 48.0, 48.0, 48.0, 48.0, 48.0}, {-32.0, -32.0, -32.0, -32.0, -32.0, -32.0}}) +
                       "S 8.0.3 1.5\nM 8.0.11 R=20 Z=100\nM 8.0.12 R=50 Z=100\n");
    for (int k = 1; k <= 3; ++k) net.s.stations[k].importBlock = static_cast<std::uint16_t>(k);
    ASSERT_EQ(net.preliminary(), 1) << cp1251::toUtf8(net.s.protocolText);
    const std::string listing = cp1251::toUtf8(net.listing());
    EXPECT_NE(listing.find("Инструмент 3: Поправка за колимация c = 4.0 [cc], общата: собствени 0 двойки "
                           "(нужни са поне 5)\r\n"),
              std::string::npos)
        << listing;
    const int station = net.row("8.0.3"), target = net.row("8.0.11");
    ASSERT_GT(station, 0);
    int row = 0;
    for (int r = net.s.Stn[station].firstNp; r < net.s.Stn[station + 1].firstNp; ++r)
        if (net.s.Np[r].n == target) row = r;
    ASSERT_GT(row, 0);
    EXPECT_NEAR(net.s.Np[row].p, 20.0004, 1e-9);
}

}  // namespace
