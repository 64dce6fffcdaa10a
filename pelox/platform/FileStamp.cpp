/*
 * Takes a stamp with one stat call, which follows symbolic links; when that fails for whatever
 * reason, the default stamp with exists false comes back.
 */
#include "pelox/platform/FileStamp.h"

#include <sys/stat.h>

FileStamp fileStamp(const std::string& path) {
    FileStamp s;
    struct stat st {};
    if (stat(path.c_str(), &st) != 0) return s;
    s.exists = true;
    s.device = st.st_dev;
    s.inode = st.st_ino;
    s.size = st.st_size;
    s.modifiedSeconds = st.st_mtim.tv_sec;
    s.modifiedNanoseconds = st.st_mtim.tv_nsec;
    return s;
}
