// The point-type prefix table: MAXCODE entries of two cp1251 letters and a NUL.
// Entries 0..5 are built in (" ", "тт", "пт", "от", "лт", "нр"); 6..19 are the
// open project's user codes. The used part ends at the first empty entry.
// The table is global (not part of the store); the type digits of both point
// numbers index it. Edits that mark the project modified are ProjectStore
// members (addCode, setCode, deleteCode).
#pragma once

#include "pelox/store/Limits.h"

#include <string>
#include <string_view>

extern char CodeTable[MAXCODE][3];

// Text of entry i; "" for an index outside 0..MAXCODE-1.
const char* codeText(int i);

// Non-empty entries from entry 0 up to the first empty one (at most MAXCODE).
int codeCount();

// Entries 0..5 as built in and the user entries 6..19 empty.
void initCodeTable();

// Empties the user entries 6..19.
void clearUserCodes();

// Table edits without the project flag (the ProjectStore members wrap them).
// Each copies at most two bytes of the text.
int addCodeEntry(std::string_view text);          // entry used, or -1 when the table is full
bool setCodeEntry(int i, std::string_view text);  // false for an index outside the table
bool deleteCodeEntry(int i);                      // false for i < 6 or i >= MAXCODE
