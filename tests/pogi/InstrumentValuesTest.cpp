// The collimation of each instrument from its own face pairs: pairs are
// rejected within their instrument against its own spread, an instrument of
// a few pairs takes their value where they agree, and one without pairs of
// its own or whose few disagree takes the value of all the pairs.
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

// An instrument of three pairs beside two of six (2c = 48 and -32 cc each).
// Its three agree (160 cc each): its own c = 80.0 from them, none listed.
// Three that disagree, 160 20 160 (mean 113.3, the 20 is 93.3 from it,
// beyond 3 Mr = 90): it takes the value of all fifteen pairs, (6 * 48 - 6 *
// 32 + 340) / 15 = 29.07, c = 14.5, and says why. With too few pairs in all
// and some disagreeing there is no value at all; a lone pair gives none of
// its own: (288 - 192 + 160) / 13 / 2 = 9.8.
TEST(InstrumentValues, AnInstrumentOfFewPairsTakesItsOwnValueWhereTheyAgree) {
    const std::vector<double> six48 = {48.0, 48.0, 48.0, 48.0, 48.0, 48.0};
    const std::vector<double> six32 = {-32.0, -32.0, -32.0, -32.0, -32.0, -32.0};
    const std::string own = runJob({six48, six32, {160.0, 160.0, 160.0}});
    EXPECT_NE(own.find("Инструмент 3: Поправка за колимация c = 80.0 [cc] от 3 двойки\r\n"), std::string::npos)
        << own;
    EXPECT_EQ(own.find("Голямо 2c"), std::string::npos) << own;

    const std::string apart = runJob({six48, six32, {160.0, 20.0, 160.0}});
    EXPECT_NE(apart.find("Инструмент 3: Поправка за колимация c = 14.5 [cc], общата: собствените 3 двойки "
                         "се разминават над допуска\r\n"),
              std::string::npos)
        << apart;
    EXPECT_EQ(apart.find("Без поправка за колимация"), std::string::npos);

    const std::string few = runJob({{160.0, 20.0, 160.0}, {-32.0}});
    EXPECT_NE(few.find("Инструмент 1: Без поправка за колимация: 3 двойки (нужни са поне 5)"), std::string::npos)
        << few;
    // A lone pair has nothing to agree with.
    EXPECT_NE(few.find("Инструмент 2: Без поправка за колимация: 1 двойки (нужни са поне 5)"), std::string::npos)
        << few;
    const std::string lone = runJob({six48, six32, {160.0}});
    EXPECT_NE(lone.find("Инструмент 3: Поправка за колимация c = 9.8 [cc], общата: собствени 1 двойки "
                        "(нужни са поне 2)\r\n"),
              std::string::npos)
        << lone;
}

// Zenith angles of one instrument per station: pair j reads z + i[j] in
// face I and 400 - z + i[j] in face II (2i = 400 - (z1 + z2) = -2 i).
std::string indexJob(const std::vector<std::vector<double>>& i) {
    std::string text;
    for (size_t k = 0; k < i.size(); ++k) {
        text += "S 8.0." + std::to_string(k + 1) + " 1.5\n";
        for (size_t j = 0; j < i[k].size(); ++j) {
            char line[160];
            const double R = 20.0 + 30.0 * j + 3.0 * k, z = 99.0 + 0.1 * j, e = i[k][j] * 1e-4;
            std::snprintf(line, sizeof line, "M 8.0.%d R=%.6f Z=%.6f Vs=1.5\nM 8.0.%d R=%.6f Z=%.6f Vs=1.5\n",
                          static_cast<int>(11 + j), R, z + e, static_cast<int>(11 + j), R, 400.0 - z + e);
            text += line;
        }
    }
    return text;
}

std::string runIndexJob(const std::vector<std::vector<double>>& i) {
    NetworkFixture net(indexJob(i));
    net.s.params.Mz = 4.0f;  // 2i within 24 cc
    for (size_t k = 1; k <= i.size(); ++k) net.s.stations[k].importBlock = static_cast<std::uint16_t>(k);
    EXPECT_EQ(net.preliminary(), 1) << cp1251::toUtf8(net.s.protocolText);
    return cp1251::toUtf8(net.listing());
}

// Three pairs of a vertical circle with i = -20 cc (-21.5 -19.5 -19) beside
// ten of another with i = 8 (7..9): the three agree among themselves (2i
// within 3 cc of their 40), so i = -20.0 from them and none is listed; the
// common value, (80 - 60) / 13 = 1.5, would list each at 2i = 40 against
// -3 +- 24. Where they disagree (-20 -20 +10: the +10 is 20 from their mean
// -10, beyond 24 / 2) the instrument takes (80 - 30) / 13 = 3.8.
TEST(InstrumentValues, ThreePairsOfAnInstrumentBesideTenOfAnother) {
    const std::vector<double> ten = {7.0, 9.0, 7.5, 8.5, 8.0, 7.0, 9.0, 7.5, 8.5, 8.0};
    const std::string own = runIndexJob({ten, {-21.5, -19.5, -19.0}});
    EXPECT_NE(own.find("Инструмент 1: Индексна грешка i = 8.0 [cc] от 10 двойки\r\n"), std::string::npos) << own;
    EXPECT_NE(own.find("Инструмент 2: Индексна грешка i = -20.0 [cc] от 3 двойки\r\n"), std::string::npos) << own;
    EXPECT_EQ(own.find("Голямо 2i"), std::string::npos) << own;

    const std::string apart = runIndexJob({ten, {-20.0, -20.0, 10.0}});
    EXPECT_NE(apart.find("Инструмент 2: Индексна грешка i = 3.8 [cc], общата: собствените 3 двойки "
                         "се разминават над допуска\r\n"),
              std::string::npos)
        << apart;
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
    EXPECT_NE(listing.find("Инструмент 3: Поправка за колимация c = 4.0 [cc], общата: няма собствени двойки\r\n"),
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
