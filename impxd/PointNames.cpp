#include "impxd/PointNames.h"

#include "pelox/store/Limits.h"
#include "pelox/store/PointNumbers.h"

#include <cstring>

namespace impxd {

int usedCodes(const char (*codeTable)[3]) {
    int n = 0;
    while (n < MAXCODE && codeTable[n][0] != '\0') ++n;
    return n;
}

int findCode(const char (*codeTable)[3], std::string_view text) {
    if (text.empty() || text.size() > 2) return -1;
    const int used = usedCodes(codeTable);
    for (int i = 0; i < used; ++i) {
        const std::size_t len = strnlen(codeTable[i], 3);
        if (std::string_view(codeTable[i], len < 3 ? len : 2) == text) return i;
    }
    return -1;
}

int addCode(char (*codeTable)[3], std::string_view text) {
    if (text.empty() || text.size() > 2) return -1;
    const int entry = usedCodes(codeTable);
    if (entry >= MAXCODE) return -1;
    std::memset(codeTable[entry], 0, 3);
    std::memcpy(codeTable[entry], text.data(), text.size());
    if (entry + 1 < MAXCODE) std::memset(codeTable[entry + 1], 0, 3);
    return entry;
}

void decodeDosNumber(long dosNumber, const char (*codeTable)[3], int& type, long& serial) {
    type = 0;
    serial = dosNumber;
    if (dosNumber < 100000 || dosNumber >= SERIAL_LIMIT) return;
    const long lead = dosNumber / 10000;
    if (lead > 28) return;
    // Type 5 is written as 20 in place of 14; 20 is read back as type 5
    // (type 11 would give 20 as well and cannot be told apart).
    const int t = (lead == 14 || lead == 20) ? 5 : static_cast<int>(lead - 9);
    if (t >= usedCodes(codeTable)) return;
    type = t;
    serial = dosNumber % 10000;
}

bool NameResolver::resolve(const std::string& name, bool dosNumbers, ResolvedName& out, const char*& whyUtf8) {
    std::string s;
    for (const char c : name)
        if (c != ' ' && c != '\t') s += c;
    if (s.empty()) {
        whyUtf8 = "липсва име на точка";
        return false;
    }
    std::size_t digitsAt = s.size();
    while (digitsAt > 0 && s[digitsAt - 1] >= '0' && s[digitsAt - 1] <= '9') --digitsAt;
    // A name of letters alone ("A", "BM") is kept as its prefix with
    // number 0; longer letter names fit no prefix and are refused below.
    const bool unnumbered = digitsAt == s.size();
    std::string digits = unnumbered ? std::string("0") : s.substr(digitsAt);
    std::size_t nonZero = digits.find_first_not_of('0');
    digits = nonZero == std::string::npos ? std::string("0") : digits.substr(nonZero);
    if (digits.size() > 6) {
        whyUtf8 = "номерът на точката е по-голям от 999999";
        return false;
    }
    const long number = std::stol(digits);
    std::string prefix = s.substr(0, digitsAt);
    if (prefix.empty()) {
        if (dosNumbers) {
            decodeDosNumber(number, codeTable_, out.type, out.serial);
        } else {
            out.type = 0;
            out.serial = number;
        }
        return true;
    }
    for (const char c : prefix) {
        if (!isLetter(static_cast<unsigned char>(c))) {
            whyUtf8 = unnumbered ? "името на точката няма номер" : "непознато име на точка";
            return false;
        }
    }
    if (recode_) {
        if (const std::string* defined = recode_->find(prefix)) prefix = *defined;
    }
    int type = findCode(codeTable_, prefix);
    if (type < 0) {
        if (prefix.size() > 2) {
            whyUtf8 = unnumbered ? "името на точката няма номер" : "кодът на точката е по-дълъг от 2 букви";
            return false;
        }
        type = addCode(codeTable_, prefix);
        if (type < 0) {
            whyUtf8 = "таблицата с кодовете на точките е пълна";
            return false;
        }
        if (!added_.empty()) added_ += ' ';
        added_ += prefix;
    }
    out.type = type;
    out.serial = number;
    // The report lists them; a file full of such names gets the first ones.
    constexpr std::size_t LISTED = 1000;
    if (unnumbered && unnumbered_.size() < LISTED && unnumbered_.find(" " + s + " ") == std::string::npos)
        unnumbered_ += s + " ";
    return true;
}

std::string NameResolver::unnumberedNames() const {
    return unnumbered_.size() > 1 ? unnumbered_.substr(1, unnumbered_.size() - 2) : std::string();
}

}  // namespace impxd
