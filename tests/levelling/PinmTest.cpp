// The levelling adjustment against hand arithmetic and against a dense
// least-squares solution written here.
#include "levelling/LevellingNetwork.h"

#include "pelox/compute/core/ListingFrame.h"
#include "pelox/compute/core/NetworkPointName.h"
#include "pelox/compute/levelling/Pinm.h"
#include "pelox/compute/levelling/Ponm.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <utility>

namespace {

// A = 100.000 given, B new; A->B +1.234 and B->A -1.230, both 500 m, geometric
// levelling with mdh 2 mm/km and m0h^2 = 2 mm^2, so each weight is 1.
TEST(PinmTest, TwoPointLevellingByHand) {
    LevellingNetwork net({{"3.0.1", 0, 0, 100.0, 3}, {"6.0.2", 500, 0, 100000.0, 6}});
    net.heightDiffs({{1, 2, 1.234, 500}, {2, 1, -1.230, 500}});
    ASSERT_EQ(Ponm(net.s), PONM_DONE);
    EXPECT_NEAR(net.s.Stn[2].H, 101.232, 1e-9);  // approximate height: the weighted mean already
    ASSERT_EQ(Pinm(net.s), PINM_DONE);
    EXPECT_EQ(net.s.heightStage, 3);
    // Mean of the two: 1.232; v = -2 mm on both rows; Me = sqrt(8 / (2 - 1)).
    EXPECT_NEAR(net.s.Stn[2].H, 101.232, 1e-9);
    EXPECT_NEAR(net.s.Nh[0].mh, std::sqrt(8.0), 1e-5);
    EXPECT_NEAR(net.s.Stn[2].mh, 2.0, 1e-5);  // Me * sqrt(1/2)
    EXPECT_EQ(net.s.Stn[1].mh, 0.0f);
    const std::string lis = net.listing("Pinm.lis");
    EXPECT_NE(lis.find("|   1.2340   2.8|   1.2320   2.0|   -2.0   2.0|  500.00| \r\n"), std::string::npos);
    EXPECT_NE(lis.find("|  -1.2300   2.8|  -1.2320   2.0|   -2.0   2.0|  500.00| \r\n"), std::string::npos);
    EXPECT_TRUE(holds(lis, "Me = 2.8[mm]"));
    EXPECT_NE(lis.find("101.23200    2.00 \r\n"), std::string::npos);
    EXPECT_TRUE(holds(lis, "Максимална средна квадратна грешка mh=    2.00"));
    EXPECT_TRUE(holds(lis, "ПАРАМЕТРИЧНО ИЗРАВНЕНИЕ НА НИВЕЛАЧНА МРЕЖА"));
    EXPECT_TRUE(holds(lis, "В тежестите нe се отчита броя на измерванията."));
    // The station window's table: the separator and the two rows of A.
    double largest = 0.0;
    const std::string rows = formatHeightStationRows(net.s, 1, largest);
    EXPECT_NEAR(largest, 2.0, 1e-6);
    EXPECT_EQ(rows.substr(0, 12), "|----------|");
    EXPECT_NE(rows.find("   -2.0   2.0|  500.00| \n"), std::string::npos);
}

TEST(PinmTest, ExactFitAndNoRedundancy) {
    // Both ways agree: [pvv] = [pff] = 0 is a correct adjustment, Me 0.
    LevellingNetwork exact({{"3.0.1", 0, 0, 100.0, 3}, {"6.0.2", 500, 0, 100000.0, 6}});
    exact.heightDiffs({{1, 2, 1.232, 500}, {2, 1, -1.232, 500}});
    ASSERT_EQ(Ponm(exact.s), PONM_DONE);
    ASSERT_EQ(Pinm(exact.s), PINM_DONE) << cp1251::toUtf8(exact.s.protocolText);
    EXPECT_NEAR(exact.s.Stn[2].H, 101.232, 1e-9);
    EXPECT_EQ(exact.s.Nh[0].mh, 0.0f);
    // No new point has an error: the listing names none.
    EXPECT_FALSE(holds(exact.listing("Pinm.lis"), "Максимална средна квадратна грешка"));

    // One row per unknown, weights by the number of sets (model 1): neither
    // rows - n nor K - n leaves a redundancy, Me stays the a-priori value.
    LevellingNetwork chain({{"3.0.1", 0, 0, 100.0, 3}, {"6.0.2", 500, 0, 100000.0, 6}});
    chain.heightDiffs({{1, 2, 1.5, 500}});
    chain.s.heightWeightModel = 1;
    ASSERT_EQ(Ponm(chain.s), PONM_DONE);
    ASSERT_EQ(Pinm(chain.s), PINM_DONE) << cp1251::toUtf8(chain.s.protocolText);
    EXPECT_NEAR(chain.s.Nh[0].mh, std::sqrt(2.0), 1e-6);
    EXPECT_NEAR(chain.s.Stn[2].H, 101.5, 1e-9);
    EXPECT_NEAR(chain.s.Stn[2].mh, std::sqrt(2.0), 1e-5);  // weight 1: Qhh = 1
    EXPECT_TRUE(holds(chain.s.protocolText, "Няма свръх измервания в мрежата !"));
    EXPECT_TRUE(holds(chain.listing("Pinm.lis"), "В тежестите се отчита броя на измерванията."));
}

TEST(PinmTest, BannerDescribesTheWeightModel) {
    struct Case {
        int trig, model;
        const char* said;      // in the banner
        const char* notSaid;   // not in it
    };
    const Case cases[] = {
        {1, 0, "превишения не се отчита: \n            - броя на измерванията; \n            - точността",
         "се отчитат"},
        {1, 1, "се отчитат: \n            - броя на измерванията; \n           В тежестите на измерените превишения не се отчита: \n            - точността",
         "а само влиянието"},
        {1, 2, "не се отчита: \n            - броя на измерванията, а само влиянието точността", "се отчитат"},
        {1, 3, "се отчитат: \n            - броя на измерванията; \n            - точността на измерване височината",
         "не се отчита"},
        {0, 0, "разстояние S=   200.0m           В тежестите нe се отчита броя на измерванията.\n", "Избраният"},
        {0, 1, "В тежестите се отчита броя на измерванията.\n\n\n", "Избраният"},
    };
    for (const Case& c : cases) {
        NetworkFixture net;
        net.s.trigLevelling = c.trig;
        net.s.heightWeightModel = c.model;
        ASSERT_TRUE(openListing(net.s, "Pinm.lis"));
        writePinmBanner(net.s);
        closeListing(net.s);
        std::string lis = net.listing("Pinm.lis");
        for (size_t at; (at = lis.find("\r\n")) != std::string::npos;) lis.erase(at, 1);
        EXPECT_TRUE(holds(lis, c.said)) << c.trig << " " << c.model;
        EXPECT_FALSE(holds(lis, c.notSaid)) << c.trig << " " << c.model;
        EXPECT_EQ(lis.back(), '\f');
    }
}

// Dense weighted least squares over the observation rows (k >= 1): unknowns
// are the heights of the new points, given benchmarks are fixed.
struct Reference {
    std::vector<double> H;       // by Stn row
    std::vector<double> mh;      // [mm] by Stn row
    double Me = 0.0;             // [mm]
};

Reference solveDense(const ProjectStore& s, const std::vector<HeightLink>& links, const std::vector<int>& unknowns,
                     const std::function<double(const HeightLink&)>& weight) {
    const int n = static_cast<int>(unknowns.size());
    std::map<int, int> col;
    for (int j = 0; j < n; ++j) col[unknowns[j]] = j;
    std::vector<std::vector<double>> N(n, std::vector<double>(n, 0.0));
    std::vector<double> u(n, 0.0);
    auto fixedH = [&](int i) { return col.count(i) ? 0.0 : s.Stn[i].H; };
    for (const HeightLink& l : links) {
        // H_to - H_from = h, with the fixed heights on the right.
        const double p = weight(l);
        const double rhs = l.h - fixedH(l.to) + fixedH(l.from);
        std::vector<double> a(n, 0.0);
        if (col.count(l.to)) a[col[l.to]] += 1.0;
        if (col.count(l.from)) a[col[l.from]] -= 1.0;
        for (int r = 0; r < n; ++r) {
            u[r] += p * a[r] * rhs;
            for (int c = 0; c < n; ++c) N[r][c] += p * a[r] * a[c];
        }
    }
    // Inverse by Gauss-Jordan.
    std::vector<std::vector<double>> Q(n, std::vector<double>(n, 0.0));
    for (int i = 0; i < n; ++i) Q[i][i] = 1.0;
    for (int i = 0; i < n; ++i) {
        const double d = N[i][i];
        for (int c = 0; c < n; ++c) N[i][c] /= d, Q[i][c] /= d;
        for (int r = 0; r < n; ++r) {
            if (r == i) continue;
            const double f = N[r][i];
            for (int c = 0; c < n; ++c) N[r][c] -= f * N[i][c], Q[r][c] -= f * Q[i][c];
        }
    }
    Reference ref;
    ref.H.assign(static_cast<size_t>(s.networkPointCount), 0.0);
    ref.mh.assign(static_cast<size_t>(s.networkPointCount), 0.0);
    for (int i = 1; i < s.networkPointCount; ++i) ref.H[i] = s.Stn[i].H;
    for (int r = 0; r < n; ++r) {
        double x = 0.0;
        for (int c = 0; c < n; ++c) x += Q[r][c] * u[c];
        ref.H[unknowns[r]] = x;
    }
    double pvv = 0.0;
    for (const HeightLink& l : links) {
        const double v = (ref.H[l.to] - ref.H[l.from] - l.h) * 1000.0;
        pvv += weight(l) * v * v;
    }
    ref.Me = std::sqrt(pvv / (static_cast<double>(links.size()) - n));
    for (int r = 0; r < n; ++r) ref.mh[unknowns[r]] = ref.Me * std::sqrt(Q[r][r]);
    return ref;
}

// Two benchmarks, three new points, ten observation rows (some links one way).
class PinmRedundancyTest : public ::testing::TestWithParam<bool> {};

TEST_P(PinmRedundancyTest, MatchesDenseLeastSquares) {
    const bool trig = GetParam();
    LevellingNetwork net({{"3.0.1", 0, 0, 100.0, 3},
                          {"3.0.2", 0, 3000, 105.0, 3},
                          {"6.0.3", 1000, 500, 100000.0, 6},
                          {"6.0.4", 1000, 1500, 100000.0, 6},
                          {"6.0.5", 1000, 2500, 100000.0, 6}});
    const std::vector<HeightLink> links = {
        {1, 3, 1.0105, 1100}, {3, 1, -1.0095, 1100}, {3, 4, 2.0030, 1000}, {4, 5, 1.0000, 1000},
        {5, 4, -0.9980, 1000}, {5, 2, 0.9950, 1100},  {1, 4, 3.0100, 1800}, {4, 2, 1.9920, 2000},
        {3, 5, 3.0010, 2000}, {2, 5, -0.9930, 1100}};
    net.heightDiffs(links);
    std::map<std::pair<int, int>, double> z;
    if (trig) {
        net.s.trigLevelling = 1;
        net.s.params.a = 5.0f;
        net.s.bPerMetre = 0.005;
        net.s.zenithVarianceMm = std::pow(10.0 * compute::MM_PER_M_PER_CC, 2);
        net.s.m0hSquared = 100.0;
        std::vector<ZenithRow> rows;
        double zi = 97.0;
        for (const HeightLink& l : links) {
            rows.push_back({l.from, l.to, zi});
            z[{l.from, l.to}] = zi;
            zi += 0.7;
        }
        net.zeniths(rows);
    }
    auto weight = [&](const HeightLink& l) {
        if (!trig) return net.s.m0hSquared / (2.0 * 2.0 * l.s * 0.001);
        double Z;
        const auto a = z.find({l.from, l.to}), b = z.find({l.to, l.from});
        Z = a != z.end() && b != z.end() ? (a->second + b->second) / 2 : a != z.end() ? a->second : b->second;
        const double c = std::cos(Z * compute::PI / 200.0);
        const double e = 0.005 * l.s + 5.0;
        const double v = e * e * c * c + l.s * l.s * net.s.zenithVarianceMm + std::pow(2e-6 * l.s * l.s, 2);
        return 100.0 / v;
    };
    ASSERT_EQ(Ponm(net.s), PONM_DONE) << cp1251::toUtf8(net.s.protocolText);
    const Reference ref = solveDense(net.s, links, {3, 4, 5}, weight);
    ASSERT_EQ(Pinm(net.s), PINM_DONE) << cp1251::toUtf8(net.s.protocolText);
    for (int i = 1; i <= 5; ++i) {
        EXPECT_NEAR(net.s.Stn[i].H, ref.H[i], 1e-4) << i;
        EXPECT_NEAR(net.s.Stn[i].mh, ref.mh[i], 0.1) << i;
    }
    EXPECT_NEAR(net.s.Nh[0].mh, ref.Me, 0.1);
    EXPECT_GT(ref.Me, 0.5);  // the data do disagree
    // The reverse rows Ponm inserted are no observations: ten rows, three unknowns.
    EXPECT_TRUE(holds(net.s.protocolText, "модел1 = 10;"));
}

INSTANTIATE_TEST_SUITE_P(GeometricAndTrigonometric, PinmRedundancyTest, ::testing::Values(false, true));

// Fixed points first in Stn order; then Genrcm numbers every component in the
// order of its lowest row (a new point linked only to benchmarks is a
// component of its own) and the whole stretch is reversed once. B1 given,
// P2 tied only to B1, P3 and P4 tied to each other and to B1: Genrcm gives
// 2, {3, 4}, so after the reversal P2 comes last and gets unknown 3.
TEST(PinmTest, UnknownsTiedOnlyToBenchmarksAreOrderedWithTheOthers) {
    LevellingNetwork net({{"3.0.1", 0, 0, 100.0, 3},
                          {"6.0.2", 500, 0, 100000.0, 6},
                          {"6.0.3", 0, 500, 100000.0, 6},
                          {"6.0.4", 500, 500, 100000.0, 6}});
    net.heightDiffs({{1, 2, 1.0, 500},
                     {2, 1, -1.0, 500},
                     {1, 3, 2.0, 500},
                     {3, 1, -2.0, 500},
                     {3, 4, 0.5, 500},
                     {4, 3, -0.5, 500}});
    ASSERT_EQ(Ponm(net.s), PONM_DONE);
    ASSERT_EQ(Pinm(net.s), PINM_DONE) << cp1251::toUtf8(net.s.protocolText);
    EXPECT_EQ(net.s.pathList[1], 1);
    EXPECT_EQ(net.s.pathList[4], 2);
    EXPECT_EQ(net.s.pathList[2] + net.s.pathList[3], 7);
    EXPECT_EQ(heightUnknownNumber(net.s, 2), 3);
    // The results table follows that order: P2's rows after those of P3 and P4.
    const std::string lis = net.listing("Pinm.lis");
    auto rowsOf = [&](int row) { return lis.find("\n|" + cp1251::formatRaw("%10s", stnName(net.s, row).c_str()) + "|"); };
    ASSERT_NE(rowsOf(2), std::string::npos);
    EXPECT_GT(rowsOf(2), rowsOf(3));
    EXPECT_GT(rowsOf(2), rowsOf(4));
}

TEST(PinmTest, StopsLeaveTheNetworkAsItWas) {
    // Not after Ponm: refused before the listing is touched.
    LevellingNetwork net({{"3.0.1", 0, 0, 100.0, 3}, {"6.0.2", 500, 0, 100000.0, 6}});
    net.heightDiffs({{1, 2, 1.234, 500}, {2, 1, -1.230, 500}});
    EXPECT_EQ(Pinm(net.s), PINM_STOPPED);
    EXPECT_TRUE(holds(net.s.protocolText, "Първо се изпълнява предварителната обработка на нивелачната мрежа!"));
    EXPECT_TRUE(holds(net.s.protocolText, "STOP!!!"));
    EXPECT_FALSE(std::filesystem::exists(net.folder / "proj" / "Results" / "Pinm.lis"));

    // No unknowns: both points given.
    LevellingNetwork given({{"3.0.1", 0, 0, 100.0, 3}, {"3.0.2", 500, 0, 101.0, 3}});
    given.heightDiffs({{1, 2, 1.234, 500}, {2, 1, -1.230, 500}});
    ASSERT_EQ(Ponm(given.s), PONM_DONE);
    given.s.protocolText.clear();
    EXPECT_EQ(Pinm(given.s), PINM_STOPPED);
    EXPECT_TRUE(holds(given.s.protocolText, "  ** Profil - Няма неизвестни \n      --->  Profil - Няма неизвестни \n"));
    EXPECT_EQ(given.s.heightStage, 2);
    EXPECT_EQ(given.s.Stn[2].H, 101.0);
    EXPECT_FALSE(holds(given.listing("Pinm.lis"), "ПАРАМЕТРИЧНО"));

    // A pair of new points tied to nothing but each other: the system is
    // singular, and every height stays as it was before the run.
    LevellingNetwork loose({{"3.0.1", 0, 0, 100.0, 3},
                            {"6.0.2", 500, 0, 100000.0, 6},
                            {"6.0.3", 900, 0, 103.5, 6},
                            {"6.0.4", 900, 400, 104.0, 6}});
    loose.heightDiffs({{1, 2, 1.0, 500}, {3, 4, 0.4, 400}});
    ASSERT_EQ(Ponm(loose.s), PONM_DONE);
    EXPECT_NEAR(loose.s.Stn[2].H, 101.0, 1e-9);
    loose.s.Stn[2].H = 101.25;  // as an earlier adjustment may have left it
    EXPECT_EQ(Pinm(loose.s), PINM_STOPPED);
    EXPECT_EQ(loose.s.Stn[2].H, 101.25);
    EXPECT_EQ(loose.s.Stn[3].H, 103.5);
    EXPECT_EQ(loose.s.Stn[4].H, 104.0);
    EXPECT_EQ(loose.s.heightStage, 2);
    EXPECT_TRUE(holds(loose.s.protocolText, "STOP!!!"));

    // The listing cannot be created.
    LevellingNetwork nofolder({{"3.0.1", 0, 0, 100.0, 3}, {"6.0.2", 500, 0, 100000.0, 6}});
    nofolder.heightDiffs({{1, 2, 1.234, 500}, {2, 1, -1.230, 500}});
    ASSERT_EQ(Ponm(nofolder.s), PONM_DONE);
    std::filesystem::remove_all(nofolder.folder / "proj" / "Results");
    EXPECT_EQ(Pinm(nofolder.s), PINM_NO_LISTING);
    EXPECT_TRUE(holds(nofolder.s.protocolText, "Не се създава файла Pinm.lis"));
}

}  // namespace
