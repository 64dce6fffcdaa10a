// Networks whose given points are only targets, or whose given stations
// sight only new points, through the whole chain: the plan adjustment agrees
// with a dense least-squares solution of the same observations and lies
// within the noise of the true points.
#include "core/NetworkFixture.h"
#include "solver/DenseAdjustment.h"

#include "pelox/compute/chain/CalcChain.h"
#include "pelox/compute/core/NetworkPointName.h"
#include "pelox/compute/plan/Popm.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr double RHO_GON = 200.0 / 3.14159265358979323846;

struct Site {
    const char* number;
    double X, Y;
    bool given;
};

// A sight from one station: a direction (unless not `withDirection`) and,
// where `withDistance`, a horizontal distance.
struct Sight {
    const char* from;
    const char* to;
    bool withDistance;
    bool withDirection = true;
};

// Small deterministic errors: directions within +-`cc`, distances +-`mm`.
struct Noise {
    std::uint32_t state = 2024u;
    double cc = 0.0, mm = 0.0;
    double next() {  // -1..1
        state = state * 1664525u + 1013904223u;
        return (state >> 8) / double(1u << 24) * 2.0 - 1.0;
    }
};

// The project text of the fixture: the given points with their coordinates,
// each station with its sights in the order given, the directions of the
// k-th station turned by 250.2 k gon, at the resolution of a field book.
std::string projectText(const std::vector<Site>& sites, const std::vector<Sight>& sights, Noise noise = {}) {
    std::map<std::string, const Site*> byNumber;
    std::string text;
    char line[160];
    for (const Site& p : sites) {
        byNumber[p.number] = &p;
        if (!p.given) continue;
        std::snprintf(line, sizeof line, "P %s %.3f %.3f\n", p.number, p.X, p.Y);
        text += line;
    }
    std::string station;
    int stations = 0;
    for (const Sight& o : sights) {
        if (station != o.from) {
            station = o.from;
            text += "S " + station + " 1.5\n";
            ++stations;
        }
        const Site& a = *byNumber.at(o.from);
        const Site& b = *byNumber.at(o.to);
        double R = std::atan2(b.Y - a.Y, b.X - a.X) * RHO_GON - 250.2 * stations + noise.cc * 1e-4 * noise.next();
        R = std::fmod(R, 400.0);
        if (R < 0.0) R += 400.0;
        std::snprintf(line, sizeof line, "M %s", o.to);
        text += line;
        if (o.withDirection) {
            std::snprintf(line, sizeof line, " R=%.4f", R);
            text += line;
        }
        if (o.withDistance) {
            std::snprintf(line, sizeof line, " D=%.3f",
                          std::hypot(b.X - a.X, b.Y - a.Y) + noise.mm * 1e-3 * noise.next());
            text += line;
        }
        text += "\n";
    }
    return text;
}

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

TEST(UnoccupiedControl, DirectionNetworkWhoseGivenStationsSightOnlyNewPoints) {
    // G1 and G2 do not see each other; four new stations see both and each
    // other. Directions only: the scale comes from the two given points.
    const std::vector<Site> sites = {{"5.0.11", 4556000.0, 8500000.0, true}, {"5.0.12", 4556020.0, 8501000.0, true},
                                     {"8.0.1", 4556400.0, 8500200.0, false}, {"8.0.2", 4556450.0, 8500800.0, false},
                                     {"8.0.3", 4555600.0, 8500300.0, false}, {"8.0.4", 4555550.0, 8500700.0, false}};
    std::vector<Sight> sights;
    for (const Site& a : sites)
        for (const Site& b : sites) {
            if (&a == &b || (a.given && b.given)) continue;
            sights.push_back({a.number, b.number, false});
        }
    NetworkFixture net(projectText(sites, sights, Noise{7u, 3.0, 0.0}));
    adjustAndCompare(net, sites, 0.01);
    EXPECT_TRUE(holds(net.listing("Popm.lis"), "(от дадените точки)")) << cp1251::toUtf8(net.listing("Popm.lis"));
}

TEST(UnoccupiedControl, ALocalSolutionThatDoesNotFitItsGivenPointsStops) {
    // The register holds 5003 off to the north by the shift; the exact
    // observations see it where it is. The ends lie 707.1 m apart on a line
    // at 50 gon, so the fit (rotation and shift: the traverse has distances)
    // leaves half the shift's part along that line, 0.354 x shift, at each
    // end. Tolerance: 3 sqrt(6) 5 mm = 0.0367 m for approximate coordinates,
    // plus 3 x 30 cc (0.000471) x 707.1 m x sqrt(4 rounds) = 0.2000 m that
    // the frame's orientation carries from 37 through 53 and 42 to 5003:
    // 0.2367 m. Shifts of 0.02 m and 0.6 m (0.212 m) pass, 1 m (0.354 m) stops.
    struct Case {
        double shift;
        int popm;
    };
    for (const Case c : {Case{0.02, POPM_DONE}, Case{0.6, POPM_DONE}, Case{1.0, POPM_STOPPED}}) {
        SCOPED_TRACE(c.shift);
        NetworkFixture net(projectText(traverseSites(), kTraverseSights));
        net.s.points[net.s.pointOrder[net.s.findPoint(registerNumberOf(pn("5.0.3")))]].X += c.shift;
        ASSERT_EQ(net.preliminary(), 1) << cp1251::toUtf8(net.s.protocolText);
        EXPECT_EQ(Popm(net.s, net.host), c.popm) << cp1251::toUtf8(net.s.protocolText);
        const bool stopped = c.popm == POPM_STOPPED;
        EXPECT_EQ(holds(net.s.protocolText, "не пасва на дадените точки"), stopped);
        EXPECT_EQ(holds(net.listing("Popm.lis"), "не пасва на дадените точки"), stopped);
        if (stopped) {
            EXPECT_TRUE(holds(net.s.protocolText, "разликата е 0.354 m при допуск 0.237 m") ||
                        holds(net.s.protocolText, "разликата е 0.353 m при допуск 0.237 m"))
                << cp1251::toUtf8(net.s.protocolText);
            EXPECT_FALSE(holds(net.s.protocolText, "е без координати"));
        }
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
    EXPECT_FALSE(holds(net.listing("Popm.lis"), "Локално решение"));
}

TEST(UnoccupiedControl, ADistancesOnlyPointBetweenTwoPlacedPointsStaysWithout) {
    // 8.0.5 has only its distances from 5001 and 5002: its two crossings
    // cannot be told apart, and no station of its own seeds a frame.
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
}
