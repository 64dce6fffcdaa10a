/*
 * Formats lines into a run's two cp1251 strings, touching no output until writeRecord appends both
 * to the project.
 */
#include "pelox/compute/plan/approx/Record.h"

#include "pelox/platform/Cp1251.h"
#include "pelox/store/ProjectStore.h"

#include <cstdarg>

namespace approx {

void Record::list(const char* utf8Format, ...) {
    va_list args;
    va_start(args, utf8Format);
    listing += cp1251::vformat(utf8Format, args);
    va_end(args);
}

void Record::tell(const char* utf8Format, ...) {
    va_list args;
    va_start(args, utf8Format);
    protocol += cp1251::vformat(utf8Format, args);
    va_end(args);
}

// Leaves the record uncleared, so a second call would repeat its lines; with the listing closed,
// only the protocol receives its text.
void writeRecord(ProjectStore& s, const Record& record) {
    if (s.listingFile.isOpen() && !record.listing.empty()) s.listingFile.write(record.listing);
    s.protocolText += record.protocol;
}

}  // namespace approx
