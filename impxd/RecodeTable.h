// The recode table (".cnv"): the surveyor's own point-type codes and the
// prefix of the prefix table each one stands for.
#pragma once

#include "impxd/ImportReport.h"

#include <string>
#include <utility>
#include <vector>

namespace impxd {

class RecodeTable {
public:
    // The defined prefix of a user code, or nullptr.
    const std::string* find(const std::string& userCode) const;
    void add(std::string userCode, std::string definedCode);
    bool empty() const { return entries_.empty(); }
    std::size_t size() const { return entries_.size(); }

private:
    std::vector<std::pair<std::string, std::string>> entries_;
};

// Reads "A <user> <defined>" lines; lines beginning with ";" are comments.
// A user code is the whole code part of a name (anything before the digits
// at its end: "ANG-CHIESA", "TB1-2-"). Any other line, an association without
// two words, a user code that ends in a digit (it would never match), a
// defined code that the prefix table (its used part) does not hold, or a user
// code met a second time goes into the report and is left out. An empty path means no table.
// False only when a named file cannot be read.
bool readRecodeTable(const std::string& path, const char (*codeTable)[3], RecodeTable& table,
                     ImportReport& report);

}  // namespace impxd
