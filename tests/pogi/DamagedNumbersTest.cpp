// Values that no survey gives, put straight into the working tables: the
// averaging refuses them by name and stores no infinity.
#include "core/NetworkFixture.h"

#include "pelox/compute/core/NetworkPointName.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

struct Tables : StepTables {
    explicit Tables(const std::vector<std::string>& numbers) : StepTables(numbers) {
        s.planWeightModel = 0;
        s.heightWeightModel = 0;
    }
    std::string names(const char* a, const char* b) const {
        return networkPointName(s, pn(a)) + " " + networkPointName(s, pn(b));
    }
};

TEST(DamagedNumbers, ASpreadBeyondTheFloatRangeStopsTheAveragingByName) {
    // Two distances of 1e300 and 3e300: the squared deviations do not fit
    // the float of Nd[].mv.
    Tables t({"5.0.1", "8.0.2"});
    t.net.dpi(1, "8.0.2 R=10 D=1e300");
    t.net.dpi(1, "8.0.2 R=10 D=3e300");
    EXPECT_EQ(averageMeasurements(t.s), -1);
    EXPECT_NE(t.s.protocolText.find(cp1251::fromUtf8("Фатална грешка в Nd[].mv ") + t.names("5.0.1", "8.0.2")),
              std::string::npos)
        << cp1251::toUtf8(t.s.protocolText);
}

TEST(DamagedNumbers, TableChecksNameTheRowAndRefuseNaN) {
    struct Case {
        const char* row;
        const char* message;
    } const cases[] = {
        {"8.0.2 D=1e300", "Фатална грешка в Nd[].d "},
        {"8.0.2 D=20000", "Фатална грешка в Nd[].d "},
    };
    for (const Case& c : cases) {
        Tables t({"5.0.1", "8.0.2"});
        t.net.dpi(1, c.row);
        EXPECT_EQ(averageMeasurements(t.s), -1) << c.row;
        EXPECT_NE(t.s.protocolText.find(cp1251::fromUtf8(c.message) + t.names("5.0.1", "8.0.2")), std::string::npos)
            << c.row << "\n" << cp1251::toUtf8(t.s.protocolText);
    }
    // A NaN direction passes no comparison: checkNp refuses it all the same.
    Tables t({"5.0.1", "8.0.2"});
    t.net.dpi(1, "8.0.2 R=10");
    ASSERT_EQ(averageMeasurements(t.s), 1);
    t.s.Np[1].p = std::nan("");
    EXPECT_EQ(checkNp(t.s), -1);
    EXPECT_TRUE(holds(t.s.protocolText, "Фатална грешка в Np[].p"));
}

}  // namespace
