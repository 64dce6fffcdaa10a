// The bundled example project must be a sound network: the whole chain runs
// to its end, the adjusted points land on the coordinates and heights the
// example was made from, and the unit-weight errors are small, as they are
// for a field book whose readings carry only a few cc and mm of error.
#include "core/NetworkFixture.h"

#include "pelox/compute/chain/CalcChain.h"
#include "pelox/files/DataFile.h"
#include "pelox/files/PointFile.h"
#include "pelox/files/ProjectFile.h"
#include "pelox/store/CodeTable.h"
#include "pelox/store/PointNumbers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace {

namespace fs = std::filesystem;

struct Expected {
    std::int32_t number;
    double X, Y, H;
};

// The coordinates examples/make_example.cpp was given.
const Expected kNewPoints[] = {
    {802000001, 4620700.000, 8523100.000, 630.000},
    {802000002, 4621300.000, 8524300.000, 641.500},
    {802000003, 4619900.000, 8524200.000, 615.250},
};

TEST(ExampleProject, AdjustsToTheCoordinatesItWasMadeFrom) {
    const fs::path work = fs::temp_directory_path() / ("pelox-example-" + std::to_string(::getpid()));
    fs::remove_all(work);
    fs::copy(fs::path(PELOX_SOURCE_DIR) / "examples", work, fs::copy_options::recursive);

    initCodeTable();
    auto s = std::make_unique<ProjectStore>();
    DataFileListEntries list;
    std::vector<std::string> warnings;
    const std::string plx = (work / "Primer.plx").string();
    ASSERT_TRUE(readProjectFile(*s, plx, list, warnings).ok());
    s->projectPath = plx;
    ASSERT_TRUE(readPointFile(*s, (work / "Primer/Data/Primer.kor").string()).ok());
    ASSERT_TRUE(readDataFile(*s, (work / "Primer/Data/Primer.pxd").string()).ok());

    RecordingHost host;
    const CalcChainResult result = runAllStages(*s, host);
    ASSERT_TRUE(result.finished()) << "stopped after stage " << result.stagesPassed << "\n"
                                   << cp1251::toUtf8(s->protocolText);

    for (const Expected& e : kNewPoints) {
        int row = 0;
        for (int i = 1; i < s->networkPointCount; ++i)
            if (s->Stn[i].number == e.number) row = i;
        ASSERT_GT(row, 0) << e.number;
        EXPECT_NEAR(s->Stn[row].X, e.X, 0.010) << e.number;
        EXPECT_NEAR(s->Stn[row].Y, e.Y, 0.010) << e.number;
        EXPECT_NEAR(s->Stn[row].H, e.H, 0.010) << e.number;
    }
    // Directions err uniformly by up to 4 cc (sigma 2.3 cc) and zenith angles
    // by up to 10 cc (sigma 5.8 cc, about 23 mm of height over the 2.5 km
    // sights): the unit-weight errors come out near those figures, and the
    // example's a-priori errors fit them: both global tests agree and no box
    // comes, not even the one of tests that cannot see.
    EXPECT_LT(s->Np[0].mAlpha, 8.0f) << "plan Me [cc]";
    EXPECT_LT(s->Nh[0].mh, 40.0f) << "levelling Me [mm]";
    const std::string protocol = cp1251::toUtf8(s->protocolText);
    size_t agreeing = 0;
    for (size_t at = protocol.find("--> съгласува се"); at != std::string::npos;
         at = protocol.find("--> съгласува се", at + 1))
        ++agreeing;
    EXPECT_EQ(agreeing, 2u) << protocol;
    for (const RecordingHost::Message& m : host.messages) ADD_FAILURE() << "box: " << cp1251::toUtf8(m.text);
    EXPECT_EQ(s->detailPointCount, 5);  // the four corners of the building
    fs::remove_all(work);
}

}  // namespace
