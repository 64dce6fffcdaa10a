// A data file of levelling alone, as the converter writes it, through the
// import plug-in and the whole calculation chain: its section lengths are no
// plan network, and the levelling is computed with them as weights.
#include "core/NetworkFixture.h"

#include "pelox/compute/chain/CalcChain.h"
#include "pelox/files/ImportBinding.h"
#include "pelox/platform/Cp1251.h"
#include "pelox/store/CodeTable.h"
#include "pelox/store/PointNumbers.h"
#include "pelox/store/ProjectStore.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

namespace {

// BM1 (H 100.000) - BM2 - BM3 (H 102.000), legs of 100 m and 300 m.
std::string levellingFile() {
    char line[128];
    std::string d = cp1251::fromUtf8("Обект: Нивелация\n");
    std::snprintf(line, sizeof line, "Stn %8s Nt %10s h %10.4f D %9.3f\n", "BM1", "BM2", 1.010, 100.0);
    d += line;
    std::snprintf(line, sizeof line, "Stn %8s Nt %10s h %10.4f D %9.3f\n", "BM2", "BM3", 1.000, 300.0);
    d += line;
    return d;
}

TEST(LevellingFileRoad, AloneInItsFileTheLineIsAdjustedByItsLengths) {
    NetworkFixture net;
    const std::string dpi = (net.folder / "niv.dpi").string();
    std::ofstream(dpi, std::ios::binary) << levellingFile();

    ImpxdPlugin plugin;
    ASSERT_TRUE(plugin.load()) << plugin.library.errorText();
    MeasureRequest request;
    request.path = dpi;
    request.params = net.s.params;
    MeasureResult measures;
    ASSERT_TRUE(callReadMeasure(plugin, request, CodeTable, measures));
    ASSERT_EQ(measures.readOk, 1) << cp1251::toUtf8(measures.report);
    ASSERT_EQ(checkMeasureResult(measures), "");
    std::string report;
    const ImportTake take = fitImportIntoStore(1, 1, measures.stations.get(), measures.count, report);
    ASSERT_TRUE(appendImport(net.s, measures.stations.get(), measures.measures.get(), take));
    ASSERT_EQ(net.s.stationCount, 3);

    // The two benchmarks in the register, class 5, heights only.
    const std::int32_t bm1 = net.s.stations[1].number, bm2 = net.s.measurements[1].target,
                       bm3 = net.s.measurements[2].target;
    for (const auto& [number, H] : {std::pair{bm1, 100.0}, std::pair{bm3, 102.0}}) {
        PointRecord r{};
        r.number = registerNumberOf(5 * CLASS_FACTOR_P + number % CLASS_FACTOR_P);
        r.H = H;
        r.heightClass = 3;
        const int at = net.s.findPoint(r.number);
        net.s.insertPointAt(r, at < 0 ? -at : at);
    }
    net.s.params.geomLevelling = 1;

    const CalcChainResult chain = runAllStages(net.s, net.host);
    const std::string protocol = cp1251::toUtf8(net.s.protocolText);
    EXPECT_TRUE(chain.finished()) << protocol;
    EXPECT_EQ(net.s.heightStage, 3) << protocol;
    EXPECT_TRUE(holds(net.s.protocolText, "Няма планова мрежа")) << protocol;
    int row = 0;
    for (int i = 1; i < net.s.networkPointCount; ++i)
        if (net.s.Stn[i].number % CLASS_FACTOR_P == bm2 % CLASS_FACTOR_P) row = i;
    ASSERT_GT(row, 0);
    // +10 mm misclosure shared 1 : 3 by the lengths: 101.010 - 0.0025.
    EXPECT_NEAR(net.s.Stn[row].H, 101.0075, 0.00005) << protocol;
}

}  // namespace
