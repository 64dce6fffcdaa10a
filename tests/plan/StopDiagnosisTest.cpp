// The lines that say where a stopped plan stage's error most likely lies,
// on grids at their true positions with the reading noise of their
// a-priori errors: nothing where only the noise misses; a direction read
// 500 cc off named first; a given point moved in the register named, with
// the move its observations ask for.
#include "plan/NoisyPlanGrid.h"

#include "pelox/compute/core/NetworkPointName.h"
#include "pelox/compute/plan/StopDiagnosis.h"
#include "pelox/platform/Cp1251.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

using namespace grosstest;

namespace {

// The new points at the positions the readings were made from.
void atTruth(NoisyGrid& g) {
    ProjectStore& s = g.store();
    for (int m = s.firstNewPoint; m < s.networkPointCount; ++m) {
        s.Stn[m].X = g.net.trueX(m);
        s.Stn[m].Y = g.net.trueY(m);
    }
}

std::string name(const ProjectStore& s, int row) { return networkPointName(s, s.Stn[row].number); }

TEST(StopDiagnosis, NamesWhatMissesByFarAndNothingElse) {
    for (std::uint64_t seed = 1; seed <= 4; ++seed) {
        SCOPED_TRACE(seed);
        {
            Random r(seed * 911);
            NoisyGrid g(5, 6, r, Gross::None);
            atTruth(g);
            EXPECT_EQ(plandiag::stopLines(g.store()), "");
        }
        {
            Random r(seed * 913);
            NoisyGrid g(5, 6, r, Gross::Direction, 500.0, 500.0);
            atTruth(g);
            const ProjectStore& s = g.store();
            const std::string lines = plandiag::stopLines(s);
            const std::string first = cp1251::fromUtf8("(в априорни грешки): посока ") + name(s, g.station) + " - " +
                                      name(s, g.target) + ": ";
            ASSERT_NE(lines.find(first), std::string::npos) << cp1251::toUtf8(lines);
            // About the 500 cc planted (the noise of one direction is 3 cc).
            EXPECT_NEAR(std::fabs(std::atof(lines.c_str() + lines.find(first) + first.size())), 500.0, 15.0);
            EXPECT_EQ(lines.find(cp1251::fromUtf8("Дадената точка")), std::string::npos) << cp1251::toUtf8(lines);
        }
        {
            Random r(seed * 917);
            NoisyGrid g(5, 6, r, Gross::MovedGiven, 0.5, 0.5);
            atTruth(g);
            const ProjectStore& s = g.store();
            const plandiag::MovedGiven moved = plandiag::movedGiven(s, plandiag::misfits(s));
            EXPECT_EQ(moved.point, g.station);
            // Its observations place it within their errors (mm) of its truth.
            EXPECT_NEAR(moved.shift, 0.5, 0.02);
            const std::string lines = plandiag::stopLines(s);
            EXPECT_EQ(lines.find(cp1251::fromUtf8("      --->  Дадената точка ") + name(s, g.station) +
                                 cp1251::fromUtf8(" не пасва на измерванията към нея: те я искат на 0.5")),
                      0u)
                << cp1251::toUtf8(lines);
        }
    }
}

TEST(StopDiagnosis, BoxLinesDropTheIndentAndTheArrow) {
    EXPECT_EQ(plandiag::boxLines("      --->  Дадената точка A\n      --->  Най-много B\n"), "Дадената точка A\nНай-много B\n");
    // Blank lines, with or without spaces, have nothing to show.
    EXPECT_EQ(plandiag::boxLines("\n   \n      --->   \n  Без стрелка C\n"), "Без стрелка C\n");
}

}  // namespace
