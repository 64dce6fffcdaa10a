// A day's field work taken the whole way without a window: the SDR33 file
// through the converter's reader, the DPI and coordinate files through the
// import plug-in into a new project's store, the calculation chain and the
// register update. The adjusted points must be the chosen ones the readings
// were worked back from.
#include "road/SdrFieldJob.h"

#include "core/NetworkFixture.h"

#include "mirvane/readers/SdrReaders.h"
#include "pelox/compute/chain/CalcChain.h"
#include "pelox/compute/core/ComputeHost.h"
#include "pelox/compute/plan/RegisterUpdate.h"
#include "pelox/files/ImportBinding.h"
#include "pelox/files/ImportMerge.h"
#include "pelox/platform/Cp1251.h"
#include "pelox/store/CodeTable.h"
#include "pelox/store/ProjectStore.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

class FieldJobRoad : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder_ = fs::temp_directory_path() / ("pelox-road-" + std::to_string(::getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_ / "Job" / "Results");
        fs::create_directories(folder_ / "Job" / "Data");
    }
    void TearDown() override { fs::remove_all(folder_); }

    std::string file(const std::string& name) const { return (folder_ / name).string(); }

    fs::path folder_;
};

TEST_F(FieldJobRoad, TwoFaceSdrJobAdjustsBackToTheChosenCoordinates)
{
    for (const bool numeric : {true, false}) {
        SCOPED_TRACE(numeric ? "numeric DPI" : "keyword DPI");
        const std::string sdr = file("JOB1.SDR"), dpi = file("job1.dpi"), kor = file("job1.kor");
        std::ofstream(sdr, std::ios::binary) << fieldjob::sdr33Job();
        ASSERT_TRUE(mirvane::ConvertSokkiaSdr3x(sdr, kor, dpi, true, numeric));

        // A new project: default parameters and prefixes.
        initCodeTable();
        auto store = std::make_unique<ProjectStore>();
        store->projectOpen = 1;
        store->projectPath = file("Job.plx");
        store->stations[1].first = 1;
        store->stationCount = 1;

        ImpxdPlugin plugin;
        ASSERT_TRUE(plugin.load()) << plugin.library.errorText();
        MeasureRequest request;
        request.path = dpi;
        request.params = store->params;
        MeasureResult measures;
        ASSERT_TRUE(callReadMeasure(plugin, request, CodeTable, measures));
        ASSERT_EQ(measures.readOk, 1) << cp1251::toUtf8(measures.report);
        ASSERT_EQ(checkMeasureResult(measures), "");
        EXPECT_NE(measures.report.find(cp1251::lit("невъведени редове: 0")), std::string::npos)
            << cp1251::toUtf8(measures.report);
        std::string report;
        const ImportTake take = fitImportIntoStore(1, 1, measures.stations.get(), measures.count, report);
        ASSERT_TRUE(appendImport(*store, measures.stations.get(), measures.measures.get(), take));
        store->params = measures.params;  // the question after the import: "yes"

        PointResult points;
        ASSERT_TRUE(callReadData(plugin, kor, CodeTable, points));
        ASSERT_EQ(points.readOk, 1) << cp1251::toUtf8(points.report);
        ASSERT_EQ(checkPointResult(points), "");
        std::string mergeReport;
        mergeImportedPoints(*store, points.points.get(), points.count, MergeOptions{}, mergeReport);

        RecordingHost host;
        const CalcChainResult chain = runAllStages(*store, host);
        ASSERT_TRUE(chain.finished()) << cp1251::toUtf8(store->protocolText);
        // The instrument's collimation error of +12 cc, found from the face
        // pairs and taken off (a few cc of reading noise over 33 pairs).
        const std::string protocol = cp1251::toUtf8(store->protocolText);
        const std::string label = "Поправка за колимацията c:";
        const std::size_t at = protocol.find(label);
        ASSERT_NE(at, std::string::npos) << protocol;
        EXPECT_NEAR(std::strtod(protocol.c_str() + at + label.size(), nullptr), -12.0, 1.0) << protocol;
        for (const RecordingHost::Message& m : host.messages) ADD_FAILURE() << "box: " << cp1251::toUtf8(m.text);
        ASSERT_GT(updatePointRegister(*store), 0) << cp1251::toUtf8(store->protocolText);

        fieldjob::expectTheChosenNetworkPoints(*store);
    }
}

}  // namespace
