// A small loaded data file for the measurement editor's tests: four stations
// (the last without measurements) and ten measurements whose direction holds
// their row number, so that a test sees where a row went.
#pragma once

#include "pelox/platform/Cp1251.h"
#include "pelox/store/CodeTable.h"
#include "pelox/store/PointNumbers.h"
#include "pelox/store/ProjectStore.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace measurefixture {

// PointNumber = class * 10^8 + type * 10^6 + serial.
constexpr std::int32_t TT12_3 = 301000012;    // тт12(3)
constexpr std::int32_t TT123_3 = 301000123;   // тт123(3)
constexpr std::int32_t PT5_8 = 802000005;     // пт5(8)
constexpr std::int32_t PLAIN15 = 15;          // 15
constexpr std::int32_t NR7_2 = 205000007;     // нр7(2), a target with type and class

}  // namespace measurefixture

class MeasureStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        using namespace measurefixture;
        initCodeTable();
        store = std::make_unique<ProjectStore>();
        // station: number, first; the counts are 3, 5, 2 and 0.
        const std::int32_t numbers[] = {TT12_3, TT123_3, PT5_8, PLAIN15};
        const std::int32_t firsts[] = {1, 4, 9, 11};
        for (int s = 1; s <= 4; ++s) {
            StationRecord& st = store->stations[s];
            st.number = numbers[s - 1];
            st.first = firsts[s - 1];
            st.heightClass = s;
            st.instrumentHeight = 1.5f;
            st.flags = stationFlags::TakesPart;
        }
        store->stations[5].first = 11;  // sentinel: 10 measurements
        store->stationCount = 5;
        // Targets: detail points 1001.. except rows 2 and 9, which aim at
        // stations with type and class.
        for (int r = 1; r <= 10; ++r) {
            MeasureRecord& m = store->measurements[r];
            m.target = 1000 + r;
            m.targetRow = 77;
            m.direction = r;
            m.slopeDistance = 100.0 + r;
            m.signalHeight = 1.25f;
            m.flags = measureFlags::TakesPart | measureFlags::DirectionMeasured | measureFlags::SlopeMeasured |
                      measureFlags::DirectionInPlan | measureFlags::SlopeInPlan;
            std::strcpy(m.code, "7");
        }
        store->measurements[2].target = TT123_3;
        store->measurements[9].target = NR7_2;
    }
    void TearDown() override { initCodeTable(); }

    // Directions (= original rows) of the store's measurements 1..count.
    std::vector<double> storeDirections(int count) const
    {
        std::vector<double> out;
        for (int r = 1; r <= count; ++r)
            out.push_back(store->measurements[r].direction);
        return out;
    }

    std::unique_ptr<ProjectStore> store;
};

// cp1251 of a UTF-8 literal.
inline std::string cp(const char* utf8)
{
    return cp1251::lit(utf8);
}
