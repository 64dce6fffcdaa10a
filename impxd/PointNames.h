// Point names of the import files -> the type and serial of the system's
// point numbers: a prefix (recoded, then looked up in the prefix table or
// added to it) followed by the number, or a number of the DOS numbering.
#pragma once

#include "impxd/RecodeTable.h"

#include <string>
#include <string_view>

namespace impxd {

// Entry of the prefix table's used part (up to the first empty entry) whose
// text equals `text`; -1 when there is none.
int findCode(const char (*codeTable)[3], std::string_view text);

// Writes `text` (at most 2 bytes) into the first empty entry and clears the
// entry after it when that lies inside the table. -1 when the table is full.
int addCode(char (*codeTable)[3], std::string_view text);

// Number of entries in the used part.
int usedCodes(const char (*codeTable)[3]);

// The DOS numbering of the numeric DPI flavour: six-digit numbers 10xxxx to
// 28xxxx carry the type as (type + 9) in their first two digits (20 for
// type 5), the last four digits are the number. Other numbers have no type.
// A type whose prefix the table lacks leaves the number untyped.
void decodeDosNumber(long dosNumber, const char (*codeTable)[3], int& type, long& serial);

struct ResolvedName {
    int type = 0;
    long serial = 0;
};

class NameResolver {
public:
    NameResolver(char (*codeTable)[3], const RecodeTable* recode) : codeTable_(codeTable), recode_(recode) {}

    // False with a reason (UTF-8 literal) when the name is no point name.
    // Blanks inside a name are dropped ("тт 25" is тт25). A name of one or
    // two letters alone ("A", after recoding) is that prefix with number 0.
    bool resolve(const std::string& name, bool dosNumbers, ResolvedName& out, const char*& whyUtf8);

    // Prefixes added to the table by this resolver, in order (cp1251).
    const std::string& addedCodes() const { return added_; }
    // Names of letters alone that were taken with number 0, in order, each
    // once, separated by a blank (cp1251).
    std::string unnumberedNames() const;

private:
    char (*codeTable_)[3];
    const RecodeTable* recode_;
    std::string added_;
    std::string unnumbered_ = " ";
};

}  // namespace impxd
