/*
 * Checks reading and writing of .cnv files, whose lines pair a user code with a defined code after
 * a leading A. Test text is given in UTF-8 and stored as cp1251; readCnvFile then fills a
 * RecodeTable and collects messages. A code that is not found is reported and passed over, while a
 * malformed line stops the read. The code table has to be set up first, because the defined codes
 * are looked up in it.
 */
#include "pelox/files/RecodeTable.h"

#include "pelox/platform/Cp1251.h"
#include "pelox/store/CodeTable.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

namespace fs = std::filesystem;

class RecodeTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        initCodeTable();
        // The process id in the name keeps test runs going on at the same time out of each other's
        // folder.
        dir = fs::temp_directory_path() / ("pelox_cnv_" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string file(const std::string& name, const std::string& utf8Text) {
        const fs::path p = dir / name;
        // Binary mode keeps the mixture of LF and CRLF in the test texts as given.
        std::ofstream(p, std::ios::binary) << cp1251::fromUtf8(utf8Text);
        return p.string();
    }
    fs::path dir;
};

TEST_F(RecodeTableTest, ReadsAssociationsAndSkipsComments) {
    RecodeTable table;
    std::vector<FileMessage> messages;
    const std::string path = file("a.cnv", "A ka тт\r\n; a comment\nA kb пт\n");
    ASSERT_TRUE(readCnvFile(table, path, messages));
    EXPECT_TRUE(messages.empty());
    ASSERT_EQ(table.users.size(), 2u);
    EXPECT_EQ(table.users[0].userCode, "ka");
    EXPECT_EQ(cp1251::toUtf8(table.users[0].definedCode), "тт");
    EXPECT_EQ(cp1251::toUtf8(table.users[1].definedCode), "пт");
    EXPECT_TRUE(table.named);
    EXPECT_FALSE(table.modified);
    EXPECT_EQ(table.fileName, path);
}

TEST_F(RecodeTableTest, UnknownDefinedCodeAndRepeatedUserCodeAreReportedAndReadingGoesOn) {
    RecodeTable table;
    std::vector<FileMessage> messages;
    // zz is not in the code table, and the second kb repeats a user code. Both give the same
    // message, which names the defined code of the line passed over, and the read still succeeds.
    ASSERT_TRUE(readCnvFile(table, file("b.cnv", "A ka zz\nA kb тт\nA kb пт\n"), messages));
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].utf8Text(), "Не е намерен кода: zz");
    EXPECT_EQ(messages[1].utf8Text(), "Не е намерен кода: пт");
    ASSERT_EQ(table.users.size(), 1u);
    EXPECT_EQ(table.users[0].userCode, "kb");
}

TEST_F(RecodeTableTest, AnEmptyLineOrAShortAssociationStopsWithTheLineNumber) {
    RecodeTable table;
    std::vector<FileMessage> messages;
    const std::string path = file("c.cnv", "A ka тт\n\nA kb пт\n");
    EXPECT_FALSE(readCnvFile(table, path, messages));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].utf8Text(), "Грешка при четена на файла " + path + "\n на ред 2! ");
    EXPECT_EQ(table.users.size(), 1u);        // what was read stays
    EXPECT_EQ(table.fileName, "untitled.cnv");  // the name does not change

    messages.clear();
    EXPECT_FALSE(readCnvFile(table, file("d.cnv", "A only\n"), messages));
    EXPECT_EQ(messages.size(), 1u);
}

TEST_F(RecodeTableTest, WritesLinkedCodesOnlyWithCrLf) {
    RecodeTable table;
    // kx is linked to no defined code, so it must not appear in the file.
    table.users = {{"ka", cp1251::fromUtf8("тт")}, {"kx", ""}, {"kb", cp1251::fromUtf8("пт")}};
    table.modified = true;
    FileMessage message;
    const std::string path = (dir / "w.cnv").string();
    ASSERT_TRUE(writeCnvFile(table, path, message));
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes, "A ka \xF2\xF2\r\nA kb \xEF\xF2\r\n");
    EXPECT_FALSE(table.modified);

    EXPECT_FALSE(writeCnvFile(table, "/nonexistent-folder/x.cnv", message));
    EXPECT_EQ(message.utf8Text(), "/nonexistent-folder/x.cnv");
}

TEST_F(RecodeTableTest, NewUserCodesAreNumberedFromNothingThenZero) {
    RecodeTable table;
    table.addNewUserCode();
    table.addNewUserCode();
    table.addNewUserCode();
    ASSERT_EQ(table.users.size(), 3u);
    EXPECT_EQ(table.users[0].userCode, "New");
    EXPECT_EQ(table.users[1].userCode, "New0");
    EXPECT_EQ(table.users[2].userCode, "New1");
}

}  // namespace
