/*
 * Turns a point's name into the type and serial number its point number is made of. A name is
 * split into a code and its trailing digits; a bare number is used directly or decoded as a DOS
 * number, while a code, replaced by its recode entry if it has one, is looked up in the code
 * table, where its index is the type. An unknown prefix is appended to the caller's table, so
 * resolving a name can change it. Names that fail or lack a number are collected on the way, for
 * the report functions to list after reading.
 */
#include "impxd/PointNames.h"

#include "pelox/store/Limits.h"
#include "pelox/store/PointNumbers.h"

#include <cstring>

namespace impxd {

// Entries are used from 0 without gaps: the first empty one ends the table, and anything behind it
// is ignored.
int usedCodes(const char (*codeTable)[3]) {
    int n = 0;
    while (n < MAXCODE && codeTable[n][0] != '\0') ++n;
    return n;
}

int findCode(const char (*codeTable)[3], std::string_view text) {
    if (text.empty() || text.size() > 2) return -1;
    const int used = usedCodes(codeTable);
    for (int i = 0; i < used; ++i) {
        // An entry filled to its third byte has no terminating zero, so the length is bounded and
        // only two characters are compared.
        const std::size_t len = strnlen(codeTable[i], 3);
        if (std::string_view(codeTable[i], len < 3 ? len : 2) == text) return i;
    }
    return -1;
}

// Does not look for duplicates; the caller must have tried findCode first. Returns -1 when the
// table is full or the text is not 1 or 2 characters long.
int addCode(char (*codeTable)[3], std::string_view text) {
    if (text.empty() || text.size() > 2) return -1;
    const int entry = usedCodes(codeTable);
    if (entry >= MAXCODE) return -1;
    std::memset(codeTable[entry], 0, 3);
    std::memcpy(codeTable[entry], text.data(), text.size());
    // The new entry overwrote the end mark. Without a fresh one, usedCodes would run on into
    // whatever the table held behind it.
    if (entry + 1 < MAXCODE) std::memset(codeTable[entry + 1], 0, 3);
    return entry;
}

// A six-digit number carries the type in its two leading digits, offset by 9: 123456 has lead 12,
// so it is type 3 with serial 3456, and 145678 is type 5 with serial 5678. Whatever does not fit
// this scheme stays whole under type 0, for example 290001.
void decodeDosNumber(long dosNumber, const char (*codeTable)[3], int& type, long& serial) {
    type = 0;
    serial = dosNumber;
    if (dosNumber < 100000 || dosNumber >= SERIAL_LIMIT) return;
    const long lead = dosNumber / 10000;
    if (lead > 28) return;
    // Type 5 is written as 20 in place of 14; 20 is read back as type 5
    // (type 11 would give 20 as well and cannot be told apart).
    const int t = (lead == 14 || lead == 20) ? 5 : static_cast<int>(lead - 9);
    // A type the code table does not define is not believed, and the number stays whole.
    if (t >= usedCodes(codeTable)) return;
    type = t;
    serial = dosNumber % 10000;
}

namespace {

bool allLetters(std::string_view text) {
    for (const char c : text)
        if (!isLetter(static_cast<unsigned char>(c))) return false;
    return true;
}

// Why a code part that no recode entry maps cannot be a prefix; null when it can.
const char* codeFault(const std::string& code, bool unnumbered) {
    if (allLetters(code)) {
        // One or two letters are a valid prefix even without a number; the point then gets serial
        // 0.
        if (code.size() <= 2) return nullptr;
        return unnumbered ? "името на точката няма номер" : "кодът на точката е по-дълъг от 2 букви";
    }
    if (!unnumbered) return "в кода на точката има знаци, които не са букви";
    // "1003A": a number with letters after it.
    const std::size_t lastDigit = code.find_last_of("0123456789");
    if (lastDigit != std::string::npos && allLetters(std::string_view(code).substr(lastDigit + 1)))
        return "след номера на точката има букви";
    return "името на точката няма номер";
}

// A list kept as " a b c " shown as "a b c".
std::string listText(const std::string& list) {
    // The list begins and ends with a space, so a size of 1 means that it is empty.
    return list.size() > 1 ? list.substr(1, list.size() - 2) : std::string();
}

}  // namespace

// The name split into its code part and number; false with the reason when
// it has no name or its number is too large.
bool NameResolver::split(const std::string& name, NameParts& parts, const char*& whyUtf8) const {
    // Blanks are dropped wherever they stand, so "A 12" and "A12" are the same point.
    std::string s;
    for (const char c : name)
        if (c != ' ' && c != '\t') s += c;
    if (s.empty()) {
        whyUtf8 = "липсва име на точка";
        return false;
    }
    std::size_t digitsAt = s.size();
    while (digitsAt > 0 && s[digitsAt - 1] >= '0' && s[digitsAt - 1] <= '9') --digitsAt;
    parts.unnumbered = digitsAt == s.size();
    std::string digits = parts.unnumbered ? std::string("0") : s.substr(digitsAt);
    // Leading zeros go before the length is checked: "A0000012" is number 12, not one too large.
    // At most six digits remain, which std::stol can always hold.
    const std::size_t nonZero = digits.find_first_not_of('0');
    digits = nonZero == std::string::npos ? std::string("0") : digits.substr(nonZero);
    if (digits.size() > 6) {
        whyUtf8 = "номерът на точката е по-голям от 999999";
        return false;
    }
    parts.number = std::stol(digits);
    parts.code = s.substr(0, digitsAt);
    parts.whole = s;
    // The recode table is asked for the code part alone, without the digits. The result points at
    // the table's text, so the table must outlive its use.
    parts.defined = recode_ && !parts.code.empty() ? recode_->find(parts.code) : nullptr;
    return true;
}

bool NameResolver::resolve(const std::string& name, bool dosNumbers, ResolvedName& out, const char*& whyUtf8) {
    NameParts parts;
    if (!split(name, parts, whyUtf8)) return false;
    if (parts.code.empty()) {
        if (dosNumbers) {
            decodeDosNumber(parts.number, codeTable_, out.type, out.serial);
        } else {
            out.type = 0;
            out.serial = parts.number;
        }
        return true;
    }
    // A recode entry lifts the rules for prefixes: a code that is too long or holds other
    // characters is accepted once it is mapped.
    if (!parts.defined) {
        if (const char* fault = codeFault(parts.code, parts.unnumbered)) {
            whyUtf8 = fault;
            noteOnce(unnumberable_, parts.code);
            return false;
        }
    }
    const std::string& prefix = parts.defined ? *parts.defined : parts.code;
    int type = findCode(codeTable_, prefix);
    // From here the prefix is new and is added to the caller's table, where later names will find
    // it.
    if (type < 0) {
        type = addCode(codeTable_, prefix);
        if (type < 0) {
            whyUtf8 = "таблицата с кодовете на точките е пълна";
            noteOnce(unnumberable_, parts.code);
            return false;
        }
        if (!added_.empty()) added_ += ' ';
        added_ += prefix;
    }
    out.type = type;
    out.serial = parts.number;
    if (parts.unnumbered) noteOnce(unnumbered_, parts.whole);
    return true;
}

// For names on lines that are skipped anyway: it records a code that would have failed, but adds
// no prefix to the code table.
void NameResolver::noteIfUnnumberable(const std::string& name) {
    NameParts parts;
    const char* why = nullptr;
    if (split(name, parts, why) && !parts.code.empty() && !parts.defined && codeFault(parts.code, parts.unnumbered))
        noteOnce(unnumberable_, parts.code);
}

void NameResolver::noteOnce(std::string& list, const std::string& text) {
    // The report lists them; a file full of such names gets the first ones.
    constexpr std::size_t LISTED = 1000;
    // The spaces around the text make the search match whole entries, so "A" is not taken as
    // present because "AB" is. This works because split() has removed all blanks from the names.
    if (list.size() < LISTED && list.find(" " + text + " ") == std::string::npos) list += text + " ";
}

std::string NameResolver::unnumberedNames() const { return listText(unnumbered_); }

std::string NameResolver::unnumberableCodes() const { return listText(unnumberable_); }

void reportNames(ImportReport& report, const NameResolver& names) {
    if (!names.addedCodes().empty())
        report.add("Добавени кодове на точки: %s\n", names.addedCodes().c_str());
    if (!names.unnumberedNames().empty())
        report.add("Точки без номер, въведени с номер 0: %s\n", names.unnumberedNames().c_str());
}

// Separate from reportNames so that the advice can be left out where a recode table does not
// apply.
void reportUnnumberable(ImportReport& report, const NameResolver& names, bool recodeTableApplies) {
    const std::string codes = names.unnumberableCodes();
    if (codes.empty()) return;
    report.add("Кодове и имена на точки, които не могат да бъдат номерирани: %s\n", codes.c_str());
    if (recodeTableApplies)
        report.add("Прекодиращ файл ги свързва с дефинирани кодове, по един ред \"A <код> <дефиниран код>\" "
                   "(кодът е всичко преди цифрите в края на името). Създава се в \"Вход на данни\", "
                   "\"Прекодиращ файл:\", \"Редактиране\".\n");
}

}  // namespace impxd
