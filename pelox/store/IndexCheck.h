// Report of a failed index check: "MODULE(line): FXASSERT(condition) failed."
// on the standard error stream. The program goes on; the caller does not carry
// out the operation.
#pragma once

void reportIndexCheck(const char* condition, const char* module, int line);

// Reports and evaluates to false when the condition does not hold.
#define PELOX_INDEX_CHECK(cond) ((cond) ? true : (reportIndexCheck(#cond, "PELOX", __LINE__), false))
