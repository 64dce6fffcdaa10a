/*
 * Checks how a project goes from a ProjectStore and the code table into a settings text on disk
 * and back, and which files are refused. The ProjectFile tests share a fixture with a new store, a
 * reset code table and a temporary folder; the encoding tests make their own store and folder.
 * Files are made by writeProjectFile or laid down as raw bytes, then read by readProjectFile, and
 * the store, codes, file list and warnings are compared. The codes are reached through free
 * functions and not through the store, so a test must reset or overwrite them to prove that they
 * came from a file.
 */
#include "pelox/files/ProjectFile.h"

#include "files/FileTestSupport.h"
#include "pelox/platform/Cp1251.h"
#include "pelox/platform/StockTexts.h"
#include "pelox/store/CodeTable.h"
#include "pelox/store/PointNumbers.h"
#include "pelox/store/PointTexts.h"
#include "pelox/store/ProjectStore.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using filetest::TempDir;

// A new store alone would not give a test a fresh start, because code entries outlive it. The
// table is therefore reset before the test for its own sake, and after it so that codes set here
// do not reach tests that follow.
class ProjectFile : public ::testing::Test {
protected:
    void SetUp() override {
        initCodeTable();
        store = std::make_unique<ProjectStore>();
    }
    void TearDown() override { initCodeTable(); }

    std::unique_ptr<ProjectStore> store;
    TempDir dir;
};

// "Локална" in cp1251: Л CB, о EE, к EA, а E0, л EB, н ED, а E0.
const char* const LOCAL_ESCAPED = "\"\\xCB\\xEE\\xEA\\xE0\\xEB\\xED\\xE0\"";

// Pins the file byte for byte, so that section order, key order, CRLF line ends and the blank line
// after a section cannot shift unnoticed. Values are quoted only where they need it: ACME and
// Demo.pxd stand bare, while a space, a line feed or a byte such as E0 brings quotes.
TEST_F(ProjectFile, WritesTheDocumentedText) {
    store->commDat.comment = "l1\nl2";
    store->commDat.object = "\xE0\xE1";  // аб
    store->commDat.user = "Ivan Petrov";
    store->commDat.date = "05.03.2026\xE3.";  // г
    store->commDat.executor = "";
    store->commDat.client = "ACME";
    store->koorDat = makeKoorDat(planSystemLocal(), 0, heightSystemLocal());
    // The two user codes become one CODES value with a line feed after each, the last included;
    // the empty entries after 7 add nothing.
    setCodeEntry(6, "\xE0\xE1");  // аб
    setCodeEntry(7, "\xE2\xE3");  // вг
    // Names are written under keys counted from 1, so Current=1 points to Demo.pxd, and BrFiles is
    // the number of names.
    DataFileListEntries list{{"Demo.pxd", "/srv/other data.pxd"}, 1};

    const std::string path = dir.file("Demo.plx");
    ASSERT_TRUE(writeProjectFile(*store, path, list).ok());
    const std::string expected = std::string() +
        "[Project]\r\n"
        "VERSION=1.0.2\r\n"
        "COMMENT=\"l1\\nl2\"\r\n"
        "OBEKT=\"\\xE0\\xE1\"\r\n"
        "USER=\"Ivan Petrov\"\r\n"
        "PROJECT_DATA=\"05.03.2026\\xE3.\"\r\n"
        "COMPANY=\r\n"
        "CLIENT=ACME\r\n"
        "\r\n"
        "[Koor_systems]\r\n"
        "PLAN_SYSTEM=" + LOCAL_ESCAPED + "\r\n"
        "ZONE=0\r\n"
        "VIS_SYSTEM=" + LOCAL_ESCAPED + "\r\n"
        "\r\n"
        "[USER CODES]\r\n"
        "CODES=\"\\xE0\\xE1\\n\\xE2\\xE3\\n\"\r\n"
        "\r\n"
        "[Data_Files]\r\n"
        "Current=1\r\n"
        "1=Demo.pxd\r\n"
        "2=\"/srv/other data.pxd\"\r\n"
        "BrFiles=2\r\n"
        "\r\n";
    EXPECT_EQ(filetest::readBytes(path), expected);
}

TEST_F(ProjectFile, ReadsBackWhatItWrote) {
    CommDat c;
    // Quotes, a backslash, a tab, both kinds of line end and high bytes share one value, so that a
    // single lost or doubled escape shows as a difference.
    c.comment = "He said \"go\"\\ \tnow\nand then\r\n\xC0\xC1 it's";
    // The outer spaces survive only because a value with spaces is quoted; a bare value ends at
    // its first space.
    c.object = "  padded  ";
    c.user = "\x01\x7f\xff";
    c.date = "01.02.2003\xE3.";
    c.executor = "";
    c.client = "x=y;#z";
    store->commDat = c;
    store->koorDat = makeKoorDat(planSystem1970(), 7, heightSystemBlackSea());
    // Distinct letters fill the whole user range, entry 6 with 'G', entry 7 with 'H' and so on, so
    // a shift by one entry would show.
    for (int i = FIRSTUSERCODE; i < MAXCODE; ++i) setCodeEntry(i, std::string(1, static_cast<char>('A' + i)));
    const DataFileListEntries list{{"a.pxd", "b c.pxd", "\xE4.pxd"}, 3};
    const std::string path = dir.file("p.plx");
    ASSERT_TRUE(writeProjectFile(*store, path, list).ok());

    // Without this reset the codes compared below would still be those set above, and the test
    // would pass even if the reader took none from the file.
    initCodeTable();
    auto other = std::make_unique<ProjectStore>();
    DataFileListEntries read;
    std::vector<std::string> warnings;
    ASSERT_TRUE(readProjectFile(*other, path, read, warnings).ok());
    EXPECT_TRUE(warnings.empty());
    EXPECT_EQ(other->commDat.comment, c.comment);
    EXPECT_EQ(other->commDat.object, c.object);
    EXPECT_EQ(other->commDat.user, c.user);
    EXPECT_EQ(other->commDat.date, c.date);
    EXPECT_EQ(other->commDat.executor, c.executor);
    EXPECT_EQ(other->commDat.client, c.client);
    // The file holds only the two system names and the zone; the limits checked after them are
    // worked out on reading.
    EXPECT_EQ(other->koorDat.planSystem, planSystem1970());
    EXPECT_EQ(other->koorDat.zone, 7);
    EXPECT_EQ(other->koorDat.heightSystem, heightSystemBlackSea());
    // Zone 7 of the 1970 system: 4580, 4860, 9400, 9800 km.
    EXPECT_EQ(other->koorDat.Xmin, 4580);
    EXPECT_EQ(other->koorDat.Xmax, 4860);
    EXPECT_EQ(other->koorDat.Ymin, 9400);
    EXPECT_EQ(other->koorDat.Ymax, 9800);
    for (int i = FIRSTUSERCODE; i < MAXCODE; ++i) EXPECT_EQ(std::string(codeText(i)), std::string(1, static_cast<char>('A' + i)));
    EXPECT_EQ(read.names, list.names);
    EXPECT_EQ(read.current, 3);

    // Saving what was opened gives the same file.
    const std::string again = dir.file("again.plx");
    ASSERT_TRUE(writeProjectFile(*other, again, read).ok());
    EXPECT_EQ(filetest::readBytes(again), filetest::readBytes(path));
}

TEST_F(ProjectFile, LongCommentIsCutAtTheCapAndSurvivesReopening) {
    // Letters escape to 4 bytes, the line feeds to 2: every 50 characters take
    // 49 * 4 + 2 = 198 bytes, so 500 characters take 1980 and four more letters
    // reach 1996, where the writer stops: 504 characters are kept.
    std::string comment;
    for (int i = 0; i < 600; ++i) comment += (i % 50 == 49) ? '\n' : static_cast<char>(0xE0 + i % 32);
    store->commDat.comment = comment;
    // Plain letters take one byte each, so this value stops at exactly 1995, while the comment
    // runs one byte past because an escape is not split.
    store->commDat.object = std::string(2500, 'o');
    const std::string path = dir.file("long.plx");
    ASSERT_TRUE(writeProjectFile(*store, path, {}).ok());

    DataFileListEntries read;
    std::vector<std::string> warnings;
    ASSERT_TRUE(readProjectFile(*store, path, read, warnings).ok());
    EXPECT_TRUE(warnings.empty());
    EXPECT_EQ(store->commDat.comment, comment.substr(0, 504));
    EXPECT_EQ(store->commDat.object, std::string(1995, 'o'));
}

// A file with a single entry must still reset what the previous project left: the reader does not
// merge into the old store, code table or list.
TEST_F(ProjectFile, MissingEntriesTakeTheirDefaults) {
    setCodeEntry(6, "xy");
    setCodeEntry(7, "zw");
    store->commDat.object = "old";
    const std::string path = dir.file("bare.plx");
    filetest::writeBytes(path, "[Project]\nOBEKT=site\n");
    DataFileListEntries read{{"stale"}, 5};
    std::vector<std::string> warnings;
    ASSERT_TRUE(readProjectFile(*store, path, read, warnings).ok());
    EXPECT_EQ(store->commDat.object, "site");
    EXPECT_EQ(store->commDat.comment, "");
    // Unlike the comment, which falls back to empty text, the date falls back to the current day.
    EXPECT_EQ(store->commDat.date, todayDateText());
    EXPECT_EQ(store->koorDat.planSystem, cp1251::fromUtf8("Локална"));
    EXPECT_EQ(store->koorDat.heightSystem, cp1251::fromUtf8("Локална"));
    EXPECT_EQ(store->koorDat.zone, 0);
    EXPECT_EQ(store->koorDat.Xmin, 0);
    EXPECT_EQ(store->koorDat.Xmax, 5000);
    EXPECT_EQ(store->koorDat.Ymin, 0);
    EXPECT_EQ(store->koorDat.Ymax, 9999);
    // The previous project's prefixes do not carry over.
    EXPECT_EQ(codeCount(), 6);
    // Entries 0 to 5 make up the count of 6; user codes begin at 6, so the first of them must be
    // empty again.
    EXPECT_STREQ(codeText(6), "");
    EXPECT_TRUE(read.names.empty());
    EXPECT_EQ(read.current, 0);
}

// What the reader takes from CODES, the writer writes back: a second read of
// the saved text gives the same entries and the same file text.
TEST_F(ProjectFile, CodesAreReadUpToTheFirstEmptyLineAndEntry19AndComeBackTheSame) {
    using namespace std::string_literals;
    // Each row gives a CODES value and what it must produce. Two characters of a code are kept, so
    // "long" becomes "lo" without a warning; the empty line ends the list, so "zz" is not taken; a
    // last code with no line feed still counts. Sixteen codes fill only the 14 entries from 6 to
    // 19.
    struct Case {
        std::string codes;
        std::vector<std::string> expected;  // entries 6, 7, ...
        std::size_t warnings;
    } cases[] = {
        {"ab\ncd\n", {"ab", "cd"}, 0},
        {"a\nlong\n\nzz\n", {"a", "lo"}, 0},
        {"last", {"la"}, 0},
        {"", {}, 0},
        {"01\n02\n03\n04\n05\n06\n07\n08\n09\n10\n11\n12\n13\n14\n15\n16\n",
         {"01", "02", "03", "04", "05", "06", "07", "08", "09", "10", "11", "12", "13", "14"}, 0},
        // A code starting with NUL keeps its entry under a stand-in no other entry holds.
        {"\0a\nbc\n"s, {"?A", "bc"}, 1},
        {"ab\n\0\n\0\0\ncd\n"s, {"ab", "?A", "?B", "cd"}, 2},
        {"?A\n\0\n"s, {"?A", "?B"}, 1},
        {"a\0\nb\0c\n"s, {"a", "b"}, 0},  // a NUL after the first byte ends the entry
        {"\r\n \n\x7F\xFF\n", {"\r", " ", "\x7F\xFF"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.codes));
        // The filler proves that entries past the end of the list are emptied and not merely left
        // alone.
        for (int i = FIRSTUSERCODE; i < MAXCODE; ++i) setCodeEntry(i, "qq");
        SettingsText s;
        s.writeText("USER CODES", "CODES", c.codes);
        std::vector<std::string> warnings;
        applyProjectSettings(s, *store, "p.plx", warnings);
        for (int i = FIRSTUSERCODE; i < MAXCODE; ++i) {
            const std::size_t k = static_cast<std::size_t>(i - FIRSTUSERCODE);
            EXPECT_EQ(std::string(codeText(i)), k < c.expected.size() ? c.expected[k] : "") << "entry " << i;
        }
        ASSERT_EQ(warnings.size(), c.warnings);
        if (c.warnings) {
            EXPECT_EQ(warnings[0].rfind("p.plx: потребителски код ", 0), 0u) << warnings[0];
        }

        const std::string saved = makeProjectSettings(*store, {}).serialize();
        std::vector<std::string> again;
        applyProjectSettings(SettingsText::parse(saved, "p.plx", again), *store, "p.plx", again);
        EXPECT_TRUE(again.empty());
        for (std::size_t k = 0; k < c.expected.size(); ++k)
            EXPECT_EQ(std::string(codeText(FIRSTUSERCODE + static_cast<int>(k))), c.expected[k]);
        EXPECT_EQ(makeProjectSettings(*store, {}).serialize(), saved);
    }
}

// The type digits of a point index the code table: a damaged code must not
// move the codes after it, in memory or in the next save.
TEST_F(ProjectFile, DamagedCodeKeepsEveryPointsName) {
    const std::string path = dir.file("nul.plx");
    filetest::writeBytes(path, "[USER CODES]\r\nCODES=\"\\x00x\\nbc\\nde\\n\"\r\n");
    // The first argument picks the code entry: 6 is the damaged code, 7 is bc and 8 is de. If the
    // damaged one were dropped, bc would slide to entry 6 and the number built with 7 would read
    // de12.
    const std::uint32_t damaged = makeRegisterNumber(6, 0, 12), bc = makeRegisterNumber(7, 0, 12),
                        de = makeRegisterNumber(8, 0, 12);
    // The first pass reads the damaged file and ends by saving over it; the second reads that
    // save, where ?A is a normal code and brings no warning.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "read" : "saved and read again");
        DataFileListEntries list;
        std::vector<std::string> warnings;
        ASSERT_TRUE(readProjectFile(*store, path, list, warnings).ok());
        EXPECT_EQ(registerNumberText(bc), "bc12");
        EXPECT_EQ(registerNumberText(de), "de12");
        EXPECT_EQ(registerNumberText(damaged), "?A12");
        ASSERT_EQ(warnings.size(), pass == 0 ? 1u : 0u);
        if (pass == 0) {
            // The message counts codes from 1, so its code 1 is entry 6.
            EXPECT_NE(warnings[0].find("код 1 е повреден"), std::string::npos) << warnings[0];
        }
        ASSERT_TRUE(writeProjectFile(*store, path, list).ok());
    }
}

TEST_F(ProjectFile, ZoneInHexAndBadLinesGiveWarningsButTheReadSucceeds) {
    const std::string path = dir.file("w.plx");
    filetest::writeBytes(path,
                         "[Koor_systems]\r\n"
                         "ZONE=0x5\r\n"
                         "PLAN_SYSTEM=\"\\xCA\\xEE\\xEE\\xF0\\xE4\\xE8\\xED\\xE0\\xF2\\xED\\xE0 \\xF1\\xE8\\xF1\\xF2"
                         "\\xE5\\xEC\\xE0 - 1970\\xE3.\"\r\n"
                         "[Project\r\n"
                         "COMMENT=\"open\r\n");
    DataFileListEntries read;
    std::vector<std::string> warnings;
    ASSERT_TRUE(readProjectFile(*store, path, read, warnings).ok());
    const std::vector<std::string> expected = {path + ":4: illegal section name.\n",
                                               path + ":5: error parsing value.\n"};
    EXPECT_EQ(warnings, expected);
    EXPECT_EQ(store->koorDat.planSystem, planSystem1970());
    EXPECT_EQ(store->koorDat.zone, 5);
    // Zone 5 of the 1970 system: 4460, 4740, 9380, 9780 km.
    EXPECT_EQ(store->koorDat.Xmin, 4460);
    EXPECT_EQ(store->koorDat.Ymax, 9780);
    EXPECT_EQ(store->commDat.comment, "");
}

TEST_F(ProjectFile, DataFileListIsBoundedByItsKeys) {
    SettingsText s;
    // The count claims a thousand million names, but the section has four keys, so the list stops
    // at four. Without that bound a damaged count would make the reader build a huge list.
    s.writeInt("Data_Files", "BrFiles", 1000000000);
    s.writeText("Data_Files", "1", "a.pxd");
    s.writeText("Data_Files", "3", "c.pxd");
    s.writeInt("Data_Files", "Current", 3);
    const DataFileListEntries list = readDataFileList(s);
    const std::vector<std::string> expected = {"a.pxd", "", "c.pxd", ""};  // four entries in the section
    EXPECT_EQ(list.names, expected);
    // The missing names 2 and 4 stay as empty texts; if the gaps were closed, position 3 would no
    // longer be c.pxd.
    EXPECT_EQ(list.current, 3);
}

TEST_F(ProjectFile, UpdatingTheListKeepsTheRestOfTheFile) {
    store->commDat.object = "site";
    const std::string path = dir.file("u.plx");
    ASSERT_TRUE(writeProjectFile(*store, path, {{"a.pxd", "b.pxd", "c.pxd"}, 2}).ok());
    std::vector<std::string> warnings;
    // No store is passed, so the other sections must come through from the file itself.
    ASSERT_TRUE(updateProjectFileList(path, {{"x.pxd", "y.pxd"}, 0}, warnings).ok());

    const std::string text = filetest::readBytes(path);
    EXPECT_NE(text.find("OBEKT=site\r\n"), std::string::npos);
    // Keys are replaced where they stand, so the third name of the old list is left in the text.
    // BrFiles=2 keeps the reader from taking it.
    EXPECT_NE(text.find("[Data_Files]\r\nCurrent=0\r\n1=x.pxd\r\n2=y.pxd\r\n3=c.pxd\r\nBrFiles=2\r\n"), std::string::npos);
    DataFileListEntries read;
    ASSERT_TRUE(readProjectFile(*store, path, read, warnings).ok());
    EXPECT_EQ(read.names, (std::vector<std::string>{"x.pxd", "y.pxd"}));
    EXPECT_EQ(read.current, 0);
}

// The store, the code table and the list get known values first, so that a partial change by a
// failed call would show.
TEST_F(ProjectFile, FailuresReturnTheirMessagesAndChangeNothing) {
    store->commDat.object = "kept";
    setCodeEntry(6, "kk");
    const std::string missing = dir.file("none.plx");
    DataFileListEntries list{{"keep.pxd"}, 1};
    std::vector<std::string> warnings;

    FileResult r = readProjectFile(*store, missing, list, warnings);
    EXPECT_EQ(r.status, FileStatus::CannotOpen);
    EXPECT_EQ(r.message.box, MessageKind::Error);
    EXPECT_EQ(cp1251::toUtf8(r.message.caption), "Грещка при четене на файла!");
    EXPECT_EQ(r.message.utf8Text(), "Не може да бъде прочетен файла: " + missing + ".");
    EXPECT_EQ(store->commDat.object, "kept");
    EXPECT_STREQ(codeText(6), "kk");
    EXPECT_EQ(list.names.size(), 1u);

    // Updating needs a file that is already there: the call fails and must not create one.
    r = updateProjectFileList(missing, list, warnings);
    EXPECT_EQ(r.status, FileStatus::CannotOpen);
    EXPECT_FALSE(filetest::fs::exists(missing));

    const std::string intoNowhere = dir.file("no/such/folder/p.plx");
    r = writeProjectFile(*store, intoNowhere, list);
    EXPECT_EQ(r.status, FileStatus::CannotWrite);
    EXPECT_EQ(cp1251::toUtf8(r.message.caption), "Грешка при запис на файл");
    EXPECT_EQ(r.message.utf8Text(), "Не може да бъде записан файла: " + intoNowhere + "!");
}

}  // namespace

namespace {

// A project file an editor saved as UTF-8 reads as the same project as the
// cp1251 file; one that cannot be read right is refused and leaves the store.
TEST(ProjectFileEncoding, Utf8FileReadsAsItsCp1251TwinAndBadFilesAreRefused) {
    filetest::TempDir dir;
    const std::string body = "[Project]\r\nOBEKT=\"Примерна мрежа\"\r\n[Koor_systems]\r\n"
                             "PLAN_SYSTEM=\"Координатна система - 1970г.\"\r\nZONE=5\r\n";
    // Rows that open must give the same object, plan system and zone. One letter outside cp1251
    // refuses the whole file, though it stands in section X, away from the project's entries. The
    // last row has the sections in the other order and bare line feeds.
    struct Case {
        const char* what;
        std::string bytes;
        bool opens;
    } const cases[] = {
        {"cp1251", cp1251::fromUtf8(body), true},
        {"UTF-8", body, true},
        {"UTF-8 with its mark", "\xEF\xBB\xBF" + body, true},
        {"UTF-8 with a letter cp1251 lacks", body + "[X]\r\nY=\"中\"\r\n", false},
        {"empty", "", false},
        {"blank lines only", "\r\n \r\n", false},
        {"no section", "just a line\r\n", false},
        {"another program's settings", "[Desktop Entry]\r\nName=Notes\r\n", false},
        {"the plan system alone", "[Koor_systems]\nPLAN_SYSTEM=\"Координатна система - 1970г.\"\nZONE=5\n"
                                  "[Project]\nOBEKT=\"Примерна мрежа\"\n", true},
    };
    for (const Case& c : cases) {
        // Each row gets a new store with a known object, so a refused file can be seen to leave it
        // alone and one row's result cannot pass for the next.
        auto store = std::make_unique<ProjectStore>();
        store->commDat.object = "kept";
        const std::string path = dir.file("p.plx");
        filetest::writeBytes(path, c.bytes);
        DataFileListEntries list;
        std::vector<std::string> warnings;
        const FileResult r = readProjectFile(*store, path, list, warnings);
        EXPECT_EQ(r.ok(), c.opens) << c.what;
        if (c.opens) {
            EXPECT_EQ(store->commDat.object, cp1251::fromUtf8("Примерна мрежа")) << c.what;
            EXPECT_EQ(store->koorDat.planSystem, planSystem1970()) << c.what;
            EXPECT_EQ(store->koorDat.zone, 5) << c.what;
        } else {
            EXPECT_EQ(store->commDat.object, "kept") << c.what;
            EXPECT_EQ(r.message.box, MessageKind::Error) << c.what;
            EXPECT_NE(r.message.utf8Text().find(path), std::string::npos) << c.what;
        }
    }
}

// Junk lines of a project file are warnings the caller shows in a box: each
// in Bulgarian once put through the table, none written anywhere by the
// reader itself.
TEST(ProjectFileEncoding, JunkLinesGiveWarningsThatReadInBulgarian) {
    filetest::TempDir dir;
    const std::string path = dir.file("junk.plx");
    filetest::writeBytes(path, "junk one\r\njunk two\r\n[\r\n\"quoted\r\n[Project]\r\nOBEKT=site\r\nCOMMENT=\"open\r\n");
    auto store = std::make_unique<ProjectStore>();
    DataFileListEntries list;
    std::vector<std::string> warnings;
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    ASSERT_TRUE(readProjectFile(*store, path, list, warnings).ok());
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(store->commDat.object, "site");
    ASSERT_EQ(warnings.size(), 5u);
    for (const std::string& w : warnings) {
        const std::string shown = projectWarningBulgarian(w);
        EXPECT_EQ(shown.substr(0, path.size() + 1), path + ":") << shown;
        // The search starts past the path, so a colon inside it cannot mislead: the first match is
        // the one after the line number, and the 2 steps over it.
        const std::string what = shown.substr(shown.find(": ", path.size()) + 2);
        // A message left in English would hold small Latin letters. The path had to be cut off
        // first because it holds them too.
        EXPECT_EQ(what.find_first_of("abcdefghijklmnopqrstuvwxyz"), std::string::npos) << shown;
    }
}

// A settings file of another program under a project's name is never taken
// for a project, nor written over by one; a blank file may become one.
TEST(ProjectFileEncoding, FileOfAnotherProgramIsNeitherReadNorWritten) {
    filetest::TempDir dir;
    const std::string notes = "[Desktop Entry]\nName=Notes\n";
    const std::string path = dir.file("notes.plx");
    filetest::writeBytes(path, notes);
    auto store = std::make_unique<ProjectStore>();
    DataFileListEntries list{{"a.pxd"}, 1};
    std::vector<std::string> warnings;

    FileResult r = readProjectFile(*store, path, list, warnings);
    EXPECT_EQ(r.status, FileStatus::CannotOpen);
    EXPECT_EQ(r.message.box, MessageKind::Error);
    const std::string refusal = "Файлът " + path + " не е проектен файл на PELOX";
    EXPECT_EQ(r.message.utf8Text().substr(0, refusal.size()), refusal);
    // The writer looks at what is already there before replacing it, so the status is CannotOpen
    // and not the CannotWrite of a folder that does not exist.
    r = writeProjectFile(*store, path, list);
    EXPECT_EQ(r.status, FileStatus::CannotOpen);
    EXPECT_EQ(r.message.utf8Text().substr(0, refusal.size()), refusal);
    EXPECT_FALSE(updateProjectFileList(path, list, warnings).ok());
    EXPECT_EQ(filetest::readBytes(path), notes);

    // A blank file is refused by the reader, yet may be written over, as it holds nothing of
    // another program.
    const std::string blank = dir.file("blank.plx");
    filetest::writeBytes(blank, "\r\n");
    ASSERT_TRUE(writeProjectFile(*store, blank, list).ok());
    EXPECT_TRUE(readProjectFile(*store, blank, list, warnings).ok());
}

}  // namespace
