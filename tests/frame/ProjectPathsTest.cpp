#include "pelox/frame/ProjectPaths.h"

#include <gtest/gtest.h>

namespace {

TEST(ProjectPaths, FolderIsThePathWithoutTheExtensionOfItsName)
{
    EXPECT_EQ(projectFolder("/home/u/Obekt.plx"), "/home/u/Obekt");
    EXPECT_EQ(projectFolder("/home/u.v/Obekt"), "/home/u.v/Obekt");  // a dot in a folder is not an extension
    EXPECT_EQ(projectFolder("/home/u/a.b.plx"), "/home/u/a.b");
    EXPECT_EQ(projectFolder("untitled.plx"), "untitled");
    EXPECT_EQ(projectFolder("/home/u/.plx"), "/home/u/.plx");       // a hidden name keeps its dot
    EXPECT_EQ(projectFolder(""), "");
}

}  // namespace
