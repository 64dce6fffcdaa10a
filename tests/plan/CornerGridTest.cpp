// Grids given only at their four corners: every point a station sighting
// its eight neighbours by direction and its four by distance, the readings
// with normal noise of the a-priori errors. No station sights a given point
// it could be oriented on, so Popm places the grid by a local frame fitted
// onto the corners, its methods chaining across hundreds of points.
#include "plan/NoisyPlanGrid.h"
#include "plan/SurveyedNetwork.h"

#include "pelox/compute/core/NetworkPointName.h"
#include "pelox/compute/plan/Pipm.h"
#include "pelox/compute/plan/Popm.h"
#include "pelox/platform/Cp1251.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

namespace {

using grosstest::GridShape;
using grosstest::NoisyGrid;

// How far an approximate point may lie from its truth [m] where Popm.lis
// states no larger tolerance (as the generated networks allow): the points
// solved together lie a few millimetres off; chained off by the methods,
// metres.
constexpr double APPROXIMATE = 0.05;
// The adjusted points: a few of the network's mean errors, which reach
// about 4 mm at the middle of a 60 x 60 grid held at its corners.
constexpr double ADJUSTED = 0.02;

struct Placed {
    int popm = 0, pipm = 0;
    double approximate = 0.0, adjusted = 0.0;  // the worst distance from the truth [m]
    double tolerance = 0.0;                    // the largest that Popm.lis states [m]
    int unplaced = 0;
    std::string protocol;
};

double worstFromTruth(const NoisyGrid& g, const ProjectStore& s, int& unplaced) {
    double worst = 0.0;
    for (int m = s.firstNewPoint; m < s.networkPointCount; ++m) {
        if (!(s.Stn[m].X > 0.0)) {
            ++unplaced;
            continue;
        }
        worst = std::max(worst, std::hypot(s.Stn[m].X - g.net.trueX(m), s.Stn[m].Y - g.net.trueY(m)));
    }
    return worst;
}

Placed placeCornerGrid(int n, std::uint64_t seed) {
    grosstest::Random r(seed * 1000 + static_cast<std::uint64_t>(n));
    NoisyGrid g(n, n, r, grosstest::Gross::None, 0.0, 0.0, 1, 1.0f, GridShape{true, true});
    ProjectStore& s = g.store();
    popmtest::RecordingHost host;
    Placed out;
    out.popm = Popm(s, host);
    out.protocol = cp1251::toUtf8(s.protocolText);
    if (out.popm != POPM_DONE) return out;
    out.approximate = worstFromTruth(g, s, out.unplaced);
    out.tolerance = surveyed::statedTolerance(g.net.readListing("Popm.lis"));
    out.pipm = Pipm(s, host);
    int none = 0;
    out.adjusted = worstFromTruth(g, s, none);
    return out;
}

}  // namespace

TEST(CornerGrid, EverySizeIsPlacedNearItsTruthAndAdjusted) {
    // 20 x 20 is placed by the frame its methods chain, as before. From
    // 25 x 25 on (on these grids) the chained resections came hundreds of
    // metres off, the frame's adjustment did not settle, and Popm stopped
    // on the frame's scale; the frame built again in sweeps, solved as it
    // grows, is placed. 60 x 60 holds 3596 new points, within the point
    // table.
    struct Case {
        int n;
        std::uint64_t seed;
    };
    for (const Case c : {Case{20, 1}, Case{25, 1}, Case{30, 1}, Case{30, 2}, Case{40, 1}, Case{60, 1}}) {
        SCOPED_TRACE(std::to_string(c.n) + " x " + std::to_string(c.n) + ", seed " + std::to_string(c.seed));
        const Placed p = placeCornerGrid(c.n, c.seed);
        ASSERT_EQ(p.popm, POPM_DONE) << p.protocol.substr(p.protocol.size() > 3000 ? p.protocol.size() - 3000 : 0);
        EXPECT_EQ(p.unplaced, 0);
        EXPECT_LE(p.approximate, std::max(APPROXIMATE, p.tolerance));
        ASSERT_EQ(p.pipm, PIPM_DONE);
        EXPECT_LE(p.adjusted, ADJUSTED);
    }
}

namespace {

// The point's name as the texts print it, in UTF-8.
std::string nameOf(const ProjectStore& s, int i) {
    std::string name = cp1251::toUtf8(stnName(s, i));
    name.erase(0, name.find_first_not_of(' '));
    return name;
}

}  // namespace

TEST(CornerGrid, ADirectionPlanted200ccOffIsNamedFirst) {
    // The frame's solutions along the way spread a gross error over the
    // points about it as the final adjustment would; it must still show:
    // Popm places the grid and Pipm's box names the direction first, or the
    // frame does not fit and Popm's stop names it first among the
    // observations that miss most.
    for (std::uint64_t seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        grosstest::Random r(seed * 77);
        NoisyGrid g(30, 30, r, grosstest::Gross::Direction, 200.0, 200.0, 1, 1.0f, GridShape{true, true});
        ProjectStore& s = g.store();
        const std::string from = nameOf(s, g.station), to = nameOf(s, g.target);
        popmtest::RecordingHost host;
        if (Popm(s, host) != POPM_DONE) {
            const std::string stop = cp1251::toUtf8(s.protocolText);
            const std::string most = "най-много се разминават: посоката от " + from + " към " + to + " ";
            EXPECT_NE(stop.find(most), std::string::npos) << stop.substr(stop.rfind("--->"));
            continue;
        }
        ASSERT_EQ(Pipm(s, host), PIPM_DONE);
        ASSERT_EQ(host.messages.size(), 1u);
        const std::string box = cp1251::toUtf8(host.messages.front().second);
        const std::size_t first = box.find("посока ", box.find("най-големите първи:"));
        ASSERT_NE(first, std::string::npos) << box;
        const std::string named = "посока " + from + " - " + to + ":";
        EXPECT_EQ(box.compare(first, named.size(), named), 0) << box;
    }
}
