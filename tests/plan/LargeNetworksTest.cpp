// Networks of hundreds of points read with noise within their a-priori
// errors: a grid of free stations between given points that nobody
// occupies, placed by one local frame, whose fit onto its given points
// names the one moved in the register; and a strip of hundreds of stations
// resected one upon another, which the stage solves again together.
#include "plan/FreeStationGrid.h"
#include "plan/SurveyedNetwork.h"

#include "pelox/compute/chain/CalcChain.h"
#include "pelox/compute/core/NetworkPointName.h"
#include "pelox/compute/plan/Popm.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <cstdint>
#include <deque>
#include <map>
#include <set>
#include <string>
#include <vector>

using namespace surveyed;

namespace {

// The numbers of the sites live here, so that sites and sights can point at
// them.
struct Survey {
    std::deque<std::string> names;
    std::vector<Site> sites;
    std::vector<Sight> sights;

    const char* add(double X, double Y, bool given) {
        names.push_back((given ? "5.0." : "8.0.") + std::to_string(sites.size() + 1));
        sites.push_back({names.back().c_str(), X, Y, given});
        return names.back().c_str();
    }
};

// The a-priori errors of a total station read to +-3 cc and +-2 mm (the
// noise's mean errors) with forced centring, in a local system: the
// readings are plane distances, which the projection's scale would make a
// few centimetres short over these spans.
void totalStation(ProjectStore& s) {
    s.koorDat = makeKoorDat(planSystemLocal(), 0, heightSystemLocal());
    s.params.Mr = 1.7320508f;
    s.params.a = 1.1547005f;
    s.params.b = 0.0f;
    s.params.tci = s.params.tcs = 0.0f;
}

// A grid of free stations (FreeStationGrid.h).
Survey freeStationGrid(int rows, int cols) {
    Survey g;
    std::uint32_t state = 77u;
    surveyed::freeStationGrid(
        rows, cols, 4556000.0, 8500000.0, [&](double X, double Y, bool given) { return g.add(X, Y, given); },
        [&](const char* from, const char* to) { g.sights.push_back({from, to, true}); },
        [&] {
            state = state * 1664525u + 1013904223u;
            return (state >> 8) / double(1u << 24) * 2.0 - 1.0;
        });
    return g;
}

}  // namespace

TEST(LargeNetworks, AGridFrameNamesTheGivenPointMovedAMetre) {
    // 40 x 50 points, 8 given; the frame from the first station holds all
    // 1992 others and the 8 given points. Fitted onto them (rotation and
    // translation: the frame has distances), the residuals' own errors from
    // +-3 cc and +-2 mm are millimetres; a given point 1 m off in X or in Y
    // in the register leaves 7/8 of it there and 1/8 at each other point.
    // Each of the 16 stops Popm naming the point moved; as surveyed, Popm
    // places every point within centimetres of its truth.
    const Survey grid = freeStationGrid(40, 50);
    std::vector<const Site*> given;
    for (const Site& p : grid.sites)
        if (p.given) given.push_back(&p);
    ASSERT_EQ(given.size(), 8u);
    {
        NetworkFixture net(projectText(grid.sites, grid.sights, Noise{5u, 3.0, 2.0}));
        totalStation(net.s);
        ASSERT_EQ(net.preliminary(), 1) << cp1251::toUtf8(net.s.protocolText);
        ASSERT_EQ(Popm(net.s, net.host), POPM_DONE) << cp1251::toUtf8(net.s.protocolText);
        for (const Site& p : grid.sites) {
            if (p.given) continue;
            const int m = net.row(p.number);
            EXPECT_LT(std::hypot(net.s.Stn[m].X - p.X, net.s.Stn[m].Y - p.Y), 0.05) << p.number;
        }
    }
    for (const Site* moved : given)
        for (const bool inX : {true, false}) {
            SCOPED_TRACE(std::string(moved->number) + (inX ? " X" : " Y"));
            std::vector<Site> sites = grid.sites;
            for (Site& p : sites)
                if (std::string(p.number) == moved->number) (inX ? p.shiftX : p.shiftY) = 1.0;
            NetworkFixture net(projectText(sites, grid.sights, Noise{5u, 3.0, 2.0}));
            totalStation(net.s);
            ASSERT_EQ(net.preliminary(), 1) << cp1251::toUtf8(net.s.protocolText);
            EXPECT_EQ(Popm(net.s, net.host), POPM_STOPPED) << cp1251::toUtf8(net.s.protocolText);
            EXPECT_NE(net.s.protocolText.find(cp1251::fromUtf8("не пасва на дадените точки: в точка ") +
                                              printedName(net.s, moved->number)),
                      std::string::npos)
                << cp1251::toUtf8(net.s.protocolText);
        }
}

namespace {

// The points a run hands to the adjustment (after Popm) and where the
// adjustment puts them.
struct Handed {
    const ProjectStore* s = nullptr;
    int stage = 0;
    std::vector<double> X, Y;
};

void takeHanded(void* context) {
    Handed& h = *static_cast<Handed*>(context);
    if (++h.stage != 2) return;
    for (int i = 0; i < h.s->networkPointCount; ++i) {
        h.X.push_back(h.s->Stn[i].X);
        h.Y.push_back(h.s->Stn[i].Y);
    }
}

}  // namespace

TEST(LargeNetworks, AStripOfResectionsOneUponAnotherIsSolvedTogether) {
    // A ladder of 255 points 150 m apart along X, alternately at Y 0 and
    // 200 m: the first three and the last two are given and only sighted;
    // every other point is a station that sights the three points before it
    // and the three after, directions alone read within +-3 cc. Each station
    // is resected on the three before it (0.005 m from 1.7 cc), so the
    // errors of the resections go on from one to the next over 37 km; the
    // network solved as a whole, the last two given points fixing its far
    // end, lies where the adjustment puts it. 250 points and their
    // orientations are 750 unknowns.
    Survey strip;
    const int count = 255;
    std::vector<const char*> at;
    for (int k = 0; k < count; ++k)
        at.push_back(strip.add(4556000.0 + 150.0 * k, 8500000.0 + 200.0 * (k % 2), k < 3 || k >= count - 2));
    for (int k = 3; k < count - 2; ++k)
        for (const int step : {-1, -2, -3, 1, 2, 3})
            if (k + step < count)
                strip.sights.push_back({at[static_cast<std::size_t>(k)], at[static_cast<std::size_t>(k + step)], false});
    NetworkFixture net(projectText(strip.sites, strip.sights, Noise{11u, 3.0, 0.0}));
    totalStation(net.s);
    Handed handed;
    handed.s = &net.s;
    const CalcChainResult r = runAllStages(net.s, net.host, takeHanded, &handed);
    ASSERT_GE(r.stagesPassed, 3) << cp1251::toUtf8(net.s.protocolText);
    const std::string listing = net.listing("Popm.lis");
    EXPECT_TRUE(holds(listing, "Обратна засечka")) << cp1251::toUtf8(listing).substr(0, 4000);
    EXPECT_TRUE(holds(listing, "Уточнена, преместена с")) << cp1251::toUtf8(listing).substr(0, 4000);
    double largest = 0.0;
    for (int m = net.s.firstNewPoint; m < net.s.networkPointCount; ++m)
        largest = std::max(largest, std::hypot(handed.X[m] - net.s.Stn[m].X, handed.Y[m] - net.s.Stn[m].Y));
    // The adjustment weighs the directions by the project's model, the stage
    // by their a-priori errors alone: the same here, but for the rounding of
    // the corrections.
    EXPECT_LT(largest, 0.01);
}

TEST(LargeNetworks, AChainSolvedTogetherListsOnlyThePointsItsObservationsRefused) {
    // A zigzag traverse of 120 points, 150 m legs, read to +-3 cc and +-2 mm,
    // from two given points to a third that no station orients: the direct
    // problem carries it from the first end, and solved together the chain
    // closes on the far end,
    // every point moving along with its neighbours. Popm.lis lists a point
    // alone where its observations refused the place the methods gave it,
    // and the rest in one line with their count and largest move, as the
    // method's lines and the solved coordinates give them.
    Survey chain;
    const int count = 120;
    std::vector<const char*> at;
    for (int k = 0; k < count; ++k)
        at.push_back(chain.add(4556000.0 + 150.0 * k, 8500000.0 + (k % 2 ? 20.0 : -20.0),
                               k < 2 || k == count - 1));
    for (int k = 1; k + 1 < count; ++k)
        for (const int step : {-1, 1})
            chain.sights.push_back({at[static_cast<std::size_t>(k)], at[static_cast<std::size_t>(k + step)], true});
    NetworkFixture net(projectText(chain.sites, chain.sights, Noise{3u, 3.0, 2.0}));
    totalStation(net.s);
    ASSERT_EQ(net.preliminary(), 1) << cp1251::toUtf8(net.s.protocolText);
    ASSERT_EQ(Popm(net.s, net.host), POPM_DONE) << cp1251::toUtf8(net.s.protocolText);
    const std::string listing = net.listing("Popm.lis");
    const std::string polar = cp1251::fromUtf8("Права задача"), alone = cp1251::fromUtf8("Уточнена, преместена с");
    // The method's coordinates, from its lines; the points listed alone.
    std::map<std::string, std::pair<double, double>> placed;
    std::set<std::string> listedAlone;
    std::istringstream lines(listing);
    for (std::string line; std::getline(lines, line);) {
        double X = 0.0, Y = 0.0;
        char name[32];
        if (std::sscanf(line.c_str(), "%31s %lf %lf", name, &X, &Y) != 3) continue;
        if (line.find(alone) != std::string::npos) listedAlone.insert(name);
        if (line.find(polar) != std::string::npos) placed[name] = {X, Y};
    }
    const int listed = static_cast<int>(listedAlone.size());
    // Moved by 1 mm or more as the code sees it: the listing's 3 decimals
    // leave half a millimetre either way.
    int surelyMoved = 0, maybeMoved = 0;
    double largest = 0.0;
    for (int m = net.s.firstNewPoint; m < net.s.networkPointCount; ++m) {
        std::string printed = stnName(net.s, m);
        printed.erase(0, printed.find_first_not_of(' '));
        const auto p = placed.find(printed);
        if (p == placed.end()) continue;
        const double d = std::hypot(net.s.Stn[m].X - p->second.first, net.s.Stn[m].Y - p->second.second);
        surelyMoved += d >= 0.0015;
        maybeMoved += d >= 0.0005;
        if (!listedAlone.count(printed)) largest = std::max(largest, d);
    }
    const int moved = surelyMoved;
    ASSERT_GT(moved, 100) << cp1251::toUtf8(listing);
    EXPECT_LE(listed, 4) << cp1251::toUtf8(listing);
    const std::string key = cp1251::fromUtf8("Уточнени още ");
    const size_t summary = listing.find(key);
    ASSERT_NE(summary, std::string::npos) << cp1251::toUtf8(listing);
    const int rest = std::atoi(listing.c_str() + summary + key.size());
    EXPECT_GE(rest + listed, surelyMoved) << cp1251::toUtf8(listing);
    EXPECT_LE(rest + listed, maybeMoved) << cp1251::toUtf8(listing);
    const std::string upTo = cp1251::fromUtf8("преместени с до ");
    const size_t most = listing.find(upTo, summary);
    ASSERT_NE(most, std::string::npos);
    EXPECT_NEAR(std::atof(listing.c_str() + most + upTo.size()), largest, 0.0015) << cp1251::toUtf8(listing);
}
