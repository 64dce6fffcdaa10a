// Networks of hundreds of points read with noise within their a-priori
// errors: a grid of free stations between given points that nobody
// occupies, placed by one local frame, whose fit onto its given points
// names the one moved in the register; and a strip of hundreds of stations
// resected one upon another, which the stage solves again together.
#include "plan/FreeStationGrid.h"
#include "plan/SurveyedNetwork.h"

#include "pelox/compute/chain/CalcChain.h"
#include "pelox/compute/plan/Popm.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <deque>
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
