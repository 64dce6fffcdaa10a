// The listings as files: one that cannot be written stops its stage and the
// protocol names it; the Results folder is found whatever the case of its
// name.
#include "chain/SmallProject.h"
#include "core/NetworkFixture.h"

#include "pelox/compute/chain/CalcChain.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

namespace fs = std::filesystem;

TEST(ListingFilesTest, AListingOnAFullDiskStopsItsStage) {
    // Each listing in turn lies on a full device: its stage is the last that
    // runs, and the protocol says which file could not be written.
    const char* const files[] = {"Pogi.lis", "Popm.lis", "Pipm.lis", "Ponm.lis", "Pinm.lis", "Geosn.lis", "proj.kpt"};
    const int stagesBefore[] = {0, 1, 2, 3, 4, 5, 5};
    for (int k = 0; k < 7; ++k) {
        NetworkFixture net(kSmallProject);
        net.s.params.geomLevelling = 1;
        fs::create_symlink("/dev/full", net.folder / "proj" / "Results" / files[k]);
        const CalcChainResult r = runAllStages(net.s, net.host, nullptr, nullptr);
        EXPECT_EQ(r.stagesPassed, stagesBefore[k]) << files[k] << "\n" << cp1251::toUtf8(net.s.protocolText);
        EXPECT_NE(net.s.protocolText.find(files[k]), std::string::npos) << files[k];
        EXPECT_TRUE(holds(net.s.protocolText, "STOP!!!")) << files[k];
    }
    // The stage words stay where the stopped stage found them.
    NetworkFixture net(kSmallProject);
    fs::create_symlink("/dev/full", net.folder / "proj" / "Results" / "Pogi.lis");
    runAllStages(net.s, net.host, nullptr, nullptr);
    EXPECT_TRUE(holds(net.s.protocolText, "Не се записва файла Pogi.lis"));
    EXPECT_EQ(net.s.planStage, 0);
    EXPECT_EQ(net.s.heightStage, 0);
}

TEST(ListingFilesTest, APathTooLongForTheListingIsSaidInBulgarian) {
    // A project deep in folders of Cyrillic names: the project file's path
    // is still one the system takes, its listing's is not.
    NetworkFixture net(kSmallProject);
    const std::size_t DEEP = 4078;  // ".../proj/Results" fits below 4096 bytes, ".../Results/Pogi.lis" not
    const std::string name = "Геодезически_проекти_на_фирмата_за_годината";  // 86 bytes
    fs::path deep = net.folder;
    while (deep.string().size() + 1 + name.size() + 2 <= DEEP) deep /= name;
    deep /= std::string(DEEP - deep.string().size() - 1, 'x');
    fs::create_directories(deep / "proj" / "Results");
    fs::create_directories(deep / "proj" / "Data");
    net.s.projectPath = (deep / "proj.plx").string();
    ASSERT_LT(net.s.projectPath.size(), 4096u);
    ASSERT_GE((deep / "proj" / "Results" / "Pogi.lis").string().size(), 4096u);
    EXPECT_EQ(runAllStages(net.s, net.host, nullptr, nullptr).stagesPassed, 0);
    const std::string protocol = cp1251::toUtf8(net.s.protocolText);
    EXPECT_NE(protocol.find("името на файла или пътят до него е твърде дълъг"), std::string::npos) << protocol;
    EXPECT_EQ(protocol.find("too long"), std::string::npos) << protocol;
}

TEST(ListingFilesTest, TheResultsFolderIsFoundWhateverItsCase) {
    NetworkFixture net(kSmallProject);
    net.s.params.geomLevelling = 1;
    fs::rename(net.folder / "proj" / "Results", net.folder / "proj" / "results");
    const CalcChainResult r = runAllStages(net.s, net.host, nullptr, nullptr);
    EXPECT_TRUE(r.finished()) << cp1251::toUtf8(net.s.protocolText);
    for (const char* file : {"Pogi.lis", "Popm.lis", "Pipm.lis", "Ponm.lis", "Pinm.lis", "Geosn.lis", "proj.kpt"})
        EXPECT_GT(fs::file_size(net.folder / "proj" / "results" / file), 0u) << file;
    EXPECT_FALSE(fs::exists(net.folder / "proj" / "Results"));
}

}  // namespace

#include "files/FileTestSupport.h"

namespace {

TEST(ListingFilesTest, AFullDiskLeavesTheOldListingAndSaysWhy) {
    NetworkFixture net(kSmallProject);
    const fs::path results = net.folder / "proj" / "Results";
    std::ofstream(results / "Pogi.lis", std::ios::binary) << "old listing\r\n";
    {
        filetest::FullDisk full(1);
        runAllStages(net.s, net.host, nullptr, nullptr);
    }
    std::ifstream in(results / "Pogi.lis", std::ios::binary);
    std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(kept, "old listing\r\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(results), fs::directory_iterator()), 1) << "a temporary file was left";
    // The stage stops at its scratch file, before a line of the listing; the
    // file-size limit stands for the full disk, and its reason is named.
    const std::string why = cp1251::toUtf8(writeErrorText(EFBIG));
    const std::string protocol = cp1251::toUtf8(net.s.protocolText);
    EXPECT_NE(protocol.find("Файлът Pogi.lis не е записан; предишният е запазен."), std::string::npos) << protocol;
    EXPECT_NE(protocol.find("работен файл в папката на проекта: " + why), std::string::npos) << protocol;
    EXPECT_FALSE(fs::exists(net.folder / "proj" / "pgm.tmp"));
}

}  // namespace
