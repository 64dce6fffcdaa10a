#include "pelox/platform/WriteAccess.h"

#include <sys/stat.h>
#include <unistd.h>

bool existsNotWritable(const std::string& path) {
    struct stat st {};
    if (path.empty() || ::stat(path.c_str(), &st) != 0) return false;
    if (!S_ISREG(st.st_mode)) return false;  // a device is written in place; a folder fails on its own
    return (st.st_mode & 0222) == 0 || ::access(path.c_str(), W_OK) != 0;
}
