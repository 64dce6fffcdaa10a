/*
 * Checks the choices made before an export starts: the list of file patterns, the format
 * remembered from last time, the target names, the dialog titles and the extent shown for a
 * drawing. Most of this is plain text work on paths that need not exist; only the Davrek test
 * touches the disk, in a temporary folder. The extent test fills one store step by step, so the
 * order of its steps matters.
 */
#include "files/ExportTestSupport.h"
#include "pelox/files/ExportTargets.h"

#include <filesystem>

using namespace exporttest;

TEST(ExportTargets, PatternListHoldsTheEightFormatsInDialogOrder) {
    // The patterns are joined by line breaks with none after the last, which is why the list must
    // end in ')'. An index outside 0 to 7 gives an empty pattern.
    const std::string list = exportPatternList();
    EXPECT_EQ(list.size(), 276u);  // cp1251: one byte a character
    EXPECT_EQ(list.back(), ')');
    EXPECT_EQ(cp1251::toUtf8(exportPattern(EXPORT_KOR)), "Координатен файл  (*.kor)");
    EXPECT_EQ(cp1251::toUtf8(exportPattern(EXPORT_DOS_TEST)), "Изход за тест DOS (*.kor|*.dpi)");
    EXPECT_EQ(list.substr(0, list.find('\n')), exportPattern(0));
    EXPECT_EQ(exportPattern(8), "");
    EXPECT_EQ(exportPattern(-1), "");
}

TEST(ExportTargets, RememberedFormatOutsideTheListBecomesTheFirst) {
    // The last case is the smallest int. It is written as a subtraction because 2147483648 does
    // not fit in an int, so a minus sign before it would give a wider type.
    const struct {
        int remembered, expected;
    } cases[] = {{0, 0}, {5, 5}, {7, 7}, {8, 0}, {-1, 0}, {1000, 0}, {-2147483647 - 1, 0}};
    for (const auto& c : cases) EXPECT_EQ(correctedExportType(c.remembered), c.expected) << c.remembered;
}

TEST(ExportTargets, ExtensionIsAppendedOnlyToANameWithout) {
    const struct {
        const char* chosen;
        int k;
        const char* target;
    } cases[] = {
        {"/r/net", EXPORT_DPI_DOS, "/r/net.dpi"},
        {"/r/net", EXPORT_DPI, "/r/net.dpi"},
        {"/r/net", EXPORT_KOR, "/r/net.kor"},
        {"/r/net", EXPORT_REGISTER, "/r/net.txt"},
        {"/r/net", EXPORT_SDR, "/r/net.sdr"},
        {"/r/net.abc", EXPORT_KOR, "/r/net.abc"},      // any extension is kept
        {"/r/net.dpi", EXPORT_SDR, "/r/net.dpi"},
        {"/r.d/net", EXPORT_KOR, "/r.d/net.kor"},      // a dot in the folder is no extension
        {"/r/.net", EXPORT_REGISTER, "/r/.net.txt"},   // nor a leading dot of the name
        {"/r/net", EXPORT_CAD, "/r/net"},              // the CAD dialog decides these
        {"/r/net", EXPORT_SCRIPT, "/r/net"},
        {"/r/net", EXPORT_DOS_TEST, "/r/net"},
    };
    for (const auto& c : cases) EXPECT_EQ(exportTargetName(c.chosen, c.k), c.target) << c.chosen << " " << c.k;
}

TEST(ExportTargets, DosTestPairGoesIntoDavrekBesideTheChosenFile) {
    // At most two extensions are removed, so net.x.y.z keeps its .x. The .kor path is derived from
    // the finished .dpi path, not from the chosen file, which keeps the pair in one folder under
    // one name.
    const struct {
        const char* chosen;
        const char* dpi;
        const char* kor;
    } cases[] = {
        {"/w/res/net.kor", "/w/res/Davrek/net.dpi", "/w/res/Davrek/net.kor"},
        {"/w/res/net", "/w/res/Davrek/net.dpi", "/w/res/Davrek/net.kor"},
        {"/w/res/net.tar.kor", "/w/res/Davrek/net.dpi", "/w/res/Davrek/net.kor"},  // two extensions go
        {"/w/a.b/net.x.y.z", "/w/a.b/Davrek/net.x.dpi", "/w/a.b/Davrek/net.x.kor"},
    };
    for (const auto& c : cases) {
        // The expected folder is cut at the last '/', so the dot in a.b has no effect on it.
        EXPECT_EQ(dosTestFolder(c.chosen), std::string(c.chosen).substr(0, std::string(c.chosen).rfind('/') + 1) +
                                               "Davrek/");
        EXPECT_EQ(dosTestDpiPath(c.chosen), c.dpi) << c.chosen;
        EXPECT_EQ(dosTestKorPath(dosTestDpiPath(c.chosen)), c.kor) << c.chosen;
    }
}

TEST(ExportTargets, DavrekFolderIsCreatedAndAnExistingOneIsNoError) {
    filetest::TempDir dir;
    const std::string chosen = dir.file("net.kor");
    createDosTestFolder(chosen);
    EXPECT_TRUE(std::filesystem::is_directory(dir.file("Davrek")));
    // The second call meets the folder made by the first and must neither throw nor remove it.
    createDosTestFolder(chosen);
    EXPECT_TRUE(std::filesystem::is_directory(dir.file("Davrek")));
}

TEST(ExportTargets, CadDialogTitles) {
    EXPECT_EQ(cp1251::toUtf8(cadDialogTitle(EXPORT_CAD)), "Извеждане на CAD файл: ");
    EXPECT_EQ(cp1251::toUtf8(cadDialogTitle(EXPORT_SCRIPT)), "Извеждане на SCRIPT файл за AutoCAD: ");
}

TEST(ExportTargets, CadDialogExtentOfRegisterOrNetwork) {
    auto s = newStore();
    CadDialogExtent e = cadDialogExtent(*s);  // nothing at all
    // With no points at all there is no extent, and -1e9 marks that; callers must not take it for
    // a length.
    EXPECT_EQ(e.dX, -1e9);
    EXPECT_EQ(e.dY, -1e9);

    // The points differ by 250 m in X and 200 m in Y. They stay in the register when the network
    // is added below, so the figures show which source was used.
    addRegisterPoint(*s, makeRegisterNumber(1, 0, 1), 4700100.0, 8500200.0);
    addRegisterPoint(*s, makeRegisterNumber(1, 0, 2), 4700350.0, 8500000.0);
    e = cadDialogExtent(*s);
    EXPECT_DOUBLE_EQ(e.dX, 250.0);
    EXPECT_DOUBLE_EQ(e.dY, 200.0);

    Network net;
    net.points = {{makePointNumber(5, 1, 1), 100.0, 1000.0, 0.0, 0},
                  {makePointNumber(5, 1, 2), 160.0, 1010.0, 0.0, 0}};
    net.into(*s);
    // One finished adjustment is enough: stage 3 in plan or in height selects the network, 60 by
    // 10 m, while 2 and 2 still give the register.
    const struct {
        int plan, height;
        double dX, dY;
    } stages[] = {{2, 2, 250.0, 200.0}, {3, 0, 60.0, 10.0}, {0, 3, 60.0, 10.0}};
    for (const auto& c : stages) {
        s->planStage = c.plan;
        s->heightStage = c.height;
        e = cadDialogExtent(*s);
        EXPECT_DOUBLE_EQ(e.dX, c.dX) << c.plan << c.height;
        EXPECT_DOUBLE_EQ(e.dY, c.dY) << c.plan << c.height;
    }
}
