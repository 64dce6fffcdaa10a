// The passes of the plan adjustment: the pass whose corrections fall below
// the limit is the last, and the cofactors come from its factors, as an
// independent dense adjustment gives them.
#include "pelox/compute/plan/Pipm.h"

#include "solver/DenseAdjustment.h"
#include "solver/PlanNetworkFixture.h"

#include "pelox/platform/Cp1251.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

using namespace solvertest;

namespace {

int occurrences(const std::string& cpText, const char* utf8) {
    const std::string needle = cp1251::fromUtf8(utf8);
    int n = 0;
    for (size_t at = cpText.find(needle); at != std::string::npos; at = cpText.find(needle, at + 1)) ++n;
    return n;
}

TEST(PipmPasses, TheFirstPassBelowTheLimitIsTheLastAndItsFactorsGiveTheCofactors) {
    struct Case {
        const char* name;
        double offset;        // of the new points' start from their truth [m]
        double noise;         // of the directions [cc] and distances [mm]
        int passes;
    };
    const Case cases[] = {
        // Exact readings from the true place: nothing to correct.
        {"exact from the truth", 0.0, 0.0, 1},
        // Centimetres off: the second pass corrects by far less than 0.1 mm.
        {"3 cm off, noisy", 0.03, 6.0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NetworkSpec spec = sixPointNetwork(2, c.noise, c.noise);
        for (size_t m = 4; m < spec.points.size(); ++m) {
            spec.points[m].dX = c.offset;
            spec.points[m].dY = -c.offset;
        }
        spec.oriented = c.offset > 0.0;
        auto store = std::make_unique<ProjectStore>();
        ProjectStore& s = *store;
        buildNetwork(s, spec, tempProjectPath("passes"));
        if (!spec.oriented)
            for (int m = 1; m < s.networkPointCount; ++m) s.Stn[m].orientation = spec.points[m].orientation;
        DenseAdjustment reference(s);
        const DenseResult ref = reference.run();

        ASSERT_EQ(PIPM_DONE, Pipm(s)) << cp1251::toUtf8(s.protocolText);
        const std::string passLine = "Итерация " + std::to_string(c.passes) + ":";
        const std::string nextLine = "Итерация " + std::to_string(c.passes + 1) + ":";
        EXPECT_EQ(occurrences(s.protocolText, passLine.c_str()), 1) << cp1251::toUtf8(s.protocolText);
        EXPECT_EQ(occurrences(s.protocolText, nextLine.c_str()), 0) << cp1251::toUtf8(s.protocolText);
        // One factorisation per pass, and the inverse once, from the last.
        EXPECT_EQ(occurrences(s.protocolText, "Решаване на системата нормални уравнения"), c.passes);
        EXPECT_EQ(occurrences(s.protocolText, "Изчисляване на тежестните коефициенти"), 1);
        // Its line carries [pff.k] of the kept factors: 3 new points and 6
        // orientations make 12 unknowns, and [pff.k] is the reference's [pvv].
        const std::string pffLine = cp1251::fromUtf8("Изчисляване на тежестните коефициенти       [pff.12] = ");
        const size_t at = s.protocolText.find(pffLine);
        ASSERT_NE(at, std::string::npos) << cp1251::toUtf8(s.protocolText);
        EXPECT_NEAR(std::atof(s.protocolText.c_str() + at + pffLine.size()), ref.pvv, 0.05 + 1e-4 * ref.pvv);

        const double Me = s.Np[0].mAlpha;
        EXPECT_NEAR(ref.Me, Me, 0.01);
        for (int m = s.firstNewPoint; m < s.networkPointCount; ++m) {
            EXPECT_NEAR(ref.X[m], s.Stn[m].X, 0.0001) << m;
            EXPECT_NEAR(ref.Y[m], s.Stn[m].Y, 0.0001) << m;
            EXPECT_NEAR(ref.Qxx[m], s.Stn[m].Qxx, 1e-4 * ref.Qxx[m]) << m;
            EXPECT_NEAR(ref.Qyy[m], s.Stn[m].Qyy, 1e-4 * ref.Qyy[m]) << m;
            EXPECT_NEAR(ref.Qxy[m], s.Stn[m].Qxy, 1e-4 * std::sqrt(ref.Qxx[m] * ref.Qyy[m])) << m;
        }
        if (c.noise > 0.0) {
            for (int r = 1; r < s.Stn[s.networkPointCount].firstNp; ++r)
                EXPECT_NEAR(ref.mvDirection[r], s.Np[r].mv, 0.01) << "Np row " << r;
            for (int r = 1; r < s.Stn[s.networkPointCount].firstNd; ++r)
                EXPECT_NEAR(ref.mvDistance[r], s.Nd[r].mv, 0.01) << "Nd row " << r;
        }
    }
}

}  // namespace
