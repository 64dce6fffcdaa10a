// The plan adjustment on synthetic networks: exact observations give back
// the true coordinates; noisy ones agree with an independent dense
// Gauss-Newton adjustment under every weight model; failures stop the run
// with their protocol lines and leave the network as it was.
#include "pelox/compute/plan/Pipm.h"

#include "solver/DenseAdjustment.h"
#include "solver/PlanNetworkFixture.h"

#include "pelox/compute/core/NetworkPointName.h"
#include "pelox/compute/plan/PipmSteps.h"
#include "pelox/compute/plan/RegisterUpdate.h"
#include "pelox/platform/Cp1251.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using namespace solvertest;

namespace {

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::string listingOf(const std::string& projectPath) {
    const std::string folder = projectPath.substr(0, projectPath.size() - 4);
    return folder + "/Results/Pipm.lis";
}

bool contains(const std::string& text, const char* utf8) { return text.find(cp1251::lit(utf8)) != std::string::npos; }

double gonDifferenceCc(double a, double b) {
    double d = std::fmod(a - b, 400.0);
    if (d > 200.0) d -= 400.0;
    if (d < -200.0) d += 400.0;
    return d * 10000.0;
}

struct PipmRun {
    std::unique_ptr<ProjectStore> store = std::make_unique<ProjectStore>();
    BuiltNetwork built;
    std::string path;
    ProjectStore& s() { return *store; }
};

PipmRun prepare(const NetworkSpec& spec, const std::string& tag) {
    PipmRun run;
    run.path = tempProjectPath(tag);
    run.built = buildNetwork(run.s(), spec, run.path);
    return run;
}

TEST(Pipm, ExactNetworkGivesTrueCoordinatesAndZeroResiduals) {
    NetworkSpec spec = sixPointNetwork(0, 0.0, 0.0);
    for (Link& l : spec.directions) l.k = 1;
    for (Link& l : spec.distances) l.k = 1;
    spec.oriented = false;  // every station is oriented from coordinates first
    PipmRun run = prepare(spec, "exact");
    ProjectStore& s = run.s();

    ASSERT_EQ(PIPM_DONE, Pipm(s)) << cp1251::toUtf8(s.protocolText);
    EXPECT_EQ(3, s.planStage);
    for (int m = 1; m < s.networkPointCount; ++m) {
        EXPECT_NEAR(spec.points[m].X, s.Stn[m].X, 0.001) << m;
        EXPECT_NEAR(spec.points[m].Y, s.Stn[m].Y, 0.001) << m;
        EXPECT_NEAR(0.0, gonDifferenceCc(spec.points[m].orientation, s.Stn[m].orientation), 0.1) << m;
        EXPECT_GE(s.Stn[m].orientation, 0.0);
        EXPECT_LT(s.Stn[m].orientation, 400.0);
    }
    EXPECT_GE(s.Np[0].mAlpha, 0.0f);
    EXPECT_LT(s.Np[0].mAlpha, 0.05f);
    EXPECT_GE(s.Nd[0].d, 0.0);

    const std::string listing = readFile(listingOf(run.path));
    EXPECT_TRUE(contains(listing, "Me = 0.0[cc]"));
    EXPECT_TRUE(contains(listing, "ПАРАМЕТРИЧНО ИЗРАВНЕНИЕ НА ПЛАНОВА МРЕЖА"));
    EXPECT_TRUE(contains(listing, "Максимална ср. кв. грешка ms ="));
    for (const char* bad : {"nan", "inf", "-0.0 "}) EXPECT_EQ(std::string::npos, listing.find(bad)) << bad;
    EXPECT_NE(std::string::npos, listing.find("\r\n"));
    EXPECT_FALSE(contains(s.protocolText, "Некоректно изравнение"));

    // Every residual of the station tables is shown as 0.0.
    for (int e = 1; e < s.networkPointCount; ++e) {
        double maxV = 0.0, maxN = 0.0;
        const std::string table = formatStationTable(s, e, &maxV, &maxN);
        EXPECT_LT(maxV, 0.05) << e;
        std::istringstream lines(table);
        std::string line;
        while (std::getline(lines, line)) {
            if (line.size() < 33 || line[0] != '|' || line.find("kъm") != std::string::npos) continue;
            const std::string v = line.substr(26, 7);  // "%7.1lf" after the measured value
            if (v.find('.') != std::string::npos) {
                EXPECT_EQ("    0.0", v) << line;
            }
        }
    }
}

TEST(Pipm, NoisyNetworkAgreesWithDenseAdjustmentUnderEveryWeightModel) {
    for (int model = 0; model <= 3; ++model) {
        SCOPED_TRACE(model);
        NetworkSpec spec = sixPointNetwork(model, 12.0, 4.0);
        PipmRun run = prepare(spec, "noisy" + std::to_string(model));
        ProjectStore& s = run.s();
        DenseAdjustment reference(s);
        const DenseResult expect = reference.run();

        ASSERT_EQ(PIPM_DONE, Pipm(s)) << cp1251::toUtf8(s.protocolText);
        const double Me = s.Np[0].mAlpha;
        EXPECT_NEAR(expect.Me, Me, 0.01);
        EXPECT_GT(Me, 0.1);
        // The odd models add the spread of the repeated sets to [pvv].
        const int end = s.networkPointCount;
        const double spread = model % 2 ? s.Np[s.Stn[end].firstNp].p + s.Nd[s.Stn[end].firstNd].d : 0.0;
        EXPECT_NEAR(expect.pvv + spread, s.Np[0].p, 1e-3 * expect.pvv + 1e-3);
        for (int m = 1; m < s.networkPointCount; ++m) {
            EXPECT_NEAR(expect.X[m], s.Stn[m].X, 0.001) << m;
            EXPECT_NEAR(expect.Y[m], s.Stn[m].Y, 0.001) << m;
            EXPECT_NEAR(0.0, gonDifferenceCc(expect.orientation[m], s.Stn[m].orientation), 0.1) << m;
            if (m < s.firstNewPoint) continue;
            const double qxx = expect.Qxx[m], qyy = expect.Qyy[m], qxy = expect.Qxy[m];
            EXPECT_NEAR(expect.Me * std::sqrt(qxx), Me * std::sqrt(s.Stn[m].Qxx), 0.1) << m;
            EXPECT_NEAR(expect.Me * std::sqrt(qyy), Me * std::sqrt(s.Stn[m].Qyy), 0.1) << m;
            // Semi-axes from the eigenvalues of the 2x2 cofactor block.
            const double mid = (qxx + qyy) / 2.0, rad = std::sqrt((qxx - qyy) * (qxx - qyy) / 4.0 + qxy * qxy);
            const double gotMid = (s.Stn[m].Qxx + s.Stn[m].Qyy) / 2.0;
            const double gotRad = std::sqrt((s.Stn[m].Qxx - s.Stn[m].Qyy) * (s.Stn[m].Qxx - s.Stn[m].Qyy) / 4.0 +
                                            double(s.Stn[m].Qxy) * s.Stn[m].Qxy);
            EXPECT_NEAR(expect.Me * std::sqrt(mid + rad), Me * std::sqrt(gotMid + gotRad), 0.1) << m;
            EXPECT_NEAR(expect.Me * std::sqrt(mid - rad), Me * std::sqrt(gotMid - gotRad), 0.1) << m;
        }
        for (int r = 1; r < s.Stn[s.networkPointCount].firstNp; ++r)
            EXPECT_NEAR(expect.mvDirection[r], s.Np[r].mv, 0.1) << "Np row " << r;
        for (int r = 1; r < s.Stn[s.networkPointCount].firstNd; ++r)
            EXPECT_NEAR(expect.mvDistance[r], s.Nd[r].mv, 0.1) << "Nd row " << r;
        EXPECT_EQ(1, s.accuracyEstimates[12].filled);
        const std::string listing = readFile(listingOf(run.path));
        EXPECT_TRUE(contains(listing, cp1251::toUtf8(cp1251::format("Me = %-.1lf[cc]", Me)).c_str()));
        EXPECT_EQ(std::string::npos, listing.find("nan"));
    }
}

TEST(Pipm, LongSidesAreNotRefusedAsSingular) {
    // The network stretched a hundredfold: sides of 30 to 125 km, directions only.
    // Its normal elements for the coordinates are far below 0.001.
    NetworkSpec spec = sixPointNetwork(2, 6.0, 0.0);
    for (size_t m = 1; m < spec.points.size(); ++m) {
        spec.points[m].X = 5000.0 + 100.0 * (spec.points[m].X - 5000.0);
        spec.points[m].Y = 5000.0 + 100.0 * (spec.points[m].Y - 5000.0);
    }
    spec.distances.clear();
    PipmRun run = prepare(spec, "long");
    ProjectStore& s = run.s();
    DenseAdjustment reference(s);
    const DenseResult expect = reference.run();
    ASSERT_EQ(PIPM_DONE, Pipm(s)) << cp1251::toUtf8(s.protocolText);
    EXPECT_NEAR(expect.Me, s.Np[0].mAlpha, 0.01);
    for (int m = s.firstNewPoint; m < s.networkPointCount; ++m) {
        EXPECT_NEAR(expect.X[m], s.Stn[m].X, 0.001) << m;
        EXPECT_NEAR(expect.Y[m], s.Stn[m].Y, 0.001) << m;
        EXPECT_NEAR(expect.Me * std::sqrt(expect.Qxx[m]), s.Np[0].mAlpha * std::sqrt(s.Stn[m].Qxx), 0.1) << m;
    }
}

TEST(Pipm, GivenPointsOnlyAdjustOrientationsAndNameNoLargestError) {
    NetworkSpec spec = sixPointNetwork(0, 10.0, 0.0);
    spec.points.resize(4);
    spec.firstNew = 4;
    spec.directions = {{1, 2, 2}, {1, 3, 2}, {2, 1, 2}, {2, 3, 2}, {3, 1, 2}, {3, 2, 2}};
    spec.distances.clear();
    PipmRun run = prepare(spec, "given");
    ProjectStore& s = run.s();
    ASSERT_EQ(PIPM_DONE, Pipm(s)) << cp1251::toUtf8(s.protocolText);
    EXPECT_GT(s.Np[0].mAlpha, 0.0f);
    const std::string listing = readFile(listingOf(run.path));
    EXPECT_FALSE(contains(listing, "Максимална ср. кв. грешка"));
    EXPECT_TRUE(contains(listing, "СПИСЪК НА НОВИТЕ ТОЧКИ"));
}

// The state a stopped run must leave untouched.
struct Before {
    std::vector<double> X, Y, w;
    int stage;
    explicit Before(const ProjectStore& s) : stage(s.planStage) {
        for (int m = 0; m <= s.networkPointCount; ++m) {
            X.push_back(s.Stn[m].X);
            Y.push_back(s.Stn[m].Y);
            w.push_back(s.Stn[m].orientation);
        }
    }
    void expectSame(const ProjectStore& s) const {
        EXPECT_EQ(stage, s.planStage);
        for (int m = 0; m <= s.networkPointCount; ++m) {
            EXPECT_EQ(X[m], s.Stn[m].X) << m;
            EXPECT_EQ(Y[m], s.Stn[m].Y) << m;
            EXPECT_EQ(w[m], s.Stn[m].orientation) << m;
        }
    }
};

TEST(Pipm, PointWithoutCoordinatesStopsBeforeAnyListing) {
    PipmRun run = prepare(sixPointNetwork(0, 0.0, 0.0), "nocoord");
    ProjectStore& s = run.s();
    s.Stn[5].X = 0.0005;
    const Before before(s);
    EXPECT_EQ(PIPM_NO_COORDINATES, Pipm(s));
    const std::string line =
        cp1251::format("\n      --->  Точка %11s е без координати \n", networkPointName(s, s.Stn[5].number).c_str());
    EXPECT_EQ(line, s.protocolText);
    EXPECT_FALSE(std::filesystem::exists(listingOf(run.path)));
    before.expectSame(s);
}

// A negative coordinate is a coordinate: the stop names it and the limit.
TEST(Pipm, PointWithANegativeCoordinateStopsNamingIt) {
    PipmRun run = prepare(sixPointNetwork(0, 0.0, 0.0), "negative");
    ProjectStore& s = run.s();
    s.Stn[5].X = -5.25;
    const double Y = s.Stn[5].Y;
    const Before before(s);
    EXPECT_EQ(PIPM_NO_COORDINATES, Pipm(s));
    const std::string lines =
        cp1251::format("\n      --->  Точка %11s е с координати под 0.001 m \n", networkPointName(s, s.Stn[5].number).c_str()) +
        cp1251::format("            (X = -5.250 m, Y = %.3f m: изчисленията искат X и Y от поне 0.001 m; "
                       "преместете местната система с константа)\n",
                       Y);
    EXPECT_EQ(lines, s.protocolText);
    EXPECT_FALSE(std::filesystem::exists(listingOf(run.path)));
    before.expectSame(s);
}

TEST(Pipm, StoppedRunsSayWhyAndLeaveTheNetworkAsItWas) {
    struct Case {
        const char* name;
        void (*change)(NetworkSpec&);
        const char* line;    // expected in the protocol (UTF-8)
        int result;
        bool listingMade;
    };
    const Case cases[] = {
        {"no redundancy",
         [](NetworkSpec& n) {
             n.points.resize(5);
             n.directions = {{1, 2, 2}, {1, 4, 2}};
             n.distances = {{1, 4, 2}};
         },
         "      --->  В мрежата няма свръх измервания!\n", PIPM_STOPPED, true},
        {"singular",
         [](NetworkSpec& n) {
             n.points.resize(5);
             n.directions = {{1, 2, 2}, {1, 4, 2}, {2, 1, 2}, {2, 3, 2}, {3, 1, 2}, {3, 2, 2}};
             n.distances.clear();
         },
         "  ** Issm", PIPM_STOPPED, true},
        {"too close",
         [](NetworkSpec& n) {
             n.points[4].dX = n.points[1].X - n.points[4].X + 0.3;
             n.points[4].dY = n.points[1].Y - n.points[4].Y;
         },
         "Безкрайно близки точки", PIPM_STOPPED, false},
        {"too inaccurate", [](NetworkSpec& n) { n.directionNoise = 3000.0; },
         "      --->  Много неточна мрежа! Резултатите не са отпечатани.\n", PIPM_STOPPED, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NetworkSpec spec = sixPointNetwork(0, 0.0, 0.0);
        c.change(spec);
        PipmRun run = prepare(spec, "stop");
        ProjectStore& s = run.s();
        const Before before(s);
        EXPECT_EQ(c.result, Pipm(s));
        EXPECT_TRUE(contains(s.protocolText, c.line)) << cp1251::toUtf8(s.protocolText);
        EXPECT_EQ(s.stopText, s.protocolText.substr(s.protocolText.size() - s.stopText.size()));
        EXPECT_EQ(c.listingMade, std::filesystem::exists(listingOf(run.path)));
        if (c.listingMade) {
            EXPECT_EQ("", readFile(listingOf(run.path)));
        }
        before.expectSame(s);
    }
}

TEST(Pipm, IncorrectAdjustmentIsNotAResultWhateverItsMe) {
    PipmRun run = prepare(sixPointNetwork(0, 5.0, 2.0), "incorrect");
    ProjectStore& s = run.s();
    ASSERT_EQ(PIPM_DONE, Pipm(s)) << cp1251::toUtf8(s.protocolText);
    // Accuracy once more at the adjusted values, with a reduced sum [pff.k]
    // of 1e9 that the residuals' [pvv] (a few hundred) does not match: the
    // sums differ by far more than 0.1 %, and Me = sqrt(1e9 / (n - u)) with
    // n - u below 100 is above 3000 cc. The mismatch stops the run before
    // the Me limit is looked at.
    const int u = pipm::unknownCount(s);
    std::vector<double> A(static_cast<size_t>(s.scratchRows[u + 1]) + 8, 0.0);
    std::vector<double> x(static_cast<size_t>(u) + 9, 0.0);
    x[u + 1] = 1.0e9;
    s.protocolText.clear();
    EXPECT_EQ(PIPM_INCORRECT, pipm::Rezul(s, A.data(), x.data()));
    EXPECT_TRUE(contains(s.protocolText, "      ---> Rezul - Некоректно изравнение! \n"));
    EXPECT_FALSE(contains(s.protocolText, "Много неточна мрежа"));
}

// New points started metres off their place: the passes go on until the
// corrections vanish, and the result is the least-squares solution that an
// independent dense adjustment reaches from the same start.
TEST(Pipm, StartMetresOffReachesTheDenseAdjustment) {
    struct Case {
        const char* name;
        int model;
        double offsets[3][2];  // dX, dY of new points 4, 5, 6 [m]
    };
    const Case cases[] = {
        {"2-6 m", 0, {{4.1, -2.6}, {-5.8, 3.3}, {2.2, 6.0}}},
        {"2-6 m, repeated sets", 3, {{-3.0, 5.5}, {2.5, -4.4}, {6.0, 1.9}}},
        {"62 m", 0, {{62.0, -41.0}, {-45.0, 58.0}, {30.0, 61.0}}},
        {"62 m, centring", 2, {{62.0, -41.0}, {-45.0, 58.0}, {30.0, 61.0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NetworkSpec spec = sixPointNetwork(c.model, 12.0, 4.0);
        for (int i = 0; i < 3; ++i) {
            spec.points[4 + i].dX = c.offsets[i][0];
            spec.points[4 + i].dY = c.offsets[i][1];
        }
        PipmRun run = prepare(spec, "far");
        ProjectStore& s = run.s();
        DenseAdjustment reference(s);
        const DenseResult expect = reference.run(30);

        ASSERT_EQ(PIPM_DONE, Pipm(s)) << cp1251::toUtf8(s.protocolText);
        EXPECT_FALSE(contains(s.protocolText, "Некоректно изравнение"));
        EXPECT_TRUE(contains(s.protocolText, "Итерация 3:")) << "two passes cannot come this far";
        EXPECT_NEAR(expect.Me, s.Np[0].mAlpha, 0.01);
        for (int m = s.firstNewPoint; m < s.networkPointCount; ++m) {
            EXPECT_NEAR(expect.X[m], s.Stn[m].X, 0.0001) << m;
            EXPECT_NEAR(expect.Y[m], s.Stn[m].Y, 0.0001) << m;
            EXPECT_NEAR(0.0, gonDifferenceCc(expect.orientation[m], s.Stn[m].orientation), 0.1) << m;
        }
    }
}

// One new point started hundreds of metres off, so that its directions and
// the directions to it miss by 20-50 gon; stations 3 and 4 are oriented close
// to 0 gon (399.99, 0.005), so half their free terms lie on the other side of
// 0. A free term is an angle difference and keeps its sign and size: the
// passes reach the least-squares solution of an independent dense adjustment.
// Misclosures at point 4 [gon] (bearing at the start less the true one, to
// 1, 3, 5, 6): -250/+250 m gives 30.4 -19.0 -43.5 -37.4, +300/+300 m gives
// -2.8 -38.6 52.8 50.8.
TEST(Pipm, DirectionsTensOfGonOffReachTheDenseAdjustment) {
    struct Case {
        const char* name;
        double dX, dY;  // offset of new point 4 [m]
    };
    const Case cases[] = {{"-250/+250 m", -250.0, 250.0}, {"+300/+300 m", 300.0, 300.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NetworkSpec spec = sixPointNetwork(0, 12.0, 4.0);
        spec.points[4].dX = c.dX;
        spec.points[4].dY = c.dY;
        PipmRun run = prepare(spec, "gonoff");
        ProjectStore& s = run.s();
        DenseAdjustment reference(s);
        const DenseResult expect = reference.run(30);
        // The reference holds the true network to its noise.
        ASSERT_NEAR(spec.points[4].X, expect.X[4], 0.05);
        ASSERT_NEAR(spec.points[4].Y, expect.Y[4], 0.05);

        ASSERT_EQ(PIPM_DONE, Pipm(s)) << cp1251::toUtf8(s.protocolText);
        EXPECT_NEAR(expect.Me, s.Np[0].mAlpha, 0.01);
        for (int m = s.firstNewPoint; m < s.networkPointCount; ++m) {
            EXPECT_NEAR(expect.X[m], s.Stn[m].X, 0.0001) << m;
            EXPECT_NEAR(expect.Y[m], s.Stn[m].Y, 0.0001) << m;
        }
        for (int m = 1; m < s.networkPointCount; ++m)
            EXPECT_NEAR(0.0, gonDifferenceCc(expect.orientation[m], s.Stn[m].orientation), 0.1) << m;
    }
}

// A start the passes cannot bring home within their limit is reported in
// the protocol and the listing, with the reason for the box, and leaves the
// network and the register as they were.
TEST(Pipm, PassLimitStopsTheRunAndSaysSo) {
    NetworkSpec spec = sixPointNetwork(0, 12.0, 4.0);
    spec.points[4].dX = 62.0;
    spec.points[5].dY = -58.0;
    PipmRun run = prepare(spec, "passlimit");
    ProjectStore& s = run.s();
    const Before before(s);
    std::string reason;
    EXPECT_EQ(PIPM_INCORRECT, pipm::adjustPlanNetwork(s, 2, &reason));
    EXPECT_TRUE(contains(s.protocolText, "Изравнението не се сходи след 2 итерации")) << cp1251::toUtf8(s.protocolText);
    EXPECT_EQ(s.stopText, s.protocolText.substr(s.protocolText.size() - s.stopText.size()));
    EXPECT_TRUE(contains(readFile(listingOf(run.path)), "Изравнението не се сходи след 2 итерации"));
    EXPECT_TRUE(contains(reason, "Координатите не са записани"));
    before.expectSame(s);
    EXPECT_EQ(REGISTER_UPDATE_NOT_ADJUSTED, updatePointRegister(s));

    // The same start with the passes it needs is a result.
    EXPECT_EQ(PIPM_DONE, Pipm(s)) << cp1251::toUtf8(s.protocolText);
}

TEST(Pipm, SingularSystemNamesThePoint) {
    NetworkSpec spec = sixPointNetwork(0, 0.0, 0.0);
    spec.points.resize(5);
    spec.directions = {{1, 2, 2}, {1, 4, 2}, {2, 1, 2}, {2, 3, 2}, {3, 1, 2}, {3, 2, 2}};
    spec.distances.clear();
    PipmRun run = prepare(spec, "singular");
    ProjectStore& s = run.s();
    EXPECT_EQ(PIPM_STOPPED, Pipm(s));
    const std::string name = networkPointName(s, s.Stn[4].number);
    EXPECT_NE(std::string::npos, s.protocolText.find("nt= " + name)) << cp1251::toUtf8(s.protocolText);
}

TEST(Pipm, ListingThatCannotBeCreatedIsReported) {
    PipmRun run = prepare(sixPointNetwork(0, 5.0, 2.0), "nolisting");
    ProjectStore& s = run.s();
    std::filesystem::remove_all(run.path.substr(0, run.path.size() - 4));
    const Before before(s);
    EXPECT_EQ(PIPM_NO_LISTING, Pipm(s));
    EXPECT_TRUE(contains(s.protocolText, "      ---> Не се отваря файла "));
    before.expectSame(s);
}

TEST(Pipm, PointInfoAndEllipse) {
    PipmRun run = prepare(sixPointNetwork(0, 8.0, 3.0), "info");
    ProjectStore& s = run.s();
    EXPECT_TRUE(contains(formatPointInfo(s, 4), "Приблизителни координати:"));
    EXPECT_TRUE(contains(formatPointInfo(s, 4), "Точката е без кота\n"));
    ASSERT_EQ(PIPM_DONE, Pipm(s));
    const std::string info = formatPointInfo(s, 5);
    EXPECT_TRUE(contains(info, "Изравнени координати:"));
    EXPECT_TRUE(contains(info, "елипса на грешките"));
    EXPECT_TRUE(contains(formatPointInfo(s, 1), "Планово - дадена\nКоординати \n"));

    // Equal cofactors, positive covariance: the major axis at 50 gon.
    s.Np[0].mAlpha = 2.0f;
    s.Stn[5].Qxx = 4.0f;
    s.Stn[5].Qyy = 4.0f;
    s.Stn[5].Qxy = 1.0f;
    // a = 2 * sqrt(5), b = 2 * sqrt(3).
    EXPECT_TRUE(contains(formatPointInfo(s, 5), " a= 4.5   b= 3.5    f =50.0\n"));
    s.Stn[5].Qxy = -1.0f;
    EXPECT_TRUE(contains(formatPointInfo(s, 5), "f =150.0\n"));
    s.Stn[5].H = 412.5;
    s.Stn[5].heightClass = 6;
    EXPECT_TRUE(contains(formatPointInfo(s, 5), "По височина - нова\nПриблизителна кота:  H= 412.500\n"));
}

}  // namespace
