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
        return networkPointName(s, pn(a)) + " - " + networkPointName(s, pn(b));
    }
};

TEST(DamagedNumbers, ASpreadBeyondTheFloatRangeStopsTheAveragingByName) {
    // Two distances of 1e300 and 3e300: the squared deviations do not fit
    // the float the spread is kept in.
    Tables t({"5.0.1", "8.0.2"});
    t.net.dpi(1, "8.0.2 R=10 D=1e300");
    t.net.dpi(1, "8.0.2 R=10 D=3e300");
    EXPECT_EQ(averageMeasurements(t.s), -1);
    EXPECT_NE(t.s.protocolText.find(cp1251::fromUtf8("      --->  Разстоянието ") + t.names("5.0.1", "8.0.2") +
                                    cp1251::fromUtf8(": повторените измервания се различават недопустимо много\n")),
              std::string::npos)
        << cp1251::toUtf8(t.s.protocolText);
}

// The message says which measurement, its value and the limit.
TEST(DamagedNumbers, TableChecksNameTheMeasurementItsValueAndTheLimitAndRefuseNaN) {
    struct Case {
        const char* row;
        const char* value;  // nullptr: accepted
    } const cases[] = {
        {"8.0.2 D=1e300", "1e+300 m"},
        {"8.0.2 D=99999", "99999.000 m"},
        {"8.0.2 D=10000.001", "10000.001 m"},
        {"8.0.2 D=10000", nullptr},
        {"8.0.2 D=1", nullptr},
        {"8.0.2 D=0.999", "0.999 m"},
    };
    for (const Case& c : cases) {
        Tables t({"5.0.1", "8.0.2"});
        t.net.dpi(1, c.row);
        EXPECT_EQ(averageMeasurements(t.s), c.value ? -1 : 1) << c.row;
        if (!c.value) continue;
        const std::string line = cp1251::fromUtf8("      --->  Разстоянието ") + t.names("5.0.1", "8.0.2") +
                                 cp1251::fromUtf8(std::string(" е ") + c.value +
                                                  ", извън допустимото от 1 до 10000 m\n");
        EXPECT_NE(t.s.protocolText.find(line), std::string::npos) << c.row << "\n" << cp1251::toUtf8(t.s.protocolText);
    }
    // A NaN direction passes no comparison: checkNp refuses it all the same.
    Tables t({"5.0.1", "8.0.2"});
    t.net.dpi(1, "8.0.2 R=10");
    ASSERT_EQ(averageMeasurements(t.s), 1);
    t.s.Np[1].p = std::nan("");
    EXPECT_EQ(checkNp(t.s), -1);
    EXPECT_NE(t.s.protocolText.find(cp1251::fromUtf8("Посоката ") + t.names("5.0.1", "8.0.2") +
                                    cp1251::fromUtf8(" е недопустимо число, извън допустимото от 0 до 400 gon")),
              std::string::npos)
        << cp1251::toUtf8(t.s.protocolText);
    EXPECT_EQ(t.s.protocolText.find("nan"), std::string::npos);
}

}  // namespace
