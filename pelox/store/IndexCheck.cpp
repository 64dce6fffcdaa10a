/*
 * Prints the failed condition as one line on stderr and returns.
 */
#include "pelox/store/IndexCheck.h"

#include <cstdio>

void reportIndexCheck(const char* condition, const char* module, int line) {
    std::fprintf(stderr, "%s(%d): FXASSERT(%s) failed.\n", module, line, condition);
}
