/*
 * Checks how data file names become full paths, how paths become labels, and how an unused name is
 * found. All but the last test work on fixed strings. The last one creates files in a TempDir of
 * its own, so no test depends on another.
 */
#include "pelox/frame/DataFileNames.h"
#include "pelox/frame/ProjectPaths.h"

#include "frame/TempDir.h"

#include <gtest/gtest.h>

namespace {

TEST(DataFileNames, RelativeNamesLiveInTheDataFolderAbsoluteOnesStay)
{
    const std::string data = "/p/Obekt/Data/";
    EXPECT_EQ(resolveDataFilePath("Obekt.pxd", data), "/p/Obekt/Data/Obekt.pxd");
    EXPECT_EQ(resolveDataFilePath("/elsewhere/a.pxd", data), "/elsewhere/a.pxd");
    // A leading backslash or a drive letter also counts as absolute: the name comes back
    // unchanged, backslashes included.
    EXPECT_EQ(resolveDataFilePath("\\old\\a.pxd", data), "\\old\\a.pxd");
    EXPECT_EQ(resolveDataFilePath("C:\\old\\a.pxd", data), "C:\\old\\a.pxd");
    EXPECT_EQ(resolveDataFilePath("sub/a.pxd", data), "/p/Obekt/Data/sub/a.pxd");
}

TEST(DataFileNames, LabelIsTheBareNameOnlyInsideTheDataFolder)
{
    const std::string data = "/p/Obekt/Data/";
    EXPECT_EQ(dataFileLabel("/p/Obekt/Data/a.pxd", data), "a.pxd");
    // A subfolder keeps the full path, since the bare "a.pxd" would resolve to a different file.
    EXPECT_EQ(dataFileLabel("/p/Obekt/Data/sub/a.pxd", data), "/p/Obekt/Data/sub/a.pxd");
    EXPECT_EQ(dataFileLabel("/p/Obekt/a.pxd", data), "/p/Obekt/a.pxd");
    // "DataX" begins like "Data", so a comparison that ignored the closing slash would wrongly
    // shorten this one.
    EXPECT_EQ(dataFileLabel("/p/Obekt/DataX/a.pxd", data), "/p/Obekt/DataX/a.pxd");
}

TEST(DataFileNames, NameWithoutExtensionGetsPxd)
{
    EXPECT_EQ(withDataFileExtension("/d/Data/new"), "/d/Data/new.pxd");
    EXPECT_EQ(withDataFileExtension("/d/Data/new.dat"), "/d/Data/new.dat");
    EXPECT_EQ(withDataFileExtension("/d.x/Data/new"), "/d.x/Data/new.pxd");  // a dot in a folder is no extension
}

TEST(DataFileNames, PointFileSitsInTheProjectsDataFolder)
{
    EXPECT_EQ(pointFilePath("/p/Obekt.plx"), "/p/Obekt/Data/Obekt.kor");
}

TEST(DataFileNames, FirstFreeNameCountsFromZeroAfterThePlainName)
{
    TempDir dir;
    ASSERT_FALSE(dir.path().empty());
    EXPECT_EQ(firstFreeFileName(dir.path(), "Data", ".pxd"), dir.file("Data.pxd"));
    ASSERT_TRUE(dir.write("Data.pxd", ""));
    // The folder may come with or without its closing slash; the result holds a single one either
    // way.
    EXPECT_EQ(firstFreeFileName(dir.path() + "/", "Data", ".pxd"), dir.file("Data0.pxd"));
    ASSERT_TRUE(dir.write("Data0.pxd", ""));
    ASSERT_TRUE(dir.write("Data1.pxd", ""));
    EXPECT_EQ(firstFreeFileName(dir.path(), "Data", ".pxd"), dir.file("Data2.pxd"));
    // Data0 and Data1 exist already, so this fills 2 to 999. With the plain name and all thousand
    // numbers taken, the answer is an empty string, which a caller has to check for.
    for (int i = 2; i < 1000; ++i)
        ASSERT_TRUE(dir.write("Data" + std::to_string(i) + ".pxd", ""));
    EXPECT_EQ(firstFreeFileName(dir.path(), "Data", ".pxd"), "");
}

}  // namespace
