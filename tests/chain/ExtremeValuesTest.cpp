// Damaged but finite numbers through the whole chain: each is refused with a
// message that names what is refused, the chain ends, and no listing shows
// "inf" or "nan". Values that the entry checks of the readers would refuse
// are put straight into the store, so that the computation's own guards are
// what is tested.
#include "chain/SmallProject.h"
#include "core/NetworkFixture.h"

#include "pelox/compute/chain/CalcChain.h"
#include "pelox/compute/core/NetworkPointName.h"
#include "pelox/compute/detail/Geosn.h"
#include "pelox/compute/levelling/Pinm.h"
#include "pelox/compute/levelling/Ponm.h"
#include "pelox/compute/plan/Pipm.h"
#include "pelox/compute/plan/Popm.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

// Every listing in the Results folder, with its name.
std::vector<std::pair<std::string, std::string>> listings(const NetworkFixture& net) {
    std::vector<std::pair<std::string, std::string>> all;
    for (const auto& entry : std::filesystem::directory_iterator(net.folder / "proj" / "Results")) {
        std::ifstream in(entry.path(), std::ios::binary);
        all.emplace_back(entry.path().filename().string(), std::string(std::istreambuf_iterator<char>(in), {}));
    }
    return all;
}

void expectNoInfinityPrinted(const NetworkFixture& net, const char* name) {
    for (const auto& [file, text] : listings(net)) {
        EXPECT_EQ(text.find("inf"), std::string::npos) << name << ": " << file;
        EXPECT_EQ(text.find("nan"), std::string::npos) << name << ": " << file;
    }
}

// The row of the measurement 5.0.1 -> 8.0.3 in the data file.
constexpr int SIGHT = 2;

void setSlope(MeasureRecord& m, double zenith, double slope) {
    using namespace measureFlags;
    m.zenith = zenith;
    m.slopeDistance = slope;
    m.flags |= ZenithMeasured | ZenithInPlan | SlopeMeasured | SlopeInPlan;
}

PointRecord& registerPoint(ProjectStore& s, const char* number) {
    return s.points[s.pointOrder[s.findPoint(registerNumberOf(pn(number)))]];
}

TEST(ExtremeValuesTest, RefusedWithTheirMessageThroughTheChain) {
    struct Case {
        const char* name;
        void (*damage)(ProjectStore&);
        const char* message;  // UTF-8, followed in the protocol by the names
        const char* station;
        const char* target;
        int stagesPassed;
    };
    const Case cases[] = {
        {"direction 1e12 gon", [](ProjectStore& s) { s.measurements[SIGHT].direction = 1e12; },
         "Недопустимо измерване ", "5.0.1", "8.0.3", 6},
        {"direction 1e17 gon", [](ProjectStore& s) { s.measurements[SIGHT].direction = 1e17; },
         "Недопустимо измерване ", "5.0.1", "8.0.3", 6},
        {"slope distance 7000 km", [](ProjectStore& s) { setSlope(s.measurements[SIGHT], 100.0, 7e6); },
         "Недопустимо измерване ", "5.0.1", "8.0.3", 6},
        {"slope distance 1e300", [](ProjectStore& s) { setSlope(s.measurements[SIGHT], 100.0, 1e300); },
         "Недопустимо измерване ", "5.0.1", "8.0.3", 6},
        // A reading the data file takes, beyond the network's 10 km: the
        // preliminary processing stops naming it, its value and the limit.
        {"slope distance 99 999 m", [](ProjectStore& s) { setSlope(s.measurements[SIGHT], 100.0, 99999.0); },
         "Разстоянието ", "5.0.1", "8.0.3", 0},
        {"coordinates 1e160", [](ProjectStore& s) { registerPoint(s, "5.0.2").X = 1e160; },
         "Точка ", "5.0.2", nullptr, 0},
        {"height -1e305", [](ProjectStore& s) { registerPoint(s, "5.0.1").H = -1e305; },
         "Точка ", "5.0.1", nullptr, 0},
        {"instrument height 1e30", [](ProjectStore& s) { s.stations[1].instrumentHeight = 1e30f; },
         "Станция ", "5.0.1", nullptr, 6},
    };
    for (const Case& c : cases) {
        NetworkFixture net(kSmallProject);
        net.s.params.geomLevelling = 1;
        c.damage(net.s);
        const CalcChainResult r = runAllStages(net.s, net.host, nullptr, nullptr);
        // A refused reading leaves the rest of the network to adjust; a
        // refused given point stops the preliminary processing.
        EXPECT_EQ(r.stagesPassed, c.stagesPassed) << c.name << "\n" << cp1251::toUtf8(net.s.protocolText);
        std::string expected = cp1251::fromUtf8(c.message) + networkPointName(net.s, pn(c.station));
        if (c.target) expected += " - " + networkPointName(net.s, pn(c.target));
        EXPECT_NE(net.s.protocolText.find(expected), std::string::npos)
            << c.name << "\n" << cp1251::toUtf8(net.s.protocolText);
        expectNoInfinityPrinted(net, c.name);
    }
}

TEST(ExtremeValuesTest, AnEnormousCentringErrorIsRefused) {
    // 1e21 mm: the parameters are refused before any weight is formed.
    NetworkFixture net(kSmallProject);
    net.s.params.geomLevelling = 1;
    net.s.params.tci = 1e21f;
    const CalcChainResult r = runAllStages(net.s, net.host, nullptr, nullptr);
    EXPECT_EQ(r.stagesPassed, 0);
    ASSERT_EQ(net.host.messages.size(), 1u);
    EXPECT_TRUE(holds(net.host.messages[0].text, "Некоректно зададени параметри на изравнение !"));
    EXPECT_EQ(net.host.parameterDialogs, 1);
    expectNoInfinityPrinted(net, "centring 1e21 mm");
}

TEST(ExtremeValuesTest, CofactorsBeyondTheFloatRangeStopTheAdjustmentNamingThePoint) {
    // A centring variance that reached the adjustment all the same: the new
    // point's cofactors do not fit the float they are stored in, and the
    // point must not be listed with errors of 0.0.
    NetworkFixture net(kSmallProject);
    net.s.params.geomLevelling = 1;
    ProjectStore& s = net.s;
    ASSERT_EQ(net.preliminary(), 1);
    ASSERT_GT(Popm(s, net.host), 0) << cp1251::toUtf8(s.protocolText);
    s.centringVariance = 1e50;
    s.centringVarianceCc = s.centringVariance * 636.6197723675814 * 636.6197723675814;
    EXPECT_EQ(Pipm(s), PIPM_STOPPED);
    EXPECT_NE(s.planStage, 3);
    EXPECT_TRUE(holds(s.protocolText, "Недопустими тегловни коефициенти на точка ")) << cp1251::toUtf8(s.protocolText);
    EXPECT_NE(s.protocolText.find(networkPointName(s, pn("8.0.3"))), std::string::npos);
    expectNoInfinityPrinted(net, "cofactors");
}

// The working copy is built from sound readings; the damage is then written
// into Dpi, where only the reduction and the averaging stand guard.
TEST(ExtremeValuesTest, TheReductionRefusesWhatTheWorkingCopyDidNotSee) {
    struct Case {
        const char* name;
        double zenith, slope, horiz;
        const char* message;
    };
    const Case cases[] = {
        {"slope 7000 km", 100.0, 7e6, 0.0, "Нередуцируемо измерване "},
        {"slope 1e300", 100.0, 1e300, 0.0, "Нередуцируемо измерване "},
        {"slope 1e300 at zenith 1e-300", 1e-300, 1e300, 707.1068, nullptr},
        {"horizontal 1e300", 100.0, 0.0, 1e300, "Разстоянието "},
    };
    for (const Case& c : cases) {
        NetworkFixture net(kSmallProject);
        net.s.params.geomLevelling = 0;
        ProjectStore& s = net.s;
        initComputation(s);
        ASSERT_EQ(buildWorkingCopy(s, net.host), 1);
        MeasureRecord& m = s.Dpi[SIGHT];
        m.zenith = c.zenith;
        m.slopeDistance = c.slope;
        m.horizDistance = c.horiz;
        const int pogi = Pogi(s, net.host);
        const std::string names = networkPointName(s, pn("5.0.1")) + " - " + networkPointName(s, pn("8.0.3"));
        if (c.message) {
            const std::string cpMessage = cp1251::fromUtf8(c.message);
            EXPECT_TRUE(holds(s.protocolText, c.message)) << c.name << "\n" << cp1251::toUtf8(s.protocolText);
            const std::size_t at = s.protocolText.find(cpMessage);
            ASSERT_NE(at, std::string::npos) << c.name;
            EXPECT_NE(s.protocolText.find(networkPointName(s, pn("8.0.3")), at), std::string::npos) << c.name;
        }
        if (pogi > 0) {
            for (int i = 1; i < s.networkPointCount; ++i)
                for (int r = s.Stn[i].firstDpi; r < s.Stn[i + 1].firstDpi; ++r) {
                    EXPECT_TRUE(std::isfinite(s.Dpi[r].horizDistance)) << c.name;
                    EXPECT_TRUE(std::isfinite(s.Dpi[r].heightDiff)) << c.name;
                }
            if (Popm(s, net.host) > 0 && Pipm(s) >= 0 && Ponm(s) > 0 && Pinm(s) > 0) Geosn(s, net.host);
        }
        expectNoInfinityPrinted(net, c.name);
    }
}

}  // namespace
