// What the approximate coordinates say: the lines of Popm.lis and of the
// protocol, kept with the run that says them and written once, from the run
// that is kept.
#pragma once

#include <string>

struct ProjectStore;

namespace approx {

struct Record {
    std::string listing, protocol;  // cp1251

    // A UTF-8 format, as the listing and the protocol print it.
    void list(const char* utf8Format, ...) __attribute__((format(printf, 2, 3)));
    void tell(const char* utf8Format, ...) __attribute__((format(printf, 2, 3)));
};

// Into the open listing and the protocol.
void writeRecord(ProjectStore& s, const Record& record);

}  // namespace approx
