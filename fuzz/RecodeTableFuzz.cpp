// The recode table (".cnv") of the recode dialog: what is written from any
// table read is read back whole, without a message, into the same links in
// the same order.
#include "fuzz/FuzzSupport.h"

#include "pelox/files/RecodeTable.h"
#include "pelox/store/CodeTable.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    initCodeTable();
    RecodeTable table;
    std::vector<FileMessage> messages;
    readCnvFile(table, fuzz::writeInput("r.cnv", data, size), messages);
    for (const FileMessage& m : messages) m.utf8Text();
    FileMessage message;
    const std::string written = fuzz::scratchPath("out.cnv");
    if (!writeCnvFile(table, written, message)) fuzz::fail("the table could not be written");

    RecodeTable again;
    std::vector<FileMessage> againMessages;
    if (!readCnvFile(again, written, againMessages)) fuzz::fail("the written table is refused");
    if (!againMessages.empty()) fuzz::fail("the written table gives a message");
    std::size_t linked = 0;
    for (const RecodeLink& link : table.users) {
        if (link.definedCode.empty()) continue;
        if (linked >= again.users.size() || again.users[linked].userCode != link.userCode ||
            again.users[linked].definedCode != link.definedCode)
            fuzz::fail("a link is read back otherwise");
        ++linked;
    }
    if (linked != again.users.size()) fuzz::fail("links are read back that were not written");
    return 0;
}
