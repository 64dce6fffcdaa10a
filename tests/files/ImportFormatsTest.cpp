// The formats of the plug-in's pattern list, and the format of the other
// kind that a read under the wrong one proposes.
#include "FileTestSupport.h"

#include "pelox/files/ImportBinding.h"
#include "pelox/files/ImportFormats.h"
#include "pelox/platform/Cp1251.h"
#include "pelox/store/CodeTable.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using filetest::TempDir;

ImportFormats pluginFormats(const ImpxdPlugin& plugin)
{
    return ImportFormats{plugin.patternText(), plugin.measureEntrys(), plugin.pointEntrys()};
}

TEST(ImportFormats, DescriptionsOfThePatternList)
{
    const ImportFormats f{cp1251::fromUtf8("DPI файл (*.dpi,*.DPI)\nИзмервания (*)\nКоординатен файл (*.kor)\nБез шаблон"),
                          2, 2};
    EXPECT_EQ(cp1251::toUtf8(f.description(0)), "DPI файл");
    EXPECT_EQ(cp1251::toUtf8(f.description(2)), "Координатен файл");
    EXPECT_EQ(cp1251::toUtf8(f.description(3)), "Без шаблон");
    EXPECT_EQ(f.description(4), "");
    EXPECT_EQ(f.description(-1), "");
    EXPECT_TRUE(f.readsMeasures(1));
    EXPECT_FALSE(f.readsMeasures(2));
    EXPECT_TRUE(f.readsPoints(3));
    EXPECT_FALSE(f.readsPoints(4));

    // Only a format of the other kind is proposed.
    const std::string toPoints = cp1251::fromUtf8("...: изберете \"Координатен файл\".\n");
    EXPECT_EQ(proposedFormat(f, toPoints, true), 2);
    EXPECT_EQ(proposedFormat(f, toPoints, false), -1);
    EXPECT_EQ(proposedFormat(f, cp1251::fromUtf8("изберете \"Друг файл\"."), true), -1);
    EXPECT_EQ(proposedFormat(f, cp1251::fromUtf8("изберете \"DPI файл"), false), -1);  // no closing quote
    EXPECT_EQ(proposedFormat(f, "", false), -1);
}

// The real plug-in, each kind of file read under the other kind's format:
// the report proposes the first format of the file's own kind.
TEST(ImportFormats, TheReportOfAReadUnderTheWrongFormatProposesTheRightOne)
{
    ImpxdPlugin plugin;
    ASSERT_TRUE(plugin.load()) << plugin.library.errorText();
    const ImportFormats formats = pluginFormats(plugin);
    TempDir dir;
    const std::string dpi = dir.file("field.dpi");
    std::ofstream(dpi, std::ios::binary) << cp1251::fromUtf8("ОБЕКТ: Тест\r\nStn 601 Vi 1.500\r\nNt 602  R  10.0000\r\n"
                                                             "Nt 603  R  20.0000  D  100.000\r\n");
    const std::string kor = dir.file("points.kor");
    std::ofstream(kor, std::ios::binary)
        << cp1251::fromUtf8("ОБЕКТ: Тест\r\n") << "     777  0 4705123.456 8504321.987  4  321.5000    1.0    1.0   0.000    2.00\r\n"
        << "     778  0 4705223.456 8504421.987  4  322.5000    1.0    1.0   0.000    2.00\r\n";

    initCodeTable();
    PointResult points;
    ASSERT_TRUE(callReadData(plugin, dpi, CodeTable, points));
    ASSERT_EQ(points.readOk, 0);
    const int forDpi = proposedFormat(formats, points.report, false);
    ASSERT_GE(forDpi, 0) << cp1251::toUtf8(points.report);
    EXPECT_TRUE(formats.readsMeasures(forDpi));
    EXPECT_EQ(forDpi, 0);

    MeasureRequest request;
    request.path = kor;
    MeasureResult measures;
    ASSERT_TRUE(callReadMeasure(plugin, request, CodeTable, measures));
    ASSERT_EQ(measures.readOk, 0);
    const int forKor = proposedFormat(formats, measures.report, true);
    EXPECT_TRUE(formats.readsPoints(forKor)) << cp1251::toUtf8(measures.report);
    EXPECT_EQ(forKor, formats.measures);

    // Read as proposed, each file gives what it holds.
    ASSERT_TRUE(callReadData(plugin, kor, CodeTable, points));
    EXPECT_EQ(points.readOk, 1);
    EXPECT_EQ(points.count, 2);
    request.path = dpi;
    ASSERT_TRUE(callReadMeasure(plugin, request, CodeTable, measures));
    EXPECT_EQ(measures.readOk, 1);
    EXPECT_EQ(measures.count, 2);
    initCodeTable();
}

}  // namespace
