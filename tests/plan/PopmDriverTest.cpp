// The Popm driver: a complete run on an exact network and its stop paths
// with their protocol lines.
#include "plan/PlanNetwork.h"

#include "pelox/compute/core/ListingFrame.h"
#include "pelox/compute/core/NetworkPointName.h"
#include "pelox/compute/plan/ClosePoints.h"
#include "pelox/compute/plan/Popm.h"
#include "pelox/platform/Cp1251.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sys/stat.h>

using namespace popmtest;

namespace {

bool listingExists(const PlanNetwork& net) {
    struct stat st {};
    return ::stat((net.folder() + "/net/Results/Popm.lis").c_str(), &st) == 0;
}

bool endsWithStop(const ProjectStore& s) {
    return s.protocolText.size() >= s.stopText.size() &&
           s.protocolText.compare(s.protocolText.size() - s.stopText.size(), s.stopText.size(), s.stopText) == 0;
}

// Three given points observing each other and two new points: D observed
// from all three, E from D, B and C. `shiftX` moves the whole network north.
struct SmallNetwork {
    PlanNetwork net;
    int A, B, C, D, E;
    explicit SmallNetwork(double shiftX = 0.0) {
        A = net.addGiven(5000.0 + shiftX, 5000.0);
        B = net.addGiven(5600.0 + shiftX, 5200.0);
        C = net.addGiven(5200.0 + shiftX, 5700.0);
        D = net.addNew(5250.0 + shiftX, 5300.0);
        E = net.addNew(5500.0 + shiftX, 5550.0);
        net.link(A, B);
        net.link(B, C);
        net.link(C, A);
        net.link(A, D);
        net.link(B, D);
        net.link(C, D);
        net.link(D, E);
        net.link(B, E);
        net.link(C, E);
    }
};

}  // namespace

TEST(Popm, CompletesOnAnExactNetwork) {
    SmallNetwork n;
    ProjectStore& s = n.net.build();
    RecordingHost host;
    EXPECT_EQ(Popm(s, host), POPM_DONE);
    EXPECT_EQ(s.planStage, 2);
    EXPECT_TRUE(host.messages.empty());
    for (int i : {n.D, n.E}) {
        EXPECT_NEAR(s.Stn[i].X, n.net.trueX(i), 0.001);
        EXPECT_NEAR(s.Stn[i].Y, n.net.trueY(i), 0.001);
    }
    for (int i = 1; i < s.networkPointCount; ++i)
        EXPECT_NEAR(std::remainder(s.Stn[i].orientation - PlanNetwork::trueOrientation(i), 400.0), 0.0, 1e-7);
    EXPECT_EQ(countOf(s.protocolText, "ПРЕДВАРИТЕЛНА ОБРАБОТКА НА ПЛАНОВА МРЕЖА  -  Модул: Popm"), 1);
    EXPECT_EQ(countOf(s.protocolText, "Препоръчителна стойност за единица тежест:"), 1);
    EXPECT_FALSE(endsWithStop(s));
    const std::string listing = n.net.readListing("Popm.lis");
    for (const char* section : {"I. Toчки с по малко от три определящи елемента", "II. Едностранни измервания",
                                "III. Абрис на дадените точки:", "IV. Пренасяне на ориентировачни ъгли",
                                "V. Сумиране на ъглите в триъгълниците", "VI. Сумиране на включени полигони",
                                "VII. Сумиране на затворени полигони", "VIII.Приблизителни координати на точките",
                                "IX. Абрис на всички точки:", "ОЦЕНКА НА ТОЧНОСТТА НА ИЗМЕРВАНИЯТА"})
        EXPECT_EQ(countOf(listing, section), 1) << section;
    EXPECT_EQ(listing.find("\n"), listing.find("\r\n") + 1);  // CR LF line ends
    // Exact observations: misclosures and residuals that round to zero are
    // printed without a sign.
    EXPECT_EQ(listing.find("-0.0 "), std::string::npos);
    EXPECT_EQ(listing.find("=-0.0"), std::string::npos);
    EXPECT_EQ(listing.find(" -0.0"), std::string::npos);
}

TEST(Popm, RefusesToRunBeforePogi) {
    SmallNetwork n;
    ProjectStore& s = n.net.build();
    s.planStage = 0;
    s.protocolText = "before";
    RecordingHost host;
    EXPECT_EQ(Popm(s, host), POPM_STOPPED);
    EXPECT_EQ(s.protocolText, "before");
    EXPECT_FALSE(listingExists(n.net));
}

TEST(Popm, ReportsAListingThatCannotBeCreated) {
    SmallNetwork n;
    ProjectStore& s = n.net.build();
    s.projectPath = n.net.folder() + "/missing/net.plx";
    RecordingHost host;
    EXPECT_EQ(Popm(s, host), POPM_NO_LISTING);
    EXPECT_EQ(countOf(s.protocolText, "Не се създава файла Popm.lis"), 1);
    EXPECT_EQ(s.planStage, 1);
}

TEST(Popm, StopsWithoutGivenPointsAndWithoutNewPoints) {
    {
        PlanNetwork net;
        const int U = net.addNew(5000.0, 5000.0);
        const int V = net.addNew(5300.0, 5100.0);
        const int W = net.addNew(5100.0, 5400.0);
        net.link(U, V);
        net.link(V, W);
        net.link(W, U);
        ProjectStore& s = net.build();
        RecordingHost host;
        EXPECT_EQ(Popm(s, host), POPM_NO_POINTS);
        EXPECT_EQ(countOf(s.protocolText, "Popm - Фатална грешка! Дадени точки - 0 Изпълнението се прекратява"), 1);
        EXPECT_FALSE(endsWithStop(s));
        EXPECT_EQ(s.planStage, 1);
    }
    {
        PlanNetwork net;
        const int A = net.addGiven(5000.0, 5000.0);
        const int B = net.addGiven(5300.0, 5100.0);
        const int C = net.addGiven(5100.0, 5400.0);
        net.link(A, B);
        net.link(B, C);
        net.link(C, A);
        ProjectStore& s = net.build();
        RecordingHost host;
        EXPECT_EQ(Popm(s, host), POPM_NO_POINTS);
        EXPECT_EQ(countOf(s.protocolText, "Popm - Предупреждение: Няма нови точки !"), 1);
        EXPECT_TRUE(endsWithStop(s));
        // Stage III of a network without new points is also the abris of all points.
        EXPECT_EQ(countOf(net.readListing("Popm.lis"), "IX. Абрис на всички точки:"), 1);
    }
}

TEST(Popm, StopsOnAPointDeterminedByOneElement) {
    SmallNetwork n;
    const int F = n.net.addNew(5900.0, 5900.0);
    n.net.direction(n.B, F);
    ProjectStore& s = n.net.build();
    RecordingHost host;
    EXPECT_EQ(Popm(s, host), POPM_STOPPED);
    EXPECT_EQ(countOf(s.protocolText, "Точки с по-малко от два определящи елемента - 1 бр. !!!"), 1);
    EXPECT_TRUE(endsWithStop(s));
    EXPECT_EQ(countOf(n.net.readListing("Popm.lis"), " - 1 опр. ел."), 1);
    EXPECT_EQ(s.planStage, 1);
}

TEST(Popm, StopsOnAPointThatNoMethodReaches) {
    // U and V see only each other: two determining elements each, no
    // coordinates from anywhere.
    SmallNetwork n;
    const int U = n.net.addNew(6000.0, 6000.0);
    const int V = n.net.addNew(6100.0, 6050.0);
    n.net.link(U, V);
    ProjectStore& s = n.net.build();
    RecordingHost host;
    EXPECT_EQ(Popm(s, host), POPM_NO_COORDINATES);
    EXPECT_EQ(countOf(s.protocolText, "е без координати"), 1);
    EXPECT_EQ(countOf(n.net.readListing("Popm.lis"), "е без координати"), 1);
    EXPECT_FALSE(endsWithStop(s));
    EXPECT_EQ(s.planStage, 1);
}

// A local system with negative coordinates: the given point has them, and
// the stop names them and the limit of 0.001 m instead of saying it has none.
// The same network moved to positive coordinates runs through.
TEST(Popm, AGivenPointWithNegativeCoordinatesStopsNamingThemAndTheLimit) {
    for (const double shift : {-28779.46, 0.0}) {
        SCOPED_TRACE(shift);
        SmallNetwork n(shift);
        ProjectStore& s = n.net.build();
        RecordingHost host;
        const int result = Popm(s, host);
        EXPECT_EQ(countOf(s.protocolText, "е без координати"), 0);
        if (shift == 0.0) {
            EXPECT_EQ(result, POPM_DONE);
            EXPECT_EQ(countOf(s.protocolText, "под 0.001 m"), 0);
            continue;
        }
        EXPECT_EQ(result, POPM_NO_COORDINATES);
        const std::string name = stnName(s, n.A);
        const std::string stop =
            "Точка " + cp1251::toUtf8(cp1251::formatRaw("%11s", name.c_str())) + " е с координати под 0.001 m";
        EXPECT_EQ(countOf(s.protocolText, stop.c_str()), 1)
            << cp1251::toUtf8(s.protocolText);
        EXPECT_EQ(countOf(s.protocolText, "(X = -23779.460 m, Y = 5000.000 m: изчисленията искат X и Y от поне 0.001 m"),
                  1)
            << cp1251::toUtf8(s.protocolText);
        EXPECT_EQ(countOf(n.net.readListing("Popm.lis"), "е с координати под 0.001 m"), 1);
    }
}

TEST(Popm, TwoPointsCloserThanHalfAMetreStopOnlyWhenObservedFromEachOther) {
    // F lies 0.3 m from E (a pillar and its eccentric mark, or E's number
    // typed wrong at B). Not joined, the pair is a warning with both names
    // and the distance; joined by a direction it has no bearing, and the
    // abris of all points stops.
    struct Case {
        bool joined;
        int result;
    };
    for (const Case& c : {Case{false, POPM_DONE}, Case{true, POPM_STOPPED}}) {
        SCOPED_TRACE(c.joined);
        SmallNetwork n;
        const int F = n.net.addNew(5500.3, 5550.0);
        n.net.direction(n.B, F);
        n.net.distance(n.B, F);
        if (c.joined) n.net.direction(n.E, F);
        ProjectStore& s = n.net.build();
        RecordingHost host;
        EXPECT_EQ(Popm(s, host), c.result);
        const std::string E = cp1251::toUtf8(networkPointName(s, s.Stn[n.E].number));
        const std::string Fn = cp1251::toUtf8(networkPointName(s, s.Stn[F].number));
        const std::string warning = "Близки точки без измерване помежду им: " + E + " - " + Fn + "  0.300 m";
        const std::string stop = "Безкрайно близки точки: " + E + " - " + Fn + " !!!";
        const std::string listing = n.net.readListing("Popm.lis");
        EXPECT_EQ(countOf(s.protocolText, warning.c_str()), c.joined ? 0 : 1);
        EXPECT_EQ(countOf(listing, warning.c_str()), c.joined ? 0 : 1);
        EXPECT_EQ(countOf(s.protocolText, "Близки точки без измерване"), c.joined ? 0 : 1);  // only that pair
        EXPECT_EQ(countOf(s.protocolText, stop.c_str()), c.joined ? 1 : 0);
        EXPECT_EQ(endsWithStop(s), c.joined);
        EXPECT_EQ(s.planStage, c.joined ? 1 : 2);
        if (!c.joined) {
            EXPECT_NEAR(s.Stn[F].X, 5500.3, 0.001);
            EXPECT_NEAR(s.Stn[F].Y, 5550.0, 0.001);
        }
    }
}

TEST(Popm, StopsOnGrossErrorsInTheAbrisOfTheGivenPoints) {
    SmallNetwork n;
    ProjectStore& s = n.net.build();
    // A -> B 12 gon off: of A's two given targets the orientation values
    // differ by 12 gon, so both residuals from their mean pass 50000 cc.
    for (int r = s.Stn[n.A].firstNp; r < s.Stn[n.A + 1].firstNp; ++r)
        if (s.Np[r].n == n.B) s.Np[r].p = std::fmod(s.Np[r].p + 12.0, 400.0);
    RecordingHost host;
    EXPECT_EQ(Popm(s, host), POPM_STOPPED);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(countOf(host.messages[0].first, "Абрис на дадените точки! "), 1);
    EXPECT_EQ(countOf(host.messages[0].second, "Груби грешки - 2 броя"), 1);
    EXPECT_TRUE(endsWithStop(s));
    EXPECT_EQ(s.planStage, 1);
}

TEST(Popm, RecommendedUnitWeightPoolsTheFilledEstimates) {
    PlanNetwork net;
    ProjectStore& s = net.build();
    EXPECT_EQ(recommendedUnitWeight(s), 0.0);
    auto fill = [&s](int slot, float sigma, int kept) {
        s.accuracyEstimates[slot].filled = 1;
        s.accuracyEstimates[slot].sigma = sigma;
        s.accuracyEstimates[slot].kept = kept;
    };
    fill(3, 10.0f, 5);
    fill(5, 12.0f, 9);
    fill(2, 50.0f, 20);  // zenith angles take no part
    // sqrt((100 * 4 + 144 * 8) / 12)
    EXPECT_NEAR(recommendedUnitWeight(s), std::sqrt(1552.0 / 12.0), 1e-9);
}

TEST(ClosePoints, WarnsOfAtMostAHundredPairsCloserThanHalfAMetre) {
    // Pairs 10 m from each other, each pair `gap` apart along X.
    const struct {
        int pairs;
        double gap;
        int counted, named;
    } cases[] = {
        {100, 0.4999, 100, 100},
        {101, 0.4999, 101, 100},
        {3, 0.5, 0, 0},  // half a metre is far enough
        {3, 0.0, 3, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pairs);
        PlanNetwork net;
        for (int k = 0; k < c.pairs; ++k) {
            net.addNew(1000.0 + 10.0 * k, 2000.0, true);
            net.addNew(1000.0 + 10.0 * k + c.gap, 2000.0, true);
        }
        ProjectStore& s = net.build();
        ASSERT_TRUE(openListing(s, "Popm.lis"));
        EXPECT_EQ(reportClosePoints(s), c.counted);
        closeListing(s);
        EXPECT_EQ(countOf(s.protocolText, "Близки точки без измерване помежду им:"), c.named);
        EXPECT_EQ(countOf(net.readListing("Popm.lis"), "Близки точки без измерване помежду им:"), c.named);
    }
}
