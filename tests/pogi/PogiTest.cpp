// Pogi end to end on small projects, its error paths, and the working copy.
#include "core/NetworkFixture.h"
#include "core/ParameterEdges.h"

#include "pelox/compute/core/Finders.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <limits>
#include <string>

namespace {

// Two given points A, B (class 5) and two new points C, D (class 8); A and C
// are occupied; A-C is measured both ways; A also sights a detail point.
const char* const kSmallNetwork = R"(
    P 5.0.1 4556000 8500000 500 3
    P 5.0.2 4556000 8501000 510 3
    S 5.0.1 1.5
    M 5.0.2 R=0      Z=100 S=1000 Vs=1.5
    M 8.0.3 R=50     Z=100 S=700  Vs=1.5
    M 8.0.4 R=100    Z=100 S=800  Vs=1.5
    M 8.0.4 R=100.0010 Z=100 S=800.004 Vs=1.5
    M 123    R=20     Z=100 S=50   Vs=1.5   # a detail point
    S 8.0.3 1.5
    M 5.0.1 R=0      Z=100 S=700.006 Vs=1.5
    M 8.0.4 R=80     Z=100 S=600  Vs=1.5
)";

// The count line of the summary: the label right-aligned to column 63.
std::string countLine(const char* label, const std::string& value) {
    const std::string cp = cp1251::fromUtf8(label);
    return std::string(63 - cp.size(), ' ') + cp + " " + value + "\r\n";
}

TEST(Pogi, SmallNetworkEndToEnd) {
    NetworkFixture net(kSmallNetwork);
    ProjectStore& s = net.s;
    ASSERT_EQ(net.preliminary(), 1) << cp1251::toUtf8(s.protocolText);
    EXPECT_EQ(s.planStage, 1);
    EXPECT_EQ(s.heightStage, 1);
    EXPECT_EQ(s.networkPointCount, 5);
    EXPECT_EQ(s.firstNewPoint, 3);
    for (int i = 1; i < 4; ++i) EXPECT_LT(s.Stn[i].number, s.Stn[i + 1].number);
    const int a = net.row("5.0.1"), b = net.row("5.0.2"), c = net.row("8.0.3"), d = net.row("8.0.4");
    EXPECT_EQ(s.Stn[a].X, 4556000.0);
    EXPECT_EQ(s.Stn[b].H, 510.0);
    EXPECT_EQ(s.Stn[b].heightClass, 3);
    EXPECT_EQ(s.Stn[c].X, 0.0);
    EXPECT_EQ(s.Stn[c].H, 100000.0);
    EXPECT_EQ(s.Stn[c].instrumentHeight, 1.5f);
    EXPECT_EQ(s.Stn[d].instrumentHeight, 0.0f);
    // Every Dpi block follows its point and every target row holds the target.
    for (int i = 1; i < s.networkPointCount; ++i)
        for (int r = s.Stn[i].firstDpi; r < s.Stn[i + 1].firstDpi; ++r) {
            if (s.Dpi[r].target >= 1000000) {
                EXPECT_EQ(s.Stn[s.Dpi[r].targetRow].number, s.Dpi[r].target);
            }
        }
    // A-D measured twice: one direction row of two sets.
    const int ad = findDirection(s, a, d);
    ASSERT_GT(ad, 0);
    EXPECT_EQ(s.Np[ad].k, 2);
    EXPECT_NEAR(s.Np[ad].p, 100.0005, 1e-6);
    EXPECT_GT(findDistance(s, c, a), 0);
    // The detail point gets no row; its sighting stays with target row 0 and
    // is reduced like any other (heights: the mean of the network, 505 m).
    int detail = 0;
    for (int r = s.Stn[a].firstDpi; r < s.Stn[a + 1].firstDpi; ++r)
        if (s.Dpi[r].target == 123) detail = r;
    ASSERT_GT(detail, 0);
    EXPECT_EQ(s.Dpi[detail].targetRow, 0);
    EXPECT_NEAR(s.Dpi[detail].horizDistance, 50.0 * 6371110.0 / (6371110.0 + 505.0), 1e-4);
    EXPECT_FALSE(std::filesystem::exists(net.folder / "proj" / "pgm.tmp"));
    EXPECT_EQ(net.host.waitDepth, 0);
    EXPECT_EQ(net.host.waitCalls, 1);
    EXPECT_TRUE(holds(s.protocolText, "\n  I.   ПРЕДВАРИТЕЛНА ОБРАБОТКА НА ГЕОДЕЗИЧЕСКИТЕ ИЗМЕРВАНИЯ  -  Pogi\n"));
    // Height-difference links 1000, 700, 800, 700, 600 m: mean 760 m, reduced to
    // sea level (about 505 m lower, a factor 1 - 7.9e-5) and cut to 759.
    EXPECT_TRUE(holds(s.protocolText, "Средноаритметично разстояние = 759 m"));

    const std::string lis = net.listing();
    EXPECT_TRUE(holds(lis, "ПРЕДВАРИТЕЛНА ОБРАБОТКА НА ГЕОДЕЗИЧЕСКИТЕ ИЗМЕРВАНИЯ"));
    EXPECT_NE(lis.find(countLine("Брой дадени точки.........................", "2")), std::string::npos);
    EXPECT_NE(lis.find(countLine("Брой новоопределяеми точки................", "2")), std::string::npos);
    EXPECT_NE(lis.find(countLine("Брой отчетени посоки......................", "6")), std::string::npos);
    EXPECT_NE(lis.find(countLine("Брой измерени посоки в мрежата............", "5")), std::string::npos);
    EXPECT_NE(lis.find(countLine("Брой отчетени разстояния..................", "6")), std::string::npos);
    EXPECT_NE(lis.find(countLine("Брой измерени разстояния в мрежата........", "5")), std::string::npos);
    EXPECT_NE(lis.find(countLine("Брой дадени репери:.......................", "2")), std::string::npos);
    // The repeated A-D sets: directions 0.001 gon apart, sqrt(2 * 0.0005^2 / 1) = 7.1 cc.
    EXPECT_TRUE(holds(lis, "mr=   7.1[cc]"));
    EXPECT_EQ(lis.find('\n'), lis.find("\r\n") + 1);
    EXPECT_EQ(lis.find("\n\n"), std::string::npos);  // every line ends in CR LF
    EXPECT_TRUE(holds(lis, "Обработил:...................."));
}

// A job of three total stations brought in by three imports (collimation
// +24, -16, +36 cc), through the whole preliminary processing: each station's
// faces agree after its own instrument's collimation, so the averaged
// direction is the true one and the set spread (weighted into [pvv] by the
// odd weight models) is nothing. One collimation for the whole file, the
// mean c = 14.67 cc, would leave 2 (c - 14.67)^2 in each set: 175, 1707 and
// 915 cc^2 for the three. The same readings in one import keep that one c.
TEST(Pogi, ThreeImportsThreeCollimations) {
    const double c[3] = {24.0, -16.0, 36.0};
    std::string job;
    for (int k = 0; k < 3; ++k) {
        job += "S 8.0." + std::to_string(k + 1) + " 1.5\n";
        for (int j = 0; j < 5; ++j) {
            char line[96];
            const double R = 20.0 + 70.0 * j + 5.0 * k;
            std::snprintf(line, sizeof line, "M 8.0.%d R=%.4f Z=100\nM 8.0.%d R=%.4f Z=300\n", 11 + j,
                          R + c[k] * 1e-4, 11 + j, R - c[k] * 1e-4);
            job += line;
        }
    }
    for (const bool threeImports : {true, false}) {
        SCOPED_TRACE(threeImports ? "three imports" : "one import");
        NetworkFixture net(job);
        for (int k = 1; k <= 3; ++k) net.s.stations[k].importBlock = threeImports ? static_cast<std::uint16_t>(k) : 0;
        ASSERT_EQ(net.preliminary(), 1) << cp1251::toUtf8(net.s.protocolText);
        const double mean = (24.0 - 16.0 + 36.0) / 3.0;
        for (int k = 0; k < 3; ++k) {
            const int i = net.row("8.0." + std::to_string(k + 1));
            for (int r = net.s.Stn[i].firstNp; r < net.s.Stn[i + 1].firstNp; ++r) {
                const NpRow& row = net.s.Np[r];
                EXPECT_EQ(row.k, 2);
                // mv holds the sum of squared deviations [gon^2].
                const double left = threeImports ? 0.0 : 2.0 * (c[k] - mean) * (c[k] - mean) * 1e-8;
                EXPECT_NEAR(row.mv, left, 1e-12) << k;
            }
        }
    }
}

// Two total stations (c = +24 and -16 cc, i = +15 and -10 cc), five face
// pairs each, whose pairs depart from their instrument by e = 4 -4 2 -2 0 and
// 6 -6 0 3 -3 cc: face I reads R + (c + e/2), face II R - (c + e/2), so 2c
// of a pair is 2c + e; the zenith angles read 100 + (i + e/2) and
// 300 + (i + e/2), so 2i of a pair is 2i + e. Each instrument's pairs are
// centred on its own mean (the e sum to 0), and Fin's series is sqrt(0.5) e
// for the directions (weight 1) and 0.707 e for the zenith angles:
// [vv] = 0.5 (40 + 90) = 65 and 0.499849 * 130 = 64.98037. Ten pairs less the
// two instruments' values leave 8 degrees of freedom: sigma = sqrt(65 / 8) =
// 2.8504386 cc and sqrt(64.98037 / 8) = 2.8500081 cc (divided by the ten
// pairs they would be 10 % smaller). The same readings as one import keep
// today's single series: the 2c values -(48 + e) and 32 - e have the mean -8,
// sqrt(0.5) * 8 = 5.66 below 0.2 sigma (0.2 * sqrt(0.5 * 16130 / 9) = 5.99),
// so the mean stays and [vv] = 0.5 (5 * 2304 + 40 + 5 * 1024 + 90) = 8385
// over ten pairs: sigma = sqrt(838.5) = 28.956865 cc; the 2i values -(30 + e)
// and 20 - e alike (mean -5, 3.54 below 3.76): sqrt(0.499849 * (5 * 900 + 40 +
// 5 * 400 + 90) / 10) = 18.204392 cc.
TEST(Pogi, FacePairSpreadOfTwoInstrumentsLessTheirTwoValues) {
    const double c[2] = {24.0, -16.0}, index[2] = {15.0, -10.0};
    const double e[2][5] = {{4, -4, 2, -2, 0}, {6, -6, 0, 3, -3}};
    std::string job;
    for (int k = 0; k < 2; ++k) {
        job += "S 8.0." + std::to_string(k + 1) + " 1.5\n";
        for (int j = 0; j < 5; ++j) {
            char line[160];
            const double R = 20.0 + 70.0 * j + 5.0 * k, a = (c[k] + e[k][j] / 2.0) * 1e-4,
                         z = (index[k] + e[k][j] / 2.0) * 1e-4;
            std::snprintf(line, sizeof line, "M 8.0.%d R=%.5f Z=%.5f Vs=1.5\nM 8.0.%d R=%.5f Z=%.5f Vs=1.5\n", 11 + j, R + a,
                          100.0 + z, 11 + j, R - a, 300.0 + z);
            job += line;
        }
    }
    for (const bool twoImports : {true, false}) {
        SCOPED_TRACE(twoImports ? "two imports" : "one import");
        NetworkFixture net(job);
        net.s.params.planWeightModel = 1;
        for (int k = 1; k <= 2; ++k) net.s.stations[k].importBlock = twoImports ? static_cast<std::uint16_t>(k) : 0;
        ASSERT_EQ(net.preliminary(), 1) << cp1251::toUtf8(net.s.protocolText);
        const AccuracyEstimate& collimation = net.s.accuracyEstimates[1];
        const AccuracyEstimate& index = net.s.accuracyEstimates[2];
        EXPECT_EQ(collimation.kept, 10);
        EXPECT_EQ(index.kept, 10);
        EXPECT_NEAR(collimation.sigma, twoImports ? 2.8504386 : 28.956865, 1e-4);
        EXPECT_NEAR(index.sigma, twoImports ? 2.8500081 : 18.204392, 1e-4);
    }
}

// The whole preliminary processing of a station whose instrument reads its
// zenith angles 15 cc too large (face I z + i, face II 400 - z + i): five
// network targets in both faces find i, and a detail point sighted in face I
// alone at z = 95 gon over 100 m gets its height difference from z = 95:
// 100 cos(95 gon) = 100 sin(5 gon) = 7.84591 m, and curvature with refraction
// 0.88 (100 sin(95 gon))^2 / (2 R) = 0.88 * 99.6917^2 / 12742220 = 0.00069 m:
// 7.8466 m. Left at 95.0015 gon it would be 100 sin(95 gon) * 15e-4 / 63.662
// = 2.35 mm lower.
TEST(Pogi, DetailHeightsAfterTheIndexErrorOfTheirInstrument) {
    std::string job = "P 5.0.1 4556000 8500000 500 3\nS 5.0.1 1.5\n";
    for (int j = 0; j < 5; ++j) {
        char line[128];
        std::snprintf(line, sizeof line, "M 8.0.%d R=%d Z=99.0015 S=500 Vs=1.5\nM 8.0.%d R=%d Z=301.0015 S=500 Vs=1.5\n",
                      j + 2, 10 + 70 * j, j + 2, 10 + 70 * j);
        job += line;
    }
    job += "M 123 R=20 Z=95.0015 S=100 Vs=1.5\n";
    NetworkFixture net(job);
    ASSERT_EQ(net.preliminary(), 1) << cp1251::toUtf8(net.s.protocolText);
    const int a = net.row("5.0.1");
    int detail = 0;
    for (int r = net.s.Stn[a].firstDpi; r < net.s.Stn[a + 1].firstDpi; ++r)
        if (net.s.Dpi[r].target == 123) detail = r;
    ASSERT_GT(detail, 0);
    EXPECT_NEAR(net.s.Dpi[detail].zenith, 95.0, 1e-9);
    EXPECT_NEAR(net.s.Dpi[detail].heightDiff, 7.8466, 1e-4);
    EXPECT_TRUE(holds(net.listing(), "      Индексна грешка i = 15.0 [cc] от 5 двойки\r\n"));
}

// Every parameter at and beyond each of its limits: refused values open the
// dialog with a message naming the parameter and its value, and the summary
// (the protocol) holds the same line; values at a limit that is allowed pass
// the check.
TEST(Pogi, ParametersAtAndBeyondTheirLimits) {
    using parameteredges::Parameter;
    for (const Parameter& parameter : parameteredges::kParameters)
        for (int k = 0; k < 4; ++k) {
            const double v = parameter.values[k];
            SCOPED_TRACE(std::string(parameter.name) + " = " + std::to_string(v));
            NetworkFixture net(kSmallNetwork);
            parameter.set(net.s.params, v);
            const int result = net.preliminary();
            if (parameter.accepted[k]) {
                EXPECT_EQ(net.host.parameterDialogs, 0);
                EXPECT_FALSE(holds(net.s.protocolText, "Некоректно зададени параметри"));
                continue;
            }
            EXPECT_EQ(result, 0);
            EXPECT_EQ(net.host.parameterDialogs, 1);
            ASSERT_EQ(net.host.messages.size(), 1u);
            EXPECT_EQ(net.host.messages[0].caption, "Pelox");
            char named[64];
            std::snprintf(named, sizeof named, "(%s) = %g", parameter.name, v);
            EXPECT_TRUE(holds(net.host.messages[0].text, "Некоректно зададени параметри на изравнение !"));
            EXPECT_TRUE(holds(net.host.messages[0].text, named)) << cp1251::toUtf8(net.host.messages[0].text);
            EXPECT_TRUE(holds(net.s.protocolText, named)) << cp1251::toUtf8(net.s.protocolText);
            EXPECT_FALSE(std::filesystem::exists(net.folder / "proj" / "Results" / "Pogi.lis"));
        }

    // A value that is no number is named as such, never printed as NaN.
    NetworkFixture broken(kSmallNetwork);
    broken.s.params.Mz = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(broken.preliminary(), 0);
    EXPECT_TRUE(holds(broken.s.protocolText, "(Mz) = (не е число)"));
    EXPECT_EQ(cp1251::toUtf8(broken.s.protocolText).find("nan"), std::string::npos);
}

TEST(Pogi, GivenPointMissingFromTheRegister) {
    NetworkFixture net(kSmallNetwork);
    net.add("S 8.0.4\nM 5.0.9 R=0 Z=100 S=100 Vs=1\n");
    EXPECT_EQ(net.preliminary(), 0);
    EXPECT_TRUE(holds(net.s.protocolText, "      ---> Точка  9(5) е дадена, но няма зададени координати. \n"));
    EXPECT_TRUE(holds(net.s.protocolText, "STOP!!!  Изпълнението е прекратено."));
    EXPECT_EQ(net.s.planStage, 0);
}

TEST(Pogi, OccupationsWithoutCommonTargetStop) {
    NetworkFixture net(kSmallNetwork);
    net.add("S 8.0.3 1.5\nM 8.0.5 R=0 Z=100 S=100 Vs=1\n");
    EXPECT_EQ(net.preliminary(), 0);
    EXPECT_TRUE(holds(net.s.protocolText, "не може да бъде обединена - няма свързващи посоки!"));
    EXPECT_TRUE(holds(net.s.protocolText, "STOP!!!"));
}

TEST(Pogi, PointTableLimit) {
    std::string many = "S 8.0.1\n";
    for (int i = 2; i <= 4000; ++i) many += "M 8.0." + std::to_string(i) + " D=100\n";
    NetworkFixture ok(many);  // 4000 points
    EXPECT_EQ(ok.preliminary(), 1) << cp1251::toUtf8(ok.s.protocolText);
    EXPECT_EQ(ok.s.networkPointCount, 4001);

    NetworkFixture over(many + "M 8.0.4001 D=100\n");
    EXPECT_EQ(runPreliminaryProcessing(over.s, over.host), 0);
    EXPECT_TRUE(holds(over.s.protocolText, "      ---> Много голям брой на точките !\n"));
    EXPECT_TRUE(holds(over.s.protocolText, "STOP!!!"));
}

TEST(Pogi, ScratchFileThatCannotBeWritten) {
    NetworkFixture net(kSmallNetwork);
    std::filesystem::create_directory(net.folder / "proj" / "pgm.tmp");  // in the way of the file
    EXPECT_EQ(net.preliminary(), 0);
    EXPECT_TRUE(holds(net.s.protocolText, "      --->  Не се създава файла pgm.tmp!\n"));
    EXPECT_TRUE(holds(net.s.protocolText, "STOP!!!"));
    EXPECT_TRUE(std::filesystem::is_directory(net.folder / "proj" / "pgm.tmp"));
}

TEST(Pogi, ListingThatCannotBeCreatedSaysWhy) {
    // No Results folder: the stage's line, then the reason and the folder.
    NetworkFixture net(kSmallNetwork);
    std::filesystem::remove_all(net.folder / "proj" / "Results");
    EXPECT_EQ(net.preliminary(), 0);
    const std::string why = "--->  Не се създава файла Pogi.lis \n      --->  няма такава папка: " +
                            (net.folder / "proj" / "Results").string() + "\n";
    EXPECT_TRUE(holds(net.s.protocolText, why.c_str())) << cp1251::toUtf8(net.s.protocolText);
}

// A station without class that sights a new point; its number matches the
// register point of type 2 and serial 8 that insertRegisterPoint adds.
const char* const kSightsTypeTwoSerialEight = R"(
    S 0.2.8
    M 8.0.2 R=0 D=100
)";

void insertRegisterPoint(NetworkFixture& net, int cls, double H, int heightClass) {
    PointRecord r{};
    r.number = makeRegisterNumber(2, cls, 8);
    r.X = 4556000;
    r.Y = 8500000;
    r.H = H;
    r.heightClass = static_cast<decltype(r.heightClass)>(heightClass);
    net.s.insertPointAt(r, 1);
}

// A register point's height is taken by the one rule of heights: -10000 m
// is a height and 100000 the mark of none, both kept; beyond them the entry
// is damaged and the point refused with its message.
TEST(SyncDpiStn, RegisterHeightsAtTheirEdges) {
    struct Case {
        double H;
        bool taken;
    };
    const Case cases[] = {{-10000.0, true},    {9999.9999, true}, {12345.678, true},
                          {100000.0, true},    {-10000.0001, false}, {100000.5, false},
                          {std::numeric_limits<double>::quiet_NaN(), false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.H);
        NetworkFixture net(kSightsTypeTwoSerialEight);
        insertRegisterPoint(net, 5, c.H, 3);
        EXPECT_EQ(net.preliminary(), c.taken ? 1 : 0) << cp1251::toUtf8(net.s.protocolText);
        EXPECT_EQ(holds(net.s.protocolText, "има недопустими координати или кота!"), !c.taken);
        if (!c.taken) continue;
        const int row = net.row("5.2.8");
        ASSERT_GT(row, 0);
        EXPECT_EQ(net.s.Stn[row].H, c.H);
    }
}

TEST(SyncDpiStn, ClassesFromTheRegister) {
    // 0.2.7 (no class) matches 5.2.7 by type and serial; 0.2.8 matches two
    // register points; 0.2.9 none (a new point); 5.0.11 is in the register
    // without a height.
    NetworkFixture net(R"(
        P 5.2.7  4556000 8500000 500 3
        P 5.2.8  4556100 8500000
        P 4.2.8  4556200 8500000
        P 5.0.11 4556300 8500000
        S 0.2.7
        M 0.2.9  R=0 D=100
        M 5.0.11 R=10 D=100
    )");
    EXPECT_EQ(net.preliminary(), 1) << cp1251::toUtf8(net.s.protocolText);
    const int p7 = net.row("5.2.7"), p9 = net.row("8.2.9"), p11 = net.row("5.0.11");
    ASSERT_GT(p7, 0);
    ASSERT_GT(p9, 0);
    ASSERT_GT(p11, 0);
    EXPECT_EQ(net.s.Stn[p7].X, 4556000.0);
    EXPECT_EQ(net.s.Stn[p7].H, 500.0);
    EXPECT_EQ(net.s.Stn[p9].X, 0.0);
    EXPECT_EQ(net.s.Stn[p11].X, 4556300.0);
    EXPECT_EQ(net.s.Stn[p11].H, 100000.0);
    EXPECT_EQ(net.s.Stn[p11].heightClass, 6);

    NetworkFixture twice(R"(
        P 5.2.8  4556100 8500000
        P 4.2.8  4556200 8500000
        S 0.2.8
        M 8.0.2 R=0 D=100
    )");
    EXPECT_EQ(twice.preliminary(), 0);
    EXPECT_TRUE(holds(twice.s.protocolText, "има повече от една възможност."));

    // A register class above 21 does not fit a point number.
    NetworkFixture wide(kSightsTypeTwoSerialEight);
    insertRegisterPoint(wide, 25, 0.0, 0);
    EXPECT_EQ(wide.preliminary(), 0);
    EXPECT_TRUE(holds(wide.s.protocolText, "има клас 25"));
}

TEST(WorkingCopy, AbsentValuesByFlags) {
    using namespace measureFlags;
    MeasureRecord raw{};
    raw.direction = 12.5;
    raw.slopeDistance = 100.0;
    raw.horizDistance = 99.0;
    raw.zenith = 101.0;
    raw.heightDiff = 1.25;
    raw.signalHeight = 1.6f;
    raw.flags = TakesPart | DirectionMeasured | SlopeMeasured | SlopeInPlan | HorizMeasured | HorizInPlan;
    const MeasureRecord w = workingMeasurement(raw);
    EXPECT_EQ(w.direction, -1.0);       // measured but not used in the plan network
    EXPECT_EQ(w.slopeDistance, 0.0);    // without a zenith angle
    EXPECT_EQ(w.horizDistance, 99.0);
    EXPECT_EQ(w.zenith, 0.0);
    EXPECT_EQ(w.heightDiff, 100000.0);
    EXPECT_EQ(w.signalHeight, -16.0f);
    EXPECT_EQ(w.flags, 0u);
    raw.flags |= DirectionInPlan | ZenithMeasured | HeightDiffMeasured | HeightDiffInHeight | SignalHeightGiven;
    const MeasureRecord all = workingMeasurement(raw);
    EXPECT_EQ(all.direction, 12.5);
    EXPECT_EQ(all.slopeDistance, 100.0);
    EXPECT_EQ(all.zenith, 101.0);
    EXPECT_EQ(all.heightDiff, 1.25);
    EXPECT_EQ(all.signalHeight, 1.6f);
    // The station's import block rides in the high half of the flags, beside
    // the levelling section's bit.
    EXPECT_EQ(instrumentBlock(workingMeasurement(raw, 3)), 3);
    MeasureRecord leg{};
    leg.horizDistance = 81.0;
    leg.heightDiff = 5.0;
    leg.flags = TakesPart | HorizMeasured | HeightDiffMeasured | HeightDiffInHeight;
    const MeasureRecord w2 = workingMeasurement(leg, UINT16_MAX);
    EXPECT_EQ(instrumentBlock(w2), UINT16_MAX);
    EXPECT_FALSE(isPlanDistance(w2));
}

TEST(WorkingCopy, StationsThatTakePartAndFaults) {
    NetworkFixture net("S 8.0.1 1.2 4\nM 8.0.2 D=10\nM 8.0.3 D=20 off\nS 8.0.5\nM 8.0.2 D=30\n");
    net.s.stations[2].flags = 0;  // the second station takes no part
    initComputation(net.s);
    ASSERT_EQ(buildWorkingCopy(net.s, net.host), 1);
    EXPECT_EQ(net.s.networkPointCount, 2);
    EXPECT_EQ(net.s.Stn[1].heightClass, 4);
    EXPECT_EQ(net.s.Stn[1].instrumentHeight, 1.2f);
    EXPECT_EQ(net.s.Stn[2].firstDpi, 2);
    EXPECT_EQ(net.s.Dpi[1].horizDistance, 10.0);

    // No station takes part: Pogi runs on an empty table.
    NetworkFixture none("S 8.0.1\nM 8.0.2 D=10\n");
    none.s.stations[1].flags = 0;
    EXPECT_EQ(none.preliminary(), 1) << cp1251::toUtf8(none.s.protocolText);
    EXPECT_EQ(none.s.networkPointCount, 1);
    EXPECT_TRUE(holds(none.listing(), " Няма дадени точки!!!\r\n\r\n\r\n"));
    EXPECT_TRUE(holds(none.listing(), " Няма нови точки!!!\r\n\r\n\r\n"));

    NetworkFixture self("S 8.2.1\nM 8.2.1 D=10\n");
    EXPECT_EQ(self.preliminary(), 0);
    ASSERT_EQ(self.host.messages.size(), 1u);
    EXPECT_EQ(self.host.messages[0].kind, ComputeHost::MessageKind::Error);
    EXPECT_TRUE(holds(self.host.messages[0].text, "Номера на станцията пт1(8), съвпада с\nномера на наблюдаваната точка пт1(8)!!!"));

    NetworkFixture empty("S 8.0.1\n");
    EXPECT_EQ(empty.preliminary(), 0);
    ASSERT_EQ(empty.host.messages.size(), 1u);
    EXPECT_EQ(empty.host.messages[0].kind, ComputeHost::MessageKind::Information);
    EXPECT_TRUE(holds(empty.host.messages[0].text, "Няма данни за обработка!...\n"));

    // More stations than a data file holds is said as the limit, not as no
    // data; 3999 stations are within it.
    for (int stations : {MAXSTATIONS - 1, MAXSTATIONS}) {
        NetworkFixture many("S 8.0.1\nM 8.0.2 R=0 Z=100 S=100 Vs=1\n");
        const int end = many.s.stations[2].first;
        for (int i = 2; i <= stations + 1; ++i)
            many.s.stations[i] = StationRecord{makePointNumber(8, 0, i + 1), end, 0, 0.0f, 0, {}};
        many.s.stationCount = stations + 1;
        many.preliminary();
        const bool limit = !many.host.messages.empty() &&
                           holds(many.host.messages[0].text,
                                 "Надхвърлен е максималния брой станции: 4000 (най-много 3999).\n");
        EXPECT_EQ(limit, stations > MAXSTATIONS - 1) << stations;
    }
}

}  // namespace
