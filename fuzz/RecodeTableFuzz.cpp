// The recode table (".cnv") of the recode dialog.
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
    writeCnvFile(table, fuzz::scratchPath("out.cnv"), message);
    return 0;
}
