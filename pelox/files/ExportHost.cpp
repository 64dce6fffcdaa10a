/*
 * Reads the system clock and converts it to local time.
 */
#include "pelox/files/ExportHost.h"

std::tm ExportHost::today() const {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}
