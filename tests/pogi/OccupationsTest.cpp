// Face pairs (2c, 2i), repeated occupations and duplicated stations.
#include "core/NetworkFixture.h"

#include "pelox/compute/core/WorkingCopy.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using Tables = StepTables;

// Face I at R = first + 50 j and face II 2c [cc] later to targets 8.0.2 .. 8.0.6
// of station 1, one pair for each j = 0..4.
void addFivePairs(Tables& t, double first, const double (&twoC)[5]) {
    for (int j = 0; j < 5; ++j) {
        const std::string target = "8.0." + std::to_string(j + 2);
        char line[64];
        std::snprintf(line, sizeof line, " R=%.4f Z=100", first + 50.0 * j);
        t.net.dpi(1, target + line);
        std::snprintf(line, sizeof line, " R=%.4f Z=300", first + 50.0 * j + twoC[j] * 1e-4);
        t.net.dpi(1, target + line);
    }
}

TEST(Collimation, CorrectsBothFacesByHalfTheMeanTwoC) {
    // Six targets with 2c = 20, 22, 18, 20, 24, 16 cc (mean 20); the last
    // target is sighted in face II first. Weight model 0: every pair weighs 1.
    Tables t({"8.0.1", "8.0.2", "8.0.3", "8.0.4", "8.0.5", "8.0.6", "8.0.7"});
    t.s.planWeightModel = 0;
    const double twoC[] = {20, 22, 18, 20, 24, 16};
    for (int j = 0; j < 5; ++j) {
        const std::string target = "8.0." + std::to_string(j + 2);
        t.net.dpi(1, target + " R=" + std::to_string(10.0 * (j + 1)) + " Z=100");
        t.net.dpi(1, target + " R=" + std::to_string(10.0 * (j + 1) + twoC[j] * 1e-4) + " Z=300");
    }
    t.net.dpi(1, "8.0.7 R=60.0016 Z=300");
    t.net.dpi(1, "8.0.7 R=60 Z=100");
    ASSERT_EQ(checkCollimation(t.s), 1);
    // c = 10 cc: face I + c / sin(100 gon), face II + c / sin(300 gon) = - c.
    for (int j = 0; j < 5; ++j) {
        EXPECT_NEAR(t.row(1 + 2 * j).direction, 10.0 * (j + 1) + 0.0010, 1e-9) << j;
        EXPECT_NEAR(t.row(2 + 2 * j).direction, 10.0 * (j + 1) + twoC[j] * 1e-4 - 0.0010, 1e-9) << j;
    }
    EXPECT_NEAR(t.row(11).direction, 60.0016 - 0.0010, 1e-9);
    EXPECT_NEAR(t.row(12).direction, 60.0010, 1e-9);
    for (int r = 1; r <= 12; ++r) EXPECT_GT(t.row(r).target, 0);
    // Estimate 1 from sqrt(0.5) * 2c, mean removed.
    const AccuracyEstimate& e = t.s.accuracyEstimates[1];
    EXPECT_EQ(e.given, 6);
    EXPECT_EQ(e.meanRemoved, 1);
    EXPECT_NEAR(e.mean, 20.0 * std::sqrt(0.5), 1e-4);
    EXPECT_TRUE(holds(t.s.protocolText, "Ср. кв. грешка за посока от колимацията:"));
    EXPECT_EQ(t.s.grossErrorCount, 0);
}

TEST(Collimation, LargeTwoCIsListedAndSteepSightsStayUncorrected) {
    Tables t({"8.0.1", "8.0.2", "8.0.3"});
    t.s.planWeightModel = 0;
    t.net.dpi(1, "8.0.2 R=10 Z=100");
    t.net.dpi(1, "8.0.2 R=10.0900 Z=300");    // 900 cc: over 3 Mr and a gross error
    t.net.dpi(1, "8.0.3 R=20 Z=25");          // steep: paired without the sine
    t.net.dpi(1, "8.0.3 R=20.0020 Z=375");
    ASSERT_EQ(checkCollimation(t.s), 1);
    EXPECT_EQ(t.s.grossErrorCount, 1);
    EXPECT_TRUE(holds(t.s.protocolText, "***"));
    EXPECT_EQ(t.row(3).direction, 20.0);      // z = 0.39 rad: outside 0.47..5.8
    EXPECT_TRUE(holds(t.listing(), "  ---> Голямо 2c:   900[cc]  Станция:  1(8)      към  2(8)       Доп. 2с=90[cc]\r\n"));
}

TEST(Collimation, NoPairs) {
    Tables t({"8.0.1", "8.0.2"});
    t.net.dpi(1, "8.0.2 R=10 Z=100");
    t.net.dpi(1, "8.0.2 R=10.0001 Z=101");
    ASSERT_EQ(checkCollimation(t.s), 1);
    EXPECT_EQ(t.row(1).direction, 10.0);
    EXPECT_TRUE(holds(t.s.protocolText, "Няма измервания при две положения на тръбата!"));
}

TEST(Collimation, AFewPairsThatAgreeCorrectTheirInstrument) {
    // Two pairs of 2c = 300 cc agree: c = 150 cc moves the single-face
    // direction as well; pairs of 300 and 420 cc (60 from their mean, within
    // 3 Mr = 90) agree too, 300 and 500 (100 from theirs) do not, and with
    // no other instrument's pairs nothing is corrected.
    const struct {
        const char* second;  // face II of the second pair
        double c;            // [gon], 0 for none
    } cases[] = {{"8.0.3 R=20.0300 Z=300", 0.0150}, {"8.0.3 R=20.0420 Z=300", 0.0180}, {"8.0.3 R=20.0500 Z=300", 0.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.second);
        Tables t({"8.0.1", "8.0.2", "8.0.3", "8.0.4"});
        t.s.planWeightModel = 0;
        t.net.dpi(1, "8.0.2 R=10 Z=100");
        t.net.dpi(1, "8.0.2 R=10.0300 Z=300");
        t.net.dpi(1, "8.0.3 R=20 Z=100");
        t.net.dpi(1, c.second);
        t.net.dpi(1, "8.0.4 R=30 Z=100");
        ASSERT_EQ(checkCollimation(t.s), 1);
        EXPECT_NEAR(t.row(1).direction, 10.0 + c.c, 1e-9);
        EXPECT_NEAR(t.row(5).direction, 30.0 + c.c, 1e-9);
        EXPECT_EQ(holds(t.s.protocolText, "Без поправка за колимация: 2 двойки (нужни са поне 5)"), c.c == 0.0);
    }
}

TEST(Collimation, GrossPairsDoNotCountTowardsTheFive) {
    // Five pairs, one of them 2c = 900 cc (gross, weight 0): c = 10 cc from
    // the four pairs of 20 cc that agree, not from the gross one.
    Tables t({"8.0.1", "8.0.2", "8.0.3", "8.0.4", "8.0.5", "8.0.6"});
    t.s.planWeightModel = 0;
    addFivePairs(t, 10.0, {20, 20, 20, 20, 900});
    ASSERT_EQ(checkCollimation(t.s), 1);
    EXPECT_EQ(t.s.grossErrorCount, 1);
    EXPECT_NEAR(t.row(1).direction, 10.001, 1e-9);
    EXPECT_NEAR(t.row(2).direction, 10.001, 1e-9);
    EXPECT_TRUE(holds(t.s.protocolText, ("Поправка за колимацията c:" + std::string(21, ' ') + "10.0 [cc]").c_str()));
}

TEST(Collimation, SightsNearTheNadirStayAsRead) {
    // Five pairs of 2c = 20 cc give c = 10 cc. A sight at z = 200 gon would
    // take c / sin(pi), some 10^12 gon; one at 190 gon six times c.
    Tables t({"8.0.1", "8.0.2", "8.0.3", "8.0.4", "8.0.5", "8.0.6", "8.0.7", "8.0.8", "8.0.9"});
    t.s.planWeightModel = 0;
    addFivePairs(t, 10.0, {20, 20, 20, 20, 20});
    t.net.dpi(1, "8.0.7 R=300 Z=200");
    t.net.dpi(1, "8.0.8 R=310 Z=190");
    t.net.dpi(1, "8.0.9 R=320 Z=150");
    ASSERT_EQ(checkCollimation(t.s), 1);
    EXPECT_NEAR(t.row(1).direction, 10.0010, 1e-9);
    EXPECT_EQ(t.row(11).direction, 300.0);
    EXPECT_EQ(t.row(12).direction, 310.0);
    // sin(150 gon) = sqrt(0.5): 10 cc / 0.70711 = 14.142 cc.
    EXPECT_NEAR(t.row(13).direction, 320.0 + 0.0010 * std::sqrt(2.0), 1e-9);
}

TEST(Collimation, TakesCFromThePairsKeptByTheStatistics) {
    // 20 pairs of 2c = 18, 20, 22 cc (mean 20) and one of 240 cc that the
    // statistics reject: c = 10 cc, not (20 * 20 + 240) / 21 / 2 = 15.2 cc.
    std::vector<std::string> points{"8.0.1"};
    for (int j = 2; j <= 23; ++j) points.push_back("8.0." + std::to_string(j));
    Tables t(points);
    t.s.planWeightModel = 0;
    const double spread[] = {-2.0, 0.0, 2.0, 0.0};
    for (int j = 0; j < 21; ++j) {
        const std::string target = "8.0." + std::to_string(j + 2);
        const double R = 10.0 + 15.0 * j;
        const double twoC = j == 20 ? 240.0 : 20.0 + spread[j % 4];
        t.net.dpi(1, target + " R=" + std::to_string(R) + " Z=100");
        char faceTwo[64];
        std::snprintf(faceTwo, sizeof faceTwo, " R=%.4f Z=300", R + twoC * 1e-4);
        t.net.dpi(1, target + faceTwo);
    }
    t.net.dpi(1, "8.0.23 R=390 Z=100");  // single face: moves by c
    ASSERT_EQ(checkCollimation(t.s), 1);
    EXPECT_EQ(t.s.accuracyEstimates[1].given, 21);
    EXPECT_EQ(t.s.accuracyEstimates[1].kept, 20);
    EXPECT_NEAR(t.row(43).direction, 390.0010, 1e-9);
    EXPECT_NEAR(t.row(1).direction, 10.0010, 1e-9);
    EXPECT_TRUE(holds(t.s.protocolText, "Поправка за колимацията c:"));
    EXPECT_TRUE(holds(t.s.protocolText, " 10.0 [cc]"));
    EXPECT_TRUE(holds(t.listing(), "Поправка за колимация c = 10.0 [cc] от 20 двойки"));
}

TEST(Collimation, ReadingOfZeroIsCorrectedLikeAnyOther) {
    // Five pairs of exactly 2c = 20 cc; the first face-I reading is 0.0000.
    Tables t({"8.0.1", "8.0.2", "8.0.3", "8.0.4", "8.0.5", "8.0.6"});
    t.s.planWeightModel = 0;
    addFivePairs(t, 0.0, {20, 20, 20, 20, 20});
    ASSERT_EQ(checkCollimation(t.s), 1);
    // Both faces of the zero reading end on 0.0010: their mean is unbiased.
    EXPECT_NEAR(t.row(1).direction, 0.0010, 1e-9);
    EXPECT_NEAR(t.row(2).direction, 0.0010, 1e-9);
    for (int j = 1; j < 5; ++j) {
        EXPECT_NEAR(t.row(1 + 2 * j).direction, 50.0 * j + 0.0010, 1e-9) << j;
        EXPECT_NEAR(t.row(2 + 2 * j).direction, 50.0 * j + 0.0010, 1e-9) << j;
    }
}

TEST(IndexError, PairsWithTheSameSignalHeightAndBothZenithAngles) {
    Tables t({"8.0.1", "8.0.2", "8.0.3", "8.0.4"});
    t.net.dpi(1, "8.0.2 Z=98.0010 Vs=1.5");
    t.net.dpi(1, "8.0.2 Z=301.9970 Vs=1.5");  // 2i = 20 cc
    t.net.dpi(1, "8.0.3 Z=98.0010 Vs=1.5");
    t.net.dpi(1, "8.0.3 Z=301.9970 Vs=1.6");  // other signal height: no pair
    t.net.dpi(1, "8.0.4 R=5 Vs=1.5");         // no zenith angle: no pair
    t.net.dpi(1, "8.0.4 Z=301.9970 Vs=1.5");
    ASSERT_EQ(checkIndexError(t.s), 1);
    EXPECT_NEAR(t.row(1).zenith, 98.0020, 1e-9);
    EXPECT_NEAR(t.row(2).zenith, 301.9980, 1e-9);
    EXPECT_EQ(t.row(3).zenith, 98.0010);
    EXPECT_EQ(t.row(4).zenith, 301.9970);
    EXPECT_EQ(t.row(5).zenith, 0.0);
    EXPECT_EQ(t.row(6).zenith, 301.9970);
    EXPECT_TRUE(holds(t.s.protocolText, "Ср. кв. грешка за зенитен ъгъл:"));
}

// A zenith angle of exactly 200 gon is face II, as on import: it pairs with
// a face I angle just below and with no other face II angle.
TEST(IndexError, FaceTwoFrom200GonOn) {
    const struct {
        double z1, z2;
        bool pair;
    } cases[] = {
        {199.9990, 200.0000, true},   // 2i = 400 - 399.9990 = 10 cc
        {199.9990, 199.9999, false},  // both face I
        {200.0000, 200.0010, false},  // both face II
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.z2);
        Tables t({"8.0.1", "8.0.2"});
        char line[64];
        std::snprintf(line, sizeof line, "8.0.2 R=10 Z=%.4f Vs=1.5", c.z1);
        t.net.dpi(1, line);
        std::snprintf(line, sizeof line, "8.0.2 R=10.0010 Z=%.4f Vs=1.5", c.z2);
        t.net.dpi(1, line);
        ASSERT_EQ(checkCollimation(t.s), 1);
        EXPECT_EQ(holds(t.s.protocolText, "Без поправка за колимация: 1 двойки"), c.pair);
        ASSERT_EQ(checkIndexError(t.s), 1);
        EXPECT_NEAR(t.row(1).zenith, c.pair ? c.z1 + 0.0005 : c.z1, 1e-9);
        EXPECT_NEAR(t.row(2).zenith, c.pair ? c.z2 + 0.0005 : c.z2, 1e-9);
    }
}

// Every working row of station `station` belongs to instrument block `block`.
void setBlock(Tables& t, int station, int block) {
    for (int r = t.s.Stn[station].firstDpi; r < t.s.Stn[station + 1].firstDpi; ++r)
        t.s.Dpi[r].flags = static_cast<std::uint32_t>(block) << INSTRUMENT_BLOCK_SHIFT;
}

// Three instruments, one station each, imported from three files:
// collimation +24, -16 and +36 cc (2c = 48, -32, 72 cc). Each station sights
// five targets in both faces at z = 100 gon, the pairs' 2c spread about
// their instrument's by the deviations below, and one target in face I.
struct ThreeInstruments {
    Tables t{{"8.0.1", "8.0.2", "8.0.3", "8.0.4", "8.0.5", "8.0.6", "8.0.7", "8.0.8", "8.0.9"}};
    static constexpr double twoC[3] = {48.0, -32.0, 72.0};
    static constexpr double deviation[3][5] = {{-4, -2, 0, 2, 4}, {-4, -2, 0, 2, 4}, {-9, -1, 0, 1, 9}};
    ThreeInstruments() {
        t.s.planWeightModel = 0;
        t.s.params.Mr = 2.0f;  // 2c tolerance 6 cc
        for (int k = 0; k < 3; ++k) {
            for (int j = 0; j < 5; ++j) {
                const std::string target = "8.0." + std::to_string(j + 4);
                char line[64];
                std::snprintf(line, sizeof line, " R=%.4f Z=100", 10.0 + 50.0 * j);
                t.net.dpi(k + 1, target + line);
                std::snprintf(line, sizeof line, " R=%.4f Z=300", 10.0 + 50.0 * j + (twoC[k] + deviation[k][j]) * 1e-4);
                t.net.dpi(k + 1, target + line);
            }
            t.net.dpi(k + 1, "8.0.9 R=300 Z=100");
            setBlock(t, k + 1, k + 1);
        }
    }
};

TEST(Collimation, EachInstrumentItsOwnCollimation) {
    ThreeInstruments job;
    Tables& t = job.t;
    ASSERT_EQ(checkCollimation(t.s), 1);
    // c = half the mean 2c of each station's pairs: 24, -16, 36 cc. Face I
    // rows (and the single face-I sighting) move by +c, face II by -c.
    const double c[3] = {0.0024, -0.0016, 0.0036};
    for (int k = 0; k < 3; ++k) {
        const int first = t.s.Stn[k + 1].firstDpi;
        for (int j = 0; j < 5; ++j) {
            EXPECT_NEAR(t.row(first + 2 * j).direction, 10.0 + 50.0 * j + c[k], 1e-9) << k << j;
            const double faceTwo = 10.0 + 50.0 * j + (job.twoC[k] + job.deviation[k][j]) * 1e-4;
            EXPECT_NEAR(t.row(first + 2 * j + 1).direction, faceTwo - c[k], 1e-9) << k << j;
        }
        EXPECT_NEAR(t.row(first + 10).direction, 300.0 + c[k], 1e-9) << k;
    }
    // The spread is about each instrument's own 2c: the series holds
    // sqrt(0.5) * deviation, [dd] = 2 (16 + 4 + 0 + 4 + 16) + 81 + 1 + 0 + 1 + 81
    // = 244, mean 0, with the three instruments' values spent: sigma =
    // sqrt(0.5 * 244 / (15 - 3)) = 3.189 cc. One collimation
    // for all three would leave the instruments' differences in it (the
    // 2c themselves spread some 45 cc).
    const AccuracyEstimate& e = t.s.accuracyEstimates[1];
    EXPECT_EQ(e.given, 15);
    EXPECT_EQ(e.kept, 15);
    EXPECT_NEAR(e.sigma, std::sqrt(0.5 * 244.0 / 12.0), 1e-3);
    const std::string protocol = cp1251::toUtf8(t.s.protocolText);
    EXPECT_TRUE(holds(t.s.protocolText, "Инструмент 1: Поправка за колимацията c:       24.0 [cc]")) << protocol;
    EXPECT_TRUE(holds(t.s.protocolText, "Инструмент 2: Поправка за колимацията c:      -16.0 [cc]")) << protocol;
    EXPECT_TRUE(holds(t.s.protocolText, "Инструмент 3: Поправка за колимацията c:       36.0 [cc]")) << protocol;
    // Tolerance 3 Mr = 6 cc about the instrument's 2c: only the two pairs
    // of the third instrument 9 cc off are listed (2c 63 and 81 cc).
    const std::string listing = t.listing();
    const std::string utf8 = cp1251::toUtf8(listing);
    EXPECT_TRUE(holds(listing, "      Инструмент 2: Поправка за колимация c = -16.0 [cc] от 5 двойки\r\n")) << utf8;
    size_t listed = 0;
    for (size_t at = utf8.find("Голямо 2c"); at != std::string::npos; at = utf8.find("Голямо 2c", at + 1)) ++listed;
    EXPECT_EQ(listed, 2u) << utf8;
    EXPECT_TRUE(holds(listing, "  ---> Голямо 2c:    63[cc]  Станция:  3(8)      към  4(8)       Доп. 2с=72±6[cc]\r\n"))
        << utf8;
    EXPECT_TRUE(holds(listing, "  ---> Голямо 2c:    81[cc]  Станция:  3(8)      към  8(8)       Доп. 2с=72±6[cc]\r\n"))
        << utf8;
    EXPECT_TRUE(holds(t.s.protocolText, "***"));
}

TEST(Collimation, ToleranceIsOnTheDepartureFromTheInstrumentsTwoC) {
    // One healthy instrument of c = 12 cc: every 2c is about 24 cc, far over
    // 3 Mr = 6 cc, but within it of the instrument's 2c. Five pairs of 24 cc
    // and a sixth of `last`: the mean 2c is (120 + last) / 6 and the sixth
    // departs from it by (last - 24) * 5 / 6: 31 -> 5.83 and 17 -> -5.83 cc
    // stay, 32 -> 6.67 and 16 -> -6.67 cc are listed.
    const struct {
        double last;
        bool listed;
    } cases[] = {{24.0, false}, {31.0, false}, {17.0, false}, {32.0, true}, {16.0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.last);
        Tables t({"8.0.1", "8.0.2", "8.0.3", "8.0.4", "8.0.5", "8.0.6", "8.0.7"});
        t.s.planWeightModel = 0;
        t.s.params.Mr = 2.0f;
        const double others = 24.0;
        addFivePairs(t, 10.0, {others, others, others, others, others});
        char line[64];
        t.net.dpi(1, "8.0.7 R=300 Z=100");
        std::snprintf(line, sizeof line, "8.0.7 R=%.4f Z=300", 300.0 + c.last * 1e-4);
        t.net.dpi(1, line);
        ASSERT_EQ(checkCollimation(t.s), 1);
        const double twoC = (5.0 * others + c.last) / 6.0;
        EXPECT_NEAR(t.row(1).direction, 10.0 + 0.5 * twoC * 1e-4, 1e-9);
        const std::string listing = cp1251::toUtf8(t.listing());
        EXPECT_EQ(listing.find("Голямо 2c") != std::string::npos, c.listed) << listing;
        EXPECT_EQ(std::fabs(c.last - twoC) > 6.0, c.listed);  // the hand check of the table itself
    }
}

TEST(IndexError, SingleFaceZenithAnglesTakeTheirInstrumentsIndexError) {
    // Two instruments: i = +15 cc (face I reads z + i, face II 400 - z + i)
    // and i = -10 cc. Five pairs each at z = 99 gon, then a detail sight in
    // face I at z = 95 gon and one in face II at 305 gon: they read 15 cc
    // (-10 cc) too much and lose it. A 1000 m sight at z = 95 gon would
    // otherwise be 15e-4 gon = 2.4 cm low: 1000 * 15e-4 / 63.662.
    Tables t({"8.0.1", "8.0.2", "8.0.3", "8.0.4", "8.0.5", "8.0.6", "8.0.7", "8.0.8", "8.0.9"});
    const double index[2] = {0.0015, -0.0010};
    for (int k = 0; k < 2; ++k) {
        for (int j = 0; j < 5; ++j) {
            const std::string target = "8.0." + std::to_string(j + 3);
            char line[64];
            std::snprintf(line, sizeof line, " Z=%.4f Vs=1.5", 99.0 + index[k]);
            t.net.dpi(k + 1, target + line);
            std::snprintf(line, sizeof line, " Z=%.4f Vs=1.5", 301.0 + index[k]);
            t.net.dpi(k + 1, target + line);
        }
        char line[64];
        std::snprintf(line, sizeof line, "8.0.8 Z=%.4f Vs=1.3", 95.0 + index[k]);
        t.net.dpi(k + 1, line);
        std::snprintf(line, sizeof line, "8.0.9 Z=%.4f", 305.0 + index[k]);  // no signal height: still corrected
        t.net.dpi(k + 1, line);
        setBlock(t, k + 1, k == 0 ? 0 : 7);  // a file of earlier imports (0) and a later one
    }
    ASSERT_EQ(checkIndexError(t.s), 1);
    for (int k = 0; k < 2; ++k) {
        const int first = t.s.Stn[k + 1].firstDpi;
        for (int j = 0; j < 5; ++j) {
            EXPECT_NEAR(t.row(first + 2 * j).zenith, 99.0, 1e-9) << k << j;
            EXPECT_NEAR(t.row(first + 2 * j + 1).zenith, 301.0, 1e-9) << k << j;
        }
        EXPECT_NEAR(t.row(first + 10).zenith, 95.0, 1e-9) << k;
        EXPECT_NEAR(t.row(first + 11).zenith, 305.0, 1e-9) << k;
    }
    const std::string listing = t.listing();
    EXPECT_TRUE(holds(listing, "      Инструмент 1: Индексна грешка i = 15.0 [cc] от 5 двойки\r\n"))
        << cp1251::toUtf8(listing);
    EXPECT_TRUE(holds(listing, "      Инструмент 2: Индексна грешка i = -10.0 [cc] от 5 двойки\r\n"));
    EXPECT_TRUE(holds(t.s.protocolText, "Инструмент 1: Индексна грешка i:               15.0 [cc]"))
        << cp1251::toUtf8(t.s.protocolText);
}

TEST(IndexError, OneInstrumentPrintsIAndALonePairCorrectsNoSingleFace) {
    for (const int pairs : {1, 4, 5}) {
        SCOPED_TRACE(pairs);
        Tables t({"8.0.1", "8.0.2", "8.0.3", "8.0.4", "8.0.5", "8.0.6", "8.0.7"});
        t.s.params.Mz = 2.0f;
        for (int j = 0; j < pairs; ++j) {
            const std::string target = "8.0." + std::to_string(j + 2);
            t.net.dpi(1, target + " Z=99.0015 Vs=1.5");
            t.net.dpi(1, target + " Z=301.0015 Vs=1.5");
        }
        t.net.dpi(1, "8.0.7 Z=95.0015 Vs=1.5");
        ASSERT_EQ(checkIndexError(t.s), 1);
        // Pairs that agree give the instrument i = 15 cc, however few; a lone
        // pair has nothing to agree with.
        EXPECT_NEAR(t.row(2 * pairs + 1).zenith, pairs > 1 ? 95.0 : 95.0015, 1e-9);
        const std::string listing = t.listing();
        // 2i = -30 cc is over 6 Mz = 12 cc: listed while the instrument's
        // 2i is unknown, within the tolerance of it once it is.
        EXPECT_EQ(holds(listing, "  ---> Голямо 2i:   -30[cc]  Станция: 1(8)       към  2(8)        Доп. 2i=12.000[cc]\r\n"),
                  pairs == 1)
            << cp1251::toUtf8(listing);
        if (pairs > 1) {
            EXPECT_FALSE(holds(listing, "Голямо 2i"));
            EXPECT_TRUE(holds(listing, ("      Индексна грешка i = 15.0 [cc] от " + std::to_string(pairs) +
                                        " двойки\r\n").c_str()))
                << cp1251::toUtf8(listing);
            EXPECT_TRUE(holds(t.s.protocolText, "            Индексна грешка i:                             15.0 [cc]\n"))
                << cp1251::toUtf8(t.s.protocolText);
        } else {
            EXPECT_TRUE(holds(listing, "Без поправка за индексна грешка: 1 двойки (нужни са поне 5)"));
        }
    }
}

TEST(ObStn, MergesTwoOccupationsOnACommonTarget) {
    // Station 8.0.1 occupied twice: B and C, then B and D; B is common.
    Tables t({"8.0.1", "8.0.1", "8.0.2", "8.0.3", "8.0.4"});
    t.net.dpi(1, "8.0.3 R=100 D=200");
    t.net.dpi(1, "8.0.2 R=0.5 D=100");
    t.net.dpi(2, "8.0.2 R=50 D=150");
    t.net.dpi(2, "8.0.4 R=150");
    ASSERT_EQ(ObStn(t.s), 1);
    EXPECT_EQ(t.s.networkPointCount, 5);
    EXPECT_EQ(t.s.Stn[1].firstDpi, 1);
    EXPECT_EQ(t.s.Stn[2].firstDpi, 5);
    EXPECT_EQ(t.s.Stn[2].number, pn("8.0.2"));
    // One block sorted by target; both sets turned so that B reads 0.
    const int targets[] = {pn("8.0.2"), pn("8.0.2"), pn("8.0.3"), pn("8.0.4")};
    const double directions[] = {0.0, 0.0, 99.5, 100.0};
    for (int r = 1; r <= 4; ++r) {
        EXPECT_EQ(t.row(r).target, targets[r - 1]) << r;
        EXPECT_NEAR(std::fmod(t.row(r).direction + 0.5, 400.0) - 0.5, directions[r - 1], 1e-9) << r;
        EXPECT_EQ(t.row(r).targetRow, t.net.row(r <= 2 ? "8.0.2" : r == 3 ? "8.0.3" : "8.0.4")) << r;
    }
}

TEST(ObStn, OccupationsWithoutCommonTarget) {
    Tables t({"8.0.1", "8.0.1", "8.0.2", "8.0.3"});
    t.net.dpi(1, "8.0.2 R=0");
    t.net.dpi(2, "8.0.3 R=10");
    EXPECT_EQ(ObStn(t.s), -1);
    EXPECT_EQ(t.s.networkPointCount, 5);
    EXPECT_EQ(t.s.grossErrorCount, 1);
    EXPECT_TRUE(holds(t.s.protocolText, "не може да бъде обединена - няма свързващи посоки!"));

    // With distances only, the second occupation is merged without orientation.
    Tables d({"8.0.1", "8.0.1", "8.0.2", "8.0.3"});
    d.net.dpi(1, "8.0.2 R=7");
    d.net.dpi(2, "8.0.3 D=100");
    EXPECT_EQ(ObStn(d.s), 1);
    EXPECT_EQ(d.s.networkPointCount, 4);
    EXPECT_EQ(d.row(1).direction, 7.0);
    EXPECT_EQ(d.row(2).horizDistance, 100.0);
}

TEST(DuplicateStations, IdenticalOccupationsAreListed) {
    Tables t({"8.0.1", "8.0.1", "8.0.1", "8.0.2"});
    t.net.dpi(1, "8.0.2 R=10 S=100 Z=100 Vs=1.5");
    t.net.dpi(2, "8.0.2 R=10.00005 S=100 Z=100 Vs=1.5");
    t.net.dpi(3, "8.0.2 R=10.1 S=100 Z=100 Vs=1.5");
    EXPECT_EQ(findDuplicateStations(t.s), 1);
    EXPECT_TRUE(holds(t.s.protocolText, "     --->  ВНИМАНИЕ !!!  Дублирани станции: 1 бр.\n"));
    EXPECT_EQ(t.s.networkPointCount, 5);  // nothing is removed
    EXPECT_TRUE(holds(t.listing(), "  ---> Станция с дублирани измервания:  1(8)    \r\n"));
}

}  // namespace
