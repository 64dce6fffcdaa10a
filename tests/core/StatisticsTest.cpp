// Accuracy estimates: Fin on series worked by hand, and their boxed text.
#include "core/NetworkFixture.h"

#include "pelox/compute/core/Statistics.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Slots {
    NetworkFixture net;
    ProjectStore& s = net.s;
    Slots() { initComputation(s); }
    int fin(int slot, std::vector<float> values) {
        values.insert(values.begin(), 0.0f);
        return Fin(s, slot, static_cast<int>(values.size()) - 1, values.data());
    }
    const AccuracyEstimate& e(int slot) const { return s.accuracyEstimates[slot]; }
};

TEST(Fin, SeriesWithoutMeanRemoval) {
    // 10 11 9 10 12 8 10: mean 10, sigma of the rejection sqrt(10/6) = 1.29, so
    // nothing is rejected; slot 5 keeps the mean and divides by n:
    // sigma = rms = sqrt(710/7) = 10.0712.
    Slots t;
    ASSERT_EQ(t.fin(5, {10, 11, 9, 10, 12, 8, 10}), 1);
    const AccuracyEstimate& e = t.e(5);
    EXPECT_EQ(e.meanRemoved, 0);
    EXPECT_EQ(e.kept, 7);
    EXPECT_EQ(e.given, 7);
    EXPECT_EQ(e.filled, 1);
    EXPECT_FLOAT_EQ(e.mean, 10.0f);
    EXPECT_NEAR(e.sigma, 10.071175, 1e-5);
    EXPECT_NEAR(e.rms, 10.071175, 1e-5);
    EXPECT_FLOAT_EQ(e.largest, 12.0f);
    EXPECT_FLOAT_EQ(e.smallest, 8.0f);
    EXPECT_FLOAT_EQ(e.probableError, 10.0f);
    EXPECT_FLOAT_EQ(e.meanAbs, 10.0f);
    EXPECT_NEAR(e.asymmetry, 1.0209027, 1e-5);
    EXPECT_NEAR(e.excess, -1.9441817, 1e-5);
    EXPECT_EQ(e.positives, 7);
    // Half-sigma steps of 5.036: 8..10 lie in (1, 2] half-sigmas, 11 and 12 in (2, 3].
    for (int b = 1; b <= 24; ++b) EXPECT_EQ(e.bins[b], b == 14 ? 5 : b == 15 ? 2 : 0) << b;
}

TEST(Fin, SlotOneRemovesTheMean) {
    // The same series less its mean: 0 1 -1 0 2 -2 0, sorted by magnitude (ties
    // from the right run first) 0 0 0 -1 1 -2 2; divisions by n - 1.
    Slots t;
    std::vector<float> v = {0, 10, 11, 9, 10, 12, 8, 10};
    ASSERT_EQ(Fin(t.s, 1, 7, v.data()), 1);
    const AccuracyEstimate& e = t.e(1);
    EXPECT_EQ(e.meanRemoved, 1);
    EXPECT_FLOAT_EQ(e.mean, 10.0f);
    EXPECT_NEAR(e.sigma, 1.2909944, 1e-6);
    EXPECT_NEAR(e.rms, 1.2909944, 1e-6);
    EXPECT_FLOAT_EQ(e.largest, 2.0f);
    EXPECT_FLOAT_EQ(e.smallest, 0.0f);
    EXPECT_FLOAT_EQ(e.probableError, 1.0f);
    EXPECT_NEAR(e.meanAbs, 6.0 / 7.0, 1e-6);
    EXPECT_NEAR(e.asymmetry, 0.0, 1e-6);
    EXPECT_NEAR(e.excess, -1.2514286, 1e-5);
    EXPECT_EQ(e.positives, 3);  // 1, 2 and the zero at position 2
    EXPECT_EQ(v[4], -1.0f);     // the caller's array ends sorted by magnitude
    // 0.5 sigma = 0.645: zeros in bin 13, -1 in 11, 1 in 14, -2 in 9, 2 in 16.
    for (int b = 1; b <= 24; ++b)
        EXPECT_EQ(e.bins[b], b == 13 ? 3 : (b == 11 || b == 14 || b == 9 || b == 16) ? 1 : 0) << b;
}

// Face pairs of two instruments, each already centred on its own mean by the
// caller: -1 1 0 | 2 -2 1 -1. [vv] = 1+1+0+4+4+1+1 = 12; the rejection's
// sigma sqrt(12 / 6) = 1.41 keeps the 2s (2 < 4.24). Two means are spent:
// sigma = rms = sqrt(12 / (7 - 2)) = 1.5491933, where one overall mean (0,
// left in) would give sqrt(12 / 7) = 1.3093 and one removed sqrt(12 / 6).
TEST(Fin, MeansOfCentredGroupsEachCostADegreeOfFreedom) {
    for (const int slot : {1, 2}) {
        SCOPED_TRACE(slot);
        Slots t;
        std::vector<float> v = {0, -1, 1, 0, 2, -2, 1, -1};
        ASSERT_EQ(Fin(t.s, slot, 7, v.data(), nullptr, 2), 1);
        const AccuracyEstimate& e = t.e(slot);
        EXPECT_EQ(e.meanRemoved, 1);
        EXPECT_EQ(e.kept, 7);
        EXPECT_NEAR(e.sigma, 1.5491933, 1e-6);
        EXPECT_NEAR(e.rms, 1.5491933, 1e-6);
    }
    // As many groups as values leave no degree of freedom: no figures.
    Slots t;
    std::vector<float> v = {0, -1, 1, 0, 2, -2, 1, -1};
    EXPECT_EQ(Fin(t.s, 1, 7, v.data(), nullptr, 7), -1);
    EXPECT_EQ(t.e(1).filled, 0);
}

TEST(Fin, RejectionThinsOnlyFarValues) {
    Slots t;
    std::vector<float> series(15, 1.0f);
    series.insert(series.end(), 14, -1.0f);
    series.push_back(100.0f);
    ASSERT_EQ(t.fin(6, series), 1);
    EXPECT_EQ(t.e(6).kept, 29);
    EXPECT_EQ(t.e(6).given, 30);
    EXPECT_FLOAT_EQ(t.e(6).largest, 100.0f);
    // Ten values: 3 sigma always covers the farthest one (900 < 3 * 316).
    ASSERT_EQ(t.fin(7, {0, 0, 0, 0, 0, 0, 0, 0, 0, 1000}), 1);
    EXPECT_EQ(t.e(7).kept, 10);
    EXPECT_EQ(t.e(7).bins[0], 0);
}

TEST(Fin, RefusesShortOrWrongSeries) {
    Slots t;
    ASSERT_EQ(t.fin(5, {10, 11, 9, 10, 12, 8, 10}), 1);
    EXPECT_EQ(t.fin(5, {1, 2, 3, 4}), -1);  // four values leave the slot as it was
    EXPECT_EQ(t.e(5).kept, 7);
    EXPECT_EQ(t.e(5).bins[14], 5);
    EXPECT_EQ(t.fin(5, {3, 3, 3, 3, 3, 3}), -1);  // no spread
    EXPECT_EQ(t.e(5).kept, 7);
    EXPECT_EQ(t.s.protocolText, "");
    EXPECT_EQ(t.fin(25, {1, 2, 3, 4, 5}), -1);
    EXPECT_EQ(t.fin(0, {1, 2, 3, 4, 5}), -1);
    std::vector<float> tooLong(FIN_SERIES_LIMIT + 1, 1.0f);
    tooLong[7] = 2.0f;
    EXPECT_EQ(t.fin(3, tooLong), -1);
    EXPECT_EQ(t.e(3).filled, 0);
    EXPECT_TRUE(holds(t.s.protocolText, "  ** Грешно обръщение към Fin - Oti\n"));
}

TEST(Fin, TakesTheResidualsOfBothPlanTables) {
    // The plan adjustment of a 4000-point grid passes 31490 residuals
    // (directions and distances); each table may hold 29999 rows.
    EXPECT_GE(FIN_SERIES_LIMIT, 2 * (MAXMEASURES - 1));
    Slots t;
    std::vector<float> series(31490);
    for (size_t i = 0; i < series.size(); ++i) series[i] = i % 2 ? -1.0f : 1.0f;
    ASSERT_EQ(t.fin(12, series), 1);
    const AccuracyEstimate& e = t.e(12);
    EXPECT_EQ(e.kept, 31490);
    EXPECT_EQ(e.given, 31490);
    EXPECT_EQ(e.positives, 15745);
    EXPECT_NEAR(e.sigma, 1.0, 1e-6);  // sqrt(31490 / 31490)
    EXPECT_NEAR(e.rms, 1.0, 1e-6);
    EXPECT_EQ(t.s.protocolText, "");
}

TEST(FormatStatistics, TitlesUnitsAndEmptySlots) {
    Slots t;
    const std::string empty = cp1251::toUtf8(formatStatistics(t.s, 16));
    // Slot 16's title (63 characters): 12 on the heading line, the rest below.
    EXPECT_NE(empty.find("| 16. Оценка на точността от разликите от                  |\n"), std::string::npos) << empty;
    EXPECT_NE(empty.find("|     измерените и изчислените дължини м/у дадените точки  |\n"), std::string::npos) << empty;
    EXPECT_NE(empty.find("|    Няма данни !!!"), std::string::npos);

    ASSERT_EQ(t.fin(1, {10, 11, 9, 10, 12, 8, 10}), 1);
    const std::string one = cp1251::toUtf8(formatStatistics(t.s, 1));
    EXPECT_NE(one.find("|  1. Оценка на точността от двойната колимационна грешка  |\n"), std::string::npos) << one;
    EXPECT_NE(one.find("Средна квадратна грешка за единица тежест     1.3 [cc]  |\n"), std::string::npos) << one;
    EXPECT_NE(one.find("Брой на допустимите разлики      n              7       |\n"), std::string::npos) << one;
    EXPECT_NE(one.find("m : s : r = 1 : 0.80 : 0.67 = 1: 0.66 : 0.77"), std::string::npos) << one;
    EXPECT_NE(one.find("(при дов.в.96%)     4"), std::string::npos) << one;
    // Every line of the box is 73 columns wide (cp1251 bytes).
    const std::string cp = formatStatistics(t.s, 1);
    size_t start = 1;
    for (size_t nl = cp.find('\n', start); nl != std::string::npos; start = nl + 1, nl = cp.find('\n', start))
        EXPECT_TRUE(nl - start == 73 || nl - start == 72) << cp1251::toUtf8(cp.substr(start, nl - start));

    ASSERT_EQ(t.fin(17, {10, 11, 9, 10, 12, 8, 10}), 1);
    EXPECT_NE(formatStatistics(t.s, 17).find("[mm]"), std::string::npos);
    t.s.accuracyEstimates[17].rms = 0.0001f;
    EXPECT_EQ(formatStatistics(t.s, 17).find("m : s : r"), std::string::npos);
}

}  // namespace
