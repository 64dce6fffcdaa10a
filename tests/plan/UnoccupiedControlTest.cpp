// Networks whose given points are only targets, or whose given stations
// sight only new points, through the whole chain: the plan adjustment agrees
// with a dense least-squares solution of the same observations and lies
// within the noise of the true points.
#include "plan/SurveyedNetwork.h"
#include "solver/DenseAdjustment.h"

#include "pelox/compute/chain/CalcChain.h"
#include "pelox/compute/core/NetworkPointName.h"
#include "pelox/compute/plan/Popm.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace surveyed;

// The dense reference is taken where the chain hands Popm's approximate
// coordinates to the plan adjustment.
struct Reference {
    const ProjectStore* s = nullptr;
    int stage = 0;
    solvertest::DenseResult result;
    bool taken = false;
};

void takeReference(void* context) {
    Reference& r = *static_cast<Reference*>(context);
    if (++r.stage != 2) return;
    r.result = solvertest::DenseAdjustment(*r.s).run();
    r.taken = true;
}

// Runs the chain and compares every new point with the reference (1 mm) and
// with its true position (`tolerance`).
void adjustAndCompare(NetworkFixture& net, const std::vector<Site>& sites, double tolerance) {
    ProjectStore& s = net.s;
    Reference reference;
    reference.s = &s;
    const CalcChainResult r = runAllStages(s, net.host, takeReference, &reference);
    ASSERT_GE(r.stagesPassed, 3) << cp1251::toUtf8(s.protocolText);
    ASSERT_EQ(s.planStage, 3);
    ASSERT_TRUE(reference.taken);
    for (const Site& p : sites) {
        if (p.given) continue;
        const int m = net.row(p.number);
        ASSERT_GT(m, 0) << p.number;
        EXPECT_NEAR(s.Stn[m].X, reference.result.X[m], 0.001) << p.number;
        EXPECT_NEAR(s.Stn[m].Y, reference.result.Y[m], 0.001) << p.number;
        EXPECT_NEAR(s.Stn[m].X, p.X, tolerance) << p.number;
        EXPECT_NEAR(s.Stn[m].Y, p.Y, tolerance) << p.number;
    }
}

// Popm.lis has a line of the point placed by the local solution.
bool listedAsLocal(const NetworkFixture& net, const std::string& listing, const char* number) {
    const std::string name = networkPointName(net.s, pn(number));
    const std::string method = cp1251::fromUtf8("Локално решение от");
    std::istringstream lines(listing);
    for (std::string line; std::getline(lines, line);)
        if (line.find(" " + name + " ") != std::string::npos && line.find(method) != std::string::npos) return true;
    return false;
}

}  // namespace

TEST(UnoccupiedControl, ResectionInsideARingOfGivenPoints) {
    // A free station sights four given points round it, two of them almost
    // opposite (199.3 gon apart) and a third 6.8 gon beside one of those.
    const double X = 4556000.0, Y = 8500000.0;
    auto at = [&](const char* number, double gon, double d) {
        return Site{number, X + d * std::cos(gon / RHO_GON), Y + d * std::sin(gon / RHO_GON), true};
    };
    const std::vector<Site> sites = {at("5.0.1", 0.0, 130.0), at("5.0.2", 192.5, 110.0), at("5.0.3", 199.3, 125.0),
                                     at("5.0.4", 281.9, 140.0), {"8.0.10", X, Y, false}};
    const std::vector<Sight> sights = {
        {"8.0.10", "5.0.1", false}, {"8.0.10", "5.0.2", false}, {"8.0.10", "5.0.3", false}, {"8.0.10", "5.0.4", false}};
    NetworkFixture net(projectText(sites, sights));
    adjustAndCompare(net, sites, 0.003);
}

namespace {

// The traverse 5001-37-53-42-5003: its ends are given and sighted, never
// occupied, so no station can be oriented on a given point.
std::vector<Site> traverseSites(double endShiftX = 0.0) {
    return {{"5.0.1", 4556000.0, 8500000.0, true},    {"5.0.3", 4556500.0 + endShiftX, 8500500.0, true},
            {"8.0.37", 4556150.0, 8500120.0, false}, {"8.0.53", 4556310.0, 8500180.0, false},
            {"8.0.42", 4556420.0, 8500330.0, false}};
}

const std::vector<Sight> kTraverseSights = {
    {"8.0.37", "5.0.1", true},  {"8.0.37", "8.0.53", true}, {"8.0.53", "8.0.37", true},
    {"8.0.53", "8.0.42", true}, {"8.0.42", "8.0.53", true}, {"8.0.42", "5.0.3", true}};

}  // namespace

TEST(UnoccupiedControl, TraverseBetweenGivenPointsThatAreNotOccupied) {
    const std::vector<Site> sites = traverseSites();
    // Observations are computed from the true end; the register holds it.
    NetworkFixture net(projectText(sites, kTraverseSights, Noise{2024u, 3.0, 2.0}));
    adjustAndCompare(net, sites, 0.01);
    const std::string listing = net.listing("Popm.lis");
    EXPECT_TRUE(holds(listing, "Локално решение от станция"));
    for (const Site& p : sites)
        if (!p.given) {
            EXPECT_TRUE(listedAsLocal(net, listing, p.number)) << p.number;
        }
}

namespace {

// Two given stations that do not see each other, four new ones that see
// both and each other; directions only.
const std::vector<Site> kGivenSightNewOnly = {
    {"5.0.11", 4556000.0, 8500000.0, true}, {"5.0.12", 4556020.0, 8501000.0, true},
    {"8.0.1", 4556400.0, 8500200.0, false}, {"8.0.2", 4556450.0, 8500800.0, false},
    {"8.0.3", 4555600.0, 8500300.0, false}, {"8.0.4", 4555550.0, 8500700.0, false}};

std::vector<Sight> sightsOfGivenSightNewOnly() {
    std::vector<Sight> sights;
    for (const Site& a : kGivenSightNewOnly)
        for (const Site& b : kGivenSightNewOnly) {
            if (&a == &b || (a.given && b.given)) continue;
            sights.push_back({a.number, b.number, false});
        }
    return sights;
}

}  // namespace

TEST(UnoccupiedControl, DirectionNetworkWhoseGivenStationsSightOnlyNewPoints) {
    // G1 and G2 do not see each other; four new stations see both and each
    // other. Directions only: rotation and scale come from the two given
    // points, which the fit then matches exactly whatever their coordinates,
    // so it checks nothing; the frame's own directions (6 stations with 4 or
    // 5 directions each, 28 in all, against 12 coordinates and 6
    // orientations less the 4 of the fit: 14 more than needed) do.
    const std::vector<Site> sites = kGivenSightNewOnly;
    const std::vector<Sight> sights = sightsOfGivenSightNewOnly();
    NetworkFixture net(projectText(sites, sights, Noise{7u, 3.0, 0.0}));
    adjustAndCompare(net, sites, 0.01);
    const std::string listing = net.listing("Popm.lis");
    EXPECT_TRUE(holds(listing, "Напасването е без проверка")) << cp1251::toUtf8(listing);
    EXPECT_FALSE(holds(listing, "Разлики в дадените точки")) << cp1251::toUtf8(listing);
    EXPECT_TRUE(holds(listing, "Несъвпадения на измерванията в решението")) << cp1251::toUtf8(listing);
}

TEST(UnoccupiedControl, AFrameWithAGrossErrorNamesTheObservationsThatMissMost) {
    // The network above, exact but for the direction 1 -> 2 read 200 cc
    // off, directions read to 5 cc. Its given points check nothing, and
    // its own 14 directions to spare refuse it wherever it starts: Popm
    // stops, and names first the direction read wrong, which misses most
    // once the frame is adjusted.
    const std::vector<Site> sites = kGivenSightNewOnly;
    const std::vector<Sight> sights = sightsOfGivenSightNewOnly();
    std::string text = projectText(sites, sights);
    const size_t at = text.find("M 8.0.2 R=", text.find("S 8.0.1")) + 10;
    char reading[16];
    std::snprintf(reading, sizeof reading, "%.4f", std::fmod(std::atof(text.c_str() + at) + 0.02, 400.0));
    text.replace(at, text.find('\n', at) - at, reading);
    NetworkFixture net(text);
    // Directions read to 5 cc: 200 cc is 40 of their errors.
    net.s.params.Mr = 5.0f;
    ASSERT_EQ(net.preliminary(), 1) << cp1251::toUtf8(net.s.protocolText);
    EXPECT_EQ(Popm(net.s, net.host), POPM_STOPPED) << cp1251::toUtf8(net.s.protocolText);
    const std::string wrong = cp1251::fromUtf8("най-много се разминават: посоката от ") + printedName(net.s, "8.0.1") +
                              cp1251::fromUtf8(" към ") + printedName(net.s, "8.0.2") + " (";
    for (const std::string& text : {net.s.protocolText, net.listing("Popm.lis")})
        EXPECT_NE(text.find(wrong), std::string::npos) << cp1251::toUtf8(text);
}

namespace {

// 40 new points shot from a given station elsewhere, which another given
// point orients: points the local solution of the traverse never meets.
void addPolarPointsElsewhere(std::vector<Site>& sites, std::vector<Sight>& sights, std::deque<std::string>& names) {
    sites.push_back({"5.0.7", 4560000.0, 8504000.0, true});
    sites.push_back({"5.0.8", 4560000.0, 8504500.0, true});
    sights.push_back({"5.0.7", "5.0.8", true});
    for (int k = 0; k < 40; ++k) {
        names.push_back("8.0." + std::to_string(100 + k));
        const double gon = 10.0 * k, d = 50.0 + 5.0 * k;
        sites.push_back({names.back().c_str(), 4560000.0 + d * std::cos(gon / RHO_GON),
                         8504000.0 + d * std::sin(gon / RHO_GON), false});
        sights.push_back({"5.0.7", names.back().c_str(), true});
    }
}

}  // namespace

TEST(UnoccupiedControl, ALocalSolutionTakesTheScaleOfItsGivenPointsWithinBounds) {
    // The register holds 5003 off to the north by the shift; the exact
    // observations see it where it is. The ends lie 707.107 m apart on a
    // line at 50 gon, so the shift lengthens that line by cos(50 gon) = 0.7071
    // of it: a scale of +1000 ppm for 1 m (0.707 m between the ends), +20 ppm
    // for 2 cm. The traverse has distances, so the frame is fitted with a
    // scale and its two given points leave no residual: 20 ppm is a scale
    // that a correction left out of the distances gives, stated and taken;
    // 1000 ppm is none, and stops naming both ends. 40 points elsewhere in
    // the network change nothing.
    struct Case {
        double shift;
        int popm;
        bool pointsElsewhere;
        double ppm;
    };
    for (const Case c : {Case{0.02, POPM_DONE, false, 20.0}, Case{0.02, POPM_DONE, true, 20.0},
                         Case{1.0, POPM_STOPPED, false, 1000.0}, Case{1.0, POPM_STOPPED, true, 1000.0}}) {
        SCOPED_TRACE(c.shift);
        SCOPED_TRACE(c.pointsElsewhere);
        std::vector<Site> sites = traverseSites();
        std::vector<Sight> sights = kTraverseSights;
        std::deque<std::string> names;
        if (c.pointsElsewhere) addPolarPointsElsewhere(sites, sights, names);
        NetworkFixture net(projectText(sites, sights));
        net.s.points[net.s.pointOrder[net.s.findPoint(registerNumberOf(pn("5.0.3")))]].X += c.shift;
        ASSERT_EQ(net.preliminary(), 1) << cp1251::toUtf8(net.s.protocolText);
        EXPECT_EQ(Popm(net.s, net.host), c.popm) << cp1251::toUtf8(net.s.protocolText);
        const std::string listing = net.listing("Popm.lis");
        // The readings' last digit (0.1 mm, 0.1 cc) leaves a ppm or so.
        const size_t stated = listing.find(cp1251::fromUtf8(" ppm, от дадените точки"));
        ASSERT_NE(stated, std::string::npos) << cp1251::toUtf8(listing);
        EXPECT_NEAR(std::atof(listing.c_str() + listing.rfind('(', stated) + 1), c.ppm, 1.5) << cp1251::toUtf8(listing);
        const bool stopped = c.popm == POPM_STOPPED;
        for (const std::string& text : {net.s.protocolText, listing}) {
            EXPECT_EQ(holds(text, "не пасва на дадените точки: мащабът му е +1000 ppm при допуск 500 ppm"), stopped)
                << cp1251::toUtf8(text);
            EXPECT_EQ(holds(text, "разликата е 0.707 m"), stopped) << cp1251::toUtf8(text);
        }
        if (stopped) {
            EXPECT_NE(net.s.protocolText.find(printedName(net.s, "5.0.1")), std::string::npos);
            EXPECT_NE(net.s.protocolText.find(printedName(net.s, "5.0.3")), std::string::npos);
        }
        EXPECT_FALSE(holds(net.s.protocolText, "е без координати"));
    }
}

TEST(UnoccupiedControl, ALocalFrameWithOneGivenPointPlacesNothing) {
    // The last point is new (43): the frame holds 5001 alone, which fixes
    // no rotation, so Popm reports the first point left over.
    std::vector<Site> sites = traverseSites();
    sites[1] = {"8.0.43", sites[1].X, sites[1].Y, false};
    std::vector<Sight> sights = kTraverseSights;
    sights.back().to = "8.0.43";
    NetworkFixture net(projectText(sites, sights));
    ASSERT_EQ(net.preliminary(), 1) << cp1251::toUtf8(net.s.protocolText);
    EXPECT_EQ(Popm(net.s, net.host), POPM_NO_COORDINATES);
    EXPECT_TRUE(holds(net.s.protocolText, "е без координати"));
    // 37 has a direction and a distance to 5001, the one point placed.
    EXPECT_TRUE(holds(net.s.protocolText, "(измерванията към точки с координати не стигат, за да я определят)"))
        << cp1251::toUtf8(net.s.protocolText);
    EXPECT_FALSE(holds(net.listing("Popm.lis"), "Локално решение"));
}

TEST(UnoccupiedControl, ADistancesOnlyPointBetweenTwoPlacedPointsStaysWithout) {
    // 8.0.5 has only its distances from 5001 and 5002: its two crossings,
    // the truth and its mirror in the line X = 4556000 (4555850, 8500180),
    // cannot be told apart, and no station of its own seeds a frame: Popm
    // stops naming both.
    const std::vector<Site> sites = {{"5.0.1", 4556000.0, 8500000.0, true},
                                     {"5.0.2", 4556000.0, 8500400.0, true},
                                     {"8.0.5", 4556150.0, 8500180.0, false}};
    const std::vector<Sight> sights = {{"5.0.1", "5.0.2", true},
                                       {"5.0.1", "8.0.5", true, false},
                                       {"5.0.2", "5.0.1", true},
                                       {"5.0.2", "8.0.5", true, false}};
    NetworkFixture net(projectText(sites, sights));
    ASSERT_EQ(net.preliminary(), 1) << cp1251::toUtf8(net.s.protocolText);
    EXPECT_EQ(Popm(net.s, net.host), POPM_NO_COORDINATES);
    EXPECT_FALSE(holds(net.listing("Popm.lis"), "Локално решение"));
    EXPECT_TRUE(namesBoth(namedSolutions(net.s.protocolText), {4556150.0, 8500180.0}, {4555850.0, 8500180.0}, 0.005))
        << cp1251::toUtf8(net.s.protocolText);
    EXPECT_TRUE(holds(net.s.protocolText, "без измерване, което да избере едното")) << cp1251::toUtf8(net.s.protocolText);
}

TEST(UnoccupiedControl, TwoDistancesOnlyPointsMeasuredToEachOtherArePlaced) {
    // 8.0.5 has distances from 5001 and 5002 alone: (4556150, 8500180) or
    // its mirror in the line X = 4556000, (4555850, 8500180); 8.0.6 from 5003
    // and 5004: (4556350, 8500250) or (4556650, 8500250). Their measured
    // distance, hypot(200, 70) = 211.896 m, fits the first pair alone (the
    // mixed pairs are 504.9 m apart, the mirrored pair 803.1 m). With 7 m
    // more on it, no pair fits and both stay without coordinates.
    const std::vector<Site> sites = {{"5.0.1", 4556000.0, 8500000.0, true}, {"5.0.2", 4556000.0, 8500400.0, true},
                                     {"5.0.3", 4556500.0, 8500000.0, true}, {"5.0.4", 4556500.0, 8500400.0, true},
                                     {"8.0.5", 4556150.0, 8500180.0, false}, {"8.0.6", 4556350.0, 8500250.0, false}};
    const std::vector<Sight> sights = {{"5.0.1", "8.0.5", true, false}, {"5.0.2", "8.0.5", true, false},
                                       {"5.0.3", "8.0.6", true, false}, {"5.0.4", "8.0.6", true, false},
                                       {"8.0.5", "8.0.6", true, false}};
    for (const double error : {0.0, 7.0}) {
        SCOPED_TRACE(error);
        std::string text = projectText(sites, sights);
        const std::string last = "D=211.896";
        ASSERT_NE(text.find(last), std::string::npos) << text;
        if (error > 0.0) text.replace(text.find(last), last.size(), "D=218.896");
        NetworkFixture net(text);
        ASSERT_EQ(net.preliminary(), 1) << cp1251::toUtf8(net.s.protocolText);
        const int result = Popm(net.s, net.host);
        if (error > 0.0) {
            EXPECT_EQ(result, POPM_NO_COORDINATES);
            continue;
        }
        EXPECT_EQ(result, POPM_DONE) << cp1251::toUtf8(net.s.protocolText);
        for (const Site& p : sites) {
            if (p.given) continue;
            const int m = net.row(p.number);
            EXPECT_NEAR(net.s.Stn[m].X, p.X, 0.005) << p.number;
            EXPECT_NEAR(net.s.Stn[m].Y, p.Y, 0.005) << p.number;
        }
    }
}
