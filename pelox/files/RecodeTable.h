// Recode tables (".cnv"): the surveyor's own point-type codes (user codes)
// mapped to the project's two-letter prefixes (defined codes). The file is
// cp1251 text: "A <user> <defined>" lines and ";" comments.
#pragma once

#include "pelox/files/FileResult.h"

#include <string>
#include <vector>

struct RecodeLink {
    std::string userCode;     // cp1251
    std::string definedCode;  // cp1251; empty while the user code is not linked
};

struct RecodeTable {
    std::vector<RecodeLink> users;         // in list order
    std::string fileName = "untitled.cnv";
    bool named = false;                    // read from or written to a file
    bool modified = false;                 // changed since then

    int find(const std::string& userCode) const;  // index in `users`, -1 when absent
    // Appends "New", or the first of "New0".."New999" not yet present; its index.
    int addNewUserCode();
};

// The defined codes: the prefix-table texts from entry 1 up to the first empty one.
std::vector<std::string> definedCodes();

// Reads the file, appending to the table. Every message that the user must see
// (one box each) is appended to `messages`; reading goes on past an
// unknown defined code or a repeated user code. False when the file cannot be
// opened or a line is malformed (the codes read so far stay, `fileName` keeps
// its value); true at the end of the file, which makes the table named and
// unmodified under the new name.
bool readCnvFile(RecodeTable& table, const std::string& path, std::vector<FileMessage>& messages);

// Writes the linked user codes as "A %s %s" lines (unlinked codes are left
// out). False, with the message naming the file, when it cannot be written.
bool writeCnvFile(RecodeTable& table, const std::string& path, FileMessage& message);
