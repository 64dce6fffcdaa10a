/*
 * Edits a global table whose used part ends at the first entry with a NUL first byte; counting,
 * adding and deleting go by that mark, as no length is stored. Adding takes the first empty entry
 * from 1 on, and deleting closes the gap, so the codes behind it move down one index.
 */
#include "pelox/store/CodeTable.h"

#include "pelox/store/IndexCheck.h"

#include <cstring>

// Built-in prefixes in cp1251: " ", "тт", "пт", "от", "лт", "нр".
#define BUILT_IN_CODES \
    {' ', 0, 0}, {'\xF2', '\xF2', 0}, {'\xEF', '\xF2', 0}, \
    {'\xEE', '\xF2', 0}, {'\xEB', '\xF2', 0}, {'\xED', '\xF0', 0}

char CodeTable[MAXCODE][3] = {BUILT_IN_CODES};

namespace {

// A second copy that no edit reaches: setCodeEntry may overwrite entries 0..5, and initCodeTable
// restores them from here.
const char kBuiltIn[FIRSTUSERCODE][3] = {BUILT_IN_CODES};

bool inTable(int i) { return i >= 0 && i < MAXCODE; }

// Entries hold at most two bytes and always end in a NUL.
void putEntry(int i, std::string_view text) {
    const std::size_t n = text.size() < 2 ? text.size() : 2;
    std::memset(CodeTable[i], 0, sizeof CodeTable[i]);
    std::memcpy(CodeTable[i], text.data(), n);
}

}  // namespace

const char* codeText(int i) { return inTable(i) ? CodeTable[i] : ""; }

int codeCount() {
    int n = 0;
    while (n < MAXCODE && CodeTable[n][0] != 0) ++n;
    return n;
}

void initCodeTable() {
    std::memcpy(CodeTable, kBuiltIn, sizeof kBuiltIn);
    clearUserCodes();
}

void clearUserCodes() {
    for (int i = FIRSTUSERCODE; i < MAXCODE; ++i) std::memset(CodeTable[i], 0, sizeof CodeTable[i]);
}

int addCodeEntry(std::string_view text) {
    if (text.empty() || text[0] == 0) return -1;  // an empty entry would end the table
    for (int i = 1; i < MAXCODE; ++i) {
        if (CodeTable[i][0] != 0) continue;
        putEntry(i, text);
        // The new entry needs an empty one behind it, or codeCount would run on into whatever
        // stood there.
        if (i + 1 < MAXCODE) std::memset(CodeTable[i + 1], 0, sizeof CodeTable[i + 1]);
        return i;
    }
    return -1;
}

bool setCodeEntry(int index, std::string_view text) {
    if (!PELOX_INDEX_CHECK(index >= 0 && index < MAXCODE)) return false;
    putEntry(index, text);
    return true;
}

bool deleteCodeEntry(int index) {
    if (!PELOX_INDEX_CHECK(index < MAXCODE)) return false;
    if (index < FIRSTUSERCODE) return false;  // built-in prefixes stay
    int k = index;
    // With codes in 6, 7 and 8, deleting 6 moves 7 to 6 and 8 to 7, then clears 8.
    while (k + 1 < MAXCODE && CodeTable[k + 1][0] != 0) {
        std::memcpy(CodeTable[k], CodeTable[k + 1], sizeof CodeTable[k]);
        ++k;
    }
    std::memset(CodeTable[k], 0, sizeof CodeTable[k]);
    return true;
}
