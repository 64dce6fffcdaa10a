// The listings as files: one that cannot be written stops its stage and the
// protocol names it; the Results folder is found whatever the case of its
// name.
#include "chain/SmallProject.h"
#include "core/NetworkFixture.h"

#include "pelox/compute/chain/CalcChain.h"
#include "pelox/compute/detail/Geosn.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

namespace fs = std::filesystem;

TEST(ListingFilesTest, AListingOnAFullDiskStopsItsStage) {
    // Each listing in turn lies on a full device, and the detail survey's
    // two files together: its stage is the last that runs, the protocol says
    // which file could not be written, and the stop is its last word.
    const std::vector<std::vector<const char*>> files = {{"Pogi.lis"}, {"Popm.lis"}, {"Pipm.lis"},
                                                         {"Ponm.lis"}, {"Pinm.lis"}, {"Geosn.lis"},
                                                         {"proj.kpt"}, {"Geosn.lis", "proj.kpt"}};
    const int stagesBefore[] = {0, 1, 2, 3, 4, 5, 5, 5};
    for (std::size_t k = 0; k < files.size(); ++k) {
        SCOPED_TRACE(files[k].back());
        NetworkFixture net(kSmallProject);
        net.s.params.geomLevelling = 1;
        for (const char* file : files[k]) fs::create_symlink("/dev/full", net.folder / "proj" / "Results" / file);
        const CalcChainResult r = runAllStages(net.s, net.host, nullptr, nullptr);
        const std::string protocol = cp1251::toUtf8(net.s.protocolText);
        EXPECT_EQ(r.stagesPassed, stagesBefore[k]) << protocol;
        for (const char* file : files[k]) EXPECT_NE(net.s.protocolText.find(file), std::string::npos) << file;
        const std::size_t stop = protocol.rfind("STOP!!!");
        ASSERT_NE(stop, std::string::npos);
        EXPECT_EQ(protocol.find("ГРЕШКА", stop), std::string::npos) << protocol;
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
    // The stop and the file left as it was, each on its own line.
    EXPECT_NE(protocol.find("***  STOP!!!  Изпълнението е прекратено.\n      --->  Файлът Pogi.lis не е записан; "
                            "предишният е запазен.\n"),
              std::string::npos)
        << protocol;
    EXPECT_NE(protocol.find("работен файл в папката на проекта: " + why), std::string::npos) << protocol;
    EXPECT_FALSE(fs::exists(net.folder / "proj" / "pgm.tmp"));
}

// A disk that fills while the detail survey writes: the points file and
// the listing both fail; the protocol names both before its stop, and the
// stop is the last word.
TEST(ListingFilesTest, TheDetailSurveyOnAFullDiskSaysWhyBeforeItStops) {
    NetworkFixture net(kSmallProject);
    net.s.params.geomLevelling = 1;
    ASSERT_TRUE(runAllStages(net.s, net.host, nullptr, nullptr).finished()) << cp1251::toUtf8(net.s.protocolText);
    net.s.protocolText.clear();
    {
        filetest::FullDisk full(20);
        EXPECT_LT(Geosn(net.s, net.host), 1);
    }
    const std::string protocol = cp1251::toUtf8(net.s.protocolText);
    const std::size_t kpt = protocol.find("Грешка при записа на файла");
    const std::size_t listing = protocol.find("Не се записва файла Geosn.lis в папката");
    const std::size_t stop = protocol.find("STOP!!!");
    ASSERT_NE(kpt, std::string::npos) << protocol;
    ASSERT_NE(listing, std::string::npos) << protocol;
    ASSERT_NE(stop, std::string::npos) << protocol;
    EXPECT_LT(kpt, stop);
    EXPECT_LT(listing, stop);
    EXPECT_EQ(protocol.find("ГРЕШКА", stop), std::string::npos) << protocol;
}

}  // namespace
