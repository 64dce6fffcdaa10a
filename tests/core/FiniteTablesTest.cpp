// The guard at the end of each stage: nothing that is not finite stays in
// the working tables.
#include "core/NetworkFixture.h"

#include "pelox/compute/core/FiniteTables.h"
#include "pelox/compute/core/NetworkPointName.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Each case starts from a two-station network that passes the check, puts one value that is not
// finite into a single field and expects checkFiniteTables to return -1 and to name the table and
// the row in the protocol. A row of Stn is named by its station alone, the others by station and
// target. The 1e300 for Qxx is finite as a double and turns infinite only in the cast to float.
TEST(FiniteTables, EachTableIsCheckedAndTheRowNamed) {
    const double inf = std::numeric_limits<double>::infinity(), nan = std::nan("");
    struct Case {
        const char* name;
        void (*damage)(ProjectStore&, double);
        double value;
        const char* message;
        bool withTarget;
    } const cases[] = {
        {"Stn X", [](ProjectStore& s, double v) { s.Stn[1].X = v; }, inf, "Нечислена стойност в Stn: ", false},
        {"Stn Qxx", [](ProjectStore& s, double v) { s.Stn[1].Qxx = static_cast<float>(v); }, 1e300,
         "Нечислена стойност в Stn: ", false},
        {"Dpi D", [](ProjectStore& s, double v) { s.Dpi[1].horizDistance = v; }, nan, "Нечислена стойност в Dpi: ", true},
        {"Dpi h", [](ProjectStore& s, double v) { s.Dpi[1].heightDiff = v; }, -inf, "Нечислена стойност в Dpi: ", true},
        {"Np p", [](ProjectStore& s, double v) { s.Np[1].p = v; }, nan, "Нечислена стойност в Np: ", true},
        {"Nd ms", [](ProjectStore& s, double v) { s.Nd[1].ms = static_cast<float>(v); }, inf, "Нечислена стойност в Nd: ", true},
        {"Nz z", [](ProjectStore& s, double v) { s.Nz[1].z = v; }, nan, "Нечислена стойност в Nz: ", true},
        {"Nh s", [](ProjectStore& s, double v) { s.Nh[1].s = v; }, inf, "Нечислена стойност в Nh: ", true},
    };
    for (const Case& c : cases) {
        NetworkFixture net;
        ProjectStore& s = net.s;
        net.stn({"5.0.1", "8.0.2"});
        net.dpi(1, "8.0.2 R=10 D=100");
        // Row 1 of Np, Nd, Nz and Nh falls to station 1: its first index is 1 and the next
        // station's is 2. Station 2 and the entry after it both start at 2, so station 2 has no
        // rows.
        for (int i = 1; i <= 3; ++i) s.Stn[i].firstNp = s.Stn[i].firstNd = s.Stn[i].firstNz = s.Stn[i].firstNh = i == 1 ? 1 : 2;
        s.Np[1].n = s.Nd[1].n = s.Nz[1].n = s.Nh[1].n = 2;
        // The undamaged network has to pass first, or the -1 below could come from the setup
        // instead of the damaged field.
        ASSERT_EQ(checkFiniteTables(s), 1) << c.name;
        c.damage(s, c.value);
        EXPECT_EQ(checkFiniteTables(s), -1) << c.name;
        std::string expected = cp1251::fromUtf8(c.message) + networkPointName(s, pn("5.0.1"));
        if (c.withTarget) expected += " - " + networkPointName(s, pn("8.0.2"));
        EXPECT_NE(s.protocolText.find(expected), std::string::npos) << c.name << "\n" << cp1251::toUtf8(s.protocolText);
    }
}

// The largest float is about 3.4028e38, so the first two values lie on either side of it.
TEST(FiniteTables, FloatRange) {
    EXPECT_TRUE(fitsFloat(3.4e38));
    EXPECT_FALSE(fitsFloat(3.5e38));
    EXPECT_FALSE(fitsFloat(-1e39));
    EXPECT_FALSE(fitsFloat(std::nan("")));
    EXPECT_TRUE(fitsFloat(1e-50));  // underflows to 0: still a number
}

}  // namespace
