/*
 * Runs runExport end to end against a temporary folder and checks three outcomes: the bytes left
 * on disk, what the Host recorded, and the returned flag. Each run builds a fresh project, sets an
 * ExportRequest with a type and a target, and passes both in with a Host that supplies the answer
 * to a question and collects errors, questions and written-file notices. Success, a declined
 * question, a refused target, a failed write and an unfinished calculation are told apart by
 * combining these, since the flag alone does not separate success from a declined question.
 */
#include "files/ExportTestSupport.h"
#include "pelox/files/ExportRun.h"
#include "pelox/files/ExportTargets.h"

#include <filesystem>

using namespace exporttest;

namespace {

// Smallest project that the exports here accept without a question or an error. Both stages stand
// at 3; tests lower them afterwards to reach the other branches. The register point repeats the
// coordinates of the network point.
std::unique_ptr<ProjectStore> adjustedProject() {
    auto s = newStore();
    s->commDat.object = cp1251::fromUtf8("Тест");
    Network net;
    net.points = {{makePointNumber(5, 1, 1), 4700000.0, 8500000.0, 500.0, 3}};
    net.into(*s);
    s->planStage = 3;
    s->heightStage = 3;
    addRegisterPoint(*s, makeRegisterNumber(1, 0, 1), 4700000.0, 8500000.0);
    return s;
}

}  // namespace

TEST(ExportRun, EachFormatReachesItsWriterAndIsRemembered) {
    const struct {
        int type;
        const char* start;  // UTF-8
    } cases[] = {{EXPORT_DPI_DOS, "Обект: PELOX - Тест\n"}, {EXPORT_DPI, "ОБЕКТ: Тест\n Parm"},
                 {EXPORT_KOR, "ОБЕКТ: Тест\nPar korsys"},     {EXPORT_REGISTER, "Обект: PELOX - Тест\n Номер"},
                 {EXPORT_CAD, "HEADER\nVERSION 2.00\n"},       {EXPORT_SCRIPT, "line 0.0,0.0 1.0,1.0\n"},
                 {EXPORT_SDR, "00EDSDR33"}};
    // Store, folder and host are rebuilt for every format, so the single notice expected below can
    // only come from this run and no output of an earlier format can satisfy the check.
    for (const auto& c : cases) {
        auto s = adjustedProject();
        filetest::TempDir dir;
        Host host;
        ExportRequest r;
        r.type = c.type;
        r.target = dir.file("out");
        r.windowTitle = cp1251::fromUtf8("PELOX - Тест");
        EXPECT_TRUE(runExport(*s, r, host)) << c.type;
        EXPECT_TRUE(host.errors.empty());
        // Done, and said so once, naming the file.
        EXPECT_EQ(host.written, std::vector<std::vector<std::string>>{{r.target}}) << c.type;
        // With a start position of 0, rfind can match only at the very beginning, so this is a
        // prefix test; the rest of the file is not compared.
        EXPECT_EQ(filetest::readBytes(r.target).rfind(file(c.start), 0), 0u) << c.type;
    }
}

TEST(ExportRun, DeclinedWriterLeavesTheFileAsItWasAndTheFormatIsRemembered) {
    // The coordinate writer asks whether to go on without the heights; No
    // writes nothing: a file of an earlier export keeps every byte, and
    // where there was none, none is made.
    for (const bool existed : {true, false}) {
        SCOPED_TRACE(existed ? "an earlier export" : "no file");
        auto s = adjustedProject();
        // Plan stage 3 with height stage 2 is the combination that leads to the question; with
        // both at 3 the writer goes ahead unasked.
        s->heightStage = 2;
        filetest::TempDir dir;
        Host host;
        host.answer = false;
        ExportRequest r;
        r.type = EXPORT_KOR;
        r.target = dir.file("net.kor");
        const std::string earlier = "earlier export\r\n";
        if (existed) filetest::writeBytes(r.target, earlier);
        // Declining is not a failure: the result is true although nothing was written, and only
        // the empty written list below shows the difference.
        EXPECT_TRUE(runExport(*s, r, host));
        EXPECT_EQ(host.questions.size(), 1u);
        EXPECT_EQ(std::filesystem::exists(r.target), existed);
        if (existed) {
            EXPECT_EQ(filetest::readBytes(r.target), earlier);
        }
        // Counting directory entries catches a leftover temporary file whatever its name: one
        // entry if the earlier export was there, otherwise none.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), std::filesystem::directory_iterator()),
                  existed ? 1 : 0);  // no temporary left behind
        EXPECT_TRUE(host.written.empty());  // declined: nothing said to be done
    }
}

TEST(ExportRun, TargetThatCannotBeCreatedIsReportedAndNotRemembered) {
    auto s = adjustedProject();
    filetest::TempDir dir;
    Host host;
    ExportRequest r;
    r.type = EXPORT_SDR;
    // The parent folder "missing" is never made, so the failure comes at creation, before any data
    // is written.
    r.target = dir.file("missing/net.sdr");
    EXPECT_FALSE(runExport(*s, r, host));
    ASSERT_EQ(host.errors.size(), 1u);
    EXPECT_EQ(host.errors[0],
              " Грешка!|!!!Не се създава файла:\n" + r.target + "\nПричина: файлът или папката не съществуват.");
}

TEST(ExportRun, ReadOnlyTargetIsRefusedAndKeptWhileAWritableOneIsReplaced) {
    // The rename of the temporary file would replace a read-only file (the
    // folder allows it): the export asks first. The writable file beside it
    // is the road the refusal must leave open.
    for (const bool readOnly : {true, false}) {
        SCOPED_TRACE(readOnly ? "read-only" : "writable");
        for (const int type : {EXPORT_DPI_DOS, EXPORT_DPI, EXPORT_SDR}) {
            auto s = adjustedProject();
            filetest::TempDir dir;
            Host host;
            ExportRequest r;
            r.type = type;
            r.target = dir.file("net.out");
            const std::string earlier = "earlier export\r\n";
            filetest::writeBytes(r.target, earlier);
            // Without a further option, permissions() replaces the whole mode, so owner read is
            // the only bit left.
            if (readOnly) std::filesystem::permissions(r.target, std::filesystem::perms::owner_read);
            EXPECT_EQ(runExport(*s, r, host), !readOnly) << type;
            if (readOnly) {
                // ASSERT leaves the test when the count is wrong, which keeps errors[0] from being
                // read out of an empty vector.
                ASSERT_EQ(host.errors.size(), 1u) << type;
                EXPECT_EQ(host.errors[0], " Грешка!|!!!Не се създава файла:\n" + r.target + "\nняма право за запис");
                EXPECT_EQ(filetest::readBytes(r.target), earlier);
                EXPECT_TRUE(host.written.empty());
            } else {
                EXPECT_TRUE(host.errors.empty()) << type;
                // Only the replacement is proved here; the opening text of these three formats is
                // checked in the first test.
                EXPECT_NE(filetest::readBytes(r.target), earlier);
            }
            EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                                    std::filesystem::directory_iterator()),
                      1);  // no temporary left behind
        }
    }
}

TEST(ExportRun, FailedWriteIsReportedAndNotRemembered) {
    // On Linux this device opens normally and fails each write with "no space left", which gets
    // past target creation and exercises the write error. Systems without it skip the test.
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    auto s = adjustedProject();
    Host host;
    ExportRequest r;
    r.type = EXPORT_SDR;
    r.target = "/dev/full";
    EXPECT_FALSE(runExport(*s, r, host));
    ASSERT_EQ(host.errors.size(), 1u);
    // The file system names no cause for a full disk it has not run out of.
    EXPECT_EQ(host.errors[0].rfind(" Грешка!|!!!Грешка при запис на файла:\n/dev/full\nПричина: ", 0), 0u)
        << host.errors[0];
    EXPECT_TRUE(host.written.empty());
}

TEST(ExportRun, TypeOutsideTheListWritesNothing) {
    auto s = adjustedProject();
    filetest::TempDir dir;
    Host host;
    ExportRequest r;
    r.type = 8;
    r.target = dir.file("x");
    EXPECT_FALSE(runExport(*s, r, host));
    // The refusal has to come before the target is opened, or an empty file would remain.
    EXPECT_FALSE(std::filesystem::exists(r.target));
}

TEST(ExportRun, DosTestPairInTheDavrekFolder) {
    // A null error means the export goes through, and remembered is the expected return value. In
    // the second row plan 3, height 2 and answer No give true with only the .dpi written. In the
    // last row plan 2 stops everything, even though the answer would be Yes.
    const struct {
        int plan, height;
        bool answer;
        bool remembered;
        bool korWritten;
        const char* error;
    } cases[] = {
        {3, 3, true, true, true, nullptr},
        {3, 2, false, true, false, nullptr},  // the coordinate writer asks; declined: no .kor
        {3, 2, true, true, true, nullptr},
        {2, 2, true, false, false, "PELOX|Не са извършени всички изчисления!"},
    };
    for (const auto& c : cases) {
        auto s = adjustedProject();
        s->planStage = c.plan;
        s->heightStage = c.height;
        filetest::TempDir dir;
        Host host;
        host.answer = c.answer;
        ExportRequest r;
        r.type = EXPORT_DOS_TEST;
        // Only the folder and the stem are used: net.txt becomes Davrek/net.dpi and Davrek/net.kor
        // below the target's folder.
        r.target = dir.file("net.txt");  // the chosen extension plays no part
        EXPECT_EQ(runExport(*s, r, host), c.remembered) << c.plan << c.height << c.answer;
        // Both files are read before it is known whether they exist, so readBytes must cope with a
        // missing path; the contents are used only in rows that expect the file.
        const std::string dpi = filetest::readBytes(dir.file("Davrek/net.dpi"));
        const std::string kor = filetest::readBytes(dir.file("Davrek/net.kor"));
        if (c.error) {
            EXPECT_TRUE(host.written.empty());
            ASSERT_EQ(host.errors.size(), 1u);
            EXPECT_EQ(host.errors[0], c.error);
            EXPECT_FALSE(std::filesystem::exists(dir.file("Davrek/net.dpi")));
            EXPECT_FALSE(std::filesystem::exists(dir.file("Davrek/net.kor")));
            continue;
        }
        EXPECT_TRUE(host.errors.empty());
        std::vector<std::string> done = {dir.file("Davrek/net.dpi")};
        if (c.korWritten) done.push_back(dir.file("Davrek/net.kor"));
        // The pair is announced in one notice with the .dpi first, not in one notice per file.
        EXPECT_EQ(host.written, std::vector<std::vector<std::string>>{done});
        // The two files differ in code page. "Тест" starts with 92 A5 in both, but its last two
        // letters are B1 B2 in MIK and E1 E2 in the OEM page, so these bytes reveal a swapped
        // conversion.
        EXPECT_EQ(dpi.rfind("\x8E\x81\x85\x8A\x92: \x92\xA5\xB1\xB2\r\n", 0), 0u);  // MIK
        if (c.korWritten)
            EXPECT_EQ(kor.rfind("\x8E\x81\x85\x8A\x92: \x92\xA5\xE1\xE2\r\n", 0), 0u);  // OEM
        else
            EXPECT_FALSE(std::filesystem::exists(dir.file("Davrek/net.kor")));
    }
}
