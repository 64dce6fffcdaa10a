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

// A name is its code part followed by its number. The number is the digits
// at the end of the name; the code part is everything before them, whatever
// it holds: "TB1-2-09" is code "TB1-2-" and number 9, "AMILA2" is code
// "AMILA" and number 2, "STLEV" is code "STLEV" without a number. Every
// character before the number stays in the code, so names that differ there
// (TB1-2-09, TB1-3-09) never become one point unless a recode table says so.
// The recode table maps a whole code part to a defined prefix before any test
// of it; a code part it does not map must be a prefix itself (one or two
// letters), or the name cannot be numbered.
class NameResolver {
public:
    NameResolver(char (*codeTable)[3], const RecodeTable* recode) : codeTable_(codeTable), recode_(recode) {}

    // False with a reason (UTF-8 literal) when the name is no point name.
    // Blanks inside a name are dropped ("тт 25" is тт25). A name of one or
    // two letters alone ("A", or a code recoded) is that prefix with number 0.
    bool resolve(const std::string& name, bool dosNumbers, ResolvedName& out, const char*& whyUtf8);

    // Prefixes added to the table by this resolver, in order (cp1251).
    const std::string& addedCodes() const { return added_; }
    // Names of letters alone that were taken with number 0, in order, each
    // once, separated by a blank (cp1251).
    std::string unnumberedNames() const;
    // Code parts that no prefix or recode entry numbers, in order, each once,
    // separated by a blank (cp1251): what a recode table would have to map.
    std::string unnumberableCodes() const;

    // Notes the code part of a name that is not resolved (a sighting under a
    // station not taken) when it could not be numbered; the table is not touched.
    void noteIfUnnumberable(const std::string& name);

private:
    struct NameParts {
        std::string whole;                  // without blanks
        std::string code;                   // before the digits at the end
        long number = 0;
        bool unnumbered = false;            // no digits at the end
        const std::string* defined = nullptr;  // the recode table's prefix for the code
    };
    bool split(const std::string& name, NameParts& parts, const char*& whyUtf8) const;
    static void noteOnce(std::string& list, const std::string& text);

    char (*codeTable_)[3];
    const RecodeTable* recode_;
    std::string added_;
    std::string unnumbered_ = " ";
    std::string unnumberable_ = " ";
};

// The prefixes a read added and the names taken with number 0.
void reportNames(ImportReport& report, const NameResolver& names);
// The closing lines: the codes and names that could not be numbered and,
// where the read takes a recode table, that one maps them and where it is made.
void reportUnnumberable(ImportReport& report, const NameResolver& names, bool recodeTableApplies);

}  // namespace impxd
